#include "platform/modules/EngineModules.h"

#include "platform/ads_sdk/MobileAdsSdk.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/cutscene/CutsceneSystem.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/placement_net/PlacementNetwork.h"
#include "platform/terrain/Environment.h"

namespace wc {

SystemList engine_systems() {
    return {
        system_entry<MobileAdsSdk>("MobileAdsSdk"),
        system_entry<PlacementNetwork>("PlacementNetwork"),
        system_entry<AnimationSystem>("AnimationSystem"),
        system_entry<AudioSystem>("AudioSystem"),
        system_entry<CutsceneSystem>("CutsceneSystem"),
        system_entry<Input>("Input"),
        // An object's dump shows its agent before its body.
        system_entry<Navigation>("Navigation"),
        system_entry<PhysicsWorld>("PhysicsWorld"),
        system_entry<Environment>("Environment"),
    };
}

}  // namespace wc
