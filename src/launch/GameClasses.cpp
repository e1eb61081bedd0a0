/*
 * Fills the registry by passing it to one function per folder. A new class belongs in its own
 * folder's function, and this list changes when a folder with classes is added.
 */
#include "launch/GameClasses.h"

#include "ads/Classes.h"
#include "creatures/Classes.h"
#include "menus/Classes.h"
#include "missions/Classes.h"
#include "platform/core/Registry.h"
#include "platform/modules/EngineModules.h"
#include "player/Classes.h"
#include "playflow/Classes.h"
#include "world/Classes.h"

void register_game_classes(wc::Registry& registry) {
    wc::register_engine_classes(registry);
    register_playflow_classes(registry);
    register_player_classes(registry);
    register_creatures_classes(registry);
    register_missions_classes(registry);
    register_menus_classes(registry);
    register_ads_classes(registry);
    register_world_classes(registry);
}
