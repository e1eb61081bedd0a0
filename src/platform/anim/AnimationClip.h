#pragma once
// A procedural animation clip: a name, a length, whether it loops, how fast it carries its object
// forward (root motion, metres per second along the object's forward axis at playback speed 1) and
// a motion that poses the bone hierarchy at any point of the clip.
//
// In content a clip is the name of a built-in motion ("walk"), or an object that renames or retimes one:
//   {"name": "Walk", "motion": "walk", "length": 1.2, "loop": true, "root_speed": 1.5}
// A one-off clip that "hold"s keeps its last pose once it has played (the built-in death does: the
// body stays down).
// Built-in motions: none, idle, walk, run, jump, fall, crouch, crouch_walk, bite, attack, eat, drink, die.
#include <string>
#include <vector>

#include "platform/anim/Pose.h"
#include "platform/core/Registry.h"

namespace wc {

// Poses a bone hierarchy at `phase`, the clip's normalised time 0..1.
using MotionFn = void (*)(float phase, Pose& pose);

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, std::string motion, float length, bool loop, float root_speed);

    const std::string& name() const { return name_; }
    const std::string& motion() const { return motion_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    bool hold() const { return hold_; }
    float root_speed() const { return root_speed_; }
    bool valid() const { return fn_ != nullptr; }

    // The pose at `phase` (0..1).
    Pose sample(float phase) const;

    // A built-in motion with its own length, loop flag and root speed; false when there is none.
    static bool builtin(const std::string& motion, AnimationClip& out);
    static std::vector<std::string> builtin_names();
    static bool from_json(const Json& j, AnimationClip& out, std::string& error);

private:
    std::string name_;
    std::string motion_;
    float length_ = 1;
    bool loop_ = false;
    bool hold_ = false;
    float root_speed_ = 0;
    MotionFn fn_ = nullptr;
};

template <>
struct FieldCodec<AnimationClip> {
    static constexpr bool is_reference = false;
    static const char* type_name() { return "clip"; }
    static bool read(const Json& j, AnimationClip& out, RefResolver&, std::string& error) {
        return AnimationClip::from_json(j, out, error);
    }
    static Json write(const AnimationClip& c) { return c.valid() ? Json(c.name()) : Json(nullptr); }
    static void remap(AnimationClip&, const RemapFn&) {}
    static Object* target(const AnimationClip&, long) { return nullptr; }
    static constexpr bool has_references() { return false; }
};

}  // namespace wc
