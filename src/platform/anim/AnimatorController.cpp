/*
 * Turns controller JSON into an AnimatorController in which states and parameters are referred to
 * by index instead of by name. Names are resolved while reading, so the order is fixed: parameters
 * before layers, and within a layer the states before the default and the transitions. The first
 * failure ends the whole read with one message, and the half-filled controller is dropped. Loading
 * by name adds a process-wide cache under a mutex, so engines that resolve to the same file share
 * one controller.
 */
#include "platform/anim/AnimatorController.h"

#include <map>
#include <mutex>
#include <sstream>

#include "platform/core/JsonFile.h"
#include "platform/core/SceneLoader.h"

namespace wc {

namespace {

// Reads one controller document; each failure names its JSON location.
class Parser {
public:
    Parser(const std::string& label, std::string& error) : label_(label), error_(error) {}

    // Appends to `c`, so it needs an empty controller. When it returns false, `c` keeps whatever
    // was read up to that point and must not be used.
    bool parse(const Json& j, AnimatorController& c) {
        if (!j.is_object()) return fail("", "a controller object with \"layers\"");
        if (j.contains("parameters")) {
            const Json& params = j["parameters"];
            if (!params.is_object()) return fail("/parameters", "an object of parameter names and default values");
            for (auto it = params.begin(); it != params.end(); ++it) {
                AnimatorParameter p;
                p.name = it.key();
                if (it->is_boolean()) {
                    p.type = AnimatorParameter::Type::Bool;
                    p.default_bool = it->get<bool>();
                } else if (it->is_number()) {
                    // Whole numbers land here too: "Forward": 0 declares a float parameter, since
                    // only true and false make a bool. The type needs no assignment because Float
                    // is the default.
                    p.default_float = it->get<float>();
                } else {
                    return fail("/parameters/" + it.key(), "a number (float parameter) or true/false (bool parameter)");
                }
                // Conditions and blends store positions in this vector, so it must not be
                // reordered once layers have been read.
                c.parameters.push_back(p);
            }
        }
        if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
            return fail("/layers", "an array of at least one layer");
        for (size_t i = 0; i < j["layers"].size(); ++i) {
            AnimatorLayer layer;
            if (!parse_layer(j["layers"][i], "/layers/" + std::to_string(i), c, layer)) return false;
            c.layers.push_back(std::move(layer));
        }
        return true;
    }

private:
    // Returns false in every case so that callers can report and leave in one statement. With
    // label "inline controller" and where "/layers/0/states" the message starts "inline
    // controller: /layers/0/states: expected". An empty `where` is shown as "/", the document's
    // root.
    bool fail(const std::string& where, const std::string& what) {
        error_ = label_ + ": " + (where.empty() ? "/" : where) + ": expected " + what;
        return false;
    }

    bool parse_layer(const Json& j, const std::string& at, const AnimatorController& c, AnimatorLayer& layer) {
        if (!j.is_object()) return fail(at, "a layer object");
        // A missing name gives "Layer", but a name that is not a string makes value() throw;
        // AnimatorController::parse catches that and reports it without a location.
        layer.name = j.value("name", std::string("Layer"));
        if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
            return fail(at + "/states", "an array of at least one state");
        for (size_t i = 0; i < j["states"].size(); ++i) {
            AnimatorState state;
            if (!parse_state(j["states"][i], at + "/states/" + std::to_string(i), c, state)) return false;
            // Checked before the push, so the state cannot find itself. Names must be unique
            // within a layer because find_state returns the first match and a second state of that
            // name could never be reached by it.
            if (layer.find_state(state.name) >= 0)
                return fail(at + "/states/" + std::to_string(i) + "/name", "a name not used by another state");
            layer.states.push_back(std::move(state));
        }
        // Without "default" the index stays 0, the first state listed. A value that is not a
        // string becomes -1 and gets the same error as an unknown name.
        if (j.contains("default")) {
            layer.default_state = j["default"].is_string() ? layer.find_state(j["default"].get<std::string>()) : -1;
            if (layer.default_state < 0) return fail(at + "/default", "the name of one of the layer's states");
        }
        if (j.contains("transitions")) {
            if (!j["transitions"].is_array()) return fail(at + "/transitions", "an array of transitions");
            // All states of the layer are in place by now, so a transition may name any of them
            // wherever it stands in the list. The listed order is kept.
            for (size_t i = 0; i < j["transitions"].size(); ++i) {
                AnimatorTransition t;
                if (!parse_transition(j["transitions"][i], at + "/transitions/" + std::to_string(i), c, layer, t))
                    return false;
                layer.transitions.push_back(std::move(t));
            }
        }
        return true;
    }

    // A state has either a blend or a single clip. When "blend" is present the function returns
    // before it looks at "clip", so a clip given beside it is ignored.
    bool parse_state(const Json& j, const std::string& at, const AnimatorController& c, AnimatorState& s) {
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return fail(at, "a state with a \"name\"");
        s.name = j["name"].get<std::string>();
        if (j.contains("speed")) {
            if (!j["speed"].is_number()) return fail(at + "/speed", "a number");
            s.speed = j["speed"].get<float>();
        }
        std::string why;
        if (j.contains("blend")) {
            const Json& b = j["blend"];
            if (!b.is_object())
                return fail(at + "/blend", "{\"parameter\": float parameter, \"motions\": [[threshold, clip], ...]}");
            s.blend_parameter = b.contains("parameter") && b["parameter"].is_string()
                                    ? c.find_parameter(b["parameter"].get<std::string>())
                                    : -1;
            // The test for -1 must come first, since it keeps a missing or undeclared parameter
            // from being used as an index.
            if (s.blend_parameter < 0 || c.parameters[size_t(s.blend_parameter)].type != AnimatorParameter::Type::Float)
                return fail(at + "/blend/parameter", "the name of a float parameter");
            if (!b.contains("motions") || !b["motions"].is_array() || b["motions"].empty())
                return fail(at + "/blend/motions", "an array of [threshold, clip] pairs");
            for (size_t i = 0; i < b["motions"].size(); ++i) {
                const Json& m = b["motions"][i];
                std::string where = at + "/blend/motions/" + std::to_string(i);
                if (!m.is_array() || m.size() != 2 || !m[0].is_number()) return fail(where, "[threshold, clip]");
                AnimatorState::BlendMotion motion;
                motion.threshold = m[0].get<float>();
                if (!AnimationClip::from_json(m[1], motion.clip, why)) return fail(where + "/1", why);
                // Equal thresholds are refused as well, so the gap between neighbours is never
                // zero: 0, 0.5, 1 passes, while 0, 0.5, 0.5 fails at "/2/0". The empty check
                // covers the first motion, which has no predecessor.
                if (!s.blend.empty() && motion.threshold <= s.blend.back().threshold)
                    return fail(where + "/0", "thresholds in rising order");
                s.blend.push_back(std::move(motion));
            }
            return true;
        }
        // A state without a clip is read as if it named the clip "none".
        Json clip = j.contains("clip") ? j["clip"] : Json("none");
        if (!AnimationClip::from_json(clip, s.clip, why)) return fail(at + "/clip", why);
        return true;
    }

    // Splits the text at white space, so the spaces matter: "Forward > 0.5" gives name, operator
    // and value, while "Forward>0.5" is a single word and is looked up as a parameter of that
    // whole name.
    bool parse_condition(const Json& j, const std::string& at, const AnimatorController& c, AnimatorCondition& out) {
        if (!j.is_string()) return fail(at, "a condition \"P\", \"!P\", \"P > x\" or \"P < x\"");
        std::istringstream in(j.get<std::string>());
        std::string name, op, extra;
        float value = 0;
        in >> name;
        // A second word of any kind makes this a comparison. It then needs a number after it and
        // nothing more: "P >" fails on the value, and "P > 1 2" fails because `extra` could be
        // read.
        bool compare = bool(in >> op);
        if (compare && (!(in >> value) || (in >> extra) || (op != ">" && op != "<")))
            return fail(at, "a condition \"P\", \"!P\", \"P > x\" or \"P < x\"");
        // The "!" is stripped only when the name stands alone. In "!P > 1" it stays part of the
        // name, so the lookup searches for "!P".
        bool negated = !compare && !name.empty() && name[0] == '!';
        if (negated) name = name.substr(1);
        out.parameter = c.find_parameter(name);
        if (out.parameter < 0) return fail(at, "a declared parameter, there is none called \"" + name + "\"");
        bool is_float = c.parameters[size_t(out.parameter)].type == AnimatorParameter::Type::Float;
        // The form must match the declared type: floats have to be compared and bools cannot be.
        // This way a condition's operator always fits its parameter.
        if (compare != is_float)
            return fail(at, is_float ? "a comparison (\"" + name + " > x\") for a float parameter"
                                     : "\"" + name + "\" or \"!" + name + "\" for a bool parameter");
        out.op = compare ? (op == ">" ? AnimatorCondition::Op::Greater : AnimatorCondition::Op::Less)
                         : (negated ? AnimatorCondition::Op::IsFalse : AnimatorCondition::Op::IsTrue);
        out.threshold = value;
        return true;
    }

    bool parse_transition(const Json& j, const std::string& at, const AnimatorController& c, const AnimatorLayer& layer,
                          AnimatorTransition& t) {
        if (!j.is_object()) return fail(at, "a transition object");
        // A missing "from" becomes an empty name and normally fails the lookup, so "any state" has
        // to be asked for explicitly. "any" leaves t.from at -1, which means that a state called
        // "any" cannot be singled out as a source.
        std::string from = j.value("from", std::string());
        if (from != "any") {
            t.from = layer.find_state(from);
            if (t.from < 0) return fail(at + "/from", "\"any\" or the name of a state of this layer");
        }
        t.to = j.contains("to") && j["to"].is_string() ? layer.find_state(j["to"].get<std::string>()) : -1;
        if (t.to < 0) return fail(at + "/to", "the name of a state of this layer");
        if (j.contains("conditions")) {
            if (!j["conditions"].is_array()) return fail(at + "/conditions", "an array of conditions");
            for (size_t i = 0; i < j["conditions"].size(); ++i) {
                AnimatorCondition cond;
                if (!parse_condition(j["conditions"][i], at + "/conditions/" + std::to_string(i), c, cond)) return false;
                t.conditions.push_back(cond);
            }
        }
        if (j.contains("exit_time")) {
            if (!j["exit_time"].is_number() || j["exit_time"].get<float>() < 0)
                return fail(at + "/exit_time", "a normalised time of 0 or more");
            // Kept as a separate flag because 0 is a valid exit time and could not also stand for
            // "none".
            t.has_exit_time = true;
            t.exit_time = j["exit_time"].get<float>();
        }
        if (j.contains("duration")) {
            if (!j["duration"].is_number() || j["duration"].get<float>() < 0)
                return fail(at + "/duration", "a blend time of 0 seconds or more");
            t.duration = j["duration"].get<float>();
        }
        // Without either it would fire every frame.
        if (t.conditions.empty() && !t.has_exit_time) return fail(at, "\"conditions\" or an \"exit_time\"");
        return true;
    }

    // References, not copies: both strings must outlive the parser.
    const std::string& label_;
    std::string& error_;
};

// Held by load through reading and parsing, so two threads asking for the same file do not both
// read it. It is not recursive: nothing called under it may call load.
std::mutex g_cache_mutex;
// Entries are not removed, so a cached controller lives until the process ends and later edits to
// its file are not picked up.
std::map<std::string, ControllerPtr> g_cache;  // by file path

}  // namespace

// Exact, case-sensitive search; -1 means not found, which callers must test before indexing.
int AnimatorLayer::find_state(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return int(i);
    return -1;
}

int AnimatorController::find_parameter(const std::string& parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return int(i);
    return -1;
}

// The label serves as the controller's name too, so an inline controller is called "inline
// controller"; load replaces it afterwards.
ControllerPtr AnimatorController::parse(const Json& j, const std::string& label, std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    c->name = label;
    Parser parser(label, error);
    try {
        if (!parser.parse(j, *c)) return nullptr;
    } catch (const Json::exception& e) {
        // A value of the wrong kind where the parser reads it with a default ("from": 2).
        error = label + ": a value of the wrong kind (" + e.what() + ")";
        return nullptr;
    }
    return c;
}

ControllerPtr AnimatorController::load(ContentLibrary& content, const std::string& name, std::string& error) {
    // Subfolders are accepted: "npc/guard" becomes controllers/npc/guard.json. Two dots are
    // refused anywhere, even inside "a..b". The empty test comes first so that name[0] exists.
    if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') {
        error = "controller name \"" + name + "\" must be a plain name under controllers/";
        return nullptr;
    }
    std::string relative = "controllers/" + name + ".json";
    std::string path = content.path_of(relative);
    // Files are shared by every engine of the run; documents given as data belong to their engine.
    bool shared = !content.given(relative);
    std::lock_guard lock(g_cache_mutex);
    // A document given as data skips the cache in both directions: it does not receive the file's
    // controller here and does not replace it below.
    if (auto it = g_cache.find(path); shared && it != g_cache.end()) return it->second;
    Json j;
    if (!content.read(relative, j, error, "controller file")) return nullptr;
    ControllerPtr c = parse(j, path, error);
    if (!c) return nullptr;
    // Parsing used the path as label so that errors point to the file; the plain name is put back
    // because FieldCodec writes it out as the field's value. Casting const away is valid since
    // parse created the object non-const, and nobody else holds it until it is cached.
    std::const_pointer_cast<AnimatorController>(c)->name = name;
    // Only successes get here, so a file that failed is read again on the next request.
    if (shared) g_cache[path] = c;
    return c;
}

}  // namespace wc
