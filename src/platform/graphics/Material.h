#pragma once
// How a renderer's surface looks: a tint and a main texture. Each renderer owns its material, so
// changing one animal's skin changes no other animal.
// In content: {"color": [r, g, b], "main_texture": <texture>, "transparent": false}.
#include "platform/graphics/Texture.h"

namespace wc {

struct Material {
    Color color{1, 1, 1, 1};
    Texture main_texture;
    bool transparent = false;

    static bool from_json(const Json& j, Material& out, std::string& error);
    Json to_json() const;
};

template <>
struct FieldCodec<Material> {
    static constexpr bool is_reference = false;
    static const char* type_name() { return "material"; }
    static bool read(const Json& j, Material& out, RefResolver&, std::string& error) { return Material::from_json(j, out, error); }
    static Json write(const Material& m) { return m.to_json(); }
    static void remap(Material&, const RemapFn&) {}
    static Object* target(const Material&, long) { return nullptr; }
    static constexpr bool has_references() { return false; }
};

}  // namespace wc
