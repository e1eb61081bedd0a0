// The game reads and writes the store only through the keys declared in src/state/StoreKeys.h: a key
// spelt in quotes at a call compiles, and misspelt it reads 0. This reads every game and program
// file and names each call to the store by a name (get_int, set_float, add_count, ...) and each key
// made from a name in quotes outside that header. The scenario runner and a replay's loader take
// key names from their files, so they may call by a name, but never by one in quotes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kDeclarations = "src/state/StoreKeys.h";
// Files whose key names come from outside the code: a scenario script's lines, a replay's store.
const std::set<std::string> kTakeNames = {"src/drivers/ScenarioRunner.cpp", "src/launch/Recording.cpp"};

std::string text_of(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text with comments and the insides of string literals blanked (their quotes kept, and every line
// break), so a comment or a text that quotes a call is no fault.
std::string without_comments(const std::string& text) {
    static const std::regex token(R"("(?:\\.|[^"\\\n])*"|//[^\n]*|/\*[\s\S]*?\*/)");
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator m(text.begin(), text.end(), token), end; m != end; ++m) {
        out.append(last, (*m)[0].first);
        std::string found = m->str();
        for (size_t i = 0; i < found.size(); ++i)
            out += found[i] == '\n' ? '\n' : found[0] == '"' && (i == 0 || i + 1 == found.size()) ? '"' : ' ';
        last = (*m)[0].second;
    }
    out.append(last, text.cend());
    return out;
}

int line_of(const std::string& text, size_t at) { return 1 + int(std::count(text.begin(), text.begin() + long(at), '\n')); }

// The faults of one file: `file` names it in the messages; `takes_names` allows calls by a name
// that is not in quotes.
std::vector<std::string> store_key_faults(const std::string& file, const std::string& source, bool takes_names) {
    const std::string text = without_comments(source);
    // What the store is called through: `prefs` and `prefs_` (engine().prefs, e.prefs) and any
    // other name the file gives a Prefs.
    std::set<std::string> receivers = {"prefs", "prefs_"};
    static const std::regex declared(R"(\bPrefs\s*[&*]\s*(\w+))");
    for (std::sregex_iterator m(text.begin(), text.end(), declared), end; m != end; ++m) receivers.insert((*m)[1]);
    std::string names;
    for (const std::string& r : receivers) names += (names.empty() ? "" : "|") + r;
    const std::regex by_name(
        R"(\b()" + names +
        R"()\s*(?:\.|->)\s*(get_int|get_float|get_string|get_count|set_int|set_float|set_string|add_count|count_up|has_key|set_float_default)\s*\(\s*(")?)");
    static const std::regex made_key(
        R"(\b(IntKey|FloatKey|StringKey|NumberedIntKeys|NumberedKeys\s*<[^>]*>|StoreKey\s*<[^>]*>|PositionKeys)\s*(?:\w+\s*)?[{(]\s*\{?\s*")");
    std::vector<std::string> faults;
    for (std::sregex_iterator m(text.begin(), text.end(), by_name), end; m != end; ++m) {
        bool quoted = (*m)[3].matched;
        if (takes_names && !quoted) continue;
        faults.push_back(file + ":" + std::to_string(line_of(text, size_t(m->position()))) + " calls the store's " +
                         (*m)[2].str() + " with " + (quoted ? "a key in quotes" : "a name") + ": use a key declared in " +
                         kDeclarations);
    }
    for (std::sregex_iterator m(text.begin(), text.end(), made_key), end; m != end; ++m)
        faults.push_back(file + ":" + std::to_string(line_of(text, size_t(m->position()))) + " makes a " + (*m)[1].str() +
                         " from a name in quotes: declare it in " + kDeclarations);
    return faults;
}

struct KeyCase {
    const char* what;
    const char* source;
    bool takes_names;
    std::vector<std::string> faults;
};

TEST(StoreKeys, NamesEachRawKeyAndEachCallByName) {
    const std::string f = "src/x/a.cpp:";
    const std::string use = ": use a key declared in src/state/StoreKeys.h";
    const std::string declare = " from a name in quotes: declare it in src/state/StoreKeys.h";
    const KeyCase cases[] = {
        {"typed calls", "int c = engine().prefs.count(keys::kCoins);\nprefs.set(keys::kHealth, 3);", false, {}},
        {"a key in quotes",
         "int c = engine().prefs.get_int(\"coins\");",
         false,
         {f + "1 calls the store's get_int with a key in quotes" + use}},
        {"a name built at the call",
         "\n\nprefs.set_int(\"unlock\" + std::to_string(n), 1);",
         false,
         {f + "3 calls the store's set_int with a key in quotes" + use}},
        {"a name passed through",
         "void f(const char* key) { meter.engine().prefs.set_float(key, 1); }",
         false,
         {f + "1 calls the store's set_float with a name" + use}},
        {"a store under another name",
         "wc::Prefs& store = e.prefs;\nstore.add_count(\"coins\", 2);",
         false,
         {f + "2 calls the store's add_count with a key in quotes" + use}},
        {"through a pointer",
         "engine_->prefs->count_up(\"Fail\");",
         false,
         {f + "1 calls the store's count_up with a key in quotes" + use}},
        {"a key made at the call",
         "prefs.get(wc::IntKey{\"coins\"});\nconstexpr wc::FloatKey kHp(\"Healthh\");",
         false,
         {f + "1 makes a IntKey" + declare, f + "2 makes a FloatKey" + declare}},
        {"a numbered and a position key",
         "wc::NumberedIntKeys k{\"clear\"}; wc::PositionKeys p{{\"x\"}, {\"y\"}, {\"z\"}};",
         false,
         {f + "1 makes a NumberedIntKeys" + declare, f + "1 makes a PositionKeys" + declare}},
        {"a file that takes names from outside",
         "engine_.prefs.get_int(w(2));\nengine_.prefs.set_int(\"coins\", 1);",
         true,
         {f + "2 calls the store's set_int with a key in quotes" + use}},
        {"other things' set_float and comments",
         "anim->set_float(\"speed\", 1); // prefs.get_int(\"coins\")\n"
         "/* prefs.set_int(\"Lock\", 1) */ s = \"prefs.get_int(\";",
         false,
         {}},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(store_key_faults("src/x/a.cpp", c.source, c.takes_names), c.faults) << c.what;
}

TEST(StoreKeys, TheGameUsesTheStoreOnlyThroughItsDeclaredKeys) {
    const fs::path root = WC_SOURCE_DIR;
    const std::set<std::string> sources = {".h", ".cpp"};
    size_t read = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        if (!entry.is_regular_file() || !sources.count(entry.path().extension().string())) continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        if (file.rfind("src/platform/", 0) == 0 || file == kDeclarations) continue;
        ++read;
        for (const std::string& fault : store_key_faults(file, text_of(entry.path()), kTakeNames.count(file) != 0))
            ADD_FAILURE() << fault;
    }
    EXPECT_GT(read, 100u) << "read few game files: is WC_SOURCE_DIR the source tree?";
    // The header declares the game's keys; a reader that found none there would pass anything.
    const std::string declarations = text_of(root / kDeclarations);
    const std::regex key(R"(inline constexpr wc::\w+ k\w+\{)");
    EXPECT_GT(std::distance(std::sregex_iterator(declarations.begin(), declarations.end(), key), std::sregex_iterator()),
              30);
}

}  // namespace
