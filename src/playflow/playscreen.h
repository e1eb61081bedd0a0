#pragma once
// The play scene's display and the life of one play of a mission: which mission runs, the skin,
// the screen number and its panels, the objective display, failing and clearing, the power shop,
// and leaving for the menu or restarting.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/graphics/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class playscreen : public wc::Behaviour {
    WC_CLASS(playscreen)

    // The screens: what `value` holds, what Sel_screen takes and which panel of New_Screen shows.
    // Content and scenarios give them by these numbers.
    enum class Panel {
        Play = 0,
        Quit = 1,
        Pause = 2,
        Failed = 3,
        Cleared = 4,
        Empty = 5,  // an objective display over no panel
        Shop = 6,
    };

    // What a charge of any power costs in the shop, in coins.
    static constexpr int kPowerPrice = 200;

    // The children of `player` and `player2` that wear the chosen skin's texture.
    static constexpr const char* kFirstModelMesh = "U3DMesh";
    static constexpr const char* kSecondModelMesh = "BullLP";

    int Power_Selecter = 0;
    wc::Ref<wc::Animator> obj_anim;     // the objective panel; bools "obj_on" and "obj_off"
    static wc::ClassWide<Panel> value;  // kept across scene loads
    wc::Ref<wc::GameObject> objective;
    wc::Ref<wc::GameObject> notenoughcoins;
    wc::Ref<wc::Text> objtext;  // also carries the typewriters
    wc::Ref<wc::Text> coins_shop_txt;
    bool obj_ = false;
    bool obj_screen_bool = false;
    int scene = 0;
    int Player_Selection = 0;
    wc::Ref<wc::GameObject> run_button;
    // The scene's other pause control: live only over play (also under a message), so no panel that
    // covers play has a control of another one over it.
    wc::Ref<wc::GameObject> pause_control;
    std::vector<wc::Texture> cat_material;  // skin textures by skin index
    wc::Ref<wc::GameObject> player;
    wc::Ref<wc::GameObject> player2;
    std::vector<wc::Ref<wc::GameObject>> levels;
    std::vector<wc::Ref<wc::GameObject>> New_Screen;
    wc::Ref<wc::Image> Loading_bar;
    bool loading_bool = false;
    std::vector<wc::Ref<wc::Text>> powers_txt;  // fire, freeze, stone, and the same again
    wc::Ref<wc::GameObject> Loading_screen;
    bool clear_true = false;
    bool Empty_screen = false;
    wc::Ref<wc::GameObject> reset_btn;
    bool Ads_call_bool = false;

    void on_awake() override;
    void on_start() override;
    void on_update() override;

    void Sel_screen(Panel New_number);
    // The player animal's health ran out: the empty display now, the failed panel comes later, and
    // this play can no longer be cleared.
    void health_ran_out();
    bool has_failed() const { return failed_; }

    // Objective display
    void objscreenon_byme(float time, bool empty);
    void objscreenon_b(float time);
    void screen_off(float time);
    void Screen();
    void last_screen();
    void Playscreen_on();  // bound in the scene to the end of the objective panel's closing
    void off();
    void Obj_on();
    void start();

    // Leaving the play scene
    void restart();
    void home();
    void Home1();
    void next();
    // The cleared panel's Next: the mission list with the following mission chosen.
    void next_mission();
    void Next_Invoke();

    // Power shop
    void Pow_selctr(int sel);
    void buy_btn_pow();
    void Reward_video_shop();
    void Not_Enough_coins();

    wc::Sequence adddelay();
    wc::Sequence adddelaysimple();
    wc::Sequence pasuecheck();
    wc::Sequence adddelayBTM();
    wc::Sequence adddelayBTMN();
    wc::Sequence loadasync();

private:
    // The failed or cleared panel: once up, only the player's own choice leaves it.
    bool result_screen() const { return value == Panel::Failed || value == Panel::Cleared; }
    // A panel the player opened (quit, pause, shop): it stays up whatever message comes.
    bool players_panel() const { return value == Panel::Quit || value == Panel::Pause || value == Panel::Shop; }
    // An objective display over an empty screen is open; a result waits behind it until it closes.
    bool empty_display_open() const { return obj_screen_bool && obj_ && Empty_screen; }
    void leave();
    void back_to_play_after_display();
    void show_and_clamp_power_counts();
    void call_off_freeze();
    void dress(const wc::Ref<wc::GameObject>& model, const char* mesh_child, int skin);

    // Opening the pause or failed panel starts its ads and a freeze; any other screen (a new
    // ticket) or leaving the scene calls off whatever of that still waits, and lifts a freeze
    // that fell.
    int freeze_ticket_ = 0;
    bool frozen_ = false;
    bool result_on_screen_ = false;
    bool leaving_ = false;
    bool failed_ = false;
};
