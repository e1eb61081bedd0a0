#pragma once
// A state machine of animation states, shared by every Animator that uses it. Loaded from
// content/controllers/NAME.json (or written inline where a controller is expected):
//
//   { "parameters": {"Forward": 0.0, "OnGround": true},          <- float or bool, with its default
//     "layers": [ { "name": "Base", "default": "Grounded",
//       "states": [
//         {"name": "Grounded", "blend": {"parameter": "Forward",
//                                        "motions": [[0, "idle"], [0.5, "walk"], [1, "run"]]}},
//         {"name": "Airborne", "clip": "fall", "speed": 1} ],
//       "transitions": [
//         {"from": "Grounded", "to": "Airborne", "conditions": ["!OnGround"], "duration": 0.1},
//         {"from": "any", "to": "Airborne", "conditions": ["Forward > 0.5", "OnGround"],
//          "exit_time": 0.9, "duration": 0.25} ] } ] }
//
// A condition is "P" (bool P is true), "!P" (false), "P > x" or "P < x" (float P). A transition fires when
// all its conditions hold and, if it has an exit time, once its source state's normalised time has reached
// it (for a looping state: each time a loop passes that point). "duration" is the blend time in seconds.
// "from": "any" transitions are checked first and never re-enter the state they lead to.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace wc {

struct AnimatorParameter {
    enum class Type { Float, Bool };
    std::string name;
    Type type = Type::Float;
    float default_float = 0;
    bool default_bool = false;
};

struct AnimatorCondition {
    enum class Op { IsTrue, IsFalse, Greater, Less };
    int parameter = -1;
    Op op = Op::IsTrue;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool has_exit_time = false;
    float exit_time = 0;  // normalised time of the source state
    float duration = 0;   // seconds
};

struct AnimatorState {
    struct BlendMotion {
        float threshold = 0;
        AnimationClip clip;
    };
    std::string name;
    float speed = 1;
    AnimationClip clip;              // used unless the state blends
    int blend_parameter = -1;        // a float parameter, or -1
    std::vector<BlendMotion> blend;  // by rising threshold
};

struct AnimatorLayer {
    std::string name;
    int default_state = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    int find_state(const std::string& state) const;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int find_parameter(const std::string& parameter) const;

    // Reads the form above. On failure says where (a JSON location inside `label`) and what was expected.
    static std::shared_ptr<const AnimatorController> parse(const Json& j, const std::string& label, std::string& error);
    // controllers/NAME.json of that content, read once and shared.
    static std::shared_ptr<const AnimatorController> load(ContentLibrary& content, const std::string& name,
                                                          std::string& error);
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

// A controller field in content: the name of a file under controllers/, or the controller written inline.
template <>
struct FieldCodec<ControllerPtr> {
    static constexpr bool is_reference = false;
    static const char* type_name() { return "controller"; }
    static bool read(const Json& j, ControllerPtr& out, RefResolver& resolver, std::string& error) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (j.is_string() && !resolver.content()) error = "controller " + j.dump() + ": no content to read it from";
        else if (j.is_string()) out = AnimatorController::load(*resolver.content(), j.get<std::string>(), error);
        else if (j.is_object()) out = AnimatorController::parse(j, "inline controller", error);
        else error = "expected a controller name or a controller object, got " + json_type_name(j);
        return out != nullptr;
    }
    static Json write(const ControllerPtr& c) { return c ? Json(c->name) : Json(nullptr); }
    static void remap(ControllerPtr&, const RemapFn&) {}
    static Object* target(const ControllerPtr&, long) { return nullptr; }
    static constexpr bool has_references() { return false; }
};

}  // namespace wc
