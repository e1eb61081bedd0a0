#pragma once
// Scene-wide look settings that game code switches: for now the fog, which the renderer reads.
// Every scene starts with the fog off.
#include "platform/core/System.h"

namespace wc {

class Environment : public System {
public:
    explicit Environment(Engine&) {}

    bool fog() const { return fog_; }
    void set_fog(bool on) { fog_ = on; }

    void scene_unloading() override { fog_ = false; }

private:
    bool fog_ = false;
};

// That engine's environment settings.
Environment& environment(Engine& engine);

}  // namespace wc
