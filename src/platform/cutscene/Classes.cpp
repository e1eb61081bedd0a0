/*
 * Adds the cut-scene player class to the registry the caller passes in.
 */
#include "platform/cutscene/Classes.h"

#include "platform/core/Registry.h"
#include "platform/cutscene/CutscenePlayer.h"

namespace wc {

void register_cutscene_classes(Registry& registry) { registry.add<CutscenePlayer>(); }

}  // namespace wc
