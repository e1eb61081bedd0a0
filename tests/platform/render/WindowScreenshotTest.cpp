#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

Image load_png(const std::string& path) {
    Image image;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (data) image.rgb.assign(data, data + size_t(image.width) * size_t(image.height) * 3);
    stbi_image_free(data);
    return image;
}

struct WindowRun {
    int exit_code = -1;
    std::string output;
};

// One window run under a fresh virtual X server of 1280 x 720.
WindowRun run_window(const std::string& arguments) {
    std::string command = std::string(WC_XVFB_RUN) + " -a -s \"-screen 0 1280x720x24\" " + WC_WILDCLAN + " " + arguments + " 2>&1";
    WindowRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) run.output.append(buffer, n);
    run.exit_code = pclose(pipe.release());
    return run;
}

struct SceneCase {
    const char* scene;
    const char* hud_text;  // a text the scene's UI shows from the start
};

class WindowScreenshot : public ::testing::TestWithParam<SceneCase> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("wildclan-render-" + std::to_string(::getpid()) + "-" + GetParam().scene);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    WindowRun shoot(const std::string& name) {
        std::string png = (dir_ / name).string();
        return run_window(std::string("--scene ") + GetParam().scene + " --seed 7 --frames 90 --data-dir " + (dir_ / "data").string() +
                          " --screenshot " + png);
    }

    fs::path dir_;
};

TEST_P(WindowScreenshot, RendersAPictureThatRepeatsWithTheSameSeed) {
    WindowRun first = shoot("a.png");
    ASSERT_EQ(first.exit_code, 0) << first.output;
    WindowRun second = shoot("b.png");
    ASSERT_EQ(second.exit_code, 0) << second.output;
    // The runner lists the texts the UI drew into the saved frame.
    EXPECT_NE(first.output.find(std::string("\"") + GetParam().hud_text + "\""), std::string::npos) << first.output;

    Image a = load_png((dir_ / "a.png").string());
    Image b = load_png((dir_ / "b.png").string());
    ASSERT_EQ(a.width, 1280);
    ASSERT_EQ(a.height, 720);
    std::set<unsigned> colours;
    for (size_t i = 0; i < a.rgb.size(); i += 3) colours.insert(a.rgb[i] << 16 | a.rgb[i + 1] << 8 | a.rgb[i + 2]);
    EXPECT_GT(colours.size(), 100u) << "the picture is (nearly) uniform";
    EXPECT_TRUE(a.rgb == b.rgb) << "two runs with the same seed rendered different pictures";
}

INSTANTIATE_TEST_SUITE_P(Scenes, WindowScreenshot, ::testing::Values(SceneCase{"Menu", "WILDCLAN"}, SceneCase{"Play", "Health"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
