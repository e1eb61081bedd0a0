/*
 * Builds textures from formulas and a short JSON description. from_json checks the fields and
 * fills a Texture, and pixel works out one colour as a blend of base and accent chosen by the
 * pattern. pixels runs that over the whole square on first use and keeps the bytes, while identity
 * writes the deciding fields as text for use as a cache key.
 */
#include "platform/graphics/Texture.h"

#include <cmath>
#include <cstdio>

namespace wc {

namespace {

// The order must match Texture::Pattern, because from_json casts an index here to a Pattern and
// identity goes the other way. A new pattern also needs the loop bound and the error text in
// from_json changed.
const char* const kPatternNames[] = {"plain", "stripes", "spots", "checker", "noise", "gradient"};

// A small integer hash, so the noise and spot patterns repeat exactly from one run to the next.
float hash01(uint32_t x, uint32_t y, uint32_t seed) {
    // Unsigned arithmetic wraps on overflow, and the hash relies on that.
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h ^ (h >> 16)) / 4294967295.0f;
}

// t is not clamped; alpha is blended like the other channels. From 0.2 to 0.6 at t = 0.25 gives
// 0.3.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A missing key is a success that leaves out as it was, so the caller's default stands.
bool read_color(const Json& j, const char* key, Color& out, std::string& error) {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    // Alpha starts at 1, so a colour of three numbers is opaque.
    float c[4] = {1, 1, 1, 1};
    if (!v.is_array() || (v.size() != 3 && v.size() != 4) || !read_floats(v, c, int(v.size()), error)) {
        error = std::string("\"") + key + "\": expected a colour [r, g, b] or [r, g, b, a]";
        return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace

Texture::Texture(std::string name, Pattern pattern, Color base, Color accent, float scale, int size, uint32_t seed)
    : name_(std::move(name)), pattern_(pattern), base_(base), accent_(accent), scale_(scale), size_(size), seed_(seed) {}

Color Texture::pixel(int x, int y) const {
    // Samples at the pixel's centre: with size 64, x = 0 gives u = 0.5 / 64, about 0.008, so u and
    // v stay strictly between 0 and 1 inside the texture.
    float u = (float(x) + 0.5f) / float(size_), v = (float(y) + 0.5f) / float(size_);
    float t = 0;
    switch (pattern_) {
        case Pattern::Plain: t = 0; break;
        // The comparison yields 0 or 1, so edges are hard. scale_ is the number of stripes across,
        // the inner sine makes them wave with v, and the accent takes about 40% of each period.
        case Pattern::Stripes: t = std::sin((u + 0.15f * std::sin(v * 6.2831853f)) * scale_ * 6.2831853f) > 0.3f; break;
        case Pattern::Spots: {
            float cu = u * scale_, cv = v * scale_;
            uint32_t ix = uint32_t(cu), iy = uint32_t(cv);
            // Each cell's spot centre lies between 0.3 and 0.7 of the cell. The radius is about
            // 0.245 (the root of 0.06), so a spot stays inside its own cell and neighbours need no
            // test. The swapped indices and the other seed keep the two offsets apart even where
            // ix equals iy.
            float ox = 0.3f + 0.4f * hash01(ix, iy, seed_), oy = 0.3f + 0.4f * hash01(iy, ix, seed_ + 7);
            float dx = cu - float(ix) - ox, dy = cv - float(iy) - oy;
            t = dx * dx + dy * dy < 0.06f;
            break;
        }
        // With scale 4, u = 0.3 and v = 0.6 fall in cells 1 and 2; the sum 3 is odd, so the accent
        // shows.
        case Pattern::Checker: t = float((int(u * scale_) + int(v * scale_)) % 2); break;
        // Hashes the pixel itself, so scale_ has no effect on noise.
        case Pattern::Noise: t = hash01(uint32_t(x), uint32_t(y), seed_); break;
        case Pattern::Gradient: t = v; break;
    }
    return mix(base_, accent_, t);
}

// A copy taken after the first call shares this buffer; one taken before it makes its own.
const std::vector<uint8_t>& Texture::pixels() const {
    if (!pixels_) {
        auto data = std::make_shared<std::vector<uint8_t>>(size_t(size_) * size_ * 4);
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                Color c = pixel(x, y);
                uint8_t* p = data->data() + (size_t(y) * size_ + x) * 4;
                // Clamping keeps the value within a byte, and adding 0.5 rounds to nearest: 0.5
                // becomes 128 and 1 becomes 255.
                p[0] = uint8_t(clamp01(c.r) * 255 + 0.5f);
                p[1] = uint8_t(clamp01(c.g) * 255 + 0.5f);
                p[2] = uint8_t(clamp01(c.b) * 255 + 0.5f);
                p[3] = uint8_t(clamp01(c.a) * 255 + 0.5f);
            }
        pixels_ = std::move(data);
    }
    return *pixels_;
}

// pixels_ is left out, so a texture equals its copy whether or not either has made its pixels.
bool Texture::operator==(const Texture& o) const {
    return name_ == o.name_ && pattern_ == o.pattern_ && base_ == o.base_ && accent_ == o.accent_ && scale_ == o.scale_ &&
           size_ == o.size_ && seed_ == o.seed_;
}

std::string Texture::identity() const {
    if (!valid()) return "";
    char colours[160];
    // %g needs at most about 12 characters a number, so eight with their separators fit. The
    // header's tabby example gives "tabby stripes 0.8,0.5,0.2,1/0.3,0.15,0.05,1 x6 64px #1".
    std::snprintf(colours, sizeof colours, "%g,%g,%g,%g/%g,%g,%g,%g", base_.r, base_.g, base_.b, base_.a, accent_.r,
                  accent_.g, accent_.b, accent_.a);
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " x%g %dpx #%u", scale_, size_, seed_);
    return name_ + " " + kPatternNames[int(pattern_)] + " " + colours + numbers;
}

bool Texture::from_json(const Json& j, Texture& out, std::string& error) {
    if (j.is_null()) {
        out = Texture();
        return true;
    }
    if (j.is_string()) {
        out = Texture(j.get<std::string>(), Pattern::Plain, Color{}, Color{});
        return true;
    }
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        error = "expected a texture name or {\"name\", \"pattern\", \"base\", \"accent\", \"scale\", \"size\"}";
        return false;
    }
    // Filled in a local and moved to out at the very end, so a failure leaves the caller's texture
    // untouched.
    Texture t(j["name"].get<std::string>(), Pattern::Plain, Color{}, Color{0, 0, 0, 1});
    if (j.contains("pattern")) {
        std::string p = j["pattern"].is_string() ? j["pattern"].get<std::string>() : "";
        bool found = false;
        for (int i = 0; i < 6; ++i)
            if (p == kPatternNames[i]) t.pattern_ = Pattern(i), found = true;
        if (!found) {
            error = "\"pattern\": expected one of plain, stripes, spots, checker, noise, gradient";
            return false;
        }
    }
    if (!read_color(j, "base", t.base_, error) || !read_color(j, "accent", t.accent_, error)) return false;
    if (j.contains("scale")) {
        if (!j["scale"].is_number() || j["scale"].get<float>() <= 0) {
            error = "\"scale\": expected a positive number";
            return false;
        }
        t.scale_ = j["scale"].get<float>();
    }
    if (j.contains("size")) {
        // The type is tested before the value is read. The upper limit holds a texture to 1024 x
        // 1024 x 4 bytes, 4 MiB.
        if (!j["size"].is_number_integer() || j["size"].get<int>() < 1 || j["size"].get<int>() > 1024) {
            error = "\"size\": expected an integer 1..1024";
            return false;
        }
        t.size_ = j["size"].get<int>();
    }
    if (j.contains("seed")) {
        if (!j["seed"].is_number_integer()) {
            error = "\"seed\": expected an integer";
            return false;
        }
        // A negative seed is accepted and wraps: -1 becomes 4294967295.
        t.seed_ = uint32_t(j["seed"].get<long long>());
    }
    out = std::move(t);
    return true;
}

}  // namespace wc
