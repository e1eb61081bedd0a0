#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

#include <vector>

#include "platform/render/Gl.h"

namespace wc {

bool save_screenshot(const std::string& path, int width, int height, std::string& error) {
    std::vector<unsigned char> pixels(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top; the window has no use for alpha.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        error = "cannot write the screenshot \"" + path + "\"";
        return false;
    }
    return true;
}

}  // namespace wc
