#pragma once
// A call that content wires to a UI control or a scene event, written as
//   "path:Component.method(args)"     e.g. "/Canvas/Shop:playscreen.Pow_selctr(2)"
// The path names an object of the same file (or a selector where one is read), the arguments are
// JSON values (ints, floats, true/false, "text"). A binding is checked when its file loads, so a
// wrong object, component, method or argument is reported with the file and JSON location.
// "path:GameObject.set_active(true)" switches the object itself on or off.
#include <string>

#include "platform/core/Registry.h"

namespace wc {

class Engine;

class Binding {
public:
    Binding() = default;

    // Parses and resolves `text`; on failure returns false and says why in `error`.
    static bool parse(const std::string& text, RefResolver& resolver, Binding& out, std::string& error);

    // Calls the bound method; paths in its arguments resolve in that engine's world. A target that
    // was destroyed since is logged, never a crash.
    void call(Engine& engine) const;

    const std::string& text() const { return text_; }

private:
    friend struct FieldCodec<Binding>;
    std::string text_;
    Ref<Component> target_;
    Ref<GameObject> object_;  // for GameObject.set_active
    const MethodInfo* method_ = nullptr;
    Json args_ = Json::array();
};

template <>
struct FieldCodec<Binding> {
    static constexpr bool is_reference = true;
    static const char* type_name() { return "binding"; }
    static bool read(const Json& j, Binding& out, RefResolver& resolver, std::string& error) {
        if (!j.is_string()) {
            error = "expected a binding \"path:Component.method(args)\", got " + json_type_name(j);
            return false;
        }
        return Binding::parse(j.get<std::string>(), resolver, out, error);
    }
    static Json write(const Binding& b) { return b.text(); }
    static void remap(Binding& b, const RemapFn& map) {
        if (auto* t = b.target_.get()) b.target_ = static_cast<Component*>(map(t));
        if (auto* o = b.object_.get()) b.object_ = static_cast<GameObject*>(map(o));
    }
    static Object* target(const Binding& b, long index) {
        if (index >= 0) return nullptr;
        return b.target_ ? static_cast<Object*>(b.target_.get()) : b.object_.get();
    }
    static constexpr bool has_references() { return true; }
};

}  // namespace wc
