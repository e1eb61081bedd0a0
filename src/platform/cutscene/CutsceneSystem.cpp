#include "platform/cutscene/CutsceneSystem.h"

#include "platform/core/Engine.h"
#include "platform/cutscene/CutscenePlayer.h"

namespace wc {

WC_REGISTER_SYSTEM(CutsceneSystem);

void CutsceneSystem::advance(float dt) {
    std::vector<Ref<CutscenePlayer>> players;
    for (CutscenePlayer* p : engine_.world.find_objects_of_type<CutscenePlayer>())
        if (p->enabled()) players.push_back(p);
    for (const Ref<CutscenePlayer>& p : players)  // a timed call may switch other players off
        if (p && p->is_active_and_enabled()) p->advance(dt);
}

}  // namespace wc
