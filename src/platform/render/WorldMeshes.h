#pragma once
// The shapes of the world made at load: trees of two kinds and bushes, irregular rocks, grass
// clumps and flowers, and the tiling textures the terrain and water shaders read. Each is built from
// noise with a fixed seed, so every run looks the same.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/MeshData.h"

namespace wc {

// Smooth value noise of about 0..1; `period` > 0 makes it tile every `period` units.
float value_noise(Vec3 p, int period = 0);
// Sum of octaves of value_noise, about 0..1.
float fractal_noise(Vec3 p, int octaves, int period = 0);
// A well-mixed hash of two integers into 0..1.
float hash01(int x, int z, uint32_t seed = 0);

// Trees stand on their base at the origin, about 1 unit (pine, broadleaf) tall before scaling;
// `detail` 0 is the cheap shape for far away.
MeshData make_pine(int detail);
MeshData make_broadleaf(int detail);
MeshData make_bush();
// A lumpy stone about one unit across, its lower part flattened to sit on the ground.
MeshData make_rock(uint32_t seed);
// A rock face that fills the unit box (for colliders that are boxes), its sides broken by noise.
MeshData make_crag(uint32_t seed);
// Props, each filling about the unit box and coloured by its vertices: a joint of meat on the bone, a
// gold coin standing up, a lightning bolt, two chevrons pointing forward (+z), a spiked trap, a
// flame, a cluster of ice crystals, and a beacon with a ring on the ground and a gem on top.
MeshData make_meat();
MeshData make_coin();
MeshData make_bolt();
MeshData make_arrow();
MeshData make_spikes();
MeshData make_flame();
MeshData make_crystal();
MeshData make_marker();
// A clump of blades about 0.25 units tall, dark at the root; a flower on a stem, its head coloured.
MeshData make_grass_clump();
MeshData make_flower(Vec3 head_colour);

// The land round a terrain of `size` (its corner at the origin) out to the horizon: coarse hills that
// rise from behind the edge's ridge of `edge_height` and that the haze takes. Near the terrain the
// ground stays low, under the terrain's own, so none of it reaches over the terrain; `color` takes
// a point relative to the corner and its normal.
MeshData make_far_land(Vec3 size, float edge_height, const std::function<Vec4(Vec3, Vec3)>& color);

// RGBA pixels of a square tile, `size` a side, rows from the bottom.
struct TileImage {
    int size = 0;
    std::vector<uint8_t> rgba;
};
// Ground detail: r fine blades and soil, g rock grain, b large blotches that break the tiling.
TileImage make_ground_detail(int size);
// Water ripples: r and g the surface slope (0.5 is flat), b foam.
TileImage make_ripples(int size);

}  // namespace wc
