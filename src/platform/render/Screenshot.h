#pragma once
#include <string>

namespace wc {

// Saves the current window framebuffer as a PNG. On failure returns false and says why.
bool save_screenshot(const std::string& path, int width, int height, std::string& error);

}  // namespace wc
