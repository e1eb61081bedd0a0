// The folders under src/ are layers: a folder may include and link those below it but none above, so
// each can be read, changed and tested with only what lies beneath it. The engine (platform) is the
// floor and uses no game folder; the program (app) is the top, and only it uses the drivers, which
// play the game from outside. This reads every `#include "folder/..."` line and every library link
// the folders' CMakeLists.txt declare, and names each loop and each use that reaches the wrong way,
// with the files that make it; and it holds the README's layout table to the folders on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kEngine = "platform";
constexpr const char* kProgram = "app";
constexpr const char* kDrivers = "drivers";

// For each folder, the other folders it includes (or links), each with the files (as "src/...") that
// do.
using FolderGraph = std::map<std::string, std::map<std::string, std::set<std::string>>>;

std::string folder_of(const fs::path& file, const fs::path& src) { return fs::relative(file, src).begin()->string(); }

FolderGraph read_includes(const fs::path& src) {
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(src))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    const std::regex include_line(R"(^\s*#\s*include\s*"([^/"]+)/)");
    const std::set<std::string> sources = {".h", ".hpp", ".cpp", ".cc", ".inl"};
    FolderGraph graph;
    for (const std::string& folder : folders) {
        graph[folder];
        for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
            if (!entry.is_regular_file() || !sources.count(entry.path().extension().string())) continue;
            std::ifstream file(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(file, line)) {
                if (!std::regex_search(line, match, include_line)) continue;
                std::string to = match[1];
                if (to == folder || !folders.count(to)) continue;
                graph[folder][to].insert("src/" + fs::relative(entry.path(), src).generic_string());
            }
        }
    }
    return graph;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// The libraries each folder's CMakeLists.txt files define, and those they link (a module's DEPS,
// target_link_libraries); the lists of every engine or every game module link each.
FolderGraph read_links(const fs::path& src) {
    struct Command {
        std::string file, folder, kind, target;
        std::vector<std::string> args;
    };
    const std::regex command_re(R"((wc_add_module|add_library|add_executable|target_link_libraries)\s*\(([^)]*)\))");
    const std::regex comment_re("#[^\n]*");
    std::vector<Command> commands;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (entry.path().filename() != "CMakeLists.txt") continue;
        std::ifstream file(entry.path());
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        text = std::regex_replace(text, comment_re, "");
        for (std::sregex_iterator m(text.begin(), text.end(), command_re), end; m != end; ++m) {
            std::vector<std::string> args = words((*m)[2]);
            if (args.empty()) continue;
            std::string target = args.front();
            args.erase(args.begin());
            commands.push_back({"src/" + fs::relative(entry.path(), src).generic_string(), folder_of(entry.path(), src),
                                (*m)[1], target, args});
        }
    }
    std::map<std::string, std::string> library_folder;
    std::set<std::string> game_folders;
    for (const Command& c : commands) {
        if (c.kind == "target_link_libraries") continue;
        library_folder[c.target] = c.folder;
        if (c.kind == "wc_add_module" && std::count(c.args.begin(), c.args.end(), "GAME")) game_folders.insert(c.folder);
    }
    FolderGraph graph;
    for (const Command& c : commands) {
        graph[c.folder];
        auto first = c.args.begin(), last = c.args.end();
        if (c.kind == "wc_add_module") {
            first = std::find(first, last, "DEPS");
            last = std::find(first, last, "SOURCES");
        } else if (c.kind != "target_link_libraries") {
            continue;
        }
        for (auto arg = first; arg != last; ++arg) {
            std::set<std::string> to;
            if (*arg == "${engine_modules}") to = {kEngine};
            else if (*arg == "${game_modules}") to = game_folders;
            else if (auto known = library_folder.find(*arg); known != library_folder.end()) to = {known->second};
            for (const std::string& folder : to)
                if (folder != c.folder) graph[c.folder][folder].insert(c.file);
        }
    }
    return graph;
}

// The shortest way from `from` to `to` along includes, both ends included; empty when there is none.
std::vector<std::string> path_between(const FolderGraph& graph, const std::string& from, const std::string& to) {
    std::map<std::string, std::string> came_from{{from, ""}};
    std::deque<std::string> open{from};
    while (!open.empty()) {
        std::string at = open.front();
        open.pop_front();
        if (at == to) {
            std::vector<std::string> path;
            for (std::string step = to; !step.empty(); step = came_from[step]) path.insert(path.begin(), step);
            return path;
        }
        auto edges = graph.find(at);
        if (edges == graph.end()) continue;
        for (const auto& [next, files] : edges->second)
            if (came_from.emplace(next, at).second) open.push_back(next);
    }
    return {};
}

// The first few files that make an include, enough to find it.
std::string files_of(const FolderGraph& graph, const std::string& from, const std::string& to) {
    constexpr size_t kShown = 3;
    const std::set<std::string>& files = graph.at(from).at(to);
    std::string out;
    size_t shown = 0;
    for (auto file = files.begin(); file != files.end() && shown < kShown; ++file, ++shown)
        out += (shown ? ", " : "") + *file;
    if (files.size() > kShown) out += " and " + std::to_string(files.size() - kShown) + " more";
    return out;
}

// One message per fault: the engine using a game folder, a folder but the program using the drivers
// or anything using the program, and each loop (reported once, from its alphabetically first folder)
// with the uses along it. `uses` names them: "includes" or "links".
std::vector<std::string> layering_faults(const FolderGraph& graph, const std::string& uses) {
    std::vector<std::string> faults;
    if (auto engine = graph.find(kEngine); engine != graph.end())
        for (const auto& [to, files] : engine->second)
            faults.push_back("the engine " + uses + " the game folder " + to + ": " + files_of(graph, kEngine, to));
    for (const auto& [from, edges] : graph) {
        if (edges.count(kProgram))
            faults.push_back(from + " " + uses + " the program's folder " + kProgram + ": " +
                             files_of(graph, from, kProgram));
        if (from != kProgram && edges.count(kDrivers))
            faults.push_back(from + " " + uses +
                             " the drivers, which only the program may: " + files_of(graph, from, kDrivers));
    }
    std::set<std::vector<std::string>> loops;
    for (const auto& [from, edges] : graph)
        for (const auto& [to, files] : edges) {
            std::vector<std::string> back = path_between(graph, to, from);
            if (back.empty()) continue;
            std::vector<std::string> loop{from};
            loop.insert(loop.end(), back.begin(), back.end() - 1);
            std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
            loops.insert(loop);
        }
    for (const std::vector<std::string>& loop : loops) {
        std::string message = "a loop of " + uses + ":";
        for (size_t i = 0; i < loop.size(); ++i) {
            const std::string& from = loop[i];
            const std::string& to = loop[(i + 1) % loop.size()];
            message += "\n  " + from + " -> " + to + " (" + files_of(graph, from, to) + ")";
        }
        faults.push_back(message);
    }
    return faults;
}

FolderGraph graph_of(const std::vector<std::pair<std::string, std::string>>& edges) {
    FolderGraph graph;
    for (const auto& [from, to] : edges) {
        graph[from][to].insert("src/" + from + "/x.cpp");
        graph[to];
    }
    return graph;
}

struct LayeringCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> edges;
    std::vector<std::string> faults;
};

TEST(FolderLayers, NamesEveryLoopOnceAndEachUseThatReachesUp) {
    const LayeringCase cases[] = {
        {"layers", {{"b", "a"}, {"c", "b"}, {"c", "a"}, {"a", "platform"}}, {}},
        {"two folders",
         {{"a", "b"}, {"b", "a"}, {"a", "platform"}},
         {"a loop of includes:\n  a -> b (src/a/x.cpp)\n  b -> a (src/b/x.cpp)"}},
        {"around three",
         {{"c", "a"}, {"b", "c"}, {"a", "b"}},
         {"a loop of includes:\n  a -> b (src/a/x.cpp)\n  b -> c (src/b/x.cpp)\n  c -> a (src/c/x.cpp)"}},
        {"the program and its drivers on top",
         {{"app", "drivers"}, {"drivers", "player"}, {"app", "player"}, {"player", "platform"}},
         {}},
        {"a game folder reaching for a driver or the program",
         {{"player", "drivers"}, {"creatures", "app"}},
         {"creatures includes the program's folder app: src/creatures/x.cpp",
          "player includes the drivers, which only the program may: src/player/x.cpp"}},
        {"the engine reaching up",
         {{"platform", "player"}, {"player", "platform"}},
         {"the engine includes the game folder player: src/platform/x.cpp",
          "a loop of includes:\n  platform -> player (src/platform/x.cpp)\n  player -> platform (src/player/x.cpp)"}},
    };
    for (const LayeringCase& c : cases) EXPECT_EQ(layering_faults(graph_of(c.edges), "includes"), c.faults) << c.what;
}

TEST(FolderLayers, TheSourceFoldersIncludeInLayers) {
    FolderGraph graph = read_includes(WC_SOURCE_DIR "/src");
    // Every game folder builds on the engine, so a reader that found no includes would show here.
    for (const auto& [folder, edges] : graph) {
        if (folder == kEngine) continue;
        EXPECT_TRUE(edges.count(kEngine)) << folder << " seems to include no engine header";
    }
    for (const std::string& fault : layering_faults(graph, "includes")) ADD_FAILURE() << fault;
}

TEST(FolderLayers, TheFoldersLibrariesLinkInLayers) {
    FolderGraph graph = read_links(WC_SOURCE_DIR "/src");
    // Every folder but the engine links another, so a reader that found no links would show here.
    for (const auto& [folder, edges] : graph) {
        if (folder == kEngine) continue;
        EXPECT_FALSE(edges.empty()) << folder << " seems to link no other folder";
    }
    for (const std::string& fault : layering_faults(graph, "links")) ADD_FAILURE() << fault;
}

// The README's layout table has a row for every folder under src/, and each folder it names exists.
TEST(FolderLayers, TheReadmesLayoutTableMatchesTheFolders) {
    const fs::path root = WC_SOURCE_DIR;
    std::ifstream readme(root / "README.md");
    ASSERT_TRUE(readme) << "README.md";
    const std::regex row(R"(^\| `(src/[^`]*)/` \|)");
    std::set<std::string> rows;
    std::smatch match;
    for (std::string line; std::getline(readme, line);)
        if (std::regex_search(line, match, row)) rows.insert(match[1]);
    for (const std::string& folder : rows)
        EXPECT_TRUE(fs::is_directory(root / folder)) << folder << " is in the table but not on disk";
    for (const auto& entry : fs::directory_iterator(root / "src")) {
        if (!entry.is_directory()) continue;
        std::string folder = "src/" + entry.path().filename().string();
        EXPECT_TRUE(rows.count(folder)) << folder << " has no row";
    }
}

}  // namespace
