#pragma once
// Video-memory copies of the generated textures, made on first use and kept by what they are (the
// description that made them), so a texture made again in a later scene finds its own upload and
// never one of another texture.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace wc {

class Texture;

// Square RGBA8 pixels, rows from the bottom.
struct Pixels {
    int size = 0;
    std::vector<uint8_t> rgba;
};

class TextureCache {
public:
    using Upload = std::function<unsigned(int width, int height, const unsigned char* pixels)>;
    using Release = std::function<void(unsigned texture)>;

    TextureCache();  // uploads to the current GL context
    TextureCache(Upload upload, Release release);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL texture of `texture`'s own pixels; 0 for an invalid one.
    unsigned get(const Texture& texture);
    // The GL texture stored under `key`, made by `make` the first time; 0 when it makes no pixels.
    unsigned get(const std::string& key, const std::function<Pixels()>& make);

    // An RGBA8 texture of `pixels`, rows from the bottom, repeating and mipmapped.
    static unsigned upload(int width, int height, const unsigned char* pixels);

private:
    Upload upload_;
    Release release_;
    std::unordered_map<std::string, unsigned> uploaded_;
};

}  // namespace wc
