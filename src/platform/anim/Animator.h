#pragma once
// Plays an AnimatorController on its object: parameters in, current state per layer, pose and root
// motion out. The animation system advances every active, enabled Animator in the frame's animation
// step; the root motion of that step then goes to on_animator_move of the object's behaviours, and
// moves the transform itself when none of them takes it and apply_root_motion is on.
//
// Content fields: "controller" (a name under controllers/ or an inline controller), "speed",
// "apply_root_motion", and "events": calls made when a state's normalised time passes a point
// (every loop, for a looping state), e.g. when the panel's closing clip ends:
//   "events": [{"state": "Closing", "time": 1, "call": "/Canvas:playscreen.Playscreen_on()"}]
// "state" reads the current state of layer 0 (setting it jumps there).
// A state change takes effect at once: current_state_name() names the new state while the old one
// blends out over the transition's duration. No transition fires during such a blend.
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/ui/Binding.h"

namespace wc {

struct AnimatorEvent {
    std::string state;
    int layer = 0;
    float time = 1;  // normalised time of the state, above 0
    Binding call;
};

template <>
struct FieldCodec<AnimatorEvent> {
    static constexpr bool is_reference = true;
    static const char* type_name() { return "animation event"; }
    static bool read(const Json& j, AnimatorEvent& out, RefResolver& r, std::string& error);
    static Json write(const AnimatorEvent& e);
    static void remap(AnimatorEvent& e, const RemapFn& map) { FieldCodec<Binding>::remap(e.call, map); }
    static Object* target(const AnimatorEvent& e, long index) { return FieldCodec<Binding>::target(e.call, index); }
    static constexpr bool has_references() { return true; }
};

class Animator : public Component {
    WC_CLASS(Animator)
    ControllerPtr controller;
    float speed = 1;
    bool apply_root_motion = true;
    std::vector<AnimatorEvent> events;

    void set_bool(const std::string& name, bool value);
    bool get_bool(const std::string& name) const;
    void set_float(const std::string& name, float value);
    // Moves the parameter toward `value` as a critically damped spring that takes about `damp_time`
    // seconds to get most of the way; call it every frame with the frame's delta time.
    void set_float(const std::string& name, float value, float damp_time, float delta_time);
    float get_float(const std::string& name) const;

    int layer_count() const { return int(layers_.size()); }
    std::string current_state_name(int layer = 0) const;
    bool is_in_state(int layer, const std::string& state) const { return current_state_name(layer) == state; }
    // Time in the current state as a fraction of its length: looping states wrap into 0..1, others
    // stop at 1.
    float normalized_time(int layer = 0) const;
    // Jumps straight to a state (no blend), at a normalised time.
    void play(const std::string& state, int layer = 0, float normalized_time = 0);
    // The state of layer 0, as scenarios read and set it.
    std::string base_state() const { return current_state_name(0); }
    void set_base_state(const std::string& state) { play(state); }

    // What the last step produced: the root's displacement (world space) and the time it covered.
    Vec3 delta_position() const { return delta_position_; }
    float delta_time() const { return delta_time_; }
    // The blended pose of every layer, made on request (the renderer asks; headless runs never do).
    Pose pose() const;

    // One animation step of `dt` scaled seconds. The animation system calls it.
    void advance(float dt);

    void on_enable() override;
    void on_disable() override;

private:
    struct Param {
        float value = 0;
        bool flag = false;
        float velocity = 0;  // for damped set_float
    };
    struct LayerRun {
        int state = 0;
        double time = 0;  // unbounded normalised time of the current state
        int previous = -1;
        double previous_time = 0;
        float fade = 0, fade_duration = 0;  // seconds into and of the blend from `previous`
    };

    void bind();  // (re)builds the run-time state when the controller changes
    Param* param(const std::string& name, AnimatorParameter::Type type);
    const Param* param(const std::string& name) const;
    float state_length(const AnimatorState& s) const;
    float state_root_speed(const AnimatorState& s) const;
    Pose state_pose(const AnimatorState& s, double time) const;
    bool conditions_hold(const AnimatorTransition& t) const;
    static bool passed(const AnimatorState& s, double point, double before, double after);
    static bool exit_time_reached(const AnimatorTransition& t, const AnimatorState& s, double before, double after);
    static float wrapped(const AnimatorState& s, double time);

    const AnimatorController* bound_ = nullptr;
    std::vector<Param> params_;
    std::vector<LayerRun> layers_;
    std::vector<std::string> warned_;  // unknown parameter names already reported
    Vec3 delta_position_{0};
    float delta_time_ = 0;
};

}  // namespace wc
