/*
 * Turns an animal's proportions from and to JSON through two tables, one of numbers with ranges
 * and one of flags, each pairing a key with a member pointer. Reading, writing and the key list in
 * the error text all walk these tables, so an entry added there reaches all three.
 */
#include "platform/graphics/AnimalBody.h"

namespace wc {

namespace {

struct Number {
    const char* key;
    float AnimalBody::*value;
    float min, max;
};
const Number kNumbers[] = {
    {"girth", &AnimalBody::girth, 0.3f, 3},
    {"leg_length", &AnimalBody::leg_length, 0.3f, 2},
    {"leg_thickness", &AnimalBody::leg_thickness, 0.3f, 3},
    {"neck", &AnimalBody::neck, 0.3f, 3},
    {"head", &AnimalBody::head, 0.3f, 3},
    {"snout", &AnimalBody::snout, 0, 3},
    {"ears", &AnimalBody::ears, 0, 3},
    {"ear_width", &AnimalBody::ear_width, 0.3f, 3},
    {"ear_round", &AnimalBody::ear_round, 0, 1},
    {"tail_length", &AnimalBody::tail_length, 0, 3},
    {"tail_thickness", &AnimalBody::tail_thickness, 0.3f, 3},
    {"hump", &AnimalBody::hump, 0, 2},
};
struct Flag {
    const char* key;
    bool AnimalBody::*value;
};
const Flag kFlags[] = {{"antlers", &AnimalBody::antlers}, {"tusks", &AnimalBody::tusks}};

}  // namespace

bool AnimalBody::from_json(const Json& j, AnimalBody& out, std::string& error) {
    if (!j.is_object()) {
        error = "expected the body's proportions {\"girth\", \"leg_length\", ...}, got " + json_type_name(j);
        return false;
    }
    // Starts from the defaults, so a key left out gets its default value. The caller's body is
    // assigned only after every key has passed, so a failed read leaves it unchanged.
    AnimalBody body;
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const Number& n : kNumbers) {
            if (key != n.key) continue;
            known = true;
            // Both bounds are allowed, and the comparison is made in float so that 0.3 in the JSON
            // equals the 0.3f bound.
            if (!value.is_number() || value.get<float>() < n.min || value.get<float>() > n.max) {
                error = "\"" + key + "\": expected a number " + Json(n.min).dump() + ".." + Json(n.max).dump();
                return false;
            }
            body.*n.value = value.get<float>();
        }
        for (const Flag& f : kFlags) {
            if (key != f.key) continue;
            known = true;
            if (!value.is_boolean()) {
                error = "\"" + key + "\": expected true or false";
                return false;
            }
            body.*f.value = value.get<bool>();
        }
        if (!known) {
            error = "\"" + key + "\": not a body proportion (there are";
            for (const Number& n : kNumbers) error += std::string(" ") + n.key;
            for (const Flag& f : kFlags) error += std::string(" ") + f.key;
            error += ")";
            return false;
        }
    }
    out = body;
    return true;
}

// Writes defaults too, so a body whose numbers are in range reads back equal.
Json AnimalBody::to_json() const {
    Json j = Json::object();
    for (const Number& n : kNumbers) j[n.key] = this->*n.value;
    for (const Flag& f : kFlags) j[f.key] = this->*f.value;
    return j;
}

}  // namespace wc
