#pragma once
// What the two predators share: every frame they measure the distance to the player's body and
// chase it, bite it, walk back to their home marker or wander. EnemyAI and leapord_ differ in how
// they animate, in the order of the frame step and in their strike numbers.
#include "creatures/PlayerAnimal.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/KeptComponent.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace wc {
class Animation;
class NavMeshAgent;
class Rigidbody;
}  // namespace wc
class randommove;

class Predator : public wc::Behaviour {
    WC_CLASS(Predator)
    wc::Ref<wc::GameObject> Player;     // the object tagged "Player_coll"
    wc::Ref<wc::GameObject> firepoint;  // the attack ray runs along its forward axis
    float Playerdistance = 0;
    float walking_distance = 0;
    bool enemy = true;            // the freeze power clears it
    int Attack_control_Wolf = 0;  // the strike gate's field (see the subclass's kGate)
    wc::Ref<wc::AudioSource> Enemy_attack_sound;
    wc::AudioClip this_animal_sound;
    bool Isgrounded = false;  // while false the body is pushed down every frame
    bool check = true;        // while true Playerdistance is measured

    void on_awake() override;
    void on_start() override;
    void Attack();

protected:
    // Steps 1 and 2 of the frame step; false when there is no player body to measure.
    bool find_player();
    void act_by_distance();
    void keep_home_marker();
    void push_down();
    void measure_home();

    void set_wandering(bool on);
    void set_agent(bool on);
    void head_home();
    void turn_to_player(float factor);
    void keep_only_yaw();

    virtual void chase_band() = 0;
    virtual void walk_home() = 0;
    virtual void wander() = 0;
    virtual void animate_bite() = 0;
    virtual bool strike_ready() const = 0;
    virtual void strike(wc::GameObject& player_body) = 0;

    // The object's own components, asked for every frame: looked up once, kept while they live.
    wc::NavMeshAgent* agent() const;
    randommove* wanderer() const;
    wc::Rigidbody* body() const;
    wc::Animation* animation() const;
    wc::GameObject* home() const { return Cube.get(); }

private:
    void make_home_marker();
    wc::Ref<wc::GameObject> Cube;  // the home marker
    wc::TagSearch player_body_{kPlayerBodyTag};
    mutable wc::KeptComponent<wc::NavMeshAgent> agent_;
    mutable wc::KeptComponent<randommove> wanderer_;
    mutable wc::KeptComponent<wc::Rigidbody> body_;
    mutable wc::KeptComponent<wc::Animation> animation_;
};
