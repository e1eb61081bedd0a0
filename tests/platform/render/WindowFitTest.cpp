// The game's window on screens of several sizes, under a virtual X server with and without a window
// manager: it fits the screen at the largest 16:9 size, the HUD's controls all lie inside it and
// none overlaps another, and a click lands on the control under the pointer after the window was
// moved and after it went fullscreen. The pointer is moved and clicked by the X server itself.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

struct Box {
    std::string path;
    int x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// What the game printed of its window: where it lay, its picture's size and the controls drawn.
struct Layout {
    bool found = false, fullscreen = false;
    int x = 0, y = 0, w = 0, h = 0, pixels_w = 0, pixels_h = 0;
    std::vector<Box> controls;
    const Box* control(const std::string& path) const {
        for (const Box& b : controls)
            if (b.path == path) return &b;
        return nullptr;
    }
};

Layout parse_layout(const std::string& output) {
    Layout layout;
    std::smatch m;
    static const std::regex line(
        R"(window at (-?\d+),(-?\d+) size (\d+)x(\d+) pixels (\d+)x(\d+)( fullscreen)?; controls:([^\n]*))");
    if (!std::regex_search(output, m, line)) return layout;
    layout.found = true;
    layout.x = std::stoi(m[1]);
    layout.y = std::stoi(m[2]);
    layout.w = std::stoi(m[3]);
    layout.h = std::stoi(m[4]);
    layout.pixels_w = std::stoi(m[5]);
    layout.pixels_h = std::stoi(m[6]);
    layout.fullscreen = m[7].matched;
    static const std::regex control(R"x("([^"]+)" (-?\d+),(-?\d+),(-?\d+),(-?\d+))x");
    std::string rest = m[8];
    for (std::sregex_iterator it(rest.begin(), rest.end(), control), end; it != end; ++it)
        layout.controls.push_back(
            {(*it)[1], std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]), std::stoi((*it)[5])});
    return layout;
}

struct Screen {
    int width, height;
};

const bool kHaveWindowManager = !std::string(WC_WINDOW_MANAGER).empty();
constexpr const char* kPause = "/PausePanel/PauseCanvas/PauseButton";
constexpr const char* kStepsDone = "steps done while the game ran";

class WindowFit : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("wildclan-fit-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the play scene in a virtual screen; `steps` is what the X server's pointer and keyboard
    // do once the window shows, which it does with its first picture, the HUD on it (shell, with $W
    // the window and $X,$Y its picture's place, kept fresh by `where`).
    std::string run(Screen screen, bool manager, const std::string& steps, int frames) {
        // Each run starts from a fresh store: the window keeps its fullscreen and size there.
        fs::path data = dir_ / ("data" + std::to_string(++runs_));
        std::string script = (dir_ / "run.sh").string();
        std::ofstream out(script);
        out << "set -u\n";
        // The window manager is up once it names itself on the root window; the game's window comes after.
        if (manager)
            out << WC_WINDOW_MANAGER << " >/dev/null 2>&1 &\n"
                << "until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.2; done\n";
        out << "where() { eval $(xwininfo -id $W | sed -n 's/.*Absolute upper-left X: *\\(-\\?[0-9]*\\)/X=\\1/p; "
               "s/.*Absolute upper-left Y: *\\(-\\?[0-9]*\\)/Y=\\1/p'); }\n";
        out << WC_WILDCLAN << " --scene Play --mission 1 --seed 7 --frames " << frames << " --data-dir " << data.string()
            << " --screenshot " << (dir_ / "shot.png").string() << " > " << (dir_ / "game.txt").string() << " 2>&1 &\n";
        // A search that meets a window going away fails, so it is asked again.
        out << "GAME=$!\nW=\nuntil [ -n \"$W\" ] || ! kill -0 $GAME 2>/dev/null; do sleep 0.2; W=$(xdotool search "
               "--onlyvisible --name '^Wildclan$' 2>/dev/null | head -1); done\n"
            << "sleep 1\nwhere\n"
            << steps << "\nkill -0 $GAME 2>/dev/null && echo '" << kStepsDone << "'\nwait $GAME\n";
        out.close();
        wc::test::VirtualDisplay display(WC_XVFB, screen.width, screen.height);
        if (!display.ok()) return display.error();
        std::string command = "env -u WAYLAND_DISPLAY DISPLAY=" + display.name() + " sh " + script + " 2>&1";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string log;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) log.append(buffer, n);
        std::ifstream game(dir_ / "game.txt");
        return std::string(std::istreambuf_iterator<char>(game), {}) + log;
    }

    fs::path dir_;
    int runs_ = 0;
};

// The HUD of the play scene as it first shows, on the screen it opened on.
void expect_fits(const Layout& layout, Screen screen, bool manager, const std::string& output) {
    ASSERT_TRUE(layout.found) << output;
    EXPECT_GE(layout.x, 0) << output;
    EXPECT_GE(layout.y, 0) << output;
    EXPECT_LE(layout.x + layout.w, screen.width) << output;
    EXPECT_LE(layout.y + layout.h, screen.height) << output;
    EXPECT_NEAR(double(layout.w) / layout.h, 16.0 / 9.0, 0.01) << output;
    // The largest 16:9 size: the whole width or height of the screen, less a frame if there is one.
    int slack = manager ? 40 : 0;
    EXPECT_TRUE(layout.w >= screen.width - slack || layout.h >= screen.height - slack) << output;
    ASSERT_GT(layout.controls.size(), 8u) << output;
    for (size_t i = 0; i < layout.controls.size(); ++i) {
        const Box& a = layout.controls[i];
        EXPECT_TRUE(a.x0 >= 0 && a.y0 >= 0 && a.x1 <= layout.pixels_w && a.y1 <= layout.pixels_h)
            << a.path << " lies off the window";
        for (size_t j = i + 1; j < layout.controls.size(); ++j)
            EXPECT_FALSE(a.overlaps(layout.controls[j])) << a.path << " overlaps " << layout.controls[j].path;
    }
}

class WindowOnScreen : public WindowFit, public ::testing::WithParamInterface<Screen> {};

TEST_P(WindowOnScreen, OpensAtTheLargest16By9SizeWithTheWholeHudInside) {
    std::string output = run(GetParam(), false, "", 150);
    expect_fits(parse_layout(output), GetParam(), false, output);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowOnScreen,
                         ::testing::Values(Screen{1024, 768}, Screen{1280, 720}, Screen{1920, 1080}, Screen{2560, 1440}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

class WindowManaged : public WindowFit, public ::testing::WithParamInterface<bool> {};

// A click at the screen's place of the pause control opens the pause panel ("Paused" is drawn).
std::string click_on(const Box& box) {
    return "xdotool mousemove $((X + " + std::to_string((box.x0 + box.x1) / 2) + ")) $((Y + " +
           std::to_string((box.y0 + box.y1) / 2) + ")) sleep 0.3 click 1\n";
}

TEST_P(WindowManaged, AClickLandsUnderThePointerAfterAMove) {
    if (GetParam() && !kHaveWindowManager) GTEST_SKIP() << "no window manager installed";
    const Screen screen{1024, 768};
    std::string first = run(screen, GetParam(), "", 60);
    Layout before = parse_layout(first);
    expect_fits(before, screen, GetParam(), first);
    const Box* pause = before.control(kPause);
    ASSERT_NE(pause, nullptr) << first;
    EXPECT_EQ(first.find("\"Paused\""), std::string::npos) << first;

    std::string moved = run(screen, GetParam(), "xdotool windowmove $W 37 61\nsleep 1\nwhere\n" + click_on(*pause), 240);
    Layout after = parse_layout(moved);
    ASSERT_TRUE(after.found) << moved;
    EXPECT_EQ(after.w, before.w) << moved;
    EXPECT_NE(after.y, before.y) << "the window did not move: " << moved;
    EXPECT_NE(moved.find(kStepsDone), std::string::npos) << "the game ended before the pointer's steps: " << moved;
    EXPECT_NE(moved.find("\"Paused\""), std::string::npos) << "the click missed the pause control: " << moved;
}

TEST_P(WindowManaged, FullscreenFillsTheScreenAndAClickLandsUnderThePointer) {
    if (GetParam() && !kHaveWindowManager) GTEST_SKIP() << "no window manager installed";
    const Screen screen{1024, 768};
    const std::string fullscreen =
        "xdotool windowfocus --sync $W mousemove $((X + 300)) $((Y + 300)) key F11\nsleep 1.5\nwhere\n";
    std::string first = run(screen, GetParam(), fullscreen, 150);
    Layout full = parse_layout(first);
    ASSERT_TRUE(full.found) << first;
    EXPECT_TRUE(full.fullscreen) << first;
    EXPECT_EQ(full.x, 0) << first;
    EXPECT_EQ(full.y, 0) << first;
    EXPECT_EQ(full.pixels_w, screen.width) << first;
    EXPECT_EQ(full.pixels_h, screen.height) << first;
    const Box* pause = full.control(kPause);
    ASSERT_NE(pause, nullptr) << first;

    std::string clicked = run(screen, GetParam(), fullscreen + click_on(*pause), 300);
    EXPECT_NE(clicked.find(kStepsDone), std::string::npos) << "the game ended before the pointer's steps: " << clicked;
    EXPECT_NE(clicked.find("\"Paused\""), std::string::npos) << "the click missed the pause control: " << clicked;
}

INSTANTIATE_TEST_SUITE_P(WindowManager, WindowManaged, ::testing::Bool(), [](const auto& info) {
    return info.param ? std::string("WithWindowManager") : std::string("WithoutWindowManager");
});

}  // namespace
