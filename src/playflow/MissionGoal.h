#pragma once
// What a mission controller tells the player's guidance about its present goal: the objects to
// head for, fight or get away from. The controllers already know them (their targets, counts and
// states); the guidance only shows them, so no mission's rules are written twice.
#include <vector>

#include "platform/core/GameObject.h"

enum class GoalKind {
    Reach,  // a place, food or a member to walk to
    Fight,  // a creature to beat
    Flee,   // a creature to get away from
};

struct GoalTarget {
    const wc::GameObject* object = nullptr;
    GoalKind kind = GoalKind::Reach;
};

class MissionGoal {
public:
    // The targets of the goal as it stands now; none during an intro or once the mission is won.
    virtual void goal_targets(std::vector<GoalTarget>& out) const = 0;

protected:
    ~MissionGoal() = default;
};
