#pragma once
// Device services the game asks of the phone; on the desktop and headless they are plain state.
#include <string>

namespace wc {

enum class Platform { Android, Ios, Desktop };

const char* platform_name(Platform p);
bool parse_platform(const std::string& text, Platform& out);

struct Device {
    Platform platform = Platform::Desktop;
    bool network_reachable = true;
    int graphics_quality = 3;  // 0..5
    bool screen_kept_awake = false;
    int vibrations = 0;  // how many times the game asked to vibrate
    bool quit_requested = false;
    int screen_width = 1280;  // pixels; the desktop front end keeps these at the window's size
    int screen_height = 720;

    void vibrate() { ++vibrations; }
    void quit() { quit_requested = true; }
};

}  // namespace wc
