#pragma once
// What creatures need of the player animal, whose classes sit in the folder above them: its body
// takes their bites, and its controller knows which clan member the player has chosen. Creatures
// reach the animal only through these, so they build without the player's folder.
#include "platform/core/GameObject.h"

inline constexpr const char* kPlayerBodyTag = "Player_coll";

// The body tagged "Player_coll".
class PlayerBody {
public:
    virtual void Health_Damage(float Damage) = 0;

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
