/*
 * Adds six menu behaviour classes to the registry it is given, one call each; including a header
 * alone registers nothing, so each needs its line.
 */
#include "menus/Classes.h"

#include "menus/GuideSettings.h"
#include "menus/MissionList.h"
#include "menus/PictureSettings.h"
#include "menus/manuscript.h"
#include "menus/menuhandler.h"
#include "menus/sceene1.h"
#include "platform/core/Registry.h"

void register_menus_classes(wc::Registry& registry) {
    registry.add<GuideSettings>();
    registry.add<MissionList>();
    registry.add<PictureSettings>();
    registry.add<manuscript>();
    registry.add<menuhandler>();
    registry.add<sceene1>();
}
