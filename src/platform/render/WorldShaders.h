#pragma once
// The GLSL of the world's surfaces. Every lit surface shares one lighting chunk (key light with soft
// shadows, sky and ground fill, fog of the horizon's colour, tone mapping and the display's gamma), so
// objects, terrain, water and animals stay coherent under any sun. Colours enter linear: vertex colours
// and tints are converted in the vertex stage, textures where they are read.
#include <string>

namespace wc::glsl {

// A surface's vertex stage: `stage` declares its inputs and ends its main() with write_surface(world
// position, world normal, uv, vertex colour, tint), which fills what the lit fragment stages read.
std::string surface_vertex(const char* stage);
// Vertex stage of every instanced mesh; `u_sway` > 0 bends the mesh's upper part in the wind.
extern const char* const kInstancedVertex;
// Functions and uniforms for fragment stages: shadow_at, shade, fogged, to_display, to_linear.
extern const char* const kLighting;
// Fragment stages, each to be put after kLighting.
extern const char* const kLitFragment;
extern const char* const kTerrainFragment;
extern const char* const kWaterFragment;
extern const char* const kDepthFragment;
// The sky: a triangle over the view, drawn where nothing else is.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace wc::glsl
