/*
 * Runs a controller's state machine: each layer has a current state with its own time and, during
 * a transition, the previous state fading out beside it. bind sizes params_ and layers_ to the
 * controller's lists, and the indexing everywhere else relies on that. advance moves the times,
 * gathers events, works out root motion from layer 0 and starts transitions; pose then mixes the
 * layers from what it left. A changed parameter can switch states only in the next advance, but a
 * blended state's pose follows it at once.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"

namespace wc {

// The casts pick one overload each; the set_float offered here is the undamped one.
WC_REGISTER(Animator, Component, "Animator") {
    c.field("controller", &Animator::controller);
    c.field("speed", &Animator::speed);
    c.field("apply_root_motion", &Animator::apply_root_motion);
    c.field("events", &Animator::events);
    c.property("state", &Animator::base_state, &Animator::set_base_state);
    c.method("set_bool", static_cast<void (Animator::*)(const std::string&, bool)>(&Animator::set_bool));
    c.method("set_float", static_cast<void (Animator::*)(const std::string&, float)>(&Animator::set_float));
    c.method("play", static_cast<void (Animator::*)(const std::string&, int, float)>(&Animator::play));
}

// Parses into a local and hands it over only when every part is good, so a refused entry leaves
// out unchanged. "layer" and "time" are optional and keep the defaults of AnimatorEvent.
bool FieldCodec<AnimatorEvent>::read(const Json& j, AnimatorEvent& out, RefResolver& r, std::string& error) {
    AnimatorEvent e;
    if (!j.is_object() || !j.contains("state") || !j["state"].is_string() || !j.contains("call")) {
        error = "expected {\"state\": name, \"time\": normalised time, \"call\": binding}";
        return false;
    }
    e.state = j["state"].get<std::string>();
    if (j.contains("layer")) {
        if (!j["layer"].is_number_integer() || j["layer"].get<int>() < 0) {
            error = "\"layer\": expected a layer index";
            return false;
        }
        e.layer = j["layer"].get<int>();
    }
    if (j.contains("time")) {
        // Zero is refused because passed() wants the earlier time below the point, which a one-off
        // state starting at 0 could not meet.
        if (!j["time"].is_number() || !(j["time"].get<float>() > 0)) {
            error = "\"time\": expected a normalised time above 0";
            return false;
        }
        e.time = j["time"].get<float>();
    }
    if (!FieldCodec<Binding>::read(j["call"], e.call, r, error)) {
        error = "\"call\": " + error;
        return false;
    }
    out = std::move(e);
    return true;
}

Json FieldCodec<AnimatorEvent>::write(const AnimatorEvent& e) {
    return {{"state", e.state}, {"layer", e.layer}, {"time", e.time}, {"call", e.call.text()}};
}

namespace {

// Where `value` falls between the blend motions: the pair around it and the weight of the second.
void blend_pair(const AnimatorState& s, float value, size_t& a, size_t& b, float& w) {
    // Needs at least one motion, in ascending order of threshold; callers check for an empty blend
    // first. Values beyond either end give that end's motion twice. With thresholds 0, 2 and 6, a
    // value of 3 gives a = 1, b = 2 and w = 0.25.
    const auto& m = s.blend;
    a = b = 0;
    w = 0;
    if (value <= m.front().threshold) return;
    if (value >= m.back().threshold) {
        a = b = m.size() - 1;
        return;
    }
    // The value lies strictly inside the range here, so a pair is found. It is also at or above
    // m[i] and below m[i + 1], so the divisor is above zero.
    for (size_t i = 0; i + 1 < m.size(); ++i)
        if (value < m[i + 1].threshold) {
            a = i;
            b = i + 1;
            w = (value - m[i].threshold) / (m[i + 1].threshold - m[i].threshold);
            return;
        }
}

// The first motion decides for the whole blend.
bool state_loops(const AnimatorState& s) { return s.blend.empty() ? s.clip.loop() : s.blend.front().clip.loop(); }

}  // namespace

// Returns at once while the controller is the same, so it is cheap to call before each use. A
// different controller discards all parameter values and playback and starts from its defaults.
// Only the pointer is compared, so parameters or layers added to a bound controller do not reach
// params_ and layers_.
void Animator::bind() {
    if (controller.get() == bound_) return;
    bound_ = controller.get();
    params_.clear();
    layers_.clear();
    if (!bound_) return;
    for (const AnimatorParameter& p : bound_->parameters) params_.push_back({p.default_float, p.default_bool, 0});
    for (const AnimatorLayer& l : bound_->layers) {
        LayerRun run;
        run.state = l.default_state;
        layers_.push_back(run);
    }
}

// A parameter of the wrong type counts as absent. Each name is warned about once per animator,
// since setters tend to run every frame; the returned pointer holds only until bind next rebuilds
// params_.
Animator::Param* Animator::param(const std::string& name, AnimatorParameter::Type type) {
    bind();
    int i = bound_ ? bound_->find_parameter(name) : -1;
    if (i >= 0 && bound_->parameters[size_t(i)].type == type) return &params_[size_t(i)];
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.push_back(name);
        const char* kind = type == AnimatorParameter::Type::Bool ? "bool" : "float";
        engine().log.warning("Animator on \"" + game_object().name() + "\": no " + kind + " parameter called \"" + name +
                             "\"");
    }
    return nullptr;
}

// The reading side neither checks the type nor warns: an unknown name simply reads as false or 0.
const Animator::Param* Animator::param(const std::string& name) const {
    const_cast<Animator*>(this)->bind();
    int i = bound_ ? bound_->find_parameter(name) : -1;
    return i >= 0 ? &params_[size_t(i)] : nullptr;
}

void Animator::set_bool(const std::string& name, bool value) {
    if (Param* p = param(name, AnimatorParameter::Type::Bool)) p->flag = value;
}

bool Animator::get_bool(const std::string& name) const {
    const Param* p = param(name);
    return p && p->flag;
}

void Animator::set_float(const std::string& name, float value) {
    if (Param* p = param(name, AnimatorParameter::Type::Float)) {
        p->value = value;
        // Speed left over from a damped change would otherwise carry into the next damped call.
        p->velocity = 0;
    }
}

// Moves the value part of the way on each call, so it has to be called every step with that step's
// time; between calls the value stands still.
void Animator::set_float(const std::string& name, float target, float damp_time, float delta_time) {
    Param* p = param(name, AnimatorParameter::Type::Float);
    if (!p) return;
    if (damp_time <= 0) {
        p->value = target;
        p->velocity = 0;
        return;
    }
    if (delta_time <= 0) return;
    // Critically damped spring (a rational approximation of its exponential), which never overshoots.
    float omega = 2.0f / damp_time;
    // With damp_time 0.2 and delta_time 0.02, omega is 10, x is 0.2 and decay about 0.82. Going
    // from rest at 0 towards 1, the first call reaches only about 0.017 but leaves a velocity of
    // about 1.64, so the next steps are larger.
    float x = omega * delta_time;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = p->value - target;
    float temp = (p->velocity + omega * change) * delta_time;
    p->velocity = (p->velocity - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // True when a rising value has gone above the target or a falling one has reached or gone
    // below it; the value then settles there with no speed left.
    if ((target - p->value > 0) == (next > target)) {
        next = target;
        p->velocity = 0;
    }
    p->value = next;
}

float Animator::get_float(const std::string& name) const {
    const Param* p = param(name);
    return p ? p->value : 0.0f;
}

// During a transition this is already the incoming state, because advance switches run.state when
// the fade begins.
std::string Animator::current_state_name(int layer) const {
    const_cast<Animator*>(this)->bind();
    if (layer < 0 || layer >= layer_count()) return "";
    return bound_->layers[size_t(layer)].states[size_t(layers_[size_t(layer)].state)].name;
}

// Stored times count whole loops: 2.25 becomes 0.25 in a looping state and 1 in a one-off.
float Animator::wrapped(const AnimatorState& s, double time) {
    if (state_loops(s)) return float(time - std::floor(time));
    return float(std::min(time, 1.0));
}

float Animator::normalized_time(int layer) const {
    const_cast<Animator*>(this)->bind();
    if (layer < 0 || layer >= layer_count()) return 0;
    const LayerRun& run = layers_[size_t(layer)];
    return wrapped(bound_->layers[size_t(layer)].states[size_t(run.state)], run.time);
}

// Cuts to the state without a fade and drops any running transition; naming the current state
// restarts it. Starting at 0.5 skips the events up to that point, since advance compares from the
// new time.
void Animator::play(const std::string& state, int layer, float normalized_time) {
    bind();
    if (layer < 0 || layer >= layer_count()) return;
    int s = bound_->layers[size_t(layer)].find_state(state);
    if (s < 0) {
        engine().log.warning("Animator on \"" + game_object().name() + "\": no state called \"" + state + "\"");
        return;
    }
    LayerRun& run = layers_[size_t(layer)];
    run.state = s;
    run.time = normalized_time;
    run.previous = -1;
}

// Mixes the lengths with the same weight as the pose, so both motions share one phase. Lengths of
// 0.6 and 0.4 at weight 0.5 give 0.5 s. advance divides by the result, so it must not be zero.
float Animator::state_length(const AnimatorState& s) const {
    if (s.blend.empty()) return s.clip.length();
    size_t a, b;
    float w;
    blend_pair(s, params_[size_t(s.blend_parameter)].value, a, b, w);
    return lerp(s.blend[a].clip.length(), s.blend[b].clip.length(), w);
}

float Animator::state_root_speed(const AnimatorState& s) const {
    if (s.blend.empty()) return s.clip.root_speed();
    size_t a, b;
    float w;
    blend_pair(s, params_[size_t(s.blend_parameter)].value, a, b, w);
    return lerp(s.blend[a].clip.root_speed(), s.blend[b].clip.root_speed(), w);
}

// Both motions are sampled at the same phase, which keeps their strides in step while the weight
// shifts between them.
Pose Animator::state_pose(const AnimatorState& s, double time) const {
    float phase = wrapped(s, time);
    if (s.blend.empty()) return s.clip.sample(phase);
    size_t a, b;
    float w;
    blend_pair(s, params_[size_t(s.blend_parameter)].value, a, b, w);
    return Pose::blend(s.blend[a].clip.sample(phase), s.blend[b].clip.sample(phase), w);
}

// A transition without conditions passes, leaving its exit time, if it has one, as the only gate.
bool Animator::conditions_hold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Param& p = params_[size_t(c.parameter)];
        bool ok = false;
        switch (c.op) {
            case AnimatorCondition::Op::IsTrue: ok = p.flag; break;
            case AnimatorCondition::Op::IsFalse: ok = !p.flag; break;
            case AnimatorCondition::Op::Greater: ok = p.value > c.threshold; break;
            case AnimatorCondition::Op::Less: ok = p.value < c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// The earlier time is excluded and the later one included, so a point that falls exactly on a step
// counts once. In a loop with point 0.5, going from 1.4 to 1.6 gives floors 0 and 1, a pass. The
// after >= point test makes a point of 1.5 wait for the second loop.
bool Animator::passed(const AnimatorState& s, double point, double before, double after) {
    if (!state_loops(s)) return before < point && after >= point;
    // A looping state passes the point once per loop.
    return after >= point && std::floor(before - point) < std::floor(after - point);
}

// For a one-off state this stays true after the exit time, so conditions may come true later. In a
// looping state it is true only in the step that passes the point, and the conditions must hold in
// that same step.
bool Animator::exit_time_reached(const AnimatorTransition& t, const AnimatorState& s, double before, double after) {
    if (!t.has_exit_time) return true;
    if (!state_loops(s)) return after >= t.exit_time;
    return passed(s, t.exit_time, before, after);
}

void Animator::advance(float dt) {
    bind();
    // Reset before the early return, so an animator without a controller keeps no movement from an
    // earlier step.
    delta_position_ = Vec3(0);
    delta_time_ = dt;
    if (!bound_) return;
    float step = dt * speed;
    std::vector<Binding> due;  // called last: a call may change this animator, or its events
    for (size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& layer = bound_->layers[i];
        LayerRun& run = layers_[i];
        const AnimatorState& state = layer.states[size_t(run.state)];
        double before = run.time;
        // Time is in clip lengths, not seconds: a step of 0.02 s in a 0.5 s state adds 0.04.
        run.time += step * state.speed / state_length(state);
        // Only the current state is matched, so a state that is fading out fires no more events.
        for (const AnimatorEvent& e : events)
            if (e.layer == int(i) && e.state == state.name && passed(state, e.time, before, run.time)) due.push_back(e.call);

        if (i == 0) {
            // A one-off clip stops carrying its object once it has played through.
            auto root = [&](const AnimatorState& s, double time) {
                return (state_loops(s) || time < 1.0) ? state_root_speed(s) * s.speed : 0.0f;
            };
            // Judged by the time before the step, so the step in which a one-off ends still moves
            // the object in full.
            float metres_per_second = root(state, before);
            if (run.previous >= 0) {
                float w = run.fade_duration > 0 ? clamp01(run.fade / run.fade_duration) : 1.0f;
                metres_per_second = lerp(root(layer.states[size_t(run.previous)], run.previous_time), metres_per_second, w);
            }
            delta_position_ = transform().rotation() * kForward * (metres_per_second * step);
        }

        // While a fade runs, the old state keeps playing and no new transition is looked for; one
        // whose conditions hold only during the fade is missed.
        if (run.previous >= 0) {
            const AnimatorState& prev = layer.states[size_t(run.previous)];
            run.previous_time += step * prev.speed / state_length(prev);
            run.fade += step;
            if (run.fade >= run.fade_duration) run.previous = -1;
            continue;
        }
        if (step <= 0) continue;
        // "any state" transitions first, then the current state's own, in file order.
        const AnimatorTransition* fire = nullptr;
        // Without the t.to check, an "any state" transition whose condition stays true would
        // restart its own target again and again.
        for (int pass = 0; pass < 2 && !fire; ++pass)
            for (const AnimatorTransition& t : layer.transitions) {
                bool applies = pass == 0 ? (t.from < 0 && t.to != run.state) : t.from == run.state;
                if (applies && conditions_hold(t) && exit_time_reached(t, state, before, run.time)) {
                    fire = &t;
                    break;
                }
            }
        if (!fire) continue;
        // With no duration the switch is a plain cut; previous is already -1 here, as a running
        // fade has left the loop body above.
        if (fire->duration > 0) {
            run.previous = run.state;
            run.previous_time = run.time;
            run.fade = 0;
            run.fade_duration = fire->duration;
        }
        // Set last, because the fade takes the old state and time from run. The new state first
        // moves in the next advance, so a layer makes at most one transition a step.
        run.state = fire->to;
        run.time = 0;
    }
    // All layers have moved on by now, so a call that asks for the current state sees the result
    // of this step's transitions.
    for (const Binding& b : due) b.call(engine());
}

void Animator::on_enable() {
    if (auto* s = engine().system<AnimationSystem>()) s->animators.add(this);
}

// Layers and parameters are kept, so with the same controller the animator resumes where it was
// when enabled again.
void Animator::on_disable() {
    if (auto* s = engine().system<AnimationSystem>()) s->animators.remove(this);
}

Pose Animator::pose() const {
    const_cast<Animator*>(this)->bind();
    Pose out;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& layer = bound_->layers[i];
        const LayerRun& run = layers_[i];
        Pose p = state_pose(layer.states[size_t(run.state)], run.time);
        if (run.previous >= 0) {
            float w = run.fade_duration > 0 ? clamp01(run.fade / run.fade_duration) : 1.0f;
            p = Pose::blend(state_pose(layer.states[size_t(run.previous)], run.previous_time), p, w);
        }
        // Upper layers replace the pose below them, except where their state has no motion.
        const AnimatorState& s = layer.states[size_t(run.state)];
        bool still = s.blend.empty() && s.clip.motion() == "none";
        // Layer 0 is written even when still, so the layers above have a base to replace.
        if (i == 0 || !still) out = p;
    }
    return out;
}

}  // namespace wc
