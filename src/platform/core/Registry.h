#pragma once
// One registry of classes, their fields and their named methods. The scene loader, delayed calls,
// UI bindings and the scenario runner all read and write behaviours through it.
//
//   class playscreen : public wc::Behaviour { WC_CLASS(playscreen) ... };
//   WC_REGISTER(playscreen, wc::Behaviour, "playscreen") {
//       c.field("value", &playscreen::value);
//       c.method("Sel_screen", &playscreen::Sel_screen);
//   }
//   void register_playflow_classes(wc::Registry& r) { r.add<playscreen>(); ... }
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ClassWide.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Sequence.h"

namespace wc {

using Json = nlohmann::json;
class ContentLibrary;

// Turns the text of a reference into an object: a path inside the file being loaded,
// a scenario selector, or "prefab:NAME". Returns none and fills `error` when it can't.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual GameObject* resolve(const std::string& text, std::string& error) = 0;
    // Where files a field names are read from (an animator's controller); none when nothing may be read.
    virtual ContentLibrary* content() { return nullptr; }
};

// Maps the objects of a copied template to their copies; anything else maps to itself.
using RemapFn = std::function<Object*(Object*)>;

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Item = T;
};

std::string json_type_name(const Json& j);
bool read_floats(const Json& j, float* out, int count, std::string& error);

// How a field's C++ type is read from content, written for display and remapped on copy.
template <class T>
struct FieldCodec {
    static constexpr bool is_reference = false;

    static const char* type_name() {
        if constexpr (std::is_same_v<T, bool>) return "bool";
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) return "int";
        else if constexpr (std::is_floating_point_v<T>) return "float";
        else if constexpr (std::is_same_v<T, std::string>) return "string";
        else if constexpr (std::is_same_v<T, Vec2>) return "vec2";
        else if constexpr (std::is_same_v<T, Vec3>) return "vec3";
        else if constexpr (std::is_same_v<T, Quat>) return "rotation";
        else if constexpr (std::is_same_v<T, Color>) return "color";
        else if constexpr (IsRef<T>::value) return "reference";
        else if constexpr (IsVector<T>::value) return "array";
        else return "value";
    }

    static bool read(const Json& j, T& out, RefResolver& resolver, std::string& error) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return fail(error, "a boolean", j);
            out = j.get<bool>();
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            if (!j.is_number_integer()) return fail(error, "an integer", j);
            using Limits = std::numeric_limits<std::conditional_t<std::is_enum_v<T>, int, T>>;
            // An unsigned JSON number above the largest long long reads as out of range too.
            if (j.is_number_unsigned()
                    ? j.get<unsigned long long>() > (unsigned long long)Limits::max()
                    : j.get<long long>() < (long long)Limits::min() || j.get<long long>() > (long long)Limits::max())
                return out_of_range(error, j, std::to_string(Limits::min()) + " to " + std::to_string(Limits::max()));
            out = static_cast<T>(j.get<long long>());
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) return fail(error, "a number", j);
            double v = j.get<double>();
            if (!std::isfinite(v) || std::abs(v) > double(std::numeric_limits<T>::max()))
                return out_of_range(error, j,
                                    "finite, at most " + Json(std::numeric_limits<T>::max()).dump() + " either way");
            out = T(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return fail(error, "a string", j);
            out = j.get<std::string>();
        } else if constexpr (std::is_same_v<T, Vec2>) {
            return read_floats(j, &out.x, 2, error);
        } else if constexpr (std::is_same_v<T, Vec3>) {
            return read_floats(j, &out.x, 3, error);
        } else if constexpr (std::is_same_v<T, Quat>) {
            Vec3 degrees;  // rotations are written as Euler angles in degrees
            if (!read_floats(j, &degrees.x, 3, error)) return false;
            out = euler_degrees(degrees);
        } else if constexpr (std::is_same_v<T, Color>) {
            float c[4] = {1, 1, 1, 1};
            int n = j.is_array() ? int(j.size()) : 0;
            if (n != 3 && n != 4) return fail(error, "a colour [r, g, b] or [r, g, b, a]", j);
            if (!read_floats(j, c, n, error)) return false;
            out = {c[0], c[1], c[2], c[3]};
        } else if constexpr (IsRef<T>::value) {
            using Target = typename IsRef<T>::Target;
            if (j.is_null()) {
                out = nullptr;
                return true;
            }
            if (!j.is_string()) return fail(error, "a reference (path, selector or prefab:NAME) or null", j);
            GameObject* object = resolver.resolve(j.get<std::string>(), error);
            if (!object) return false;
            if constexpr (std::is_same_v<Target, GameObject>) {
                out = object;
            } else {
                Target* component = object->get_component<Target>();
                if (!component) {
                    error = "object \"" + object->name() + "\" has no " + Target::static_class().name;
                    return false;
                }
                out = component;
            }
        } else if constexpr (IsVector<T>::value) {
            using Item = typename IsVector<T>::Item;
            if (!j.is_array()) return fail(error, "an array", j);
            T items;
            for (size_t i = 0; i < j.size(); ++i) {
                Item item{};
                if (!FieldCodec<Item>::read(j[i], item, resolver, error)) {
                    error = "[" + std::to_string(i) + "]: " + error;
                    return false;
                }
                items.push_back(std::move(item));
            }
            out = std::move(items);
        } else {
            static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
        }
        return true;
    }

    static Json write(const T& v) {
        if constexpr (std::is_enum_v<T>) return Json(static_cast<long long>(v));
        else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) return Json(v);
        else if constexpr (std::is_same_v<T, Vec2>) return Json::array({v.x, v.y});
        else if constexpr (std::is_same_v<T, Vec3>) return Json::array({v.x, v.y, v.z});
        else if constexpr (std::is_same_v<T, Quat>) {
            Vec3 e = to_euler_degrees(v);
            return Json::array({e.x, e.y, e.z});
        } else if constexpr (std::is_same_v<T, Color>) return Json::array({v.r, v.g, v.b, v.a});
        else if constexpr (IsRef<T>::value) {
            auto* target = v.get();
            if (!target) return nullptr;
            if constexpr (std::is_same_v<typename IsRef<T>::Target, GameObject>) {
                return target->name();
            } else {
                Json shown = target->display_value();
                return shown.is_null() ? Json(target->game_object().name()) : shown;
            }
        } else if constexpr (IsVector<T>::value) {
            Json out = Json::array();
            for (auto& item : v) out.push_back(FieldCodec<typename IsVector<T>::Item>::write(item));
            return out;
        } else return nullptr;
    }

    static void remap(T& v, const RemapFn& map) {
        if constexpr (IsRef<T>::value) {
            using Target = typename IsRef<T>::Target;
            if (auto* target = v.get()) v = static_cast<Target*>(map(target));
        } else if constexpr (IsVector<T>::value) {
            for (auto& item : v) FieldCodec<typename IsVector<T>::Item>::remap(item, map);
        }
    }

    // The object a reference field points at (item `index` of an array of references).
    static Object* target(const T& v, long index) {
        if constexpr (IsRef<T>::value) return index < 0 ? v.get() : nullptr;
        else if constexpr (IsVector<T>::value) {
            using Item = typename IsVector<T>::Item;
            if (index < 0 || size_t(index) >= v.size()) return nullptr;
            return FieldCodec<Item>::target(v[size_t(index)], -1);
        } else return nullptr;
    }

    static constexpr bool has_references() {
        if constexpr (IsRef<T>::value) return true;
        else if constexpr (IsVector<T>::value) return FieldCodec<typename IsVector<T>::Item>::has_references();
        else return false;
    }

private:
    static bool fail(std::string& error, const char* expected, const Json& got) {
        error = std::string("expected ") + expected + ", got " + json_type_name(got);
        return false;
    }
    static bool out_of_range(std::string& error, const Json& got, const std::string& range) {
        error = got.dump() + " is out of range for " + (std::is_floating_point_v<T> ? "a " : "an ") + type_name() + " (" +
                range + ")";
        return false;
    }
};

// The numbers content may give a field (each number of a vector or an array): `min` to `max`, `min`
// itself left out when `above_min`. Counts, sizes and resolutions have one, so no file can make the
// game allocate without end, divide by nothing or build a body of no mass.
struct Range {
    double min;
    double max;
    bool above_min = false;
    // True when `j` holds no number out of range; else the value and the range in `error`.
    bool check(const Json& j, std::string& error) const;
};

struct FieldInfo {
    std::string name;
    std::string type;
    bool class_wide = false;  // a static member, shared by every instance
    std::function<bool(Component&, const Json&, RefResolver&, std::string&)> read;
    std::function<Json(const Component&)> write;
    std::function<void(Component&, const RemapFn&)> remap;        // empty unless the field holds references
    std::function<Object*(const Component&, long index)> target;  // likewise; index -1 for a single reference
};

struct MethodInfo {
    std::string name;
    size_t arity = 0;
    std::function<bool(Component&, const Json& args, RefResolver&, std::string&)> call;
    // Reads the arguments without calling, so content that binds the method is checked at load.
    std::function<bool(const Json& args, RefResolver&, std::string&)> check;

    // Calls a method that takes nothing (delayed calls, control handlers); false with the reason.
    bool call_without_arguments(Component& component, std::string& error) const;
};

struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;                 // empty for abstract classes
    std::function<std::unique_ptr<Component>(const Component&)> clone;  // copies the field values
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // A behaviour that overrides a contact or trigger hook: the physics world tells only these.
    bool hears_contacts = false;
    // Whether the class overrides the per-frame hooks: the world's frame steps call only those that
    // do. A class described by hand runs them all.
    bool runs_update = true;
    bool runs_late_update = true;
    bool runs_fixed_update = true;

    const FieldInfo* find_field(std::string_view field) const;
    const MethodInfo* find_method(std::string_view method) const;
    bool is_a(const ClassInfo& other) const;
    // Every field of this class and its bases, most basic first.
    std::vector<const FieldInfo*> all_fields() const;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class V, class C>
    ClassBuilder& field(const char* name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f{name, FieldCodec<V>::type_name(), false, {}, {}, {}, {}};
        f.read = [member](Component& c, const Json& j, RefResolver& r, std::string& e) {
            return FieldCodec<V>::read(j, static_cast<T&>(c).*member, r, e);
        };
        f.write = [member](const Component& c) { return FieldCodec<V>::write(static_cast<const T&>(c).*member); };
        if constexpr (FieldCodec<V>::has_references()) {
            f.remap = [member](Component& c, const RemapFn& map) { FieldCodec<V>::remap(static_cast<T&>(c).*member, map); };
            f.target = [member](const Component& c, long index) {
                return FieldCodec<V>::target(static_cast<const T&>(c).*member, index);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class V, class C>
    ClassBuilder& field(const char* name, V C::*member, Range range) {
        field(name, member);
        return limit(range);
    }

    // A class-wide value (static member).
    template <class V>
    ClassBuilder& field(const char* name, ClassWide<V>* shared) {
        return field(name, &**shared);
    }
    template <class V>
    ClassBuilder& field(const char* name, V* shared) {
        FieldInfo f{name, FieldCodec<V>::type_name(), true, {}, {}, {}, {}};
        f.read = [shared](Component&, const Json& j, RefResolver& r, std::string& e) {
            return FieldCodec<V>::read(j, *shared, r, e);
        };
        f.write = [shared](const Component&) { return FieldCodec<V>::write(*shared); };
        if constexpr (FieldCodec<V>::has_references())
            f.target = [shared](const Component&, long index) { return FieldCodec<V>::target(*shared, index); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A value reached through accessors (engine components keep state behind them).
    template <class G, class S>
    ClassBuilder& property(const char* name, G getter, S setter) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        FieldInfo f{name, FieldCodec<V>::type_name(), false, {}, {}, {}, {}};
        f.read = [setter](Component& c, const Json& j, RefResolver& r, std::string& e) {
            V v{};
            if (!FieldCodec<V>::read(j, v, r, e)) return false;
            std::invoke(setter, static_cast<T&>(c), v);
            return true;
        };
        f.write = [getter](const Component& c) {
            return FieldCodec<V>::write(std::invoke(getter, static_cast<const T&>(c)));
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class G, class S>
    ClassBuilder& property(const char* name, G getter, S setter, Range range) {
        property(name, getter, setter);
        return limit(range);
    }

    // A value that can be read (dump, scenarios) but not set: run-time state of the class.
    template <class G>
    ClassBuilder& readonly(const char* name, G getter) {
        using V = std::decay_t<std::invoke_result_t<G, const T&>>;
        FieldInfo f{name, FieldCodec<V>::type_name(), false, {}, {}, {}, {}};
        f.read = [name = std::string(name)](Component&, const Json&, RefResolver&, std::string& e) {
            e = name + " is read-only";
            return false;
        };
        f.write = [getter](const Component& c) {
            return FieldCodec<V>::write(std::invoke(getter, static_cast<const T&>(c)));
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class R, class C, class... A>
    ClassBuilder& method(const char* name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        add_method(
            name, [fn](Component& c, std::decay_t<A>&... args) { return (static_cast<T&>(c).*fn)(args...); },
            std::type_identity<R>{}, std::type_identity<std::tuple<std::decay_t<A>...>>{});
        return *this;
    }

private:
    // The field added last reads only values within `range`.
    ClassBuilder& limit(Range range) {
        FieldInfo& f = info_.fields.back();
        f.read = [read = std::move(f.read), range](Component& c, const Json& j, RefResolver& r, std::string& e) {
            return range.check(j, e) && read(c, j, r, e);
        };
        return *this;
    }

    template <class Call, class R, class... A>
    void add_method(const char* name, Call call, std::type_identity<R>, std::type_identity<std::tuple<A...>>) {
        MethodInfo m{name, sizeof...(A), {}, {}};
        m.check = [name = std::string(name)](const Json& args, RefResolver& r, std::string& e) {
            if (!args.is_array() || args.size() != sizeof...(A)) {
                e = name + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                    std::to_string(args.is_array() ? args.size() : 0);
                return false;
            }
            std::tuple<A...> values{};
            return read_args(args, values, r, e, std::index_sequence_for<A...>{});
        };
        m.call = [call, name = std::string(name)](Component& c, const Json& args, RefResolver& r, std::string& e) {
            if (!args.is_array() || args.size() != sizeof...(A)) {
                e = name + " takes " + std::to_string(sizeof...(A)) + " argument(s), got " +
                    std::to_string(args.is_array() ? args.size() : 0);
                return false;
            }
            std::tuple<A...> values{};
            bool ok = read_args(args, values, r, e, std::index_sequence_for<A...>{});
            if (!ok) return false;
            std::apply(
                [&](auto&... a) {
                    if constexpr (std::is_same_v<R, Sequence>) {
                        if (auto* b = dynamic_cast<Behaviour*>(&c)) b->start_sequence(call(c, a...));
                    } else {
                        call(c, a...);
                    }
                },
                values);
            return true;
        };
        info_.methods.push_back(std::move(m));
    }

    template <class Tuple, size_t... I>
    static bool read_args(const Json& args, Tuple& values, RefResolver& r, std::string& e, std::index_sequence<I...>) {
        bool ok = true;
        ((ok = ok && read_arg(args[I], std::get<I>(values), I, r, e)), ...);
        return ok;
    }
    template <class V>
    static bool read_arg(const Json& j, V& v, size_t index, RefResolver& r, std::string& e) {
        if (FieldCodec<V>::read(j, v, r, e)) return true;
        e = "argument " + std::to_string(index + 1) + ": " + e;
        return false;
    }

    ClassInfo& info_;
};

// Whether T (or a base between it and Component) overrides one of the contact and trigger hooks:
// a hook T inherits untouched is still a member of Component.
template <class T>
constexpr bool overrides_contact_hooks() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return false;
    } else {
        using TriggerHook = void (Component::*)(Collider&);
        using CollisionHook = void (Component::*)(const Collision&);
        return !std::is_same_v<decltype(&T::on_trigger_enter), TriggerHook> ||
               !std::is_same_v<decltype(&T::on_trigger_stay), TriggerHook> ||
               !std::is_same_v<decltype(&T::on_trigger_exit), TriggerHook> ||
               !std::is_same_v<decltype(&T::on_collision_enter), CollisionHook> ||
               !std::is_same_v<decltype(&T::on_collision_stay), CollisionHook> ||
               !std::is_same_v<decltype(&T::on_collision_exit), CollisionHook>;
    }
}

// Whether T (or a base between it and Component) overrides a hook that takes nothing, such as
// &T::on_update: an inherited untouched hook is still a member of Component.
template <class Hook>
constexpr bool overrides_frame_hook(Hook) {
    return !std::is_same_v<Hook, void (Component::*)()>;
}

// The description of class T (name, base, fields, methods), as its WC_REGISTER block gives it.
template <class T, class Base>
ClassInfo describe_class(const char* name, void (*describe)(ClassBuilder<T>&)) {
    static_assert(std::is_base_of_v<Base, T>);
    ClassInfo info;
    info.name = name;
    info.base = &Base::static_class();
    info.hears_contacts = overrides_contact_hooks<T>();
    info.runs_update = overrides_frame_hook(&T::on_update);
    info.runs_late_update = overrides_frame_hook(&T::on_late_update);
    info.runs_fixed_update = overrides_frame_hook(&T::on_fixed_update);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
        info.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
    ClassBuilder<T> builder(info);
    if (describe) describe(builder);
    return info;
}

// The classes content can name. Nothing is in it until the program adds each folder's classes
// (register_<folder>_classes) at start, bases first.
class Registry {
public:
    static Registry& instance();

    // Makes T findable by its name. A class added twice, a name two classes share, or a base not
    // added before is refused, with a line in problems().
    template <class T>
    bool add() {
        return add(T::static_class());
    }
    bool add(const ClassInfo& info);
    // What adding refused, one line each; the program stops on any.
    const std::vector<std::string>& problems() const { return problems_; }
    // Prints each problem on stderr after "program: "; true when there is none.
    bool report_problems(const char* program) const;

    const ClassInfo* find(std::string_view name) const;
    std::vector<const ClassInfo*> all() const;

private:
    std::map<std::string, const ClassInfo*, std::less<>> classes_;
    std::vector<std::string> problems_;
};

}  // namespace wc

#define WC_CAT_INNER(a, b) a##b
#define WC_CAT(a, b) WC_CAT_INNER(a, b)

// Inside a class body: declares the class's registry entry. Leaves the body in public access.
#define WC_CLASS(Type)                            \
public:                                           \
    static const ::wc::ClassInfo& static_class(); \
    const ::wc::ClassInfo& class_info() const override { return static_class(); }

// In the class's .cpp: describes the class under `Name` and opens the block that lists its fields
// and methods. Only the description; the folder's register_<folder>_classes adds it to the registry.
#define WC_REGISTER(Type, Base, Name)                                                                                \
    static void WC_CAT(wc_describe_, __LINE__)(::wc::ClassBuilder<Type>&);                                           \
    const ::wc::ClassInfo& Type::static_class() {                                                                    \
        static const ::wc::ClassInfo info = ::wc::describe_class<Type, Base>(Name, &WC_CAT(wc_describe_, __LINE__)); \
        return info;                                                                                                 \
    }                                                                                                                \
    static void WC_CAT(wc_describe_, __LINE__)([[maybe_unused]] ::wc::ClassBuilder<Type> & c)
