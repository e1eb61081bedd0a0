#pragma once
// Plays a timeline written in content: a camera that moves along keys, objects switched on or off
// at given times and calls made at given times. It counts as playing from play() until its
// duration has passed; a finished timeline and one never started both count as not playing.
// Content fields:
//   "duration": 6, "play_on_start": false, "camera": "/Intro/Camera",
//   "camera_keys": [{"time": 0, "position": [0, 3, -8], "rotation": [10, 0, 0]}, ...],
//   "activations": [{"time": 0.5, "object": "/Intro/Leopard", "active": true}, ...],
//   "events": [{"time": 6, "call": "/Level3:level3.Finish()"}, ...]
// "playing" reads whether it plays (setting it true plays it from the start).
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/Binding.h"

namespace wc {

struct CameraKey {
    float time = 0;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

struct TimedActivation {
    float time = 0;
    Ref<GameObject> object;
    bool active = true;
};

struct TimedCall {
    float time = 0;
    Binding call;
};

class CutscenePlayer : public Component {
    WC_CLASS(CutscenePlayer)
    float duration = 1;
    bool play_on_start = false;
    Ref<GameObject> camera;
    std::vector<CameraKey> camera_keys;
    std::vector<TimedActivation> activations;
    std::vector<TimedCall> events;

    // Plays from the start (again, if it was playing).
    void play();
    void stop();
    bool is_playing() const { return playing_; }
    void set_playing(bool playing);  // play() from the start or stop(), for scenarios
    double time() const { return time_; }

    void on_start() override;
    void on_enable() override;
    void on_disable() override;
    // One step of `dt` scaled seconds; the cut-scene system calls it.
    void advance(float dt);

private:
    void apply_between(double from, double to);  // activations and calls with from < time <= to
    void place_camera();
    bool playing_ = false;
    double time_ = 0;
};

template <>
struct FieldCodec<CameraKey> {
    static constexpr bool is_reference = false;
    static const char* type_name() { return "camera key"; }
    static bool read(const Json& j, CameraKey& out, RefResolver& r, std::string& error);
    static Json write(const CameraKey& k);
    static void remap(CameraKey&, const RemapFn&) {}
    static Object* target(const CameraKey&, long) { return nullptr; }
    static constexpr bool has_references() { return false; }
};

template <>
struct FieldCodec<TimedActivation> {
    static constexpr bool is_reference = true;
    static const char* type_name() { return "activation"; }
    static bool read(const Json& j, TimedActivation& out, RefResolver& r, std::string& error);
    static Json write(const TimedActivation& a);
    static void remap(TimedActivation& a, const RemapFn& map) { FieldCodec<Ref<GameObject>>::remap(a.object, map); }
    static Object* target(const TimedActivation& a, long index) { return index < 0 ? a.object.get() : nullptr; }
    static constexpr bool has_references() { return true; }
};

template <>
struct FieldCodec<TimedCall> {
    static constexpr bool is_reference = true;
    static const char* type_name() { return "timed call"; }
    static bool read(const Json& j, TimedCall& out, RefResolver& r, std::string& error);
    static Json write(const TimedCall& c);
    static void remap(TimedCall& c, const RemapFn& map) { FieldCodec<Binding>::remap(c.call, map); }
    static Object* target(const TimedCall& c, long index) { return FieldCodec<Binding>::target(c.call, index); }
    static constexpr bool has_references() { return true; }
};

}  // namespace wc
