/*
 * Hands the mission behaviours to the registry it is given, one add call per class, the shared
 * base among them. It keeps no state of its own, so a class added to the missions also needs its
 * header included and its own add call here.
 */
#include "missions/Classes.h"

#include "missions/Level1.h"
#include "missions/Level2.h"
#include "missions/Level5.h"
#include "missions/MealAfterFight.h"
#include "missions/MissionController.h"
#include "missions/TextTyper.h"
#include "missions/gameplay.h"
#include "missions/level3.h"
#include "missions/level32.h"
#include "missions/level4.h"
#include "missions/level6.h"
#include "missions/level7.h"
#include "missions/level8.h"
#include "missions/text_typer.h"
#include "missions/timelineleapord.h"
#include "platform/core/Registry.h"

void register_missions_classes(wc::Registry& registry) {
    registry.add<MissionController>();  // the base of the mission controllers
    registry.add<Level1>();
    registry.add<Level2>();
    registry.add<Level5>();
    registry.add<MealAfterFight>();
    registry.add<TextTyper>();
    registry.add<gameplay>();
    registry.add<level3>();
    registry.add<level32>();
    registry.add<level4>();
    registry.add<level6>();
    registry.add<level7>();
    registry.add<level8>();
    // Not a repeat of TextTyper above: these are two separate typewriter classes, and
    // MissionScreen gives hints to each through its own function.
    registry.add<text_typer>();
    registry.add<timelineleapord>();
}
