#pragma once
// A texture made at load from a short description, so the repository holds no image files.
// In content: a pattern name ("plain", "stripes", "spots", "checker", "noise", "gradient") with colours,
//   {"name": "tabby", "pattern": "stripes", "base": [0.8, 0.5, 0.2], "accent": [0.3, 0.15, 0.05],
//    "scale": 6, "size": 64}
// or a bare string naming the texture and meaning a plain white one ("plain" pattern).
// Copies share their pixels; the pixels are made on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Registry.h"

namespace wc {

class Texture {
public:
    enum class Pattern { Plain, Stripes, Spots, Checker, Noise, Gradient };

    Texture() = default;
    Texture(std::string name, Pattern pattern, Color base, Color accent, float scale = 4, int size = 64, uint32_t seed = 1);

    const std::string& name() const { return name_; }
    Pattern pattern() const { return pattern_; }
    Color base() const { return base_; }
    Color accent() const { return accent_; }
    int size() const { return size_; }
    float scale() const { return scale_; }
    uint32_t seed() const { return seed_; }
    bool valid() const { return !name_.empty(); }
    // RGBA, 8 bits a channel, rows from the bottom; size() x size() pixels.
    const std::vector<uint8_t>& pixels() const;
    Color pixel(int x, int y) const;

    bool operator==(const Texture& other) const;
    // Everything that decides the pixels, as text: equal for equal textures, different otherwise.
    // Caches of made textures key them by it (an address of freed pixels may come back for another).
    std::string identity() const;

    // Reads the content form above; on failure says what was expected.
    static bool from_json(const Json& j, Texture& out, std::string& error);

private:
    std::string name_;
    Pattern pattern_ = Pattern::Plain;
    Color base_{1, 1, 1, 1};
    Color accent_{0, 0, 0, 1};
    float scale_ = 4;
    int size_ = 64;
    uint32_t seed_ = 1;
    mutable std::shared_ptr<std::vector<uint8_t>> pixels_;
};

template <>
struct FieldCodec<Texture> {
    static constexpr bool is_reference = false;
    static const char* type_name() { return "texture"; }
    static bool read(const Json& j, Texture& out, RefResolver&, std::string& error) {
        return Texture::from_json(j, out, error);
    }
    static Json write(const Texture& t) { return t.valid() ? Json(t.name()) : Json(nullptr); }
    static void remap(Texture&, const RemapFn&) {}
    static Object* target(const Texture&, long) { return nullptr; }
    static constexpr bool has_references() { return false; }
};

}  // namespace wc
