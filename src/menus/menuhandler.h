#pragma once
// The second character carousel: its own allowance ("price", 1000 at every start), purchases shared
// with the skin carousel through "unlock"+n, the sound slider, and "next" straight into play.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class menuhandler : public wc::Behaviour {
    WC_CLASS(menuhandler)

    std::vector<wc::Ref<wc::GameObject>> Menu_items;    // item panel i shows while Items_number is i
    std::vector<wc::Ref<wc::GameObject>> Charac_items;  // character i shows while Selection_Numbers is i
    int Items_number = 0;
    int Selection_Numbers = 0;
    wc::Ref<wc::Button> Left_button;
    wc::Ref<wc::Button> Right_button;
    wc::Ref<wc::Button> Next_Button;
    wc::Ref<wc::Button> Buy_Button;
    wc::Ref<wc::Button> Price_Box;
    wc::Ref<wc::Text> coins;
    wc::Ref<wc::Text> price;
    wc::Ref<wc::GameObject> price_boxx;
    wc::Ref<wc::Slider> Slider_sound;

    void on_start() override;
    void on_enable() override;
    void on_update() override;

    void Onclick_menu_items(int Number);
    void Onclick_Right_Button();
    void Onclick_Left_Button();
    void Onclick_Buy();
    void Onclicl_Next();
    void OnCLick_yes();

    static int character_price(int character) { return character * 500; }

private:
    bool character_owned() const;
};
