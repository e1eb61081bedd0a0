#pragma once
// The proportions of an animal's body, from which the window builds its mesh around the shared
// bones. Every number is a factor on the default animal (a cat), so {} is a cat.
// In content (MeshRenderer "body"): {"girth": 1.3, "leg_length": 0.8, "snout": 1.6, "ears": 0.6,
//   "ear_width": 1, "ear_round": 0.5, "tail_length": 0.3, "tail_thickness": 0.6, "hump": 1,
//   "head": 1.2, "neck": 1.2, "leg_thickness": 1.3, "antlers": false, "tusks": true}
#include <string>

#include "platform/core/Registry.h"

namespace wc {

struct AnimalBody {
    float girth = 1;       // torso thickness
    float leg_length = 1;  // the body stands higher on longer legs
    float leg_thickness = 1;
    float neck = 1;   // neck thickness
    float head = 1;   // head size
    float snout = 1;  // muzzle length
    float ears = 1;   // ear length
    float ear_width = 1;
    float ear_round = 0;  // 0 pointed tips, 1 round ones
    float tail_length = 1;
    float tail_thickness = 1;
    float hump = 0;  // a raised back over the shoulders
    bool antlers = false;
    bool tusks = false;

    bool operator==(const AnimalBody&) const = default;  // equal bodies share one mesh

    static bool from_json(const Json& j, AnimalBody& out, std::string& error);
    Json to_json() const;
};

template <>
struct FieldCodec<AnimalBody> {
    static constexpr bool is_reference = false;
    static const char* type_name() { return "body"; }
    static bool read(const Json& j, AnimalBody& out, RefResolver&, std::string& error) {
        return AnimalBody::from_json(j, out, error);
    }
    static Json write(const AnimalBody& b) { return b.to_json(); }
    static void remap(AnimalBody&, const RemapFn&) {}
    static Object* target(const AnimalBody&, long) { return nullptr; }
    static constexpr bool has_references() { return false; }
};

}  // namespace wc
