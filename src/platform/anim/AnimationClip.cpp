#include "platform/anim/AnimationClip.h"

#include <cmath>

namespace wc {

namespace {

constexpr float kTwoPi = 6.2831853f;

float wave(float phase, float offset = 0) { return std::sin((phase + offset) * kTwoPi); }
// 0 at the ends of [from, to], 1 in its middle: a bump for one-off gestures.
float bump(float phase, float from, float to) {
    if (phase <= from || phase >= to) return 0;
    return std::sin((phase - from) / (to - from) * 3.1415927f);
}
float ease(float t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

// Positive pitch swings a leg backward and tips the head down.
void legs(Pose& p, float fl, float fr, float bl, float br) {
    p.turn(Bone::FrontLeftLeg, {fl, 0, 0});
    p.turn(Bone::FrontRightLeg, {fr, 0, 0});
    p.turn(Bone::BackLeftLeg, {bl, 0, 0});
    p.turn(Bone::BackRightLeg, {br, 0, 0});
}

// One leg's swing through a stride, `stance` of it on the ground: the planted paw sweeps back at an
// even pace (so it keeps its place while the body passes over it at the clip's ground speed), then
// the leg swings forward again. Degrees, 0 at the start of the stance with the paw furthest forward.
float stride(float phase, float stance, float reach) {
    phase -= std::floor(phase);
    if (phase < stance) return -reach + 2 * reach * phase / stance;
    return reach - 2 * reach * ease((phase - stance) / (1 - stance));
}

void none(float, Pose&) {}

// Breathing lifts the chest; the head looks about and the tail sways.
void idle(float t, Pose& p) {
    float breath = wave(t);
    p.body_offset.y = 0.006f * breath;
    p.turn(Bone::Spine, {-2.5f * breath, 0, 0});
    p.turn(Bone::Neck, {1.5f * breath, 0, 0});
    p.turn(Bone::Head, {3 * wave(t, 0.25f), 12 * wave(t * 0.5f), 3 * wave(t * 0.5f, 0.1f)});
    p.turn(Bone::Tail, {-10, 18 * wave(t), 0});
}

// A trot: diagonal pairs on the ground half the stride each; the body bobs twice a stride and the
// head nods against it.
void walk(float t, Pose& p) {
    constexpr float kStance = 0.5f, kReach = 26;
    float a = stride(t + 0.25f, kStance, kReach), b = stride(t + 0.75f, kStance, kReach);
    legs(p, a, b, b, a);
    p.body_offset.y = 0.015f * std::cos(t * 2 * kTwoPi);
    p.turn(Bone::Body, {0, 0, 2 * wave(t)});
    p.turn(Bone::Neck, {-3 * std::cos(t * 2 * kTwoPi), 0, 0});
    p.turn(Bone::Head, {2 * std::cos(t * 2 * kTwoPi), 4 * wave(t), 0});
    p.turn(Bone::Tail, {-8, 14 * wave(t), 0});
}

// A gallop: the hind legs land together, then the fore legs; the back flexes and stretches with
// them and the body rises in the flight between.
void run(float t, Pose& p) {
    constexpr float kStance = 0.38f, kReach = 38;
    legs(p, stride(t + 0.5f, kStance, kReach), stride(t + 0.42f, kStance, kReach), stride(t, kStance, kReach),
         stride(t + 0.92f, kStance, kReach));
    float flex = wave(t, 0.1f);
    p.body_offset.y = 0.045f * wave(t, 0.35f) + 0.01f;
    p.turn(Bone::Body, {-5 * flex, 0, 0});
    p.turn(Bone::Spine, {9 * flex, 0, 0});
    p.turn(Bone::Neck, {-7 * flex, 0, 0});
    p.turn(Bone::Head, {4 * flex, 0, 0});
    p.turn(Bone::Tail, {-22 + 12 * wave(t), 6 * wave(t, 0.25f), 0});
    p.turn(Bone::Jaw, {6, 0, 0});
}

void jump(float t, Pose& p) {
    float gather = bump(t, 0, 0.35f), stretch = bump(t, 0.25f, 0.65f), tuck = bump(t, 0.55f, 1);
    p.body_offset.y = -0.12f * gather;
    legs(p, -55 * stretch + 35 * tuck - 20 * gather, -55 * stretch + 35 * tuck - 20 * gather,
         65 * stretch - 35 * tuck + 25 * gather, 65 * stretch - 35 * tuck + 25 * gather);
    p.turn(Bone::Body, {12 * gather - 10 * stretch + 8 * tuck, 0, 0});
    p.turn(Bone::Spine, {-10 * stretch, 0, 0});
    p.turn(Bone::Neck, {-10 * stretch + 8 * gather, 0, 0});
    p.turn(Bone::Tail, {-30 * stretch + 10 * tuck, 0, 0});
}

void fall(float t, Pose& p) {
    legs(p, -30, -30, 20, 20);
    p.turn(Bone::Tail, {-35 + 5 * wave(t), 0, 0});
    p.turn(Bone::Head, {-10, 0, 0});
}

// Legs splay fore and aft so the lowered body still stands on them; the head stays low, the tail
// twitches.
void crouch_base(Pose& p) {
    p.body_offset.y = -0.11f;
    legs(p, -40, -40, 40, 40);
    p.turn(Bone::Neck, {12, 0, 0});
    p.turn(Bone::Head, {-8, 0, 0});
    p.turn(Bone::Tail, {20, 0, 0});
}

void crouch(float t, Pose& p) {
    crouch_base(p);
    p.turn(Bone::Tail, {0, 10 * wave(t), 0});
}

void crouch_walk(float t, Pose& p) {
    crouch_base(p);
    float a = stride(t + 0.25f, 0.6f, 20), b = stride(t + 0.75f, 0.6f, 20);
    legs(p, a, b, b, a);
    p.turn(Bone::Tail, {0, 6 * wave(t), 0});
}

// A lunge: the head thrusts forward with the jaw wide, snaps shut and draws back.
void bite(float t, Pose& p) {
    float lunge = bump(t, 0.05f, 0.75f), open = bump(t, 0.05f, 0.4f);
    p.turn(Bone::Spine, {6 * lunge, 0, 0});
    p.turn(Bone::Neck, {22 * lunge, 0, 0});
    p.turn(Bone::Head, {-20 * lunge - 10 * open, 0, 0});
    p.turn(Bone::Jaw, {40 * open, 0, 0});
    p.body_offset.z = 0.08f * lunge;
    p.body_offset.y = -0.03f * lunge;
    legs(p, 12 * lunge, 12 * lunge, -12 * lunge, -12 * lunge);
    p.turn(Bone::Tail, {-20 * lunge, 0, 0});
}

void attack(float t, Pose& p) {
    float rear = bump(t, 0, 0.9f), swipe = bump(t, 0.3f, 0.7f);
    p.turn(Bone::Body, {-15 * rear, 0, 0});
    p.body_offset.y = 0.08f * rear;
    p.turn(Bone::FrontRightLeg, {-70 * rear - 30 * swipe, 0, 0});
    p.turn(Bone::FrontLeftLeg, {-20 * rear, 0, 0});
    p.turn(Bone::Head, {10 * swipe, 0, 0});
    p.turn(Bone::Jaw, {25 * swipe, 0, 0});
}

// Head down to the ground: the front legs spread, the back and neck bend down and the jaw works.
void head_down(Pose& p, float depth) {
    p.body_offset.y = -0.04f * depth;
    p.turn(Bone::Body, {6 * depth, 0, 0});
    legs(p, -18 * depth, -18 * depth, 6 * depth, 6 * depth);
    p.turn(Bone::Spine, {18 * depth, 0, 0});
    p.turn(Bone::Neck, {42 * depth, 0, 0});
    p.turn(Bone::Head, {22 * depth, 0, 0});
}

void eat(float t, Pose& p) {
    head_down(p, 1);
    p.turn(Bone::Head, {4 * wave(2 * t), 0, 0});
    p.turn(Bone::Jaw, {18 * std::abs(wave(3 * t)), 0, 0});
    p.turn(Bone::Tail, {0, 12 * wave(t), 0});
}

// Lower still, lapping quickly.
void drink(float t, Pose& p) {
    head_down(p, 1.15f);
    p.turn(Bone::Head, {2 * wave(4 * t), 0, 0});
    p.turn(Bone::Jaw, {10 * std::abs(wave(4 * t)), 0, 0});
    p.turn(Bone::Tail, {5, 8 * wave(t), 0});
}

// The body goes down onto its side in the first 0.6 s of the clip's 1.5 s, the head last.
void die(float t, Pose& p) {
    float fall = ease(t / 0.4f), settle = ease((t - 0.3f) / 0.3f);
    p.turn(Bone::Body, {0, 0, 90 * fall});
    p.body_offset.y = -0.38f * fall;
    p.body_offset.x = 0.06f * fall;
    legs(p, -25 * fall, -10 * fall, 15 * fall, 30 * fall);
    p.turn(Bone::Spine, {0, -8 * fall, 0});
    p.turn(Bone::Neck, {-10 * fall, 0, 0});
    p.turn(Bone::Head, {-5 * settle, 0, 25 * settle});
    p.turn(Bone::Jaw, {10 * settle, 0, 0});
    p.turn(Bone::Tail, {25 * fall, -20 * settle, 0});
}

struct Builtin {
    const char* name;
    MotionFn fn;
    float length;
    bool loop;
    float root_speed;
    bool hold = false;
};

const Builtin kBuiltins[] = {
    // A stride's length is the ground the planted paws sweep under the body (the shared bones' legs at
    // the motion's reach), so at the root speed they keep their place.
    {"none", none, 1.0f, true, 0},      {"idle", idle, 2.5f, true, 0},
    {"walk", walk, 0.59f, true, 1.4f},  {"run", run, 0.38f, true, 4.0f},
    {"jump", jump, 0.8f, false, 0},     {"fall", fall, 0.5f, true, 0},
    {"crouch", crouch, 1.0f, true, 0},  {"crouch_walk", crouch_walk, 0.5f, true, 0.8f},
    {"bite", bite, 0.6f, false, 0},     {"attack", attack, 0.8f, false, 0},
    {"eat", eat, 1.0f, true, 0},        {"drink", drink, 1.0f, true, 0},
    {"die", die, 1.5f, false, 0, true},
};

const Builtin* find_builtin(const std::string& name) {
    for (const Builtin& b : kBuiltins)
        if (name == b.name) return &b;
    return nullptr;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, std::string motion, float length, bool loop, float root_speed)
    : name_(std::move(name)), motion_(std::move(motion)), length_(length), loop_(loop), root_speed_(root_speed) {
    const Builtin* b = find_builtin(motion_);
    fn_ = b ? b->fn : none;
}

Pose AnimationClip::sample(float phase) const {
    Pose pose;
    if (fn_) fn_(phase, pose);
    return pose;
}

bool AnimationClip::builtin(const std::string& motion, AnimationClip& out) {
    const Builtin* b = find_builtin(motion);
    if (!b) return false;
    out = AnimationClip(b->name, b->name, b->length, b->loop, b->root_speed);
    out.hold_ = b->hold;
    return true;
}

std::vector<std::string> AnimationClip::builtin_names() {
    std::vector<std::string> out;
    for (const Builtin& b : kBuiltins) out.push_back(b.name);
    return out;
}

bool AnimationClip::from_json(const Json& j, AnimationClip& out, std::string& error) {
    auto unknown = [&](const std::string& motion) {
        error = "no built-in motion called \"" + motion + "\" (there are";
        for (const Builtin& b : kBuiltins) error += std::string(" ") + b.name;
        error += ")";
        return false;
    };
    if (j.is_null()) {
        out = AnimationClip();
        return true;
    }
    if (j.is_string()) {
        if (!builtin(j.get<std::string>(), out)) return unknown(j.get<std::string>());
        return true;
    }
    if (!j.is_object()) {
        error = "expected a motion name or {\"name\", \"motion\", \"length\", \"loop\", \"root_speed\"}, got " +
                json_type_name(j);
        return false;
    }
    std::string motion;
    AnimationClip clip;
    try {
        motion = j.value("motion", j.value("name", std::string("none")));
    } catch (const Json::type_error&) {
        error = "expected \"motion\" and \"name\" to be strings";
        return false;
    }
    if (!builtin(motion, clip)) return unknown(motion);
    try {
        clip.name_ = j.value("name", motion);
        clip.length_ = j.value("length", clip.length_);
        clip.loop_ = j.value("loop", clip.loop_);
        clip.hold_ = j.value("hold", clip.hold_);
        clip.root_speed_ = j.value("root_speed", clip.root_speed_);
    } catch (const Json::type_error&) {
        error = "expected \"name\" a string, \"length\" and \"root_speed\" numbers and \"loop\" and \"hold\" true or false";
        return false;
    }
    if (!(clip.length_ > 0)) {
        error = "\"length\": expected a positive number of seconds";
        return false;
    }
    out = std::move(clip);
    return true;
}

}  // namespace wc
