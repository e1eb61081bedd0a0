/*
 * Runs the main menu as a small state machine around countMenu. Button handlers change that value,
 * Player_Counter or the store, and on_update turns them into visible panels, prices, arrows,
 * models and camera movement on each frame. The store holds coins, owned skins, the chosen skin
 * and the open missions, while the class-wide values carry the panel and mission across scene
 * loads. Game_Start leads to the loading panel and the background load, after which the next visit
 * opens on the return panel.
 */
#include "menus/manuscript.h"

#include <algorithm>

#include "ads/MobileAdsController.h"
#include "platform/analytics/CountAndReport.h"
#include "state/StoreKeys.h"

using namespace wc;

ClassWide<manuscript::Panel> manuscript::countMenu{Panel::Title};
ClassWide<int> manuscript::levelcounter{0};
// The value -1 means no offer, so choose_offered_mission then leaves the selection alone.
ClassWide<int> manuscript::offered_mission{-1};

WC_REGISTER(manuscript, wc::Behaviour, "manuscript") {
    c.field("manuComponent", &manuscript::manuComponent);
    c.field("camera_", &manuscript::camera_);
    c.field("time_camer", &manuscript::time_camer);
    c.field("notenoughcoins", &manuscript::notenoughcoins);
    c.field("left", &manuscript::left);
    c.field("right", &manuscript::right);
    c.field("play", &manuscript::play);
    c.field("buy", &manuscript::buy);
    c.field("Next", &manuscript::Next);
    c.field("pricebox", &manuscript::pricebox);
    c.field("Players", &manuscript::Players);
    c.field("cube", &manuscript::cube);
    c.field("Player_Counter", &manuscript::Player_Counter);
    c.field("price", &manuscript::price);
    c.field("presentcoins", &manuscript::presentcoins);
    c.field("countMenu", &manuscript::countMenu);
    c.field("levelcounter", &manuscript::levelcounter);
    c.field("userName", &manuscript::userName);
    c.field("inputField", &manuscript::inputField);
    c.field("music_audisource", &manuscript::music_audisource);
    c.field("music", &manuscript::music);
    c.field("sound", &manuscript::sound);
    c.field("buttonsound", &manuscript::buttonsound);
    c.field("purchasing_sound", &manuscript::purchasing_sound);
    c.field("LockButton", &manuscript::LockButton);
    c.field("cnt", &manuscript::cnt);
    c.field("Loading_bar", &manuscript::Loading_bar);
    c.field("Lvl_show", &manuscript::Lvl_show);
    c.field("cam_smooth", &manuscript::cam_smooth);
    c.field("cam_divide", &manuscript::cam_divide);
    c.field("no_vedio_availbe", &manuscript::no_vedio_availbe);
    c.method("game_controls", &manuscript::game_controls);
    c.method("countplus", &manuscript::countplus);
    c.method("countminus", &manuscript::countminus);
    c.method("buyPlayer", &manuscript::buyPlayer);
    c.method("Select", &manuscript::Select);
    c.method("levelselector", &manuscript::levelselector);
    c.method("Game_Start", &manuscript::Game_Start);
    c.method("level_unlocker", &manuscript::level_unlocker);
    c.method("UnlockAll", &manuscript::UnlockAll);
    c.method("RewardVideo", &manuscript::RewardVideo);
    c.method("OnCLiclvedio_button", &manuscript::OnCLiclvedio_button);
    c.method("soundonn", &manuscript::soundonn);
    c.method("musiconn", &manuscript::musiconn);
    c.method("SetUserName", &manuscript::SetUserName);
    c.method("coinincrement", &manuscript::coinincrement);
    c.method("On_Exit", &manuscript::On_Exit);
    c.method("zerocoins", &manuscript::zerocoins);
    c.method("adddelay", &manuscript::adddelay);
    c.method("loadasync", &manuscript::loadasync);
}

namespace {

void show(const Ref<GameObject>& object, bool visible) {
    if (object) object->set_active(visible);
}

void set_text(const Ref<Text>& text, int number) {
    if (text) text->text = std::to_string(number);
}

// Without a controller in the scene the menu simply shows no ad.
void ads(World& world, void (MobileAdsController::*entry_point)()) {
    if (MobileAdsController* controller = MobileAdsController::Instance(world)) (controller->*entry_point)();
}

}  // namespace

void manuscript::on_start() {
    Engine& e = engine();
    e.time.set_time_scale(1);
    e.analytics.start();
    show(play, false);
    e.device.screen_kept_awake = true;
    show(camera_, false);
    show(notenoughcoins, false);
    // A name saved on an earlier visit starts the entry in its final state, and the first
    // update_name_entry call locks the field.
    if (e.prefs.get(keys::kNameSaved) == 1) cnt = 2;
    Player_Counter = chosen_skin();
    // Recorded before place_skins moves any model, since the original places could not be read
    // back afterwards. An empty entry still gets a zero position, which keeps the indices in step
    // with Players.
    for (const Ref<GameObject>& skin : Players) skin_places_.push_back(skin ? skin->transform().position() : Vec3(0));
    userName = e.prefs.get(keys::kPlayerName);
    if (inputField) inputField->text = userName;
    ads(engine().world, &MobileAdsController::HideRecBannerAd);
    // Has to follow the hiding of the play button above, because an accepted offer shows that
    // button again through levelselector.
    choose_offered_mission();
}

// Mission i is open once "Lock" reaches i (the first always is); past the last there is none.
void manuscript::choose_offered_mission() {
    int mission = offered_mission;
    // Cleared before the checks, so an offer is used up by one visit even when it is refused.
    offered_mission = -1;
    // LockButton leaves out mission 0, so its size is itself the last valid mission: with 4
    // buttons, missions 0 to 4 exist.
    bool exists = mission >= 0 && size_t(mission) <= LockButton.size();
    if (exists && (mission == 0 || engine().prefs.get(keys::kOpenMission) >= mission)) levelselector(mission);
}

void manuscript::on_update() {
    Prefs& prefs = engine().prefs;
    // Away from the chooser the menu shows the animal the player plays, and the chooser opens on it;
    // browsing without choosing leaves the choice as it was.
    if (countMenu != Panel::Skins) Player_Counter = chosen_skin();
    // The sliders follow the store on each frame. A slider the player moves must reach the store
    // through soundonn or musiconn, or it jumps back here.
    if (sound) sound->set_value(prefs.get(keys::kSoundVolume));
    if (music) music->set_value(prefs.get(keys::kMusicVolume));
    set_text(Lvl_show, levelcounter + 1);
    int unlocked = prefs.get(keys::kOpenMission);
    for (size_t i = 0; i < LockButton.size(); ++i)
        if (LockButton[i] && unlocked >= int(i) + 1) LockButton[i]->interactable = true;
    set_text(price, skin_price(Player_Counter));
    set_text(presentcoins, prefs.count(keys::kCoins));

    bool owned = skin_owned(Player_Counter);
    show(buy, !owned);
    show(Next, owned);
    show(pricebox, !owned);
    for (size_t i = 0; i < manuComponent.size(); ++i) show(manuComponent[i], int(i) == int(*countMenu));
    show(camera_, countMenu == Panel::Skins);
    show(time_camer, countMenu != Panel::Skins);
    // Hiding the arrows at 0 and 5 is what bounds Player_Counter, as countplus and countminus
    // check nothing themselves.
    show(right, Player_Counter != 5);
    show(left, Player_Counter != 0);
    if (camera_ && Player_Counter >= 0 && size_t(Player_Counter) < cube.size() && cube[size_t(Player_Counter)]) {
        Transform& cam = camera_->transform();
        const Transform& stand = cube[size_t(Player_Counter)]->transform();
        // With the defaults this is 1 / 10, so each frame covers a tenth of the distance left: the
        // camera starts fast and slows as it nears the stand. The step counts frames, not seconds.
        float t = cam_smooth / cam_divide;
        cam.set_position(lerp(cam.position(), stand.position(), t));
        cam.set_rotation(slerp(cam.rotation(), stand.rotation(), t));
    }
    for (size_t i = 0; i < Players.size(); ++i) show(Players[i], int(i) == Player_Counter);
    place_skins();
    update_name_entry();
    // Repeated each frame on these panels, so a banner raised for the quit, reward or loading
    // panel goes away once the player comes back to one of them.
    if (countMenu == Panel::Title || countMenu == Panel::Settings || countMenu == Panel::Missions ||
        countMenu == Panel::Skins)
        ads(engine().world, &MobileAdsController::HideRecBannerAd);
}

void manuscript::on_destroy() {
    // The finished play load takes the menu away before loadasync sees it done; the next visit opens on
    // the return panel.
    if (play_load_) countMenu = Panel::Return;
}

// Away from the chooser the animal played stands on the first stand, which the menu camera shows
// clear of the buttons; in the chooser every skin stands on its own.
void manuscript::place_skins() {
    for (size_t i = 0; i < Players.size() && i < skin_places_.size(); ++i) {
        if (!Players[i]) continue;
        bool showcased = countMenu != Panel::Skins && int(i) == Player_Counter;
        Players[i]->transform().set_position(showcased ? skin_places_[0] : skin_places_[i]);
    }
}

bool manuscript::skin_owned(int skin) const {
    Prefs& prefs = engine().prefs;
    // The owned key is looked up before the test for skin 0, so the index must be valid for the
    // free skin too.
    return prefs.get(keys::kUnlockAll) == 1 || prefs.get(keys::kSkinOwned[skin]) == 1 || skin == 0;
}

// A stored choice that is no stand's, or a skin not owned, plays the free one.
int manuscript::chosen_skin() const {
    int skin = engine().prefs.get(keys::kSkin);
    // Checked before skin_owned is called, so a stored number outside the stands never indexes the
    // ownership keys. The longer of the two lists sets the limit.
    bool on_a_stand = skin >= 0 && size_t(skin) < std::max(Players.size(), cube.size());
    return on_a_stand && skin_owned(skin) ? skin : 0;
}

// Saves the name when the player leaves the field: focus moves cnt from 0 to 1, and losing focus
// with some text moves it to 2, saves and locks. An empty field stays at 1 and can be edited
// again. A name already saved by SetUserName is not saved a second time, because kNameSaved is
// then 1.
void manuscript::update_name_entry() {
    if (!inputField) return;
    if (inputField->is_focused()) {
        if (cnt == 0) cnt = 1;
    } else if (!inputField->text.empty() && cnt == 1 && engine().prefs.get(keys::kNameSaved) == 0) {
        cnt = 2;
        save_name(inputField->text);
    }
    if (cnt == 2) inputField->interactable = false;
}

void manuscript::save_name(const std::string& name) {
    Prefs& prefs = engine().prefs;
    userName = name;
    prefs.set(keys::kPlayerName, name);
    prefs.set(keys::kNameSaved, 1);
}

void manuscript::game_controls(Panel count) {
    if (music_audisource) music_audisource->play_one_shot(buttonsound);
    // Only the number changes here; on_update swaps the panels themselves.
    countMenu = count;
    if (count == Panel::Quit) ads(engine().world, &MobileAdsController::ShowRecBanner);
    if (count == Panel::RewardOffer) start_sequence(adddelay());
}

void manuscript::countplus() { ++Player_Counter; }

void manuscript::countminus() { --Player_Counter; }

void manuscript::buyPlayer() {
    Engine& e = engine();
    // Skin 2 costs 2 * 400 = 800, so 799 coins bring up the notice for two seconds and leave the
    // store unchanged.
    int cost = skin_price(Player_Counter);
    if (e.prefs.count(keys::kCoins) < cost) {
        show(notenoughcoins, true);
        invoke<&manuscript::zerocoins>(2);
        return;
    }
    if (music_audisource) music_audisource->play_one_shot(purchasing_sound);
    e.prefs.add(keys::kCoins, -cost);
    e.prefs.set(keys::kSkinOwned[Player_Counter], 1);
    e.prefs.set(keys::kSkin, Player_Counter);  // a skin bought is the one the player wants to play
    e.prefs.wait_at_next_commit();
    count_and_report(e.prefs, e.analytics, keys::kSkinBuys, "Event_BuyPlayer", Player_Counter);
}

void manuscript::Select() {
    // Stored before the panel changes: once the chooser is left, on_update sets Player_Counter
    // back to the stored skin, and the browsed one would be lost.
    engine().prefs.set(keys::kSkin, Player_Counter);
    game_controls(Panel::Missions);
}

void manuscript::levelselector(int level) {
    Engine& e = engine();
    // levelcounter serves the menu's own display, including the frame in MissionList, and kMission
    // keeps the same number in the store.
    levelcounter = level;
    show(play, true);
    e.prefs.set(keys::kMission, level);
    count_and_report(e.prefs, e.analytics, keys::kMissionLoads, "Event_Levelload", level);
}

void manuscript::Game_Start() {
    countMenu = Panel::Loading;
    // The two sequences run side by side: the ad calls come after one frame, while the load waits
    // 1.5 seconds of its own.
    start_sequence(adddelay());
    start_sequence(loadasync());
}

void manuscript::level_unlocker() {
    Prefs& prefs = engine().prefs;
    prefs.set(keys::kOpenMission, prefs.get(keys::kMission) + 1);
    prefs.wait_at_next_commit();
}

void manuscript::UnlockAll() {
    engine().prefs.set(keys::kUnlockAll, 1);
    engine().prefs.wait_at_next_commit();
}

void manuscript::RewardVideo() {
    Engine& e = engine();
    // Counts the request, not a finished ad, so it goes up even when no controller is there to
    // show one.
    count_and_report(e.prefs, e.analytics, keys::kRewardedAds, "Event_RewardAds");
    ads(engine().world, &MobileAdsController::ShowRewardedAd_VireoAdPriority);
}

void manuscript::OnCLiclvedio_button() { show(no_vedio_availbe, false); }

void manuscript::soundonn() {
    // Without a slider there is no value to store, and the saved volume stays as it was.
    if (!sound) return;
    engine().prefs.set(keys::kSoundVolume, sound->value());
}

void manuscript::musiconn() {
    if (!music) return;
    engine().prefs.set(keys::kMusicVolume, music->value());
}

void manuscript::SetUserName() {
    // An empty name would lock the field for good with nothing in it.
    if (!inputField || inputField->text.empty()) return;
    save_name(inputField->text);
    inputField->interactable = false;
}

void manuscript::coinincrement() {
    Prefs& prefs = engine().prefs;
    prefs.add(keys::kCoins, 30);
    prefs.wait_at_next_commit();
}

void manuscript::On_Exit() { engine().device.quit(); }

void manuscript::zerocoins() { show(notenoughcoins, false); }

Sequence manuscript::adddelay() {
    // Puts the ad calls one frame after the tap that changed the panel.
    co_await wait_frame();
    ads(engine().world, &MobileAdsController::ShowRewardedInterstitialAd);
    ads(engine().world, &MobileAdsController::ShowRecBanner);
}

Sequence manuscript::loadasync() {
    co_await wait_seconds(1.5);
    // Kept in a member instead of a local because on_destroy reads it to learn that a play load
    // was begun.
    play_load_ = engine().scenes.load_async(1);
    while (!play_load_->is_done()) {
        // The bar is full at a progress of 0.9, so 0.45 fills half of it; the clamp holds anything
        // above that at 1.
        if (Loading_bar) Loading_bar->set_fill_amount(std::clamp(play_load_->progress() / 0.9f, 0.0f, 1.0f));
        co_await wait_frame();
    }
    countMenu = Panel::Return;  // reached only when the load failed; a finished load has replaced the menu
}
