#pragma once
// The legacy clip player: named clips, each with a wrap mode (once or loop), a layer, a time and a
// weight. play() starts a clip at once, cross_fade() blends it in while the others blend out.
// Content fields: "clips" (an array of clips), "clip" (the default one, also added to the list),
// "play_automatically" (play the default clip on start) and "match_ground_speed": walking and
// running clips then play at the pace the object really moves over the ground (for its size and the
// length of its legs), so planted paws keep their place whatever speed its mover gives it.
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/KeptComponent.h"

namespace wc {

class MeshRenderer;

enum class WrapMode { Once, Loop };
enum class PlayMode { StopSameLayer, StopAll };

struct AnimationState {
    AnimationClip clip;
    WrapMode wrap_mode = WrapMode::Once;
    int layer = 0;
    float time = 0;  // seconds into the clip
    float speed = 1;
    float weight = 0;
    bool enabled = false;  // playing

    float normalized_time() const { return clip.length() > 0 ? time / clip.length() : 0; }
    const std::string& name() const { return clip.name(); }

private:
    friend class Animation;
    float fade_target = 1;
    float fade_rate = 0;  // weight per second while fading; 0 when settled
};

class Animation : public Component {
    WC_CLASS(Animation)
    std::vector<AnimationClip> clips;
    AnimationClip clip;
    bool play_automatically = true;
    bool match_ground_speed = false;

    // The state of a clip by name (to set its wrap mode, layer or speed); none when absent.
    AnimationState* state(const std::string& name);
    const AnimationState* state(const std::string& name) const;
    void add_clip(const AnimationClip& clip);

    // Plays a clip from where it is (from its start when it was not playing). False when absent.
    bool play(const std::string& name, PlayMode mode = PlayMode::StopSameLayer);
    void cross_fade(const std::string& name, float fade_length = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    void stop(const std::string& name);
    void stop();
    bool is_playing(const std::string& name) const;
    bool is_playing() const;

    Pose pose() const;
    // One animation step; the animation system calls it.
    void advance(float dt);

    void on_start() override;
    void on_enable() override;
    void on_disable() override;

private:
    void sync_states();  // a state for every listed clip
    static void halt(AnimationState& s);
    void measure_ground_speed(float dt);
    std::vector<AnimationState> states_;
    KeptComponent<MeshRenderer> renderer_;
    // Metres a second over the ground, for legs of the shared bones' length at scale 1.
    float ground_speed_ = 0;
    Vec3 last_position_{0};
    bool measured_ = false;
};

}  // namespace wc
