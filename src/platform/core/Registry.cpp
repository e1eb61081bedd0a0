/*
 * Holds the class descriptions that content is matched against, and the checks on numbers read
 * from JSON. A ClassInfo links to its base, and the lookups walk that chain from the derived class
 * up to Component, whose base is null. The registry maps names to descriptions it doesn't own, and
 * accepts a class only after its base. Failures come back as false or null, with a text where the
 * caller passes one or in the registry's problem list.
 */
#include "platform/core/Registry.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace wc {

std::string json_type_name(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "a value";
    }
}

bool read_floats(const Json& j, float* out, int count, std::string& error) {
    if (!j.is_array() || int(j.size()) != count) {
        error = "expected an array of " + std::to_string(count) + " numbers, got " + json_type_name(j);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!j[i].is_number()) {
            error = "expected a number at [" + std::to_string(i) + "], got " + json_type_name(j[i]);
            return false;
        }
        // Checked as a double before narrowing: 1e39 is finite here but beyond the largest float,
        // about 3.4e38. Numbers are written as they pass, so a failure at [2] has already changed
        // out[0] and out[1].
        double v = j[i].get<double>();
        if (!std::isfinite(v) || std::abs(v) > double(std::numeric_limits<float>::max())) {
            error = "expected a number a float holds at [" + std::to_string(i) + "], got " + j[i].dump();
            return false;
        }
        out[i] = float(v);
    }
    return true;
}

bool Range::check(const Json& j, std::string& error) const {
    // Arrays are checked item by item at any depth, each level putting its index in front, as in
    // "[1]: [0]: ...". An empty array passes.
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            if (!check(j[i], error)) {
                error = "[" + std::to_string(i) + "]: " + error;
                return false;
            }
        }
        return true;
    }
    if (!j.is_number()) return true;  // the field's own reader says what it expected
    const double v = j.get<double>();
    // With min 0 and max 10, a 0 passes unless above_min is set, while 10 passes either way. A NaN
    // fails every comparison and is refused.
    if ((v > min || (v == min && !above_min)) && v <= max) return true;
    auto text = [](double x) {
        char out[32];
        std::snprintf(out, sizeof out, "%g", x);
        return std::string(out);
    };
    error = j.dump() + " is out of range (" + (above_min ? "above " : "from ") + text(min) +
            (above_min ? " and at most " : " to ") + text(max) + ")";
    return false;
}

namespace {
// Stands in where a resolver is required but no reference can be expected; it refuses any text.
class NoReferences : public RefResolver {
public:
    GameObject* resolve(const std::string& text, std::string& error) override {
        error = "this call takes no arguments: " + text;
        return nullptr;
    }
};
}  // namespace

bool MethodInfo::call_without_arguments(Component& component, std::string& error) const {
    NoReferences none;
    // The empty array matches only a method of arity 0; calls built by ClassBuilder refuse any
    // other arity by the argument count, before a reference is resolved.
    return call(component, Json::array(), none, error);
}

const FieldInfo* ClassInfo::find_field(std::string_view field) const {
    // The derived class is searched first, so its field hides one of the same name in a base,
    // though all_fields() lists both. The pointer leads into the class's own vector and holds only
    // while that vector is unchanged.
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto& f : c->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::find_method(std::string_view method) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto& m : c->methods)
            if (m.name == method) return &m;
    return nullptr;
}

bool ClassInfo::is_a(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

std::vector<const FieldInfo*> ClassInfo::all_fields() const {
    std::vector<const FieldInfo*> out = base ? base->all_fields() : std::vector<const FieldInfo*>{};
    for (auto& f : fields) out.push_back(&f);
    return out;
}

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

bool Registry::add(const ClassInfo& info) {
    auto refuse = [&](std::string why) {
        problems_.push_back("class \"" + info.name + "\" " + why);
        return false;
    };
    if (auto it = classes_.find(info.name); it != classes_.end())
        return refuse(it->second == &info ? "is registered twice" : "takes the name of another class");
    // Compares the pointer, so another class under the base's name won't do. A refused class isn't
    // entered, and so the classes derived from it are refused in turn.
    if (info.base && find(info.base->name) != info.base)
        return refuse("is registered before its base \"" + info.base->name + "\"");
    // Only the address is kept, so the description must outlive the registry, as the static ones
    // from static_class() are meant to.
    classes_.emplace(info.name, &info);
    return true;
}

bool Registry::report_problems(const char* program) const {
    for (const std::string& problem : problems_) std::fprintf(stderr, "%s: %s\n", program, problem.c_str());
    return problems_.empty();
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> Registry::all() const {
    std::vector<const ClassInfo*> out;
    // The map is ordered, so the classes come out sorted by name, not in the order they were
    // added.
    for (auto& [name, info] : classes_) out.push_back(info);
    return out;
}

const ClassInfo& Component::static_class() {
    // Built by hand because describe_class() needs a base to point to; the null base here ends
    // every walk up the chain.
    static const ClassInfo info = [] {
        ClassInfo root;
        root.name = "Component";
        return root;
    }();
    return info;
}

}  // namespace wc

WC_REGISTER(wc::Behaviour, wc::Component, "Behaviour") {}
