/*
 * Turns a scenario script into a list of checked command lines, without running any of them.
 * parse_scenario() takes the text line by line, tests its encoding, splits it into words and looks
 * the first word up in the command table, whose Shape gives the allowed word count and number
 * ranges. The first error ends the parse with a "file:line: reason" message. Numbers are only
 * validated here: a line keeps its words as text.
 */
#include "drivers/Scenario.h"

#include "launch/CommandLine.h"
#include "platform/core/JsonFile.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

namespace wc {

namespace {

// A number a command takes at word `word` (counting the command as word 0).
struct Number {
    size_t word;
    // Chooses the parser: parse_whole when true, parse_decimal when false.
    bool whole;
    // Both ends are allowed. Bounds of whole numbers are cast back to long long, so they must be
    // values a double holds exactly, as 1LL << 62 is.
    double min, max;
};

// A command's line: which command it is, how many words it has and the range of its numbers.
struct Shape {
    ScenarioCommand command;
    size_t min_words, max_words;  // counting the command itself; max 0 = no limit
    std::vector<Number> numbers;
};

constexpr double kCoord = ScenarioLimits::kMaxCoordinate;

// The one table of scenario commands, by their spelling in a script.
const std::map<std::string, Shape>& commands() {
    using L = ScenarioLimits;
    // Built once, on the first call. Counts include the command, so "touch" with 3 to 4 words
    // takes two coordinates and an optional finger, whose range is checked only if it is given.
    static const std::map<std::string, Shape> table = {
        {"seed", {ScenarioCommand::Seed, 2, 2, {{1, true, 0, double(1LL << 62)}}}},
        {"fps", {ScenarioCommand::Fps, 2, 2, {{1, false, L::kMinFps, L::kMaxFps}}}},
        {"platform", {ScenarioCommand::Platform, 2, 2, {}}},
        {"reachable", {ScenarioCommand::Reachable, 2, 2, {}}},
        {"pref", {ScenarioCommand::Pref, 4, 4, {}}},  // the value's range depends on its type: see check_pref
        {"load", {ScenarioCommand::Load, 2, 2, {}}},
        {"frames", {ScenarioCommand::Frames, 2, 2, {{1, true, 0, double(L::kMaxFrames)}}}},
        {"seconds", {ScenarioCommand::Seconds, 2, 2, {{1, false, 0, L::kMaxSeconds}}}},
        {"call", {ScenarioCommand::Call, 3, 0, {}}},
        {"set", {ScenarioCommand::Set, 4, 4, {}}},
        {"teleport",
         {ScenarioCommand::Teleport,
          5,
          7,
          {{2, false, -kCoord, kCoord}, {3, false, -kCoord, kCoord}, {4, false, -kCoord, kCoord}}}},
        {"activate", {ScenarioCommand::Activate, 3, 3, {}}},
        {"destroy", {ScenarioCommand::Destroy, 2, 2, {}}},
        {"axis", {ScenarioCommand::Axis, 3, 3, {{2, false, -1, 1}}}},
        {"button", {ScenarioCommand::Button, 3, 3, {}}},
        {"key", {ScenarioCommand::Key, 3, 3, {}}},
        {"touch",
         {ScenarioCommand::Touch,
          3,
          4,
          {{1, false, -kCoord, kCoord}, {2, false, -kCoord, kCoord}, {3, true, 0, double(L::kMaxFinger)}}}},
        {"untouch", {ScenarioCommand::Untouch, 1, 2, {{1, true, 0, double(L::kMaxFinger)}}}},
        {"expect", {ScenarioCommand::Expect, 3, 0, {}}},
        {"dump", {ScenarioCommand::Dump, 2, 2, {}}},
        {"quality", {ScenarioCommand::Quality, 2, 2, {{1, true, -100, 100}}}},
        {"ad", {ScenarioCommand::Ad, 2, 3, {}}},
        {"timescale", {ScenarioCommand::Timescale, 2, 2, {{1, false, 0, L::kMaxTimeScale}}}},
    };
    return table;
}

// Quotes keep spaces and '#' inside one word and have no escapes. They count only at the start of
// a word: a"b is a single bare word, while "a b"c gives two words.
bool split_words(const std::string& line, std::vector<ScenarioWord>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // Skipping '\r' lets scripts with Windows line ends parse alike.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "a quoted word has no closing quote";
                return false;
            }
            words.push_back({line.substr(i + 1, end - i - 1), true});
            i = end + 1;
        } else {
            // A bare word runs to the next blank, so the '#' in a#b belongs to the word and starts
            // no comment.
            size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string::npos) end = line.size();
            words.push_back({line.substr(i, end - i), false});
            i = end;
        }
    }
    return true;
}

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool is_utf8(const std::string& text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = s[i];
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot begin a
        // character, such as a stray continuation byte.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        // The length is tested against the end first, so the loop below never reads past the text.
        if (length == 0 || i + length > n) return false;
        // The mask keeps the lead byte's payload. For C3 A9 the length is 2 and the mask 0x1f,
        // leaving 3; the next byte adds 0x29, which makes 0xE9.
        uint32_t code = length == 1 ? c : c & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xc0) != 0x80) return false;
            code = (code << 6) | (s[i + k] & 0x3f);
        }
        // The smallest code each length may carry. C0 AF decodes to 0x2F, below the 0x80 that two
        // bytes need, and is refused as overlong.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        i += length;
    }
    return true;
}

std::string number_text(double v) {
    char text[32];
    // Prints whole bounds plainly, 100 as "100", and very large ones with an exponent.
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

bool check_number(const ScenarioLine& line, const Number& rule, std::string& what) {
    const std::string& text = line.word(rule.word);
    bool ok;
    if (rule.whole) {
        long long v;
        ok = parse_whole(text, (long long)rule.min, (long long)rule.max, v);
    } else {
        double v;
        ok = parse_decimal(text, v) && v >= rule.min && v <= rule.max;
    }
    if (!ok)
        what = "\"" + line.word(0) + "\" takes " + (rule.whole ? "a whole number" : "a number") + " from " +
               number_text(rule.min) + " to " + number_text(rule.max) + ", got \"" + text + "\"";
    return ok;
}

// The type is word 1 and the value word 3, so the caller must have checked that the line has four
// words. The float range keeps the value finite once narrowed to a float.
bool check_pref(const ScenarioLine& line, std::string& what) {
    const std::string& type = line.word(1);
    constexpr double kFloat = std::numeric_limits<float>::max();
    if (type == "int")
        return check_number(
            line, {3, true, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())}, what);
    if (type == "float") return check_number(line, {3, false, -kFloat, kFloat}, what);
    if (type == "string") return true;
    what = "pref type must be int, float or string, got \"" + type + "\"";
    return false;
}

// A word written as a decimal number whose value no double holds ("1e999").
bool overflows(const std::string& text) {
    // "inf" and "nan" contain letters outside this set and remain plain words. "1-2" gets through,
    // but strtod stops at the minus, so it is not taken for a number either.
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    return *end == '\0' && end != text.c_str() && (errno == ERANGE || !std::isfinite(v)) && v != 0;
}

}  // namespace

// On failure `out` still holds the lines accepted before the bad one, so use it only after a true
// return. Empty text is valid and gives no lines.
bool parse_scenario(const std::string& text, const std::string& file, Scenario& out, std::string& error) {
    out.file = file;
    out.lines.clear();
    size_t start = 0;
    int number = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Blank and comment lines are counted too, so messages agree with an editor's numbering,
        // though such lines are not stored.
        ++number;
        ScenarioLine line;
        line.number = number;
        std::string what;
        auto fail = [&](const std::string& message) {
            error = file + ":" + std::to_string(number) + ": " + message;
            return false;
        };
        const std::string raw = text.substr(start, end - start);
        // Needs its own test, since a NUL byte is valid UTF-8 and would pass the next one.
        if (raw.find('\0') != std::string::npos) return fail("binary data (a NUL byte): not a scenario script");
        if (!is_utf8(raw)) return fail("not UTF-8 text");
        if (!split_words(raw, line.words, what)) return fail(what);
        if (!line.words.empty()) {
            const std::string& command = line.words[0].text;
            auto it = commands().find(command);
            if (it == commands().end()) return fail("unknown command \"" + command + "\"");
            const Shape& shape = it->second;
            line.command = shape.command;
            size_t n = line.words.size();
            // A maximum of 0 skips the upper test. The message leaves the command out of its
            // counts: a lone "seed" is told it takes 1 word and got 0.
            if (n < shape.min_words || (shape.max_words && n > shape.max_words))
                return fail("\"" + command + "\" takes " + std::to_string(shape.min_words - 1) +
                            (shape.max_words == shape.min_words ? ""
                             : shape.max_words == 0             ? " or more"
                                                                : " to " + std::to_string(shape.max_words - 1)) +
                            " word(s), got " + std::to_string(n - 1));
            for (const Number& rule : shape.numbers)  // a number in an optional word left out is no error
                if (rule.word < n && !check_number(line, rule, what)) return fail(what);
            if (command == "pref" && !check_pref(line, what)) return fail(what);
            // Any other number must at least be one: "1e999" is not.
            for (const ScenarioWord& word : line.words)
                if (!word.quoted && overflows(word.text)) return fail("number out of range: \"" + word.text + "\"");
            // `command` refers into `line`, so the move has to follow the last check that uses it.
            out.lines.push_back(std::move(line));
        }
        // Text ending in a newline gets one more pass over an empty last line, which adds nothing.
        if (end == text.size()) break;
        start = end + 1;
    }
    return true;
}

// Only reads, within the size limit; the text still has to go through parse_scenario().
bool read_scenario_file(const std::string& path, std::string& text, std::string& error) {
    return read_text_file(path, ScenarioLimits::kMaxFileBytes, text, error, "scenario file");
}

}  // namespace wc
