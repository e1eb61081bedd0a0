// Any number, in place of any number of any content file (the project, the ad settings, every scene,
// prefab and controller), ends in a game that loads and plays or in a content error, never a crash,
// an abort or a run out of memory.
//
// The input picks a file, one of its numbers, and the text that replaces it: digits, signs, points
// and exponents as the bytes give them (so 1e309, -0, a 5000-digit integer), or an edge value.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "launch/CommandLine.h"
#include "launch/EngineSetup.h"
#include "launch/GameClasses.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace fs = std::filesystem;

namespace {

struct ContentFile {
    std::string relative;
    std::string text;
    std::vector<std::pair<size_t, size_t>> numbers;  // where each number token starts, and its length
};

// Number tokens outside strings.
std::vector<std::pair<size_t, size_t>> find_numbers(const std::string& text) {
    std::vector<std::pair<size_t, size_t>> out;
    bool in_string = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i + 1;
            while (end < text.size() && std::string_view("0123456789+-.eE").find(text[end]) != std::string_view::npos) ++end;
            out.emplace_back(i, end - i);
            i = end - 1;
        }
    }
    return out;
}

struct Corpus {
    std::string folder;  // a copy of the content that each input edits one file of
    std::vector<ContentFile> files;
};

Corpus& corpus() {
    static Corpus c = [] {
        register_game_classes(wc::Registry::instance());
        Corpus made;
        made.folder = (fs::temp_directory_path() / ("wildclan-fuzz-content-" + std::to_string(::getpid()))).string();
        fs::remove_all(made.folder);
        fs::copy(WC_CONTENT_DIR, made.folder, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(made.folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            ContentFile file{fs::relative(entry.path(), made.folder).string(),
                             std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                             {}};
            file.numbers = find_numbers(file.text);
            if (!file.numbers.empty()) made.files.push_back(std::move(file));
        }
        return made;
    }();
    return c;
}

std::string replacement(const uint8_t* data, size_t size) {
    static const char* edges[] = {
        "0",     "-1",  "1e309", "-1e309", "1e400",      "2147483647",          "2147483648", "-2147483649", "1e30",
        "-1e30", "1e9", "4097",  "4098",   "1000000000", "9223372036854775808", "1e-320",     "-0",          "0.5"};
    if (size == 0) return "0";
    if (data[0] < 64) return edges[data[0] % std::size(edges)];
    if (data[0] < 80) return std::string(size_t(data[0]) * 64, '9');  // long integers, up to about 5000 digits
    std::string out;
    for (size_t i = 1; i < size && out.size() < 48; ++i) {
        char c = "0123456789-+.eE"[data[i] % 15];
        out += c;
    }
    return out.empty() ? "1" : out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Corpus& c = corpus();
    if (size < 3 || c.files.empty()) return 0;
    ContentFile& file = c.files[data[0] % c.files.size()];
    const auto [at, length] = file.numbers[((size_t(data[1]) << 8) | data[2]) % file.numbers.size()];
    std::string text = file.text;
    text.replace(at, length, replacement(data + 3, size - 3));
    const std::string path = c.folder + "/" + file.relative;
    std::ofstream(path, std::ios::trunc) << text;

    wc::Options options;
    options.content_dir = c.folder;
    options.data_dir = c.folder + "/data";
    {
        auto engine = wc::make_engine(options, true);
        engine->log.set_limit(200);
        std::string error;
        if (engine->ok()) {
            for (int scene = 0; scene < int(engine->project.scenes.size()) && engine->scenes.load_now(scene, error); ++scene)
                for (int frame = 0; frame < 3; ++frame) engine->step(1.0 / 60.0);
        }
    }
    std::ofstream(path, std::ios::trunc) << file.text;
    return 0;
}
