#pragma once
// Moves every active, enabled cut-scene player on by the frame's scaled time (frame step 7).
#include "platform/core/System.h"

namespace wc {

class CutsceneSystem : public System {
public:
    explicit CutsceneSystem(Engine& engine) : engine_(engine) {}
    void advance(float dt) override;

private:
    Engine& engine_;
};

}  // namespace wc
