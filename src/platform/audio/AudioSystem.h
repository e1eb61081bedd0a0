#pragma once
// Moves every active, enabled audio source on in real time (sounds play on while the game is
// frozen at time scale 0), and mixes them for the front end.
#include "platform/core/ActiveSet.h"
#include "platform/core/System.h"

namespace wc {

class AudioSource;

class AudioSystem : public System {
public:
    explicit AudioSystem(Engine& engine) : engine_(engine) {}
    void advance(float dt) override;

    // Mono mix of what plays now, heard from the main camera (or the origin): spatial sources fade
    // with distance beyond their minimum distance. The window's audio callback feeds the device with it.
    void mix(float* out, int frames, int rate) const;
    float master_volume = 1;
    ActiveSet<AudioSource> sources;  // kept by the sources' enable and disable hooks

private:
    Engine& engine_;
};

}  // namespace wc
