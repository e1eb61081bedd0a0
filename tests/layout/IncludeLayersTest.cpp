// The folders under src/ are layers: a folder may include those below it but none above, so each
// can be read, changed and tested with only what lies beneath it. The engine (platform) is the floor
// and includes no game folder; the program (app) is the top, and only it includes the drivers, which
// play the game from outside. This reads every `#include "folder/..."` line and names each loop and
// each include that reaches the wrong way, with the files that make it.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kEngine = "platform";
constexpr const char* kProgram = "app";
constexpr const char* kDrivers = "drivers";

// For each folder, the other folders it includes, each with the files (as "src/...") that do.
using IncludeGraph = std::map<std::string, std::map<std::string, std::set<std::string>>>;

IncludeGraph read_includes(const fs::path& src) {
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(src))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    const std::regex include_line(R"(^\s*#\s*include\s*"([^/"]+)/)");
    const std::set<std::string> sources = {".h", ".hpp", ".cpp", ".cc", ".inl"};
    IncludeGraph graph;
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

// The shortest way from `from` to `to` along includes, both ends included; empty when there is none.
std::vector<std::string> path_between(const IncludeGraph& graph, const std::string& from, const std::string& to) {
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
std::string files_of(const IncludeGraph& graph, const std::string& from, const std::string& to) {
    constexpr size_t kShown = 3;
    const std::set<std::string>& files = graph.at(from).at(to);
    std::string out;
    size_t shown = 0;
    for (auto file = files.begin(); file != files.end() && shown < kShown; ++file, ++shown)
        out += (shown ? ", " : "") + *file;
    if (files.size() > kShown) out += " and " + std::to_string(files.size() - kShown) + " more";
    return out;
}

// One message per fault: the engine including a game folder, a folder but the program including the
// drivers or anything including the program, and each loop (reported once, from its alphabetically
// first folder) with the includes along it.
std::vector<std::string> layering_faults(const IncludeGraph& graph) {
    std::vector<std::string> faults;
    if (auto engine = graph.find(kEngine); engine != graph.end())
        for (const auto& [to, files] : engine->second)
            faults.push_back(std::string("the engine includes the game folder ") + to + ": " + files_of(graph, kEngine, to));
    for (const auto& [from, edges] : graph) {
        if (edges.count(kProgram))
            faults.push_back(from + " includes the program's folder " + kProgram + ": " + files_of(graph, from, kProgram));
        if (from != kProgram && edges.count(kDrivers))
            faults.push_back(from + " includes the drivers, which only the program may: " + files_of(graph, from, kDrivers));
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
        std::string message = "a loop of includes:";
        for (size_t i = 0; i < loop.size(); ++i) {
            const std::string& from = loop[i];
            const std::string& to = loop[(i + 1) % loop.size()];
            message += "\n  " + from + " -> " + to + " (" + files_of(graph, from, to) + ")";
        }
        faults.push_back(message);
    }
    return faults;
}

IncludeGraph graph_of(const std::vector<std::pair<std::string, std::string>>& edges) {
    IncludeGraph graph;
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

TEST(IncludeLayers, NamesEveryLoopOnceAndTheEngineReachingUp) {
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
    for (const LayeringCase& c : cases) EXPECT_EQ(layering_faults(graph_of(c.edges)), c.faults) << c.what;
}

TEST(IncludeLayers, TheSourceFoldersAreLayers) {
    IncludeGraph graph = read_includes(WC_SOURCE_DIR "/src");
    // Every game folder builds on the engine, so a reader that found no includes would show here.
    for (const auto& [folder, edges] : graph) {
        if (folder == kEngine) continue;
        EXPECT_TRUE(edges.count(kEngine)) << folder << " seems to include no engine header";
    }
    for (const std::string& fault : layering_faults(graph)) ADD_FAILURE() << fault;
}

}  // namespace
