#pragma once
// Short hints for a new player, each the first time its control matters: walking once play begins,
// running once the animal has walked a little, holding Bite when a wild animal comes near, eating
// and drinking when their buttons show, the powers once some are owned and a foe is near, sending
// the clan at a predator, and the shop once the coins buy a power. Each shows once, for a few
// seconds, and is kept as seen in the store once it has been up a moment (the settings show them
// all again). A hint waits while
// a panel or a message of the objective display is up, or while a control lies under its line.
#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "playflow/AnimatedPanel.h"
#include "playflow/playscreen.h"

class FirstPlayHints : public wc::Behaviour {
    WC_CLASS(FirstPlayHints)

    enum class Hint { Walk, Run, Bite, Eat, Drink, Powers, Command, Shop, Count };

    wc::Ref<playscreen> screen;
    wc::Ref<AnimatedPanel> objective_panel;
    wc::Ref<wc::Text> line;
    wc::Ref<wc::GameObject> eat_button;    // shown by the player's animal where it can eat
    wc::Ref<wc::GameObject> drink_button;  // and where it can drink
    float show_seconds = 7;
    float gap_seconds = 2;    // between one hint and the next
    float foe_distance = 10;  // metres: a wild animal this near calls for Bite
    float walk_metres = 8;    // walked before the hint to run

    void on_start() override;
    void on_update() override;

    // The hint on screen, for scenarios: its number in Hint's order, or -1.
    int showing() const { return showing_; }
    static std::string text_of(Hint hint, bool keys);

private:
    bool due(Hint hint) const;
    bool seen(Hint hint) const;
    bool may_show() const;
    bool line_clear() const;
    void show(Hint hint);
    void hide();

    int showing_ = -1;
    float shown_for_ = 0;
    float quiet_for_ = 0;  // since the last hint went
    float walked_ = 0;
    wc::Vec3 last_place_{0};
    bool placed_ = false;
};
