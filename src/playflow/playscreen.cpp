/*
 * Runs one play of a mission around the screen number `value`: on_awake picks the mission and
 * skin, Sel_screen changes the number and applies what entering a screen brings, and on_update
 * turns it into visible panels. What shows can differ from `value`, because a result waits behind
 * an open message. Messages live in obj_, obj_screen_bool and Empty_screen, which timed callbacks
 * clear. The pause and failed panels' ads and freeze are timed sequences that compare
 * freeze_ticket_ after waiting, so a change of screen cancels them. The ways out of the scene pass
 * through leave() before loading.
 */
#include "playflow/playscreen.h"

#include <algorithm>

#include "ads/MobileAdsController.h"
#include "menus/manuscript.h"
#include "playflow/AnimatedPanel.h"
#include "platform/analytics/CountAndReport.h"
#include "platform/graphics/MeshRenderer.h"
#include "state/StoreKeys.h"

wc::ClassWide<playscreen::Panel> playscreen::value{Panel::Play};

namespace {

// With a charge at 200 coins, two clears (300) buy one and leave 100.
constexpr int kCoinsPerClear = 150;

// The shop takes the charge, the purchase counter and the event from one row, so the rows must
// keep the order of the shop's numbering.
struct PowerKeys {
    wc::IntKey owned;
    wc::NumberedIntKeys bought;
    const char* event_prefix;
};
// Indexed by Power_Selecter - 1: fire, freeze, stone.
constexpr PowerKeys kPowers[] = {
    {keys::kFireCharges, keys::kFireBuys, "Event_Fire_pow"},
    {keys::kFreezeCharges, keys::kFreezeBuys, "Event_frez_pow"},
    {keys::kStoneCharges, keys::kStoneBuys, "Event_ston_pow"},
};


void set_active(const wc::Ref<wc::GameObject>& object, bool active) {
    if (object) object->set_active(active);
}

void set_text(const wc::Ref<wc::Text>& text, int number) {
    if (text) text->text = std::to_string(number);
}

}  // namespace

void playscreen::on_awake() {
    // A failed or cleared panel, or one the player opened, belongs to the play that showed it.
    if (result_screen() || players_panel()) value = Panel::Play;
    Player_Selection = engine().prefs.get(keys::kSkin);
    int mission = engine().prefs.get(keys::kMission);
    // Without levels the check is skipped, as the upper bound would be -1, below the lower one,
    // which std::clamp does not allow. With 8 levels, a stored 11 becomes 7 and -2 becomes 0.
    if (!levels.empty() && (mission < 0 || mission >= int(levels.size()))) {
        // A stored index that names no mission opens the nearest one rather than a scene without any.
        int nearest = std::clamp(mission, 0, int(levels.size()) - 1);
        engine().log.warning("\"lvl_load\" holds " + std::to_string(mission) + ", which names no mission (0 to " +
                             std::to_string(levels.size() - 1) + "); mission " + std::to_string(nearest) + " is played");
        // Written back because clearing, failing and opening the next mission read the store
        // again, not this local.
        engine().prefs.set(keys::kMission, nearest);
        mission = nearest;
    }
    for (size_t i = 0; i < levels.size(); ++i) set_active(levels[i], int(i) == mission);
    int skin = engine().prefs.get(keys::kSkin);
    // Skins 0 and 1 go on the first model, 2 and up on the second. The texture index stays the
    // skin number: skin 3 takes cat_material[3].
    bool second_model = skin >= 2;
    set_active(player, !second_model);
    set_active(player2, second_model);
    if (second_model) dress(player2, kSecondModelMesh, skin);
    else dress(player, kFirstModelMesh, skin);
}

// A skin index without a texture leaves the model as the scene made it.
void playscreen::dress(const wc::Ref<wc::GameObject>& model, const char* mesh_child, int skin) {
    if (!model || skin < 0 || size_t(skin) >= cat_material.size()) return;
    wc::Transform* mesh = model->transform().find(mesh_child);
    auto* renderer = mesh ? mesh->game_object().get_component<wc::MeshRenderer>() : nullptr;
    if (renderer) renderer->set_main_texture(cat_material[size_t(skin)]);
}

void playscreen::on_start() {
    // Arms the one-time work in Sel_screen's failed and cleared branches, which do no counting or
    // paying while this is false.
    Ads_call_bool = true;
    // Missions count from 0, so the button appears from the sixth one on.
    set_active(reset_btn, engine().prefs.get(keys::kMission) > 4);
    loading_bool = false;
    clear_true = false;
    set_active(Loading_screen, false);
    set_text(coins_shop_txt, engine().prefs.count(keys::kCoins));
    set_active(notenoughcoins, false);
    scene = engine().scenes.active_index();
    engine().time.set_time_scale(1);
    if (auto* ads = MobileAdsController::Instance(engine().world)) ads->HideRecBannerAd();
}

void playscreen::on_update() {
    show_and_clamp_power_counts();
    set_text(coins_shop_txt, engine().prefs.count(keys::kCoins));
    // The animator's bools are written only while a display runs, and obj_ picks opening or
    // closing. Once off() has lowered the flag, they stay as last set.
    if (obj_screen_bool) {
        if (obj_anim) {
            obj_anim->set_bool("obj_on", obj_);
            obj_anim->set_bool("obj_off", !obj_);
        }
        // Repeats each frame the message is open; selecting Empty again changes nothing, since
        // Sel_screen raises the ticket only when the screen differs.
        if (obj_ && Empty_screen && !result_screen() && !players_panel()) Sel_screen(Panel::Empty);
    }
    // A death behind a message that was already open shows the failed panel when the message ends;
    // once a result panel is on screen, no later message takes its place.
    bool held_back = result_screen() && empty_display_open() && !result_on_screen_;
    // `value` keeps the result while the message is drawn, so the play already counts as failed or
    // cleared before its panel is visible.
    Panel shown = held_back ? Panel::Empty : *value;
    if (result_screen() && !held_back) result_on_screen_ = true;
    // A panel's enum number is its index in New_Screen, so reordering that list in the scene would
    // show the wrong panel.
    for (size_t i = 0; i < New_Screen.size(); ++i) set_active(New_Screen[i], int(i) == int(shown));
    set_active(run_button, shown == Panel::Play);
    set_active(pause_control, shown == Panel::Play || (shown == Panel::Empty && !failed_));
    // A message never covers a panel on screen; it shows again, if still open, back in play.
    bool panel_on_top = shown == Panel::Quit || shown == Panel::Pause || shown == Panel::Shop || shown == Panel::Failed ||
                        shown == Panel::Cleared;
    if (auto* message = objective ? objective->get_component<AnimatedPanel>() : nullptr) message->held_off = panel_on_top;
    // Replaying an earlier mission never locks the later ones again.
    if (!clear_true && value == Panel::Cleared) {
        engine().prefs.set(keys::kOpenMission,
                           std::max(engine().prefs.get(keys::kOpenMission), engine().prefs.get(keys::kMission) + 1));
        engine().prefs.wait_at_next_commit();
        clear_true = true;
    }
}

// Shown before clamping, so a count a stone sweep took below 0 shows for one frame.
void playscreen::show_and_clamp_power_counts() {
    // The list may hold the three powers twice, hence the remainder: texts 1 and 4 both show
    // freeze.
    for (size_t i = 0; i < powers_txt.size(); ++i) set_text(powers_txt[i], engine().prefs.get(kPowers[i % 3].owned));
    for (const PowerKeys& power : kPowers)
        if (engine().prefs.get(power.owned) <= 0) engine().prefs.set(power.owned, 0);
}

// The order matters: guards first, then the ticket, then the new value, and last the screen's own
// effects, whose sequences must save the ticket already raised. The panels themselves change in
// on_update.
void playscreen::Sel_screen(Panel New_number) {
    // Only a return to play leaves the failed or cleared panel, and a failed play never clears.
    if (result_screen() && New_number != Panel::Play) return;
    if (New_number == Panel::Cleared && failed_) return;
    // A panel that gives way takes its pending freeze with it: a death behind the pause panel
    // must still reach the failed panel, and a clear is never frozen.
    if (New_number != value) call_off_freeze();
    value = New_number;
    wc::Engine& e = engine();
    switch (New_number) {
        case Panel::Play:
            call_off_freeze();
            Ads_call_bool = true;
            e.time.set_time_scale(1);
            if (auto* ads = MobileAdsController::Instance(engine().world)) ads->HideRecBannerAd();
            break;
        // The clock does not stop here: adddelaysimple waits 1 second and pasuecheck 3.5 more, so
        // the freeze falls about 4.5 seconds after the panel opens.
        case Panel::Pause: start_sequence(adddelaysimple()); break;
        case Panel::Failed:
            if (!Ads_call_bool) break;
            // Set here too, so a failure that did not come through health_ran_out also bars a
            // later clear.
            failed_ = true;
            wc::count_and_report(e.prefs, e.analytics, keys::kFails, "Event_LevelFail", engine().prefs.get(keys::kMission));
            start_sequence(adddelaysimple());
            Ads_call_bool = false;
            e.time.set_time_scale(1);
            break;
        case Panel::Cleared:
            // The flag drops after the first pass and is raised again by Play or on_start, so one
            // clear pays its coins once.
            if (!Ads_call_bool) break;
            engine().prefs.add(keys::kCoins, kCoinsPerClear);
            engine().prefs.wait_at_next_commit();
            wc::count_and_report(e.prefs, e.analytics, keys::kClears, "Event_LevelClear",
                                 engine().prefs.get(keys::kMission));
            start_sequence(adddelay());
            Ads_call_bool = false;
            break;
        default: break;
    }
}

// Raising the ticket is enough to stop a sequence still waiting, which compares its saved copy on
// waking. The clock is touched only if the freeze has already fallen.
void playscreen::call_off_freeze() {
    ++freeze_ticket_;
    if (!frozen_) return;
    frozen_ = false;
    engine().time.set_time_scale(1);
}

// A clear already reached stands: failed_ stays false and Sel_screen turns Empty away. Otherwise
// failed_ keeps the end of the message from returning to play.
void playscreen::health_ran_out() {
    if (value != Panel::Cleared) failed_ = true;
    Sel_screen(Panel::Empty);
}

// ---- Objective display ----

void playscreen::objscreenon_byme(float time, bool empty) {
    obj_ = obj_screen_bool = true;
    // An empty display ends in last_screen, which leaves `value` alone, so the return to play
    // waits for Playscreen_on. The other kind ends in Screen, which closes the message and returns
    // to play in one step.
    if (empty) {
        Empty_screen = true;
        invoke<&playscreen::last_screen>(time);
    } else {
        invoke<&playscreen::Screen>(time);
    }
}

void playscreen::objscreenon_b(float time) {
    obj_ = obj_screen_bool = true;
    invoke<&playscreen::Screen>(time);
}

void playscreen::screen_off(float time) { invoke<&playscreen::Screen>(time); }

void playscreen::Screen() {
    // Both flags drop before the return to play; left up, they would make on_update select Empty
    // again.
    Empty_screen = false;
    obj_ = false;
    back_to_play_after_display();
}

// A display that ends by itself leaves only the empty display (or play itself): a panel the player
// opened stays, and so do the failed and cleared panels, and a player whose health ran out waits
// on the empty display for the failed panel.
void playscreen::back_to_play_after_display() {
    // Selecting Play while already in play still has effects: it raises the ticket, arms
    // Ads_call_bool and sets the clock to 1.
    if (value == Panel::Play || (value == Panel::Empty && !failed_)) Sel_screen(Panel::Play);
}

void playscreen::last_screen() {
    // Lowering the flags also lets on_update show a result held back behind this message.
    Empty_screen = false;
    obj_ = false;
}

void playscreen::Playscreen_on() {
    back_to_play_after_display();
    Empty_screen = false;
    // The delay gives on_update time to pass obj_off to the animator before obj_screen_bool drops
    // and the writing stops.
    invoke<&playscreen::off>(0.2f);
}

void playscreen::off() { obj_screen_bool = false; }

void playscreen::Obj_on() { obj_ = false; }

void playscreen::start() { set_active(objective, false); }

void playscreen::Not_Enough_coins() { set_active(notenoughcoins, false); }

// ---- Leaving the play scene ----

// Whatever the pause or failed panel still had waiting is called off, so nothing freezes the way out.
void playscreen::leave() {
    // The ticket is not raised here, so without this flag a waiting pasuecheck could still set the
    // clock to 0.
    leaving_ = true;
    engine().time.set_time_scale(1);
}

void playscreen::restart() {
    leave();
    // Uses the index saved in on_start; on_awake then reads the mission from the store anew.
    engine().scenes.load(scene);
}

void playscreen::home() {
    leave();
    start_sequence(loadasync());
}

void playscreen::Home1() {
    leave();
    set_active(Loading_screen, true);
    start_sequence(loadasync());
    manuscript::countMenu = manuscript::Panel::Title;
    start_sequence(adddelayBTM());
}

void playscreen::next() {
    leave();
    set_active(Loading_screen, true);
    manuscript::countMenu = manuscript::Panel::Missions;
    start_sequence(loadasync());
    start_sequence(adddelayBTMN());
}

void playscreen::next_mission() {
    // Only offers the number to the menu, and the stored mission stays the one just played: after
    // mission 3 the offer is 4.
    manuscript::offered_mission = engine().prefs.get(keys::kMission) + 1;
    next();
}

// Loads the menu by name, without the loading screen, the 3.5-second wait or an ad request.
void playscreen::Next_Invoke() {
    leave();
    engine().scenes.load("Menu");
    manuscript::countMenu = manuscript::Panel::RewardOffer;
}

// ---- Power shop ----

void playscreen::Pow_selctr(int sel) { Power_Selecter = sel; }

void playscreen::buy_btn_pow() {
    // Must precede the table lookup: with nothing chosen, 0 would index -1.
    if (Power_Selecter < 1 || Power_Selecter > 3) return;
    if (engine().prefs.count(keys::kCoins) < kPowerPrice) return;
    const PowerKeys& power = kPowers[Power_Selecter - 1];
    // The new total numbers the purchase counter: buying with 2 owned counts under 3. Exactly 200
    // coins are enough and leave 0.
    int owned = engine().prefs.add(power.owned, 1);
    engine().prefs.add(keys::kCoins, -kPowerPrice);
    engine().prefs.wait_at_next_commit();
    wc::count_and_report(engine().prefs, engine().analytics, power.bought, power.event_prefix, owned);
}

void playscreen::Reward_video_shop() {
    wc::count_and_report(engine().prefs, engine().analytics, keys::kShopRewardedAds, "Event_RewardAdsPlayscreen");
    if (auto* ads = MobileAdsController::Instance(engine().world)) ads->ShowRewardedAd_VireoAdPriority();
}

// ---- Timed sequences ----

wc::Sequence playscreen::adddelay() {
    co_await wc::wait_seconds(1);
    if (auto* ads = MobileAdsController::Instance(engine().world)) {
        ads->ShowRewardedInterstitialAd();
        ads->ShowRecBanner();
    }
}

wc::Sequence playscreen::adddelaysimple() {
    // From ticket 0, opening the pause panel makes 1, and resuming raises it twice, to 3. The
    // saved 1 no longer matches, so neither ads nor freeze follow.
    int ticket = freeze_ticket_;
    co_await wc::wait_seconds(1);
    if (ticket != freeze_ticket_ || leaving_) co_return;
    if (auto* ads = MobileAdsController::Instance(engine().world)) {
        ads->ShowInterstitialAd_MobileAdPriority();
        ads->ShowRecBanner();
    }
    // No wait lies between the check above and this start.
    start_sequence(pasuecheck());
}

wc::Sequence playscreen::pasuecheck() {
    int ticket = freeze_ticket_;
    co_await wc::wait_seconds(3.5);
    // A failed panel held back behind a message freezes the world only once it is on screen.
    while (ticket == freeze_ticket_ && !leaving_ && result_screen() && empty_display_open()) co_await wc::wait_frame();
    if (ticket != freeze_ticket_ || leaving_) co_return;
    engine().time.set_time_scale(0);
    // Tells call_off_freeze there is a freeze to lift; without it, going from pause to a screen
    // other than Play would leave the clock at 0.
    frozen_ = true;
}

wc::Sequence playscreen::adddelayBTM() {
    co_await wc::wait_frame();
    if (auto* ads = MobileAdsController::Instance(engine().world)) {
        // The banner goes before the larger ad is requested. adddelayBTMN differs only in asking
        // for a plain interstitial.
        ads->HideRecBannerAd();
        ads->ShowRewardedInterstitialAd();
    }
}

wc::Sequence playscreen::adddelayBTMN() {
    co_await wc::wait_frame();
    if (auto* ads = MobileAdsController::Instance(engine().world)) {
        ads->HideRecBannerAd();
        ads->ShowInterstitialAd_MobileAdPriority();
    }
}

wc::Sequence playscreen::loadasync() {
    co_await wc::wait_seconds(3.5);
    std::shared_ptr<wc::LoadOperation> load = engine().scenes.load_async(0);
    for (;;) {
        if (load->is_done()) {
            loading_bool = false;
            co_return;
        }
        // The bar is full at a progress of 0.9: 0.45 fills half, and the clamp holds anything
        // higher at 1.
        if (Loading_bar) Loading_bar->set_fill_amount(std::clamp(load->progress() / 0.9f, 0.0f, 1.0f));
        co_await wc::wait_frame();
    }
}

// Scene content refers to members by these quoted names, so renaming a member in C++ must leave
// its string unchanged.
WC_REGISTER(playscreen, wc::Behaviour, "playscreen") {
    c.field("Power_Selecter", &playscreen::Power_Selecter);
    c.field("obj_anim", &playscreen::obj_anim);
    c.field("value", &playscreen::value);
    c.field("objective", &playscreen::objective);
    c.field("notenoughcoins", &playscreen::notenoughcoins);
    c.field("objtext", &playscreen::objtext);
    c.field("coins_shop_txt", &playscreen::coins_shop_txt);
    c.field("obj_", &playscreen::obj_);
    c.field("obj_screen_bool", &playscreen::obj_screen_bool);
    c.field("scene", &playscreen::scene);
    c.field("Player_Selection", &playscreen::Player_Selection);
    c.field("run_button", &playscreen::run_button);
    c.field("pause_control", &playscreen::pause_control);
    c.field("cat_material", &playscreen::cat_material);
    c.field("player", &playscreen::player);
    c.field("player2", &playscreen::player2);
    c.field("levels", &playscreen::levels);
    c.field("New_Screen", &playscreen::New_Screen);
    c.field("Loading_bar", &playscreen::Loading_bar);
    c.field("loading_bool", &playscreen::loading_bool);
    c.field("powers_txt", &playscreen::powers_txt);
    c.field("Loading_screen", &playscreen::Loading_screen);
    c.field("clear_true", &playscreen::clear_true);
    c.field("Empty_screen", &playscreen::Empty_screen);
    c.field("reset_btn", &playscreen::reset_btn);
    c.field("Ads_call_bool", &playscreen::Ads_call_bool);

    c.method("Sel_screen", &playscreen::Sel_screen);
    c.method("objscreenon_byme", &playscreen::objscreenon_byme);
    c.method("objscreenon_b", &playscreen::objscreenon_b);
    c.method("screen_off", &playscreen::screen_off);
    c.method("Screen", &playscreen::Screen);
    c.method("last_screen", &playscreen::last_screen);
    c.method("Playscreen_on", &playscreen::Playscreen_on);
    c.method("off", &playscreen::off);
    c.method("Obj_on", &playscreen::Obj_on);
    c.method("start", &playscreen::start);
    c.method("Not_Enough_coins", &playscreen::Not_Enough_coins);
    c.method("restart", &playscreen::restart);
    c.method("home", &playscreen::home);
    c.method("Home1", &playscreen::Home1);
    c.method("next", &playscreen::next);
    c.method("next_mission", &playscreen::next_mission);
    c.method("Next_Invoke", &playscreen::Next_Invoke);
    c.method("Pow_selctr", &playscreen::Pow_selctr);
    c.method("buy_btn_pow", &playscreen::buy_btn_pow);
    c.method("Reward_video_shop", &playscreen::Reward_video_shop);
    c.method("adddelay", &playscreen::adddelay);
    c.method("adddelaysimple", &playscreen::adddelaysimple);
    c.method("pasuecheck", &playscreen::pasuecheck);
    c.method("adddelayBTM", &playscreen::adddelayBTM);
    c.method("adddelayBTMN", &playscreen::adddelayBTMN);
    c.method("loadasync", &playscreen::loadasync);
}
