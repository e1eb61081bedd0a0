/*
 * Maps mesh shapes to their names in content and registers the renderer's fields. A name's
 * position in the table is its Primitive value: reading searches for the position, writing indexes
 * by it.
 */
#include "platform/graphics/MeshRenderer.h"

#include <iterator>

namespace wc {

namespace {
// Must keep the enum's order: "sphere" at index 1 reads as Primitive::Sphere.
const char* const kPrimitiveNames[] = {"box",  "sphere", "cylinder", "cone",  "capsule", "quad",  "animal",  "rock",  "crag",
                                       "meat", "coin",   "bolt",     "arrow", "spikes",  "flame", "crystal", "marker"};
// Stops the build when a name is missing or extra, but cannot notice two names swapped.
static_assert(std::size(kPrimitiveNames) == size_t(Primitive::Count));
}  // namespace

bool FieldCodec<Primitive>::read(const Json& j, Primitive& out, RefResolver&, std::string& error) {
    if (j.is_string())
        for (int i = 0; i < int(Primitive::Count); ++i)
            if (j.get<std::string>() == kPrimitiveNames[i]) {
                out = Primitive(i);
                return true;
            }
    error = "expected one of";
    for (const char* name : kPrimitiveNames) error += std::string(" ") + name;
    return false;
}

// The value must be a real shape, since Count would index one past the table's end.
Json FieldCodec<Primitive>::write(const Primitive& p) { return kPrimitiveNames[int(p)]; }

WC_REGISTER(MeshRenderer, Component, "MeshRenderer") {
    c.field("mesh", &MeshRenderer::mesh);
    c.field("material", &MeshRenderer::material);
    c.field("cast_shadows", &MeshRenderer::cast_shadows);
    c.field("body", &MeshRenderer::body);
    // The coat as the window draws it, for scenarios to compare across scene loads.
    c.readonly("coat", [](const MeshRenderer& m) { return m.material.main_texture.identity(); });
}

}  // namespace wc
