/*
 * Maps a string key to a GL texture name, uploading on the first request and releasing the names
 * at destruction. Upload and release are passed in as functions, with GL calls as the default, so
 * the cache logic itself needs no GL context.
 */
#include "platform/render/TextureCache.h"

#include "platform/graphics/Texture.h"
#include "platform/render/Gl.h"

namespace wc {

TextureCache::TextureCache()
    : TextureCache(&TextureCache::upload, [](unsigned texture) { glDeleteTextures(1, &texture); }) {}

TextureCache::TextureCache(Upload upload, Release release) : upload_(std::move(upload)), release_(std::move(release)) {}

TextureCache::~TextureCache() {
    for (auto& [key, id] : uploaded_)
        if (id) release_(id);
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

unsigned TextureCache::get(const std::string& key, const std::function<Pixels()>& make) {
    // The entry goes in as 0 before make runs, so a failed make is remembered and not tried again.
    // make must not add to this cache, since a rehash would invalidate the iterator.
    auto [it, added] = uploaded_.try_emplace(key, 0u);
    if (added) {
        Pixels pixels = make();
        // Size 64 needs exactly 64 * 64 * 4 = 16384 bytes; with another count the entry stays 0.
        if (pixels.size > 0 && pixels.rgba.size() == size_t(pixels.size) * size_t(pixels.size) * 4)
            it->second = upload_(pixels.size, pixels.size, pixels.rgba.data());
    }
    return it->second;
}

unsigned TextureCache::get(const Texture& texture) {
    if (!texture.valid()) return 0;
    return get(texture.identity(), [&] { return Pixels{texture.size(), texture.pixels()}; });
}

}  // namespace wc
