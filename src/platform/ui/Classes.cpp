/*
 * Adds the UI component classes to the registry the caller passes in, with one add() call for each
 * class.
 */
#include "platform/ui/Classes.h"

#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EdgeGlow.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/PadPrompt.h"
#include "platform/ui/PanelSound.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SaveReplay.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace wc {

void register_ui_classes(Registry& registry) {
    registry.add<Canvas>();
    registry.add<EdgeGlow>();
    registry.add<Icon>();
    registry.add<Image>();
    registry.add<OnScreenButton>();
    registry.add<OnScreenStick>();
    registry.add<PadPrompt>();
    registry.add<PanelSound>();
    registry.add<RectTransform>();
    registry.add<SaveReplay>();
    // Selectable leaves the alphabetical order to come before Button and InputField, which name it
    // as their base in their WC_REGISTER blocks, so the base is already added when they are.
    registry.add<Selectable>();
    registry.add<Button>();
    registry.add<InputField>();
    registry.add<Slider>();
    registry.add<Text>();
}

}  // namespace wc
