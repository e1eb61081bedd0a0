/*
 * Paints an animal's coat into an RGBA image, pixel by pixel. Each texel is mapped to a point on a
 * cylinder round the spine, its pattern is computed there from seeded noise, and the colour is
 * shaded and stored as bytes. Nothing is kept between calls and all randomness comes from the
 * coat's seed, so the same description and size give the same image.
 */
#include "platform/render/CoatTexture.h"

#include <cmath>

#include "platform/graphics/Texture.h"
#include "platform/render/AnimalMesh.h"

namespace wc {

namespace {

constexpr float kTwoPi = 6.2831853f;
// The coat's texture wraps a body about this long (tail tip to nose) and this far round.
constexpr float kCoatLength = 2.0f, kCoatRadius = 0.16f;

// Unsigned arithmetic wraps, so negative cells are fine. The low 24 bits, which a float holds
// exactly, are scaled to 0..1 with both ends included.
float hash(int x, int y, int z, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(z) * 2147483647u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffff) / float(0xffffff);
}

float value_noise(Vec3 p, uint32_t seed) {
    // Floor, not truncation, keeps cells even below zero: -0.3 falls in cell -1 at fraction 0.7.
    // The curve on the next line flattens at the cell's walls, so no creases show there.
    Vec3 i = glm::floor(p), f = p - i;
    Vec3 s = f * f * (3.0f - 2.0f * f);
    int x = int(i.x), y = int(i.y), z = int(i.z);
    auto corner = [&](int dx, int dy, int dz) { return hash(x + dx, y + dy, z + dz, seed); };
    float x00 = glm::mix(corner(0, 0, 0), corner(1, 0, 0), s.x), x10 = glm::mix(corner(0, 1, 0), corner(1, 1, 0), s.x);
    float x01 = glm::mix(corner(0, 0, 1), corner(1, 0, 1), s.x), x11 = glm::mix(corner(0, 1, 1), corner(1, 1, 1), s.x);
    return glm::mix(glm::mix(x00, x10, s.y), glm::mix(x01, x11, s.y), s.z);
}

// Four octaves, 0..1.
float fbm(Vec3 p, uint32_t seed) {
    float sum = 0, amplitude = 0.5f;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude * value_noise(p, seed + uint32_t(octave) * 17u);
        p *= 2.03f;
        amplitude *= 0.5f;
    }
    // The amplitudes 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375, so dividing by it restores the
    // full range.
    return sum / 0.9375f;
}

// Distance to the nearest of one jittered point per unit cell (cellular noise).
float cellular(Vec3 p, uint32_t seed) {
    Vec3 i = glm::floor(p);
    float best = 9;
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int x = int(i.x) + dx, y = int(i.y) + dy, z = int(i.z) + dz;
                // The jitter keeps each site between 0.1 and 0.9 of its cell, so sites in
                // neighbouring cells stay at least 0.2 apart.
                Vec3 site = Vec3(float(x), float(y), float(z)) +
                            Vec3(hash(x, y, z, seed), hash(x, y, z, seed + 1), hash(x, y, z, seed + 2)) * 0.8f + 0.1f;
                best = std::min(best, glm::distance(p, site));
            }
    return best;
}

Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

struct Place {
    Vec3 p;       // on a cylinder round the spine, so the pattern meets itself across the seam
    float along;  // 0 at the tail's tip, 1 at the nose
    float back;   // 1 on top of the back, -1 under the belly
};

Vec3 coat_colour(const Texture& t, const Place& at) {
    const Vec3 base = rgb(t.base()), accent = rgb(t.accent());
    // A scale of 6 gives density 1; 12 halves the size of the markings.
    const float density = t.scale() / 6.0f;
    const uint32_t seed = t.seed();
    const Vec3 p = at.p * density;
    // The edges run downwards: 0 from -0.25 up, 1 from -0.8 down, and 0.5 at -0.525.
    const float belly = glm::smoothstep(-0.25f, -0.8f, at.back);
    // Uses the unscaled point, so the grain keeps its size whatever the coat's scale.
    const float grain = 0.93f + 0.14f * value_noise(at.p * 70.0f, seed + 5);
    Vec3 cream = glm::mix(base, Vec3(1.0f, 0.96f, 0.88f), 0.7f);
    float pale_belly = 0.75f;
    Vec3 c = base;
    switch (t.pattern()) {
        case Texture::Pattern::Plain:
            c = base * (0.94f + 0.12f * fbm(p * 6.0f, seed));
            c = glm::mix(c, base * 0.82f, glm::smoothstep(0.6f, 1.0f, at.back) * 0.6f);
            break;
        case Texture::Pattern::Stripes: {
            // One stripe per whole step of s. The cylinder is 2 long, so density 1 gives about 15
            // from tail to nose; noise bends them and the last term slants them by half a stripe
            // between belly and back.
            float s = at.p.z * 7.5f * density + 0.9f * fbm(p * 2.5f, seed) + 0.25f * at.back;
            float stripe = glm::smoothstep(0.35f, 0.65f, 0.5f + 0.5f * std::sin(s * kTwoPi));
            stripe *= 1 - belly * 0.85f;
            float torso = glm::smoothstep(0.1f, 0.2f, at.along) * glm::smoothstep(0.8f, 0.7f, at.along);
            // The dark line along the spine is joined with max, so stripes crossing it are never
            // weakened. It is full only between 0.2 and 0.7 of the length.
            stripe = std::max(stripe, glm::smoothstep(0.88f, 0.97f, at.back) * 0.8f * torso);
            c = glm::mix(base, accent, stripe * 0.85f);
            break;
        }
        case Texture::Pattern::Spots: {
            float f = cellular(p * 11.0f, seed);
            float broken = fbm(p * 9.0f, seed + 3);
            // A ring lies between about 0.27 and 0.38 from its site, with gaps where the noise is
            // low. At distance 0.1 the ring is 0 while the solid spot is 1.
            float ring = glm::smoothstep(0.2f, 0.27f, f) * (1 - glm::smoothstep(0.38f, 0.46f, f)) *
                         glm::smoothstep(0.3f, 0.45f, broken);
            float spot = 1 - glm::smoothstep(0.22f, 0.3f, f);  // solid spots low on the flanks and legs
            float low = glm::smoothstep(0.0f, -0.6f, at.back);
            Vec3 centre = glm::mix(base, base * Vec3(0.9f, 0.72f, 0.5f), 1 - low);
            c = glm::mix(base, centre, (1 - glm::smoothstep(0.22f, 0.3f, f)) * (1 - low));
            c = glm::mix(c, accent, glm::mix(ring, spot, low) * 0.95f);
            break;
        }
        case Texture::Pattern::Noise: {
            float mottle = fbm(p * 5.0f, seed);
            c = glm::mix(base, accent, glm::smoothstep(0.3f, 0.8f, mottle) * 0.55f);
            // Noise moves the saddle's edge by up to 0.175 either way, so it is not a straight
            // line.
            float saddle = glm::smoothstep(0.25f, 0.85f, at.back + 0.35f * (fbm(p * 3.0f, seed + 9) - 0.5f));
            c = glm::mix(c, accent * 0.8f, saddle * 0.75f);
            pale_belly = 0.5f;
            break;
        }
        case Texture::Pattern::Checker: {
            float patch = glm::smoothstep(0.47f, 0.55f, fbm(p * 2.2f, seed));
            c = glm::mix(base, accent, patch);
            break;
        }
        case Texture::Pattern::Gradient: {
            float top = glm::smoothstep(0.4f, 0.85f, at.back + 0.25f * (fbm(p * 3.0f, seed) - 0.5f));
            float points = glm::smoothstep(0.86f, 0.97f, at.along) + glm::smoothstep(0.12f, 0.0f, at.along);
            // The sum can reach 1.85 at the dark ends, and mix would overshoot the accent without
            // the cap.
            c = glm::mix(base, accent, std::min(1.0f, top * 0.85f + points));
            cream = glm::mix(base, Vec3(1), 0.5f);
            break;
        }
    }
    // Comes after the switch so that the pale belly also covers the markings there.
    c = glm::mix(c, cream, belly * pale_belly);
    // A paler muzzle, but for the two-tone coat's dark face.
    if (t.pattern() != Texture::Pattern::Gradient)
        c = glm::mix(c, cream, glm::smoothstep(0.93f, 0.99f, at.along) * pale_belly * 0.8f);
    return c * grain;
}

// Clamping comes first because grain can lift a colour above 1, and converting an out-of-range
// float to a byte is undefined.
uint8_t to_byte(float v) { return uint8_t(clamp01(v) * 255 + 0.5f); }

}  // namespace

Pixels make_coat(const Texture& description, int size) {
    Pixels out{size, std::vector<uint8_t>(size_t(size) * size_t(size) * 4)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            Vec3 c{1};
            // Painting runs on to 0.95 with the end colour repeated by the clamp, which leaves
            // kUncoatedU at 0.975 in plain white.
            if (u < kCoatEnd + 0.03f) {
                // For example, u 0.475 is halfway along; v 0.5 gives angle 0, the top of the back,
                // while v 0 and 1 meet at the same point under the belly.
                float along = clamp01((u - kCoatStart) / (kCoatEnd - kCoatStart)), angle = (v - 0.5f) * kTwoPi;
                Place at{Vec3(std::sin(angle) * kCoatRadius, std::cos(angle) * kCoatRadius, along * kCoatLength), along,
                         std::cos(angle)};
                c = coat_colour(description, at);
            }
            uint8_t* p = out.rgba.data() + (size_t(y) * size_t(size) + size_t(x)) * 4;
            p[0] = to_byte(c.r), p[1] = to_byte(c.g), p[2] = to_byte(c.b), p[3] = 255;
        }
    return out;
}

}  // namespace wc
