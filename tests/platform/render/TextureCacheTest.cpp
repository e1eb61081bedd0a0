#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/graphics/Texture.h"
#include "platform/render/TextureCache.h"

namespace wc::test {

// Uploads land in a map instead of a GL context, so the test sees which pixels each id shows.
struct FakeUploads {
    std::map<unsigned, std::vector<uint8_t>> live;
    unsigned next = 1;
    TextureCache cache{[this](int w, int h, const unsigned char* p) {
                           live[next] = std::vector<uint8_t>(p, p + size_t(w) * size_t(h) * 4);
                           return next++;
                       },
                       [this](unsigned id) { live.erase(id); }};
};

// Each scene makes its textures anew and frees them when it goes; the freed pixels' memory often
// comes back for the next scene's textures, which must still show their own pixels.
TEST(TextureCacheTest, TexturesMadeAgainInALaterSceneShowTheirOwnPixels) {
    FakeUploads gl;
    const Texture grey("clan_grey", Texture::Pattern::Noise, {0.55f, 0.55f, 0.55f, 1}, {0.3f, 0.3f, 0.3f, 1});
    const Texture tan("skin_sandy", Texture::Pattern::Plain, {0.76f, 0.6f, 0.42f, 1}, {0.5f, 0.38f, 0.25f, 1});
    const Texture stripes("skin_tabby", Texture::Pattern::Stripes, {0.8f, 0.5f, 0.2f, 1}, {0.3f, 0.15f, 0.05f, 1});
    const Texture* scenes[][2] = {{&grey, &tan}, {&stripes, &grey}, {&tan, &stripes}, {&grey, &tan}};
    std::map<std::string, unsigned> first_id;
    for (auto& scene : scenes) {
        std::vector<std::unique_ptr<Texture>> made;  // fresh copies, with pixels of their own
        for (const Texture* t : scene) made.push_back(std::make_unique<Texture>(*t));
        for (const auto& t : made) {
            unsigned id = gl.cache.get(*t);
            ASSERT_TRUE(gl.live.count(id)) << t->name();
            EXPECT_EQ(gl.live[id], t->pixels()) << t->name() << " shows another texture's pixels";
            auto [it, first] = first_id.try_emplace(t->name(), id);
            EXPECT_EQ(it->second, id) << t->name() << " was uploaded twice";
        }
    }
    EXPECT_EQ(gl.live.size(), 3u);
}

TEST(TextureCacheTest, AnyDifferenceInTheDescriptionIsAnotherTexture) {
    const Texture base("coat", Texture::Pattern::Spots, {0.8f, 0.6f, 0.3f, 1}, {0.1f, 0.1f, 0.1f, 1}, 6, 64, 1);
    const Texture others[] = {
        {"coat2", Texture::Pattern::Spots, {0.8f, 0.6f, 0.3f, 1}, {0.1f, 0.1f, 0.1f, 1}, 6, 64, 1},
        {"coat", Texture::Pattern::Stripes, {0.8f, 0.6f, 0.3f, 1}, {0.1f, 0.1f, 0.1f, 1}, 6, 64, 1},
        {"coat", Texture::Pattern::Spots, {0.8f, 0.6f, 0.31f, 1}, {0.1f, 0.1f, 0.1f, 1}, 6, 64, 1},
        {"coat", Texture::Pattern::Spots, {0.8f, 0.6f, 0.3f, 1}, {0.1f, 0.1f, 0.2f, 1}, 6, 64, 1},
        {"coat", Texture::Pattern::Spots, {0.8f, 0.6f, 0.3f, 1}, {0.1f, 0.1f, 0.1f, 1}, 7, 64, 1},
        {"coat", Texture::Pattern::Spots, {0.8f, 0.6f, 0.3f, 1}, {0.1f, 0.1f, 0.1f, 1}, 6, 32, 1},
        {"coat", Texture::Pattern::Spots, {0.8f, 0.6f, 0.3f, 1}, {0.1f, 0.1f, 0.1f, 1}, 6, 64, 2},
    };
    FakeUploads gl;
    unsigned id = gl.cache.get(base);
    EXPECT_EQ(gl.cache.get(Texture(base)), id);
    for (const Texture& other : others) EXPECT_NE(gl.cache.get(other), id) << other.identity();
}

}  // namespace wc::test
