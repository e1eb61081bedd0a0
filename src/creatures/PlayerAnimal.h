#pragma once
// What creatures need of the player animal, whose classes sit in the folder above them: its body
// takes their bites, and its controller knows which clan member the player has chosen. Creatures
// reach the animal only through these, so they build without the player's folder.
#include "platform/core/GameObject.h"

inline constexpr const char* kPlayerBodyTag = "Player_coll";

// What took the player animal's health last, for the failed panel to say.
enum class HurtBy { Nothing, Wolf, Leopard, WildKin, Spikes };

// The body tagged "Player_coll".
class PlayerBody {
public:
    virtual void Health_Damage(float Damage) = 0;
    // Who or what dealt the blow just taken.
    virtual void note_blow(HurtBy by) = 0;
    // The last blow's cause in this scene; Nothing before the first.
    virtual HurtBy last_blow() const = 0;

protected:
    ~PlayerBody() = default;
};

// The controller of the animal the player steers.
class ClanLeader {
public:
    // The clan member the player chose last; none before the first choice.
    virtual const wc::GameObject* chosen_member() const = 0;
    // Whether the player has chosen any member yet in this scene.
    virtual bool has_chosen_member() const = 0;

protected:
    ~ClanLeader() = default;
};
