/*
 * Holds GLSL source as text, to be joined into whole stages: a surface's vertex stage is
 * kSurfaceOutputs plus its own main(), a lit fragment stage is kLighting plus its own main().
 * Stages meet by name, so the v_ outputs filled by write_surface have to match the inputs the
 * fragment texts declare. Colour goes one way: squared to linear, shaded, fogged, and turned into
 * display values by to_display as the last step. The sky pair stands apart, passing only v_ray,
 * yet its fragment text still takes u_eye and to_display from kLighting.
 */
#include "platform/render/WorldShaders.h"

namespace wc::glsl {

namespace {

// What every surface's vertex stage hands the fragment stages, and the one function that writes it.
const char* const kSurfaceOutputs = R"(
uniform mat4 u_view_projection;
uniform mat4 u_light_matrix;
uniform float u_normal_offset;  // world units the shadow lookup moves out along the normal
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_light;
void write_surface(vec4 world, vec3 normal, vec2 uv, vec4 color, vec4 tint) {
    v_world = world.xyz;
    v_normal = normal;
    v_uv = uv;
    vec3 srgb = max(color.rgb * tint.rgb, vec3(0.0));
    v_color = vec4(srgb * srgb, color.a * tint.a);  // linear, as the lighting works
    v_light = u_light_matrix * vec4(world.xyz + normal * u_normal_offset, 1.0);
    gl_Position = u_view_projection * world;
}
)";

}  // namespace

// Puts the shared outputs first, since GLSL needs write_surface declared before `stage` calls it.
// `stage` must not be null, and a #version line, if used, has to go in front of the returned text.
// write_surface multiplies colour and tint before squaring, so a tint of 0.5 leaves a quarter of
// the linear light; negatives are cut to 0 first, as squaring would turn them bright.
std::string surface_vertex(const char* stage) { return std::string(kSurfaceOutputs) + stage; }

// Has to go through surface_vertex, which supplies write_surface. The matrix a_model fills
// locations 4 to 7, so the tint comes at 8. The wind's phase depends on the instance's position,
// so neighbours don't move in step. The bend grows with the square of the height in the mesh:
// nothing at y = 0, and at 0.5 a quarter of that at 1. It is added after a_model, so it counts in
// world units whatever the instance's scale. Normals go through the same matrix, which keeps them
// true under rotation and uniform scale.
const char* const kInstancedVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;
layout(location = 8) in vec4 a_tint;
uniform float u_sway;
uniform float u_time;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    if (u_sway > 0.0) {
        float phase = u_time * 1.9 + dot(a_model[3].xz, vec2(0.37, 0.29));
        float bend = u_sway * a_position.y * a_position.y;
        world.xz += vec2(sin(phase) + 0.4 * sin(phase * 2.3), 0.6 * cos(phase * 0.8)) * bend;
    }
    write_surface(world, normalize(mat3(a_model) * a_normal), a_uv, a_color, a_tint);
}
)";

// Has no main() and goes before a fragment stage, which must not declare these uniforms again.
// shadow_at averages two filtered comparisons, treats points outside the map as lit, and takes
// 0.0008 off the depth so surfaces don't shadow themselves. In shade, a wrap of 0.3 still gives
// 0.3 / 1.3 = 0.23 of the light at a right angle to the sun and reaches zero at a dot product of
// -0.3. In fogged, k = 1 gives half of the fog's strength. to_display ends in a square root, so
// nothing linear may follow it.
const char* const kLighting = R"(
uniform highp sampler2DShadow u_shadow;
uniform float u_shadow_texel;  // one texel of the shadow map, in its 0..1 coordinates
uniform vec3 u_sun_direction;  // towards the key light: the sun, or the moon at night
uniform vec3 u_sun_color;
uniform vec3 u_ambient;         // fill from the sky, on faces turned up
uniform vec3 u_ground_ambient;  // fill from the ground, on faces turned down
uniform vec3 u_eye;
uniform vec3 u_fog_color;
uniform vec3 u_fog;  // start distance, density per unit, strength
uniform float u_exposure;

// The display's gamma taken as 2: squares and square roots cost the software renderer far less than
// powers, and the curve is within a few per cent of sRGB's.
vec3 to_linear(vec3 c) { return c * c; }

// Four lookups around the point, each filtered over four texels by the sampler: soft edges, no steps.
float shadow_at(vec4 light_position) {
    vec3 p = light_position.xyz / light_position.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float t = u_shadow_texel * 0.9;
    float z = p.z - 0.0008;
    return 0.5 * (texture(u_shadow, vec3(p.xy + vec2(-t, -0.4 * t), z)) + texture(u_shadow, vec3(p.xy + vec2(t, 0.4 * t), z)));
}

// Diffuse wrapped by `wrap` (0: plain Lambert), so the side turned from the light is not flat.
vec3 shade(vec3 albedo, vec3 normal, float lit, float wrap) {
    float diffuse = clamp((dot(normal, u_sun_direction) + wrap) / (1.0 + wrap), 0.0, 1.0) * lit;
    vec3 fill = mix(u_ground_ambient, u_ambient, normal.y * 0.5 + 0.5);
    return albedo * (fill + u_sun_color * diffuse);
}

vec3 fogged(vec3 color, vec3 world) {
    float d = max(distance(world, u_eye) - u_fog.x, 0.0);
    float k = d * u_fog.y;
    return mix(color, u_fog_color, u_fog.z * k / (1.0 + k));  // rises like 1 - e^-k, without the exponential
}

// A filmic curve (fitted to the usual cinema one) and the display's gamma.
vec3 to_display(vec3 linear) {
    vec3 x = linear * u_exposure;
    x = clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
    return sqrt(x);
}
)";

// The -0.3 limit matches the wrap of 0.3 handed to shade: beyond it the diffuse term is zero
// anyway, so skipping the shadow lookup saves work without changing the picture. The two numbers
// have to change together. The normal is normalised again because interpolation between vertices
// shortens it. v_color arrives linear, while the texture's rgb is converted here and its alpha is
// used as it is. With u_glow at 1 the light drops out and the colour is raised by 1.6, though fog
// still applies.
const char* const kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_light;
uniform sampler2D u_texture;
uniform bool u_textured;  // most surfaces are plain colours; they skip the lookup
uniform float u_glow;     // 1: flames and auras give light rather than take it
out vec4 frag_color;
void main() {
    vec4 base = v_color;
    if (u_textured) {
        vec4 t = texture(u_texture, v_uv);
        base *= vec4(to_linear(t.rgb), t.a);
    }
    vec3 normal = normalize(v_normal);
    float lit = dot(normal, u_sun_direction) > -0.3 ? shadow_at(v_light) : 0.0;
    vec3 color = mix(shade(base.rgb, normal, lit, 0.3), base.rgb * 1.6, u_glow);
    frag_color = vec4(to_display(fogged(color, v_world)), base.a);
}
)";

// The vertex colour holds the ground's blend of grass, dry grass, earth, sand and rock; alpha says how
// rocky it is, choosing which grain of the detail texture shows.
const char* const kTerrainFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_light;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
    vec3 fine = texture(u_texture, v_world.xz * 0.31).rgb;
    float blotch = texture(u_texture, v_world.xz * 0.017).b;
    float grain = mix(fine.r, fine.g, v_color.a);
    vec3 albedo = v_color.rgb * (0.62 + 0.76 * grain) * (0.8 + 0.4 * blotch);
    float near = clamp(1.0 - distance(v_world, u_eye) / 30.0, 0.0, 1.0);
    vec3 normal = v_normal;
    if (near > 0.0) normal = normalize(v_normal + vec3(fine.r - 0.5, 0.0, fine.g - 0.5) * (0.6 * near));
    float lit = shadow_at(v_light);
    frag_color = vec4(to_display(fogged(shade(albedo, normal, lit, 0.1), v_world)), 1.0);
}
)";

// uv.x: distance to the water's edge, uv.y: depth to the ground below, both in world units.
const char* const kWaterFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_light;
uniform sampler2D u_texture;
uniform float u_time;
uniform vec3 u_sky_top;
uniform vec3 u_sky_horizon;
out vec4 frag_color;
void main() {
    vec2 p = v_world.xz;
    vec3 a = texture(u_texture, p * 0.09 + vec2(0.021, 0.013) * u_time).rgb;
    vec3 b = texture(u_texture, p * 0.21 + vec2(-0.017, 0.026) * u_time).rgb;
    vec2 slope = (a.rg + b.rg - 1.0) * 0.9;
    vec3 normal = normalize(vec3(slope.x, 1.0, slope.y));
    vec3 to_eye = normalize(u_eye - v_world);
    float depth = max(v_uv.y, 0.0);
    vec3 body = mix(vec3(0.06, 0.32, 0.34), vec3(0.015, 0.07, 0.18), smoothstep(0.0, 1.4, depth));
    vec3 color = body * (u_ambient * 0.9 + u_sun_color * max(u_sun_direction.y, 0.0) * 0.5);
    vec3 r = reflect(-to_eye, normal);
    vec3 sky = mix(u_sky_horizon, u_sky_top, clamp(r.y * 1.5, 0.0, 1.0));
    float fresnel = 0.03 + 0.97 * pow(1.0 - max(dot(normal, to_eye), 0.0), 5.0);
    color = mix(color, sky, fresnel);
    float glint = pow(max(dot(r, u_sun_direction), 0.0), 120.0);
    color += u_sun_color * glint * shadow_at(v_light) * 1.5;
    float shore = 1.0 - smoothstep(0.0, 0.35, depth);
    float foam = shore * smoothstep(0.25, 0.6, a.b + b.b * 0.6 + shore * 0.5);
    vec3 foam_color = vec3(0.9) * (u_ambient + u_sun_color * 0.6);
    color = mix(color, foam_color, foam * 0.8);
    float alpha = mix(0.55, 0.9, smoothstep(0.0, 1.2, depth)) + fresnel * 0.3;
    alpha = min(max(alpha, foam), 1.0) * smoothstep(0.0, 0.8, v_uv.x);
    frag_color = vec4(to_display(fogged(color, v_world)), alpha);
}
)";

// The colour is a constant; the depth that gets stored comes from the vertex stage's gl_Position.
// It reads no inputs and no uniforms, so it works after any vertex stage.
const char* const kDepthFragment = R"(
out vec4 frag_color;
void main() { frag_color = vec4(1.0); }
)";

// Needs no vertex buffer, just a draw of three vertices: the IDs 0, 1 and 2 give the corners (-1,
// -1), (3, -1) and (-1, 3), a triangle that covers the whole view. The depth of 0.9999 lies just
// short of the far plane, so the sky passes against a depth buffer cleared to 1 but loses to
// nearer surfaces. v_ray is a world position on the far plane, not a direction; the fragment stage
// subtracts u_eye from it and normalises.
const char* const kSkyVertex = R"(
uniform mat4 u_inverse_view_projection;
out vec3 v_ray;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far_point = u_inverse_view_projection * vec4(corner, 1.0, 1.0);
    v_ray = far_point.xyz / far_point.w;
    gl_Position = vec4(corner, 0.9999, 1.0);
}
)";

// The gradient follows the sun; the sun's disc and glow, and by night the moon opposite it and stars.
const char* const kSkyFragment = R"(
in vec3 v_ray;
uniform vec3 u_sky_top;
uniform vec3 u_sky_horizon;
uniform vec3 u_sun_disc;   // towards the sun itself
uniform vec3 u_sun_glow;   // the sun's colour in the sky
uniform float u_night;
out vec4 frag_color;
void main() {
    vec3 dir = normalize(v_ray - u_eye);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 color = mix(u_sky_horizon, u_sky_top, sqrt(up));
    float toward_sun = max(dot(dir, u_sun_disc), 0.0);
    color += u_sun_glow * (0.35 * pow(toward_sun, 5.0) + 0.6 * pow(toward_sun, 50.0) + 3.0 * smoothstep(0.9994, 0.9997, toward_sun));
    if (u_night > 0.0) {
        float toward_moon = dot(dir, -u_sun_disc);
        color += vec3(0.7, 0.78, 0.95) * u_night * (smoothstep(0.9992, 0.9995, toward_moon) * 1.5 + 0.08 * pow(max(toward_moon, 0.0), 30.0));
        vec3 cell = floor(dir * 260.0);
        float star = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
        color += vec3(step(0.9975, star) * u_night * 0.8 * smoothstep(0.05, 0.3, dir.y));
    }
    frag_color = vec4(to_display(color), 1.0);
}
)";

}  // namespace wc::glsl
