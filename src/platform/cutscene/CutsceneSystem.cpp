#include "platform/cutscene/CutsceneSystem.h"

#include "platform/core/Engine.h"
#include "platform/cutscene/CutscenePlayer.h"

namespace wc {

void CutsceneSystem::advance(float dt) {
    for (const Ref<CutscenePlayer>& p : players.snapshot())  // a timed call may switch other players off
        if (p && p->is_active_and_enabled()) p->advance(dt);
}

}  // namespace wc
