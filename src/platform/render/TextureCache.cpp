#include "platform/render/TextureCache.h"

#include "platform/graphics/Texture.h"
#include "platform/render/Gl.h"

namespace wc {

TextureCache::~TextureCache() {
    for (auto& [pixels, id] : uploaded_) glDeleteTextures(1, &id);
}

unsigned TextureCache::upload(int width, int height, const unsigned char* pixels) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

unsigned TextureCache::get(const Texture& texture) {
    if (!texture.valid()) return 0;
    const std::vector<uint8_t>& pixels = texture.pixels();
    if (pixels.empty()) return 0;
    auto [it, added] = uploaded_.try_emplace(pixels.data(), 0u);
    if (added) it->second = upload(texture.size(), texture.size(), pixels.data());
    return it->second;
}

}  // namespace wc
