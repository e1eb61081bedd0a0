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
float ease(float t) { t = clamp01(t); return t * t * (3 - 2 * t); }

// Positive pitch swings a leg backward and tips the head down.
void legs(Pose& p, float fl, float fr, float bl, float br) {
    p.turn(Bone::FrontLeftLeg, {fl, 0, 0});
    p.turn(Bone::FrontRightLeg, {fr, 0, 0});
    p.turn(Bone::BackLeftLeg, {bl, 0, 0});
    p.turn(Bone::BackRightLeg, {br, 0, 0});
}

void none(float, Pose&) {}

void idle(float t, Pose& p) {
    p.body_offset.y = 0.01f * wave(t);
    p.turn(Bone::Spine, {2 * wave(t), 0, 0});
    p.turn(Bone::Head, {3 * wave(t, 0.25f), 5 * wave(t * 0.5f), 0});
    p.turn(Bone::Tail, {-10, 15 * wave(t), 0});
}

void walk(float t, Pose& p) {
    float s = 25 * wave(t);  // diagonal pairs move together
    legs(p, s, -s, -s, s);
    p.body_offset.y = 0.02f * std::abs(wave(2 * t));
    p.turn(Bone::Head, {4 * wave(2 * t), 0, 0});
    p.turn(Bone::Tail, {-5, 10 * wave(t), 0});
}

void run(float t, Pose& p) {
    legs(p, 45 * wave(t), 45 * wave(t, 0.08f), 45 * wave(t, 0.5f), 45 * wave(t, 0.58f));
    p.body_offset.y = 0.06f * wave(t, 0.25f);
    p.turn(Bone::Spine, {8 * wave(t), 0, 0});
    p.turn(Bone::Head, {-6 * wave(t), 0, 0});
    p.turn(Bone::Tail, {-25 + 10 * wave(t), 0, 0});
}

void jump(float t, Pose& p) {
    float gather = bump(t, 0, 0.35f), stretch = bump(t, 0.25f, 0.65f), tuck = bump(t, 0.55f, 1);
    p.body_offset.y = -0.12f * gather;
    legs(p, -50 * stretch + 30 * tuck, -50 * stretch + 30 * tuck, 60 * stretch - 30 * tuck, 60 * stretch - 30 * tuck);
    p.turn(Bone::Spine, {-10 * stretch, 0, 0});
    p.turn(Bone::Tail, {-30 * stretch, 0, 0});
}

void fall(float t, Pose& p) {
    legs(p, -30, -30, 20, 20);
    p.turn(Bone::Tail, {-35 + 5 * wave(t), 0, 0});
    p.turn(Bone::Head, {-10, 0, 0});
}

// Legs splay fore and aft so the lowered body still stands on them.
void crouch_base(Pose& p) {
    p.body_offset.y = -0.11f;
    legs(p, -40, -40, 40, 40);
    p.turn(Bone::Head, {15, 0, 0});
    p.turn(Bone::Tail, {20, 0, 0});
}

void crouch(float t, Pose& p) {
    crouch_base(p);
    p.turn(Bone::Tail, {0, 8 * wave(t), 0});
}

void crouch_walk(float t, Pose& p) {
    crouch_base(p);
    float s = 15 * wave(t);
    legs(p, s, -s, -s, s);
}

void bite(float t, Pose& p) {
    float lunge = bump(t, 0.1f, 0.8f);
    p.turn(Bone::Neck, {25 * lunge, 0, 0});
    p.turn(Bone::Head, {-15 * lunge, 0, 0});
    p.turn(Bone::Jaw, {35 * bump(t, 0.1f, 0.55f), 0, 0});
    p.body_offset.z = 0.08f * lunge;
    legs(p, 10 * lunge, 10 * lunge, -10 * lunge, -10 * lunge);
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

void eat(float t, Pose& p) {
    p.turn(Bone::Neck, {45, 0, 0});
    p.turn(Bone::Head, {20, 0, 0});
    p.turn(Bone::Jaw, {15 * std::abs(wave(3 * t)), 0, 0});
    legs(p, -10, -10, 0, 0);
    p.turn(Bone::Tail, {0, 12 * wave(t), 0});
}

void die(float t, Pose& p) {
    float fall = ease(t / 0.7f);
    p.turn(Bone::Body, {0, 0, 90 * fall});
    p.body_offset.y = -0.3f * fall;
    legs(p, -20 * fall, -30 * fall, 20 * fall, 30 * fall);
    p.turn(Bone::Neck, {-20 * fall, 0, 0});
    p.turn(Bone::Head, {0, 0, 20 * ease((t - 0.6f) / 0.4f)});
    p.turn(Bone::Tail, {30 * fall, 0, 0});
}

struct Builtin {
    const char* name;
    MotionFn fn;
    float length;
    bool loop;
    float root_speed;
};

const Builtin kBuiltins[] = {
    {"none", none, 1.0f, true, 0},       {"idle", idle, 2.0f, true, 0},       {"walk", walk, 1.0f, true, 1.4f},
    {"run", run, 0.6f, true, 4.0f},       {"jump", jump, 0.8f, false, 0},      {"fall", fall, 0.5f, true, 0},
    {"crouch", crouch, 1.0f, true, 0},    {"crouch_walk", crouch_walk, 1.2f, true, 0.8f},
    {"bite", bite, 0.6f, false, 0},       {"attack", attack, 0.8f, false, 0}, {"eat", eat, 1.0f, true, 0},
    {"die", die, 1.5f, false, 0},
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
        clip.root_speed_ = j.value("root_speed", clip.root_speed_);
    } catch (const Json::type_error&) {
        error = "expected \"name\" a string, \"length\" and \"root_speed\" numbers and \"loop\" true or false";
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
