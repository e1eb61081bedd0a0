#include "platform/ui/Binding.h"

#include "platform/core/Engine.h"

namespace wc {

namespace {

// References in arguments are resolved again when the call is made, against the running scene.
class SceneResolver : public RefResolver {
public:
    GameObject* resolve(const std::string& text, std::string& error) override {
        if (GameObject* o = engine().world.find(text)) return o;
        error = "no active object at \"" + text + "\"";
        return nullptr;
    }
};

bool bad(std::string& error, const std::string& text, const std::string& why) {
    error = "binding \"" + text + "\": " + why;
    return false;
}

}  // namespace

bool Binding::parse(const std::string& text, RefResolver& resolver, Binding& out, std::string& error) {
    // path:Component.method(args) -- the call is found from the right, since paths may hold ':' and '.'.
    size_t open = text.find('(');
    std::string head = text.substr(0, open);
    std::string args_text;
    if (open != std::string::npos) {
        if (text.back() != ')') return bad(error, text, "the arguments must end with ')'");
        args_text = text.substr(open + 1, text.size() - open - 2);
    }
    size_t dot = head.rfind('.');
    size_t colon = dot == std::string::npos ? std::string::npos : head.rfind(':', dot);
    if (dot == std::string::npos || colon == std::string::npos || colon == 0)
        return bad(error, text, "expected \"path:Component.method(args)\"");
    std::string path = head.substr(0, colon);
    std::string component = head.substr(colon + 1, dot - colon - 1);
    std::string method = head.substr(dot + 1);

    Json args;
    try {
        args = Json::parse("[" + args_text + "]");
    } catch (const Json::parse_error&) {
        return bad(error, text, "the arguments are not a list of values (numbers, true/false, \"text\")");
    }

    std::string why;
    GameObject* object = resolver.resolve(path, why);
    if (!object) return bad(error, text, why);

    Binding b;
    b.text_ = text;
    b.args_ = std::move(args);
    if (component == "GameObject") {
        if (method != "set_active" || b.args_.size() != 1 || !b.args_[0].is_boolean())
            return bad(error, text, "GameObject offers only set_active(true|false)");
        b.object_ = object;
        out = std::move(b);
        return true;
    }
    const ClassInfo* info = Registry::instance().find(component);
    if (!info) return bad(error, text, "no component class called \"" + component + "\"");
    Component* target = object->get_component(*info);
    if (!target) return bad(error, text, "object \"" + object->name() + "\" has no " + component);
    const MethodInfo* m = info->find_method(method);
    if (!m) return bad(error, text, component + " has no method called \"" + method + "\"");
    if (!m->check(b.args_, resolver, why)) return bad(error, text, why);
    b.target_ = target;
    b.method_ = m;
    out = std::move(b);
    return true;
}

void Binding::call() const {
    if (!method_) {
        if (GameObject* o = object_.get()) o->set_active(args_[0].get<bool>());
        else if (!text_.empty()) log_warning("binding \"" + text_ + "\": its object no longer exists");
        return;
    }
    Component* target = target_.get();
    if (!target) {
        log_warning("binding \"" + text_ + "\": its object no longer exists");
        return;
    }
    SceneResolver resolver;
    std::string error;
    if (!method_->call(*target, args_, resolver, error)) log_error("binding \"" + text_ + "\": " + error);
}

}  // namespace wc
