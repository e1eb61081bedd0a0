/*
 * Turns a material's JSON into a Material and back. Reading fills a local material key by key,
 * each key being optional, and moves it into the caller's object only after every key present has
 * passed, so a failed read leaves the old material as it was and an error that names the key.
 */
#include "platform/graphics/Material.h"

#include <algorithm>
#include <iterator>

namespace wc {

namespace {
// Indexed by the Shading value when writing and searched for it when reading, so the order must
// match the enum: "ground" is index 1, Shading::Ground.
const char* const kShadingNames[] = {"lit", "ground", "glow"};
}

bool Material::from_json(const Json& j, Material& out, std::string& error) {
    if (!j.is_object()) {
        error = "expected a material {\"color\", \"main_texture\", \"transparent\"}, got " + json_type_name(j);
        return false;
    }
    Material m;
    if (j.contains("color")) {
        const Json& c = j["color"];
        // Alpha stays 1 when the array has only three numbers.
        float v[4] = {1, 1, 1, 1};
        if (!c.is_array() || (c.size() != 3 && c.size() != 4) || !read_floats(c, v, int(c.size()), error)) {
            error = "\"color\": expected a colour [r, g, b] or [r, g, b, a]";
            return false;
        }
        m.color = {v[0], v[1], v[2], v[3]};
    }
    if (j.contains("main_texture") && !Texture::from_json(j["main_texture"], m.main_texture, error)) {
        error = "\"main_texture\": " + error;
        return false;
    }
    if (j.contains("transparent")) {
        if (!j["transparent"].is_boolean()) {
            error = "\"transparent\": expected true or false";
            return false;
        }
        m.transparent = j["transparent"].get<bool>();
    }
    if (j.contains("shading")) {
        const Json& shading = j["shading"];
        // A value that is not a string matches no name and so ends in the same error as an unknown
        // one.
        auto name = std::find_if(std::begin(kShadingNames), std::end(kShadingNames),
                                 [&](const char* n) { return shading.is_string() && shading.get<std::string>() == n; });
        if (name == std::end(kShadingNames)) {
            error = "\"shading\": expected \"lit\", \"ground\" or \"glow\"";
            return false;
        }
        m.shading = Shading(name - std::begin(kShadingNames));
    }
    out = std::move(m);
    return true;
}

Json Material::to_json() const {
    Json j = {{"color", {color.r, color.g, color.b, color.a}}, {"transparent", transparent}};
    // No texture is written as null, which Texture::from_json reads back as an empty texture.
    j["main_texture"] = main_texture.valid() ? Json(main_texture.name()) : Json(nullptr);
    j["shading"] = kShadingNames[int(shading)];
    return j;
}

}  // namespace wc
