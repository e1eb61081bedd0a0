#pragma once
// Moves every active, enabled cut-scene player on by the frame's scaled time (the frame's advance step).
#include "platform/core/ActiveSet.h"
#include "platform/core/System.h"

namespace wc {

class CutscenePlayer;

class CutsceneSystem : public System {
public:
    explicit CutsceneSystem(Engine& engine) : engine_(engine) {}
    void advance(float dt) override;
    ActiveSet<CutscenePlayer> players;  // kept by the players' enable and disable hooks

private:
    Engine& engine_;
};

}  // namespace wc
