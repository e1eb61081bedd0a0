/*
 * Gathers the engine's modules for the code that builds an engine: one function returns the
 * ordered list of systems, the other adds the modules' component classes to a registry. Both
 * orders are written out by hand, and a new module needs a considered place in each that concerns
 * it.
 */
#include "platform/modules/EngineModules.h"

#include "platform/ads_sdk/MobileAdsSdk.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Classes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Classes.h"
#include "platform/camera/Classes.h"
#include "platform/core/Classes.h"
#include "platform/cutscene/Classes.h"
#include "platform/cutscene/CutsceneSystem.h"
#include "platform/graphics/Classes.h"
#include "platform/input/Input.h"
#include "platform/nav/Classes.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Classes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/placement_net/PlacementNetwork.h"
#include "platform/terrain/Classes.h"
#include "platform/terrain/Environment.h"
#include "platform/ui/Classes.h"

namespace wc {

// An entry's position is part of the behaviour: moving one changes when a frame reaches that
// system, and it also changes the order of an object's dump.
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

// A class must come after its base, so a folder whose classes derive from another folder's has to
// be registered below it; core therefore stays first.
void register_engine_classes(Registry& registry) {
    register_core_classes(registry);
    register_graphics_classes(registry);
    register_ui_classes(registry);
    register_audio_classes(registry);
    register_physics_classes(registry);
    register_terrain_classes(registry);
    register_camera_classes(registry);
    register_nav_classes(registry);
    register_anim_classes(registry);
    register_cutscene_classes(registry);
}

}  // namespace wc
