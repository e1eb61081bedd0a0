#pragma once
// Video-memory copies of the generated textures, made on first use. Copies of a texture share
// their pixels, so they share one upload too.
#include <unordered_map>

namespace wc {

class Texture;

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture of `texture`; 0 for an invalid one.
    unsigned get(const Texture& texture);

    // An RGBA8 texture of `pixels`, rows from the bottom, repeating and mipmapped.
    static unsigned upload(int width, int height, const unsigned char* pixels);

private:
    std::unordered_map<const void*, unsigned> uploaded_;
};

}  // namespace wc
