/*
 * Adds the player's component classes to the registry the caller passes in, with one add call for
 * each class.
 */
#include "player/Classes.h"

#include "platform/core/Registry.h"
#include "player/PlayerScript.h"
#include "player/PlayerSounds.h"
#include "player/ThirdPersonCharacter.h"
#include "player/ThirdPersonUserControl.h"
#include "player/WaterEffect.h"

void register_player_classes(wc::Registry& registry) {
    registry.add<PlayerScript>();
    registry.add<PlayerSounds>();
    registry.add<ThirdPersonCharacter>();
    registry.add<ThirdPersonUserControl>();
    registry.add<WaterEffect>();
}
