#include "drivers/Autoplay.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "creatures/Combat.h"
#include "drivers/AutoplayPaths.h"
#include "creatures/floatinghealth.h"
#include "creatures/player_clan_members.h"
#include "launch/EngineSetup.h"
#include "launch/Recording.h"
#include "missions/level3.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/ThirdPersonCharacter.h"
#include "player/ThirdPersonUserControl.h"
#include "playflow/playscreen.h"
#include "state/StoreKeys.h"

namespace wc {

namespace {

constexpr double kMissionLimit = 600;  // simulated seconds before a mission counts as lost
constexpr int kRetryLimit = 5;

using autoplay::kMissionNames;
using autoplay::Path;
using autoplay::path;

constexpr float kThirsty = 0.9f;  // water meter below which a walk goes by the water first
constexpr float kQuenched = 0.98f;
constexpr double kDrinkWalkLimit = 60;  // seconds of walking to water before the drink is given up
constexpr float kCommandRange = 30;     // a predator this close is worth sending a clan member at

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

bool is_active(const GameObject* o) { return o && o->active_in_hierarchy(); }

// Which mission of the chain `root` is; -1 for none.
int mission_of(const GameObject& root) {
    for (int i = 0; i < autoplay::kMissionCount; ++i)
        if (root.name() == kMissionNames[i]) return i;
    return -1;
}

}  // namespace

Autoplay::Autoplay(Engine& engine, int first, int last)
    : engine_(engine), input_(engine.system<Input>()), first_(first), current_(first), last_(last) {}

GameObject* Autoplay::player() const { return engine_.world.find(path(Path::Player)); }

bool Autoplay::click(const std::string& path) {
    GameObject* o = engine_.world.find(path);
    auto* button = o ? o->get_component<Button>() : nullptr;
    if (!button || !button->accepts_input()) return false;
    button->press();
    button->release();
    button->click();
    return true;
}

void Autoplay::hold(const std::string& path, bool down) {
    bool held = false;
    for (auto& h : held_) held |= h == path;
    if (held == down) return;
    GameObject* o = engine_.world.find(path);
    auto* button = o ? o->get_component<Button>() : nullptr;
    if (down) {
        if (!button || !button->accepts_input()) return;
        button->press();
        held_.push_back(path);
    } else {
        if (button) button->release();
        std::erase(held_, path);
    }
}

void Autoplay::release_all() {
    for (std::string path : std::vector<std::string>(held_)) hold(path, false);
    stand_still();
    if (input_->touch_count() > 0) input_->release_touch();
    taps_.clear();
}

void Autoplay::stand_still() {
    input_->set_axis("Horizontal", 0);
    input_->set_axis("Vertical", 0);
}

// Turns a wanted walking direction into the stick's axes as seen from the play camera.
void Autoplay::steer_to(Vec3 target, bool run) {
    GameObject* me = player();
    if (!me) return;
    Vec3 to = flat(target - me->transform().position());
    if (length(to) < 0.3f) {
        stand_still();
        return;
    }
    Vec3 dir = normalized(to);
    Vec3 forward{0, 0, 1}, right{1, 0, 0};
    if (auto* control = me->get_component<ThirdPersonUserControl>(); control && control->m_Cam) {
        forward = normalized(flat(control->m_Cam->transform().forward()));
        right = normalized(flat(control->m_Cam->transform().right()));
    }
    double now = engine_.time.unscaled_time();
    // Pressed against a tree or a rock: step aside for a moment, to the other side each time.
    if (now >= last_progress_time_ + 1.5) {
        if (distance(me->transform().position(), last_position_) < 0.5f) {
            sidestep_until_ = now + 1.0;
            sidestep_side_ = -sidestep_side_;
        }
        last_position_ = me->transform().position();
        last_progress_time_ = now;
    }
    if (now < sidestep_until_) dir = normalized(dir + Vec3(dir.z, 0, -dir.x) * (1.5f * sidestep_side_));
    input_->set_axis("Vertical", dot(dir, forward));
    input_->set_axis("Horizontal", dot(dir, right));
    hold(path(Path::Run), run);
}

GameObject* Autoplay::nearest_with_tag(const std::string& tag) const {
    GameObject* me = player();
    GameObject* best = nullptr;
    float best_distance = std::numeric_limits<float>::max();
    for (GameObject* o : engine_.world.find_all_with_tag(tag)) {
        float d = distance(o->transform().position(), me->transform().position());
        if (d < best_distance) best_distance = d, best = o;
    }
    return best;
}

void Autoplay::fight(GameObject* target, bool with_fire) {
    GameObject* me = player();
    if (!target || !me) {
        release_all();
        return;
    }
    float d = length(flat(target->transform().position() - me->transform().position()));
    // The bite reaches several units ahead, so it is held while closing in: wild animals bite
    // back from a distance, and one that waits to be touching loses the exchange.
    hold(path(Path::Bite), d <= 6);
    if (with_fire && d < ThirdPersonCharacter::kPowerReach && is_predator(*target)) use_fire();
    steer_to(target->transform().position(), d > 8);
    if (d <= 2.2f) {
        input_->set_axis("Vertical", input_->axis("Vertical") * 0.3f);
        input_->set_axis("Horizontal", input_->axis("Horizontal") * 0.3f);
    }
}

// What the screen shows as a number (coins, charges); -1 when the text is missing or not a number.
int Autoplay::number_on_screen(const std::string& path) const {
    GameObject* o = engine_.world.find(path);
    auto* text = o ? o->get_component<Text>() : nullptr;
    if (!text) return -1;
    try {
        return std::stoi(text->text);
    } catch (const std::exception&) {
        return -1;
    }
}

void Autoplay::use_fire() {
    double now = engine_.time.time();
    if (now < fire_until_ || number_on_screen(path(Path::PlayFireCount)) <= 0) return;
    if (click(path(Path::Fire))) fire_until_ = now + ThirdPersonCharacter::kFireSeconds;
}

// Before a fight with predators the bot buys a fire charge when it has none and can pay for one,
// through the play screen's shop; true while it is still in the shop.
bool Autoplay::shop_for_fire() {
    if (shopped_) return false;
    double now = engine_.time.unscaled_time();
    if (now < next_shop_click_) return true;
    next_shop_click_ = now + 0.3;
    if (!is_active(engine_.world.find(path(Path::Shop)))) {
        // The shop's control is on the play panel, which shows once the mission's intro is over.
        if (!is_active(engine_.world.find(path(Path::PlayPanel)))) return false;
        if (number_on_screen(path(Path::PlayFireCount)) > 0 ||
            number_on_screen(path(Path::Coins)) < playscreen::kPowerPrice || !click(path(Path::ShopButton)))
            shopped_ = true;
        return !shopped_;
    }
    if (number_on_screen(path(Path::ShopFireCount)) <= 0) {
        click(path(Path::ShopFire));
        click(path(Path::ShopBuy));
        return true;
    }
    click(path(Path::ShopClose));
    shopped_ = true;
    return false;
}

// Drinks once a mission when the water meter runs low: walks into the nearest open water and holds
// the drink control until the meter is nearly full, then goes about the mission (turning back whenever
// the meter dips again would never get anywhere). A walk to the water that takes too long is given up.
// True while it is busy with that.
bool Autoplay::drink_if_thirsty() {
    GameObject* bar_object = engine_.world.find(path(Path::WaterBar));
    auto* bar = bar_object ? bar_object->get_component<Image>() : nullptr;
    if (drank_ || !bar || (!drinking_ && bar->fill_amount() >= kThirsty)) return false;
    double now = engine_.time.unscaled_time();
    if (!drinking_) {
        drinking_ = true;
        drink_target_ = nearest_open_water();
        drink_given_up_at_ = now + kDrinkWalkLimit;
    }
    GameObject* o = engine_.world.find(path(Path::Drink));
    auto* drink = o ? o->get_component<Button>() : nullptr;
    bool at_water = drink && drink->accepts_input();
    if (bar->fill_amount() >= kQuenched || !drink_target_ || (!at_water && now > drink_given_up_at_)) {
        drinking_ = false;
        drank_ = true;
        hold(path(Path::Drink), false);
        return false;
    }
    if (at_water) {
        stand_still();
        hold(path(Path::Run), false);
        hold(path(Path::Drink), true);
    } else {
        hold(path(Path::Drink), false);
        steer_to(*drink_target_, true);
    }
    return true;
}

// Whether water shows from above at a spot and all around it, so an animal standing there is in it
// and not held up by the bank.
bool Autoplay::open_around(const GameObject& water, Vec3 spot) const {
    for (Vec3 offset : {Vec3(0), Vec3(0.6f, 0, 0), Vec3(-0.6f, 0, 0), Vec3(0, 0, 0.6f), Vec3(0, 0, -0.6f)}) {
        RaycastHit hit;
        if (!physics(engine_).ray_cast(spot + offset + Vec3(0, 3, 0), Vec3(0, -1, 0), hit, 4) || hit.game_object() != &water)
            return false;
    }
    return true;
}

// The nearest spot the animal can walk to where water lies open, not under the ground: water shows
// there when looked at from above. Water bodies are boxes of colliders; their tops are tried on a
// grid of one unit.
std::optional<Vec3> Autoplay::nearest_open_water() const {
    Vec3 me = player()->transform().position();
    auto* navigation = engine_.system<Navigation>();
    std::optional<Vec3> best;
    for (GameObject* water : engine_.world.find_all_with_tag("Water")) {
        auto* box = water->get_component<BoxCollider>();
        if (!box) continue;
        const Transform& t = water->transform();
        Vec3 size = box->size();
        for (float x = 0.5f; x < size.x; x += 1)
            for (float z = 0.5f; z < size.z; z += 1) {
                Vec3 top = t.transform_point(box->center() + Vec3(x - size.x / 2, size.y / 2, z - size.z / 2));
                if (best && distance(top, me) >= distance(*best, me)) continue;
                if (!open_around(*water, top) || (navigation && !navigation->reachable(me, top))) continue;
                best = top;
            }
    }
    return best;
}

// Where an object shows on the main camera's picture, aimed at the middle of its collider; none when
// it is off the screen.
std::optional<Vec2> Autoplay::on_screen(const GameObject& object) const {
    Camera* camera = Camera::main(engine_.world);
    if (!camera) return std::nullopt;
    const Collider* collider = object.get_component<Collider>();
    Vec3 aim = collider ? object.transform().transform_point(collider->center()) : object.transform().position();
    Vec3 p = camera->world_to_screen_point(aim);
    Vec2 size = camera->screen_size();
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y) return std::nullopt;
    return Vec2(p.x, p.y);
}

// A clan member is sent at a predator the way a player does it: a tap on a member when one shows on
// the screen, then a tap on the predator when it is near and in sight. The member's small camera
// picture shows while it goes; until then the predator is tapped again (a tap can miss a running one).
// Once the member has dealt with it, the next predator takes a new pair of taps.
void Autoplay::command_member_at(GameObject* predator, const std::vector<GameObject*>& members) {
    bool going = false;
    for (GameObject* m : members) {
        auto* member = m ? m->get_component<player_clan_members>() : nullptr;
        going |= member && is_active(member->camera_small.get());
    }
    if (going && !member_going_) ++running_.clan_commands;
    if (!going && member_going_) member_tapped_ = false;
    member_going_ = going;
    double now = engine_.time.unscaled_time();
    if (going || !taps_.empty() || now < next_command_try_) return;
    if (!member_tapped_) {
        for (GameObject* member : members) {
            auto* m = member ? member->get_component<player_clan_members>() : nullptr;
            if (!m || !m->iswithplayer || !on_screen(*member)) continue;
            taps_ = {Ref<GameObject>(member)};
            member_tapped_ = true;
            return;
        }
        return;
    }
    if (!predator || !on_screen(*predator)) return;
    if (distance(predator->transform().position(), player()->transform().position()) > kCommandRange) return;
    taps_ = {Ref<GameObject>(predator)};
    next_command_try_ = now + 0.3;
}

// Counts the times a member took up the animal's defence on its own.
void Autoplay::watch_clan(const std::vector<GameObject*>& members) {
    for (size_t i = 0; i < members.size(); ++i) {
        auto* m = members[i] ? members[i]->get_component<player_clan_members>() : nullptr;
        bool defending = m && m->attack_controll == player_clan_members::kDefending;
        if (i >= defending_.size()) defending_.resize(i + 1, false);
        if (defending && !defending_[i]) ++running_.clan_defences;
        defending_[i] = defending;
    }
}

// One tap a frame; a finger that is down is lifted first. A target that has left the screen drops
// the rest.
void Autoplay::tap_step() {
    if (input_->touch_count() > 0) {
        input_->release_touch();
        return;
    }
    if (taps_.empty()) return;
    Ref<GameObject> target = taps_.front();
    taps_.erase(taps_.begin());
    std::optional<Vec2> point = target ? on_screen(*target) : std::nullopt;
    if (!point) {
        taps_.clear();
        return;
    }
    input_->set_touch(*point);
}

void Autoplay::eat_at(GameObject* food) {
    GameObject* me = player();
    if (!food || !me) {
        release_all();
        return;
    }
    hold(path(Path::Bite), false);
    float d = length(flat(food->transform().position() - me->transform().position()));
    if (d > 0.8f) {
        hold(path(Path::Eat), false);
        steer_to(food->transform().position(), d > 8);
        return;
    }
    stand_still();
    hold(path(Path::Run), false);
    hold(path(Path::Eat), true);
}

void Autoplay::play_mission(GameObject& root) {
    auto child = [&](Path id) { return autoplay::find_any_at(engine_.world, path(id)); };
    auto is_member = [](GameObject* o) {
        auto* m = o ? o->get_component<player_clan_members>() : nullptr;
        return m && m->iswithplayer;
    };
    GameObject* me = player();
    if (!me) return;
    switch (mission_of(root)) {
        case 0: {  // Level1
            click(path(Path::Level1Skip));
            GameObject* leopard = child(Path::Level1Leopard);
            if (!is_active(leopard)) {
                release_all();
                return;
            }
            Vec3 away = flat(me->transform().position() - leopard->transform().position());
            if (length(away) < 0.1f) away = {0, 0, 1};
            steer_to(me->transform().position() + normalized(away) * 10.0f, true);
            break;
        }
        case 1:  // Level2
            if (drink_if_thirsty()) return;
            if (GameObject* place = child(Path::Level2MeetingPlace)) steer_to(place->transform().position(), true);
            break;
        case 2: {  // level3
            GameObject* leopard = child(Path::Level3Leopard);
            auto* bar = leopard ? leopard->get_component<floatinghealth>() : nullptr;
            if (is_active(leopard) && bar && bar->health > level3::kBeatenHealth) {
                fight(leopard);
            } else {
                GameObject* food = nullptr;
                for (Path f : {Path::Level3Food1, Path::Level3Food2, Path::Level3Food3})
                    if (GameObject* o = child(f);
                        is_active(o) && (!food || distance(o->transform().position(), me->transform().position()) <
                                                      distance(food->transform().position(), me->transform().position())))
                        food = o;
                eat_at(food);
            }
            break;
        }
        case 3:  // level32
            eat_at(nearest_with_tag("Eat_points"));
            break;
        case 4: {  // level4
            GameObject* member = child(Path::Level4Member);
            if (is_member(member)) release_all();
            else fight(member);
            break;
        }
        case 5: {  // Level5
            // The wolves are hunted with the clan instead of fire: the member is sent at the nearest, and
            // defends the animal on its own while another bites.
            GameObject* wolf = nearest_with_tag(kWolfTag);
            watch_clan({child(Path::Level5Member)});
            command_member_at(wolf, {child(Path::Level5Member)});
            fight(wolf, false);
            break;
        }
        case 6:  // level6
            if (drink_if_thirsty()) return;
            if (GameObject* cave = child(Path::Level6Cave)) steer_to(cave->transform().position(), true);
            break;
        case 7: {  // level7
            GameObject* wild = child(Path::Level7Wild);
            if (!is_member(wild)) fight(wild);
            else if (GameObject* cave = child(Path::Level7Cave)) steer_to(cave->transform().position(), true);
            break;
        }
        case 8: {  // level8
            if (shop_for_fire()) return;
            GameObject* leopard = nearest_with_tag(kLeopardTag);
            std::vector<GameObject*> clan{child(Path::Level8Member1), child(Path::Level8Member2),
                                          child(Path::Level8Member3)};
            watch_clan(clan);
            command_member_at(leopard, clan);
            fight(leopard);
            break;
        }
    }
}

// A mission, and each retry of it, starts with its shopping, drink and command still to do.
void Autoplay::start_plan() {
    shopped_ = drinking_ = drank_ = member_going_ = member_tapped_ = false;
    taps_.clear();
    defending_.clear();
}

void Autoplay::finish_mission(bool cleared) {
    release_all();
    running_.cleared = cleared;
    running_.simulated_seconds = engine_.time.unscaled_time() - mission_start_;
    results_.push_back(running_);
    std::printf("autoplay: mission %d (%s) %s after %.1f s simulated, %d retr%s, coins %d\n", current_ + 1,
                kMissionNames[current_], cleared ? "cleared" : "NOT cleared", running_.simulated_seconds, running_.retries,
                running_.retries == 1 ? "y" : "ies", engine_.prefs.get(keys::kCoins));
    if (running_.clan_commands + running_.clan_defences > 0)
        std::printf("autoplay:   the clan was sent at %d predator%s and defended the animal %d time%s\n",
                    running_.clan_commands, running_.clan_commands == 1 ? "" : "s", running_.clan_defences,
                    running_.clan_defences == 1 ? "" : "s");
    std::fflush(stdout);
    if (!cleared || current_ >= last_) {
        finished_ = true;
        return;
    }
    ++current_;
    phase_ = Phase::Leaving;
}

void Autoplay::print_shown() {
    const bool cleared = is_active(engine_.world.find(path(Path::ClearedPanel)));
    std::string line = "shown coins " + std::to_string(number_on_screen(path(Path::Coins))) + " cleared " +
                       std::to_string(cleared ? running_.mission - 1 : -1);
    if (line == shown_) return;
    shown_ = line;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void Autoplay::menu_step() {
    double now = engine_.time.unscaled_time();
    if (now < next_action_) return;
    next_action_ = now + 0.3;
    bool on_missions = is_active(engine_.world.find(path(Path::MissionsPanel)));
    // The panel is looked at for a moment before a mission is chosen.
    bool looked = on_missions && missions_seen_;
    missions_seen_ = on_missions;
    if (looked) {
        std::string mission = autoplay::mission_button(current_);
        GameObject* button = engine_.world.find(mission);
        auto* b = button ? button->get_component<Button>() : nullptr;
        if (!b || !b->interactable) {
            std::printf("autoplay: mission %d is locked in this data folder\n", current_ + 1);
            finished_ = true;
            return;
        }
        click(mission);
        if (click(path(Path::MissionsStart))) {
            running_ = MissionResult{current_ + 1};
            mission_start_ = now;
            start_plan();
            phase_ = Phase::Playing;
        }
    } else if (!on_missions && !click(path(Path::TitlePlay))) {
        click(path(Path::SkinsNext));
    }
}

void Autoplay::play_step() {
    double now = engine_.time.unscaled_time();
    if (now - mission_start_ > kMissionLimit) {
        finish_mission(false);
        return;
    }
    if (is_active(engine_.world.find(path(Path::ClearedPanel)))) {
        release_all();
        if (now >= next_action_ && click(path(Path::ClearedNext))) finish_mission(true);
        return;
    }
    next_action_ = now + 1.0;  // the cleared panel is read for a second before its control is used
    if (is_active(engine_.world.find(path(Path::FailedPanel)))) {
        release_all();
        if (running_.retries >= kRetryLimit) {
            finish_mission(false);
        } else if (click(path(Path::FailedRestart))) {
            ++running_.retries;
            start_plan();
        }
        return;
    }
    // An objective display over an empty screen is dismissed with its OK control.
    if (playscreen::value == playscreen::Panel::Empty) click(path(Path::ObjectiveOk));
    tap_step();
    GameObject* levels = engine_.world.find(path(Path::Levels));
    if (!levels) return;
    for (Transform* t : levels->transform().children())
        if (t->game_object().active_self()) play_mission(t->game_object());
}

bool Autoplay::before_frame() {
    if (finished_) return false;
    std::string scene = engine_.scenes.active_name();
    if (phase_ == Phase::Leaving) {
        release_all();
        if (scene == autoplay::kMenuScene) phase_ = Phase::Menu;
        return true;
    }
    if (phase_ == Phase::Menu) {
        if (scene == autoplay::kMenuScene) menu_step();
    } else if (scene == autoplay::kPlayScene) {
        play_step();
    }
    return !finished_;
}

Autoplay autoplay_for(Engine& engine, const Options& options) {
    // --mission is the mission's index, 0 to 8, as the command line checks it.
    return Autoplay(engine, options.mission.value_or(0), options.mission.value_or(8));
}

int report_autoplay(const Autoplay& bot, Engine& engine, double wall_seconds) {
    int cleared = 0, retries = 0;
    for (const MissionResult& r : bot.results()) cleared += r.cleared, retries += r.retries;
    std::printf("autoplay: %d of %d missions cleared, %d failed and retried, %.1f s simulated, %.1f s wall, coins %d\n",
                cleared, bot.wanted(), retries, engine.time.unscaled_time(), wall_seconds, engine.prefs.get(keys::kCoins));
    return cleared == bot.wanted() ? 0 : 1;
}

int run_autoplay(const Options& options) {
    auto engine = make_engine(options, true);
    if (!engine->ok()) {
        std::fprintf(stderr, "%s\n", engine->error().c_str());
        return 2;
    }
    std::string error;
    // A failing run leaves its recording behind, to be replayed.
    std::optional<Recording> recording;
    if (!options.record.empty()) recording.emplace(*engine, options, "0", "autoplay");
    if (!engine->scenes.load_now(0, error)) {
        std::fprintf(stderr, "wildclan: %s\n", error.c_str());
        return 2;
    }
    Autoplay bot = autoplay_for(*engine, options);
    const double frame_time = 1.0 / options.fps.value_or(60.0);
    auto start = std::chrono::steady_clock::now();
    while (!engine->device.quit_requested && bot.before_frame()) {
        engine->step(frame_time);
        if (!engine->scenes.load_failure().empty()) {
            std::fprintf(stderr, "wildclan: %s\n", engine->scenes.load_failure().c_str());
            return 2;
        }
        if (options.autoplay_journal) bot.print_shown();
    }
    return report_autoplay(bot, *engine, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace wc
