#pragma once
// Draws a primitive at its object (sized by the transform's scale), or a whole animal: one smooth
// mesh around the shared bone hierarchy, posed by the Animator or Animation on the object. Headless runs
// keep it as data; the window's renderer draws it.
// Content fields: "mesh", "material", "cast_shadows", and for an animal its "body" (proportions; its
// coat is the main texture). Meshes: the plain shapes "box", "sphere", "cylinder", "cone", "capsule",
// "quad"; "animal"; and shapes that say what a thing is: "rock", "crag" (a rock face filling its box),
// "meat", "coin", "bolt", "arrow" (a speed-up), "spikes" (a hazard), "flame", "crystal" (ice) and
// "marker" (a beacon over a mission's place). Each fills about the unit box, so the transform's scale
// sizes it.
#include "platform/graphics/AnimalBody.h"
#include "platform/graphics/Material.h"

namespace wc {

enum class Primitive {
    Box,
    Sphere,
    Cylinder,
    Cone,
    Capsule,
    Quad,
    Animal,
    Rock,
    Crag,
    Meat,
    Coin,
    Bolt,
    Arrow,
    Spikes,
    Flame,
    Crystal,
    Marker,
    Count
};

template <>
struct FieldCodec<Primitive> {
    static constexpr bool is_reference = false;
    static const char* type_name() { return "mesh"; }
    static bool read(const Json& j, Primitive& out, RefResolver&, std::string& error);
    static Json write(const Primitive& p);
    static void remap(Primitive&, const RemapFn&) {}
    static Object* target(const Primitive&, long) { return nullptr; }
    static constexpr bool has_references() { return false; }
};

class MeshRenderer : public Component {
    WC_CLASS(MeshRenderer)
    Primitive mesh = Primitive::Box;
    Material material;
    bool cast_shadows = true;
    AnimalBody body;
    float flash = 0;  // 0..1, set by the game: lights the surface up towards white (a hit landing)

    // Swaps the skin of this object only.
    void set_main_texture(const Texture& texture) { material.main_texture = texture; }
};

}  // namespace wc
