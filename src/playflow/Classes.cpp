/*
 * Adds the play-flow behaviours to the registry the caller passes in. A new behaviour needs both
 * its include above and an add call here; its fields are described apart, in a WC_REGISTER block
 * such as AnimatedPanel's.
 */
#include "playflow/Classes.h"

#include "platform/core/Registry.h"
#include "playflow/AnimatedPanel.h"
#include "playflow/DamageVignette.h"
#include "playflow/FailedCause.h"
#include "playflow/FirstPlayHints.h"
#include "playflow/MusicDirector.h"
#include "playflow/ObjectiveGuide.h"
#include "playflow/ObjectiveLine.h"
#include "playflow/ShopChoice.h"
#include "playflow/playscreen.h"

void register_playflow_classes(wc::Registry& registry) {
    registry.add<AnimatedPanel>();
    registry.add<DamageVignette>();
    registry.add<FailedCause>();
    registry.add<FirstPlayHints>();
    registry.add<MusicDirector>();
    registry.add<ObjectiveGuide>();
    registry.add<ObjectiveLine>();
    registry.add<playscreen>();
    registry.add<ShopChoice>();
}
