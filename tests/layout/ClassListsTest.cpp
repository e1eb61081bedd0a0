// Nothing registers itself: each folder lists its classes in its Classes.cpp, and the engine's or
// the game's list calls that folder's function. A class or a folder left out could not be named by
// content, and would only show when a scene names it; this names what is missing.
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

std::string text_of(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> matches(const std::string& text, const std::regex& re) {
    std::set<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.insert((*it)[1]);
    return out;
}

}  // namespace

TEST(ClassLists, EveryDescribedClassIsInItsFoldersListAndEveryListIsCalled) {
    const fs::path src = fs::path(WC_SOURCE_DIR) / "src";
    const std::regex described(R"(\nWC_REGISTER\((?:\w+::)*(\w+),)");
    const std::regex added(R"(add<(?:\w+::)*(\w+)>\(\))");
    const std::string callers = text_of(src / "platform/modules/EngineModules.cpp") +
                                text_of(src / "launch/GameClasses.cpp");
    std::vector<std::string> missing;
    size_t folders = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_directory()) continue;
        std::set<std::string> classes;
        for (const auto& file : fs::directory_iterator(entry.path()))
            if (file.path().extension() == ".cpp")
                for (const std::string& name : matches("\n" + text_of(file.path()), described)) classes.insert(name);
        if (classes.empty()) continue;
        ++folders;
        const std::string folder = fs::relative(entry.path(), src).generic_string();
        const fs::path list = entry.path() / "Classes.cpp";
        const std::set<std::string> listed = matches(text_of(list), added);
        for (const std::string& name : classes)
            if (!listed.count(name)) missing.push_back(name + " is not in src/" + folder + "/Classes.cpp");
        const std::string function = "register_" + entry.path().filename().string() + "_classes(registry)";
        if (callers.find(function) == std::string::npos)
            missing.push_back(function + " is called by neither the engine's nor the game's list");
    }
    EXPECT_GT(folders, 10u) << "found no classes: is WC_SOURCE_DIR the source tree?";
    EXPECT_EQ(missing, std::vector<std::string>{});
}
