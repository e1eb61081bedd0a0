/*
 * Reads a timeline from content and plays it. play rewinds to zero and advance moves the time on;
 * both hand the stretch of time just covered to apply_between, which fires the activations and
 * calls inside it, and then place the camera for the new time. The player adds itself to the
 * cut-scene system while enabled, and that system supplies the steps.
 */
#include "platform/cutscene/CutscenePlayer.h"

#include "platform/core/Engine.h"
#include "platform/cutscene/CutsceneSystem.h"

#include <algorithm>

namespace wc {

WC_REGISTER(CutscenePlayer, Component, "CutscenePlayer") {
    c.field("duration", &CutscenePlayer::duration);
    c.field("play_on_start", &CutscenePlayer::play_on_start);
    c.field("camera", &CutscenePlayer::camera);
    c.field("camera_keys", &CutscenePlayer::camera_keys);
    c.field("activations", &CutscenePlayer::activations);
    c.field("events", &CutscenePlayer::events);
    c.property("playing", &CutscenePlayer::is_playing, &CutscenePlayer::set_playing);
    c.method("play", &CutscenePlayer::play);
    c.method("stop", &CutscenePlayer::stop);
}

namespace {

// Float steps of 1/60 s add up to a hair under whole seconds; this much short of the end is the end.
constexpr double kEndSlack = 1e-6;

bool read_time(const Json& j, float& out, std::string& error) {
    if (!j.is_object() || !j.contains("time") || !j["time"].is_number() || j["time"].get<float>() < 0) {
        error = "expected {\"time\": seconds of 0 or more, ...}";
        return false;
    }
    out = j["time"].get<float>();
    return true;
}

template <class T>
bool read_key(const Json& j, const char* key, T& out, RefResolver& r, std::string& error) {
    if (!j.contains(key)) {
        error = std::string("expected a \"") + key + "\"";
        return false;
    }
    if (FieldCodec<T>::read(j[key], out, r, error)) return true;
    // Puts the key's name before the nested error, so a bad value inside an entry can be traced to
    // its place.
    error = std::string("\"") + key + "\": " + error;
    return false;
}

}  // namespace

// Fills a local key first, so `out` is untouched on failure. Time and position are required; a
// missing rotation means no turn.
bool FieldCodec<CameraKey>::read(const Json& j, CameraKey& out, RefResolver& r, std::string& error) {
    CameraKey k;
    if (!read_time(j, k.time, error) || !read_key(j, "position", k.position, r, error)) return false;
    if (j.contains("rotation") && !read_key(j, "rotation", k.rotation, r, error)) return false;
    out = k;
    return true;
}

Json FieldCodec<CameraKey>::write(const CameraKey& k) {
    return {{"time", k.time},
            {"position", FieldCodec<Vec3>::write(k.position)},
            {"rotation", FieldCodec<Quat>::write(k.rotation)}};
}

bool FieldCodec<TimedActivation>::read(const Json& j, TimedActivation& out, RefResolver& r, std::string& error) {
    TimedActivation a;
    if (!read_time(j, a.time, error) || !read_key(j, "object", a.object, r, error)) return false;
    // An entry without "active" switches its object on.
    if (j.contains("active") && !read_key(j, "active", a.active, r, error)) return false;
    out = a;
    return true;
}

Json FieldCodec<TimedActivation>::write(const TimedActivation& a) {
    return {{"time", a.time}, {"object", FieldCodec<Ref<GameObject>>::write(a.object)}, {"active", a.active}};
}

bool FieldCodec<TimedCall>::read(const Json& j, TimedCall& out, RefResolver& r, std::string& error) {
    TimedCall c;
    if (!read_time(j, c.time, error) || !read_key(j, "call", c.call, r, error)) return false;
    out = c;
    return true;
}

Json FieldCodec<TimedCall>::write(const TimedCall& c) { return {{"time", c.time}, {"call", c.call.text()}}; }

void CutscenePlayer::play() {
    playing_ = true;
    time_ = 0;
    // Starting from -1 lets entries at time 0 fire, since the lower bound itself is excluded.
    apply_between(-1, 0);
    place_camera();
}

void CutscenePlayer::stop() { playing_ = false; }

void CutscenePlayer::set_playing(bool playing) {
    if (playing) play();
    else stop();
}

void CutscenePlayer::on_start() {
    if (play_on_start) play();
}

void CutscenePlayer::on_enable() {
    if (auto* s = engine().system<CutsceneSystem>()) s->players.add(this);
}

// playing_ and time_ are kept, so a player disabled midway is still at the same point when enabled
// again.
void CutscenePlayer::on_disable() {
    if (auto* s = engine().system<CutsceneSystem>()) s->players.remove(this);
}

void CutscenePlayer::advance(float dt) {
    if (!playing_ || dt <= 0) return;
    double before = time_;
    time_ = std::min(double(duration), time_ + dt);
    // With a duration of 6, a time of 5.9999995 becomes exactly 6, so an event at 6 fires. Entries
    // later than the duration are never reached.
    if (time_ >= duration - kEndSlack) time_ = duration;
    apply_between(before, time_);
    place_camera();
    // Tests time_ afresh: if a call at the end ran play(), the time is back at 0 and the new run
    // goes on.
    if (time_ >= duration) playing_ = false;
}

// Leaving out `from` and including `to` makes steps meet without overlap, so an entry on the
// border fires once. Within one step all activations come before the calls, each in list order
// rather than by time.
void CutscenePlayer::apply_between(double from, double to) {
    for (const TimedActivation& a : activations)
        if (a.time > from && a.time <= to && a.object) a.object->set_active(a.active);
    for (const TimedCall& c : events)
        if (c.time > from && c.time <= to) c.call.call(engine());
}

// Expects the keys in rising time order. Before the first key or after the last, both ends are the
// same key and the camera holds there.
void CutscenePlayer::place_camera() {
    if (!camera || camera_keys.empty()) return;
    float t = float(time_);
    const CameraKey* a = &camera_keys.front();
    const CameraKey* b = a;
    for (size_t i = 0; i < camera_keys.size(); ++i) {
        if (camera_keys[i].time <= t) a = b = &camera_keys[i];
        if (camera_keys[i].time > t) {
            b = &camera_keys[i];
            break;
        }
    }
    float span = b->time - a->time;
    // With keys at 0 and 4 seconds, a time of 1 gives a weight of 0.25. A zero span gives 0
    // instead of a division by zero.
    float w = span > 0 ? (t - a->time) / span : 0.0f;
    camera->transform().set_position(lerp(a->position, b->position, w));
    camera->transform().set_rotation(slerp(a->rotation, b->rotation, w));
}

}  // namespace wc
