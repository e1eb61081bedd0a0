#include <gtest/gtest.h>
#include <stb_image.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "VirtualDisplay.h"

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

// The virtual X server of this test process (CTest runs each test in a process of its own), started
// on first use.
const wc::test::VirtualDisplay& display() {
    static wc::test::VirtualDisplay server(WC_XVFB, 1280, 720);
    return server;
}

std::string run_output(const std::string& command, int& exit_code) {
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return output;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
    exit_code = pclose(pipe.release());
    exit_code = WIFEXITED(exit_code) ? WEXITSTATUS(exit_code) : -1;
    return output;
}

// One window run on the test's virtual X server of 1280 x 720.
WindowRun run_window(const std::string& arguments) {
    WindowRun run;
    if (!display().ok()) {
        run.output = display().error();
        return run;
    }
    run.output = run_output(
        "env -u WAYLAND_DISPLAY DISPLAY=" + display().name() + " " + WC_WILDCLAN + " " + arguments + " 2>&1", run.exit_code);
    return run;
}

// An X authority file of one cookie that the game is never given.
void write_foreign_cookie(const fs::path& file) {
    auto field = [](const std::string& bytes) {
        return std::string{char(bytes.size() >> 8), char(bytes.size() & 0xff)} + bytes;
    };
    const std::string family{'\x01', '\x00'};  // FamilyLocal, 256
    std::ofstream(file, std::ios::binary) << family + field("localhost") + field("0") + field("MIT-MAGIC-COOKIE-1") +
                                                 field("0123456789abcdef");
}

// A window run where no display opens ends with exit code 2 and says why, and leaves the player's
// store alone: it never plays on without a window. The closed server is the one two parallel
// starts of a virtual X server met on: it asks for a cookie the game does not have.
TEST(WindowRefusal, ADisplayThatCannotOpenEndsTheRunWithExitCodeTwo) {
    fs::path dir = fs::temp_directory_path() / ("wildclan-refusal-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    write_foreign_cookie(dir / "cookie");
    wc::test::VirtualDisplay closed(WC_XVFB, 640, 480, (dir / "cookie").string());
    ASSERT_TRUE(closed.ok()) << closed.error();
    const std::string on_closed = "env -u WAYLAND_DISPLAY XAUTHORITY=" + (dir / "none").string() +
                                  " DISPLAY=" + closed.name();
    struct Case {
        std::string environment;
        const char* arguments;
    } cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY", "--frames 5"},
        {on_closed, "--autoplay"},
        {on_closed, "--screenshot shot.png --frames 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment + " " + c.arguments);
        int exit_code = -1;
        std::string output = run_output(
            c.environment + " " + WC_WILDCLAN + " " + c.arguments + " --data-dir " + (dir / "data").string() + " 2>&1",
            exit_code);
        EXPECT_EQ(exit_code, 2) << output;
        EXPECT_NE(output.find("no display"), std::string::npos) << output;
        EXPECT_NE(output.find("--headless runs without one"), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(dir / "data" / "prefs.db")) << "the run touched the store";
    }
    fs::remove_all(dir);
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
        return run_window(std::string("--scene ") + GetParam().scene + " --seed 7 --frames 90 --data-dir " +
                          (dir_ / "data").string() + " --screenshot " + png);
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

// Where the player animal shows on a plain green ground: the rows its orange fur covers in the
// middle of the picture, where the camera behind it keeps it and no HUD control lies.
struct Silhouette {
    int top = -1, bottom = -1, pixels = 0;
};

Silhouette animal_silhouette(const Image& image) {
    Silhouette s;
    for (int y = 200; y < 560 && y < image.height; ++y)
        for (int x = 440; x < 840 && x < image.width; ++x) {
            const unsigned char* p = &image.rgb[(size_t(y) * size_t(image.width) + size_t(x)) * 3];
            if (p[0] <= p[1] + 20 || p[0] <= p[2] + 40) continue;
            if (s.top < 0) s.top = y;
            s.bottom = y;
            ++s.pixels;
        }
    return s;
}

// The player animal on open ground; with `ceiling` a slab just over its head, which keeps it
// crouched without any key held.
std::string pose_scene(bool ceiling) {
    std::string objects =
        R"({"name": "Ground", "position": [0, -0.5, 0], "scale": [40, 1, 40], "components": [)"
        R"({"type": "BoxCollider"}, {"type": "MeshRenderer", "fields": {"mesh": "box", "material": {"color": [0.45, 0.6, 0.3]}}}]},)"
        R"({"name": "Light", "rotation": [50, 30, 0], "components": [{"type": "DirectionalLight"}]},)"
        R"({"name": "Player", "prefab": "player"})";
    if (ceiling)
        objects +=
            R"(, {"name": "Ceiling", "position": [0, 1.45, 0], "components": [{"type": "BoxCollider", "fields": {"size": [6, 0.4, 6]}}]})";
    return R"({"objects": [)" + objects + "]}";
}

TEST(WindowPose, TheAnimalUnderALowCeilingIsDrawnCrouched) {
    fs::path dir = fs::temp_directory_path() / ("wildclan-pose-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Silhouette shots[2];
    for (bool ceiling : {false, true}) {
        std::string name = ceiling ? "crouched" : "standing";
        fs::path scene = dir / (name + ".json");
        std::ofstream(scene) << pose_scene(ceiling);
        WindowRun run = run_window("--scene " + scene.string() + " --seed 7 --frames 90 --data-dir " +
                                   (dir / name).string() + " --screenshot " + (dir / (name + ".png")).string());
        ASSERT_EQ(run.exit_code, 0) << run.output;
        shots[ceiling] = animal_silhouette(load_png((dir / (name + ".png")).string()));
    }
    fs::remove_all(dir);
    const Silhouette& standing = shots[0];
    const Silhouette& crouched = shots[1];
    ASSERT_GT(standing.pixels, 1000) << "the animal is not in the middle of the picture";
    ASSERT_GT(crouched.pixels, 1000) << "the animal is not in the middle of the picture";
    // Lowered body and head: its top drops by about 16 rows from behind.
    EXPECT_GE(crouched.top, standing.top + 8) << "standing top row " << standing.top << ", crouched " << crouched.top;
}

// The sizes of the pictures the runner drew over creatures, from its "pictures over creatures:" list.
std::vector<std::pair<int, int>> creature_pictures(const std::string& output) {
    std::vector<std::pair<int, int>> out;
    size_t at = output.find("pictures over creatures:");
    if (at == std::string::npos) return out;
    std::istringstream list(output.substr(at + 24, output.find('\n', at) - at - 24));
    std::string size;
    while (list >> size) {
        size_t x = size.find('x');
        if (x != std::string::npos) out.push_back({std::stoi(size.substr(0, x)), std::stoi(size.substr(x + 1))});
    }
    return out;
}

TEST(WindowHealthBars, ACreatureNearThePlayerShowsABarWithASizeAndAFarOneNone) {
    fs::path dir = fs::temp_directory_path() / ("wildclan-bars-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path scene = dir / "bars.json";
    std::ofstream(scene)
        << R"({"objects": [)"
           R"({"name": "Ground", "position": [0, -0.5, 0], "scale": [80, 1, 80], "components": [)"
           R"({"type": "BoxCollider"}, {"type": "MeshRenderer", "fields": {"mesh": "box", "material": {"color": [0.45, 0.6, 0.3]}}}]},)"
           R"({"name": "Light", "rotation": [50, 30, 0], "components": [{"type": "DirectionalLight"}]},)"
           R"({"name": "Player", "prefab": "player"},)"
           R"({"name": "Near", "prefab": "creature_wolf", "position": [1.5, 0, 3.5], "rotation": [0, 200, 0]},)"
           R"({"name": "Far", "prefab": "creature_wolf", "position": [-2, 0, 25]}]})";
    WindowRun run = run_window("--scene " + scene.string() + " --seed 7 --frames 30 --data-dir " + (dir / "data").string() +
                               " --screenshot " + (dir / "bars.png").string());
    fs::remove_all(dir);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    std::vector<std::pair<int, int>> bars = creature_pictures(run.output);
    ASSERT_EQ(bars.size(), 1u) << run.output;
    EXPECT_GE(bars[0].first, 20) << "the near wolf's bar is drawn " << bars[0].first << " pixels wide";
    EXPECT_GE(bars[0].second, 2) << "the near wolf's bar is drawn " << bars[0].second << " pixels high";
}

// A clan member beside the player and a wolf further on, on open ground.
const char* kClanScene =
    R"({"objects": [)"
    R"({"name": "Ground", "position": [0, -0.5, 0], "scale": [80, 1, 80], "components": [)"
    R"({"type": "BoxCollider"}, {"type": "MeshRenderer", "fields": {"mesh": "box", "material": {"color": [0.45, 0.6, 0.3]}}}]},)"
    R"({"name": "Light", "rotation": [50, 30, 0], "components": [{"type": "DirectionalLight"}]},)"
    R"({"name": "Player", "prefab": "player"},)"
    R"({"name": "Member", "prefab": "creature_clan_member", "position": [-1.2, 0, 3],)"
    R"( "components": [{"type": "player_clan_members", "fields": {"iswithplayer": true}}]},)"
    R"({"name": "Wolf", "prefab": "creature_wolf", "position": [1.8, 0, 6], "rotation": [0, 200, 0]}]})";

// A field's value in the runner's dump of an object ("    name = value").
std::string dumped(const std::string& output, const std::string& field) {
    size_t at = output.find("    " + field + " = ");
    if (at == std::string::npos) return "(not dumped)";
    at += field.size() + 7;
    return output.substr(at, output.find('\n', at) - at);
}

// Clicks in the window, as a player's: a click on a member selects it, and a click on a predator
// then sends it; a click on the predator alone sends nobody.
TEST(WindowClan, AClickOnAMemberThenOnAPredatorCommandsIt) {
    struct Case {
        const char* clicks;
        const char* selected;   // the animal's chosen member
        const char* commanded;  // the member's attack order: "1" sent, "0" not
    } cases[] = {{"--click-on /Member@30 --click-on /Wolf@50", "\"Member\"", "1"}, {"--click-on /Wolf@50", "null", "0"}};
    fs::path dir = fs::temp_directory_path() / ("wildclan-clan-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path scene = dir / "clan.json";
    std::ofstream(scene) << kClanScene;
    for (const Case& c : cases) {
        WindowRun run = run_window("--scene " + scene.string() + " --seed 7 --frames 52 --data-dir " +
                                   (dir / "data").string() + " --screenshot " + (dir / "clan.png").string() + " " +
                                   c.clicks + " --dump /Player --dump /Member");
        ASSERT_EQ(run.exit_code, 0) << run.output;
        EXPECT_EQ(dumped(run.output, "which_is_slected"), c.selected) << c.clicks;
        EXPECT_EQ(dumped(run.output, "attack_controll"), c.commanded) << c.clicks;
        if (std::string(c.commanded) == "1") {
            EXPECT_EQ(dumped(run.output, "pointt"), "\"Wolf\"") << c.clicks;
        }
        fs::remove_all(dir / "data");
    }
    fs::remove_all(dir);
}

// A drag across the settings' sound slider, as SDL reports a player's (the system pointer moved
// only at the press): the knob follows it to the slider's end, and the volume is stored.
TEST(WindowPointer, ASliderFollowsADrag) {
    fs::path dir = fs::temp_directory_path() / ("wildclan-drag-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    WindowRun run = run_window(
        "--scene Menu --seed 7 --frames 80 --data-dir " + (dir / "data").string() + " --screenshot " +
        (dir / "drag.png").string() +
        " --click-on /Canvas/Panels/Title/Settings@30 --drag-on /Canvas/Panels/Settings/SoundSlider@45"
        " --dump /Canvas/Panels/Settings/SoundSlider");
    fs::remove_all(dir);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_GT(std::stod(dumped(run.output, "value")), 0.95) << run.output;
}

// A full-screen ad has the whole window, as on a phone: the start ad of a mission picked with the
// menu's controls shows with no text of the game's UI and no banner drawn over it.
TEST(WindowAds, AFullScreenAdShowsWithNoHudOrBannerOverIt) {
    fs::path dir = fs::temp_directory_path() / ("wildclan-ad-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string png = (dir / "ad.png").string();
    WindowRun run = run_window(
        "--scene Menu --seed 7 --frames 300 --data-dir " + (dir / "data").string() + " --screenshot " + png +
        " --click-on /Canvas/Panels/Title/Play@30 --click-on /Canvas/Panels/Skins/Next@40"
        " --click-on /Canvas/Panels/Missions/Mission1@50 --click-on /Canvas/Panels/Missions/Start@60");
    Image shot = load_png(png);
    fs::remove_all(dir);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("texts on screen:;"), std::string::npos) << run.output;
    ASSERT_EQ(shot.width, 1280);
    // Where the top banner would be, the ad's dark page shows.
    const unsigned char* banner = &shot.rgb[(size_t(28) * size_t(shot.width) + 640) * 3];
    EXPECT_LT(banner[0] + banner[1] + banner[2], 150) << "a light banner is drawn over the ad";
}

INSTANTIATE_TEST_SUITE_P(Scenes, WindowScreenshot,
                         ::testing::Values(SceneCase{"Menu", "WILDCLAN"}, SceneCase{"Play", "Health"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The play scene in free play (the player's own camera) with the sun put at `degrees` along its
// circle, counted from the horizon: 90 overhead, 270 underfoot.
std::string play_scene_with_sun(float degrees) {
    std::ifstream in(std::string(WC_CONTENT_DIR) + "/scenes/Play.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    const float radius = 254.6f, radians = degrees * 3.14159265f / 180;
    for (auto& object : scene["objects"]) {
        if (object["name"] == "Sun") object["position"] = {0, radius * std::sin(radians), radius * std::cos(radians)};
        if (object["name"] == "PlayScreen")
            object["components"].push_back({{"type", "playscreen"}, {"fields", {{"levels", nlohmann::json::array()}}}});
    }
    return scene.dump();
}

// Mean brightness (0..255, Rec. 601 luma) of the ground in the lower half of the picture, between the
// on-screen stick and buttons and above the key hint, so the HUD's own plates do not count.
double ground_brightness(const Image& image) {
    double sum = 0;
    size_t count = 0;
    for (int y = image.height / 2; y < image.height - 50; ++y)
        for (int x = 300; x < image.width - 280; ++x, ++count) {
            const unsigned char* p = &image.rgb[(size_t(y) * size_t(image.width) + size_t(x)) * 3];
            sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        }
    return count ? sum / double(count) : 0;
}

class WindowDaylight : public ::testing::TestWithParam<int> {};

// Every point of the sun's circle, night included, leaves the ground readable: neither near black
// nor washed out.
TEST_P(WindowDaylight, TheGroundIsNeitherNearBlackNorWashedOut) {
    const int degrees = GetParam();
    fs::path dir = fs::temp_directory_path() /
                   ("wildclan-daylight-" + std::to_string(::getpid()) + "-" + std::to_string(degrees));
    fs::create_directories(dir);
    std::ofstream(dir / "play.json") << play_scene_with_sun(float(degrees));
    fs::path png = dir / "play.png";
    WindowRun run = run_window("--scene " + (dir / "play.json").string() + " --content-dir " + WC_CONTENT_DIR +
                               " --seed 7 --frames 20 --data-dir " + (dir / "data").string() + " --screenshot " +
                               png.string());
    Image image = load_png(png.string());
    fs::remove_all(dir);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    ASSERT_EQ(image.height, 720);
    double brightness = ground_brightness(image);
    EXPECT_GT(brightness, 70) << "sun at " << degrees << " degrees: the ground is near black";
    EXPECT_LT(brightness, 180) << "sun at " << degrees << " degrees: the ground is washed out";
    std::printf("sun at %d degrees: ground brightness %.1f\n", degrees, brightness);
}

INSTANTIATE_TEST_SUITE_P(SunCircle, WindowDaylight, ::testing::Range(0, 360, 30));

}  // namespace
