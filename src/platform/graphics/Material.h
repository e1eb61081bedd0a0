#pragma once
// How a renderer's surface looks: a tint, a main texture and how light falls on it. Each renderer owns
// its material, so changing one animal's skin changes no other animal.
// In content: {"color": [r, g, b], "main_texture": <texture>, "transparent": false, "shading": "lit"}.
// "shading": "lit" (default), "ground" (shaded like the terrain, which blends up to its top, for
// slabs the animal walks on) or "glow" (gives light: flames, auras, markers).
#include "platform/graphics/Texture.h"

namespace wc {

enum class Shading { Lit, Ground, Glow };

struct Material {
    Color color{1, 1, 1, 1};
    Texture main_texture;
    bool transparent = false;
    Shading shading = Shading::Lit;

    static bool from_json(const Json& j, Material& out, std::string& error);
    Json to_json() const;
};

template <>
struct FieldCodec<Material> {
    static constexpr bool is_reference = false;
    static const char* type_name() { return "material"; }
    static bool read(const Json& j, Material& out, RefResolver&, std::string& error) {
        return Material::from_json(j, out, error);
    }
    static Json write(const Material& m) { return m.to_json(); }
    static void remap(Material&, const RemapFn&) {}
    static Object* target(const Material&, long) { return nullptr; }
    static constexpr bool has_references() { return false; }
};

}  // namespace wc
