/*
 * Turns the text of a binding into a ready call and makes that call on demand. parse() splits the
 * text into path, component, method and arguments, resolves the object, checks the arguments, and
 * fills `out` only when all of that succeeded. call() then uses the stored target and method, and
 * resolves references in the arguments afresh through SceneResolver. A binding that was never
 * parsed does nothing when called.
 */
#include "platform/ui/Binding.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"

namespace wc {

namespace {

// References in arguments are resolved again when the call is made, against the running scene.
class SceneResolver : public RefResolver {
public:
    explicit SceneResolver(Engine& engine) : engine_(engine) {}
    GameObject* resolve(const std::string& text, std::string& error) override {
        if (GameObject* o = engine_.world.find(text)) return o;
        error = "no active object at \"" + text + "\"";
        return nullptr;
    }
    ContentLibrary* content() override { return &engine_.content; }

private:
    Engine& engine_;
};

// Returns false so that parse() can set the message and leave in one statement.
bool bad(std::string& error, const std::string& text, const std::string& why) {
    error = "binding \"" + text + "\": " + why;
    return false;
}

}  // namespace

bool Binding::parse(const std::string& text, RefResolver& resolver, Binding& out, std::string& error) {
    // path:Component.method(args). Object names may hold ':', '.', spaces and brackets ("Button (1)"),
    // so the call is the first '(' that follows ":Component.method".
    auto is_name = [](const std::string& s) {
        return !s.empty() &&
               std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum((unsigned char)c) || c == '_'; });
    };
    size_t open = std::string::npos, dot = std::string::npos, colon = std::string::npos;
    // Tries each '(' in turn until the text before it ends in ":Component.method". In
    // "/Canvas/Button (1):Button.click()" the first '(' leaves "/Canvas/Button ", which has no
    // dot, so the second is taken. When no '(' matches, p is npos and the whole text is tried,
    // which accepts a binding written without parentheses.
    for (size_t p = text.find('(');; p = text.find('(', p + 1)) {
        std::string head = text.substr(0, p);
        size_t d = head.rfind('.');
        size_t c = d == std::string::npos ? std::string::npos : head.rfind(':', d);
        if (c != std::string::npos && c > 0 && is_name(head.substr(d + 1)) && is_name(head.substr(c + 1, d - c - 1))) {
            open = p, dot = d, colon = c;
            break;
        }
        // The search has to stop here: npos + 1 wraps to 0, so it would start over without end.
        if (p == std::string::npos) break;
    }
    if (colon == std::string::npos) return bad(error, text, "expected \"path:Component.method(args)\"");
    std::string args_text;
    if (open != std::string::npos) {
        if (text.back() != ')') return bad(error, text, "the arguments must end with ')'");
        // Drops both parentheses: "a:B.c(2)" has size 8 and open 5, so 8 - 5 - 2 = 1 character is
        // kept.
        args_text = text.substr(open + 1, text.size() - open - 2);
    }
    std::string path = text.substr(0, colon);
    std::string component = text.substr(colon + 1, dot - colon - 1);
    std::string method = text.substr(dot + 1, (open == std::string::npos ? text.size() : open) - dot - 1);

    Json args;
    try {
        // The added brackets make the arguments one JSON array, and empty arguments give [].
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

void Binding::call(Engine& engine) const {
    // Without a method this is either a set_active binding, whose single boolean parse() has
    // checked, or a default-constructed one, which has no text and so logs nothing.
    if (!method_) {
        if (GameObject* o = object_.get()) o->set_active(args_[0].get<bool>());
        else if (!text_.empty()) engine.log.warning("binding \"" + text_ + "\": its object no longer exists");
        return;
    }
    Component* target = target_.get();
    if (!target) {
        engine.log.warning("binding \"" + text_ + "\": its object no longer exists");
        return;
    }
    SceneResolver resolver(engine);
    std::string error;
    if (!method_->call(*target, args_, resolver, error)) engine.log.error("binding \"" + text_ + "\": " + error);
}

}  // namespace wc
