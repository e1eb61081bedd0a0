#pragma once
// Scenario scripts: one command a line, '#' starts a comment, words split by spaces,
// a word in double quotes may hold spaces. The grammar is in the design document.
#include <string>
#include <vector>

namespace wc {

struct ScenarioWord {
    std::string text;
    bool quoted = false;
};

struct ScenarioLine {
    int number = 0;
    std::vector<ScenarioWord> words;
    const std::string& word(size_t i) const { return words[i].text; }
};

struct Scenario {
    std::string file;
    std::vector<ScenarioLine> lines;
};

// Splits the text into lines of words and checks each command's shape (name and word count).
// On failure returns false with "FILE:LINE: what is wrong".
bool parse_scenario(const std::string& text, const std::string& file, Scenario& out, std::string& error);

}  // namespace wc
