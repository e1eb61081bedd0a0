#pragma once
// The main menu: one panel at a time, the skin carousel with its gliding camera, skin purchases,
// the mission buttons, volumes, the player name and the background load of the play scene.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class manuscript : public wc::Behaviour {
    WC_CLASS(manuscript)

    // The menu's panel numbers: what countMenu holds and which panel of manuComponent shows. Content
    // and scenarios use the numbers.
    enum class Panel {
        Title = 0,
        Settings = 1,
        RewardOffer = 2,
        Quit = 3,
        Loading = 4,
        Missions = 5,
        Skins = 6,
        Return = 7,  // where a visit after a play load opens
        Clan = 8,
    };

    std::vector<wc::Ref<wc::GameObject>> manuComponent;  // panel i shows while countMenu is i
    wc::Ref<wc::GameObject> camera_;                     // carousel camera, on the skins panel only
    wc::Ref<wc::GameObject> time_camer;                  // the other camera, on every other panel
    wc::Ref<wc::GameObject> notenoughcoins;
    wc::Ref<wc::GameObject> left;
    wc::Ref<wc::GameObject> right;
    wc::Ref<wc::GameObject> play;
    wc::Ref<wc::GameObject> buy;
    wc::Ref<wc::GameObject> Next;
    wc::Ref<wc::GameObject> pricebox;
    std::vector<wc::Ref<wc::GameObject>> Players;  // one skin model per stand
    std::vector<wc::Ref<wc::GameObject>> cube;     // camera stands, one per skin
    int Player_Counter = 0;
    wc::Ref<wc::Text> price;
    wc::Ref<wc::Text> presentcoins;
    static wc::ClassWide<Panel> countMenu;   // survives scene loads
    static wc::ClassWide<int> levelcounter;  // mission chosen last in this run
    // The mission the play screen's Next leads to, chosen when the menu opens; -1 for none.
    static wc::ClassWide<int> offered_mission;
    std::string userName;
    wc::Ref<wc::InputField> inputField;
    wc::Ref<wc::AudioSource> music_audisource;  // also plays the button and purchase sounds
    wc::Ref<wc::Slider> music;
    wc::Ref<wc::Slider> sound;
    wc::AudioClip buttonsound;
    wc::AudioClip purchasing_sound;
    std::vector<wc::Ref<wc::Button>> LockButton;  // buttons of the missions that need unlocking; [i] opens at "Lock" i + 1
    int cnt = 0;                                  // name entry: 0 not edited, 1 edited in this visit, 2 saved
    wc::Ref<wc::Image> Loading_bar;
    wc::Ref<wc::Text> Lvl_show;
    float cam_smooth = 1;
    float cam_divide = 10;
    wc::Ref<wc::GameObject> no_vedio_availbe;

    void on_start() override;
    void on_update() override;
    void on_destroy() override;

    void game_controls(Panel count);
    void countplus();
    void countminus();
    void buyPlayer();
    void Select();
    void levelselector(int level);
    void Game_Start();
    void level_unlocker();
    void UnlockAll();
    void RewardVideo();
    void OnCLiclvedio_button();
    void soundonn();
    void musiconn();
    void SetUserName();
    void coinincrement();
    void On_Exit();
    void zerocoins();
    wc::Sequence adddelay();
    wc::Sequence loadasync();

    static int skin_price(int skin) { return skin * 400; }

private:
    bool skin_owned(int skin) const;
    int chosen_skin() const;
    void choose_offered_mission();
    void update_name_entry();
    void save_name(const std::string& name);
    void place_skins();
    std::shared_ptr<wc::LoadOperation> play_load_;  // the play scene loading behind the bar
    std::vector<wc::Vec3> skin_places_;             // where each skin model stands in the scene
};
