/*
 * Puts the Animation and Animator components into the registry that the caller passes in.
 */
#include "platform/anim/Classes.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Registry.h"

namespace wc {

void register_anim_classes(Registry& registry) {
    registry.add<Animation>();
    registry.add<Animator>();
}

}  // namespace wc
