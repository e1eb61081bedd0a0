/*
 * Parses a scenario script into numbered lines of words, checking each command against a table of
 * names and word counts. A line is split, looked up, counted and then stored, and the first fault
 * ends the parse. Argument values aren't checked here: a seed that is no number still passes.
 */
#include "app/Scenario.h"

#include <map>

namespace wc {

namespace {

struct Shape {
    size_t min_words, max_words;  // counting the command itself; max 0 = no limit
};

const std::map<std::string, Shape>& shapes() {
    // Example: call {3, 0} needs at least two words after the command and has no upper limit,
    // while teleport {5, 7} takes four to six.
    static const std::map<std::string, Shape> table = {
        {"seed", {2, 2}},      {"fps", {2, 2}},      {"platform", {2, 2}}, {"reachable", {2, 2}},
        {"pref", {4, 4}},      {"load", {2, 2}},     {"frames", {2, 2}},   {"seconds", {2, 2}},
        {"call", {3, 0}},      {"set", {4, 4}},      {"teleport", {5, 7}}, {"activate", {3, 3}},
        {"destroy", {2, 2}},   {"axis", {3, 3}},     {"button", {3, 3}},   {"key", {3, 3}},
        {"touch", {3, 3}},     {"untouch", {1, 1}},  {"expect", {3, 0}},   {"dump", {2, 2}},
        {"quality", {2, 2}},   {"ad", {2, 3}},       {"timescale", {2, 2}},
    };
    return table;
}

bool split_words(const std::string& line, std::vector<ScenarioWord>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // A pair of quotes with nothing between gives an empty word: end is i + 1, so the
            // length is 0.
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "a quoted word has no closing quote";
                return false;
            }
            words.push_back({line.substr(i + 1, end - i - 1), true});
            i = end + 1;
        } else {
            // A bare word ends at white space only, so a '#' or a quote inside it, as in a#b,
            // belongs to the word.
            size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string::npos) end = line.size();
            words.push_back({line.substr(i, end - i), false});
            i = end;
        }
    }
    return true;
}

}  // namespace

bool parse_scenario(const std::string& text, const std::string& file, Scenario& out, std::string& error) {
    out.file = file;
    out.lines.clear();
    size_t start = 0;
    int number = 0;
    // With <=, an empty text or one that ends in a newline still gets a last, empty line, which
    // stores nothing.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ++number;
        ScenarioLine line;
        line.number = number;
        std::string what;
        auto fail = [&](const std::string& message) {
            error = file + ":" + std::to_string(number) + ": " + message;
            return false;
        };
        if (!split_words(text.substr(start, end - start), line.words, what)) return fail(what);
        if (!line.words.empty()) {
            const std::string& command = line.words[0].text;
            auto it = shapes().find(command);
            if (it == shapes().end()) return fail("unknown command \"" + command + "\"");
            size_t n = line.words.size();
            // The message leaves the command out of its counts: a lone load reads as takes 1
            // word(s), got 0.
            if (n < it->second.min_words || (it->second.max_words && n > it->second.max_words))
                return fail("\"" + command + "\" takes " + std::to_string(it->second.min_words - 1) +
                            (it->second.max_words == it->second.min_words ? "" : " or more") + " word(s), got " +
                            std::to_string(n - 1));
            // Blank and comment lines aren't stored, so an index into lines isn't a line number;
            // use number for that.
            out.lines.push_back(std::move(line));
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return true;
}

}  // namespace wc
