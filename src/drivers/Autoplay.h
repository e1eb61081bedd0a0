#pragma once
// The built-in bot: it plays the mission chain like a person, through the touch-control layer and
// the on-screen controls only. From the menu it picks a mission, plays it until it is cleared
// (restarting from the failed panel when the animal dies), goes back through the cleared panel and
// picks the next one. A line is printed as each mission ends.
#include <optional>
#include <string>
#include <vector>

#include "launch/CommandLine.h"
#include "platform/core/Engine.h"

namespace wc {

class Input;

struct MissionResult {
    int mission = 0;
    bool cleared = false;
    int retries = 0;
    double simulated_seconds = 0;
    int clan_commands = 0;  // members sent at a predator
    int clan_defences = 0;  // members that took up the animal's defence on their own
};

class Autoplay {
public:
    // Plays missions `first`..`last` (0-based, as the menu numbers them from 1).
    Autoplay(Engine& engine, int first, int last);

    // Called before each frame; false once the run is over.
    bool before_frame();
    // Called after each frame: when what the screen shows as earned changed (the coins, the cleared
    // panel of a mission), prints a "shown" line, so a reader knows the frame that showed it is over.
    void print_shown();

    const std::vector<MissionResult>& results() const { return results_; }
    int wanted() const { return last_ - first_ + 1; }

private:
    enum class Phase { Menu, Playing, Leaving };

    void menu_step();
    void play_step();
    void steer_to(Vec3 target, bool run);
    void stand_still();
    void hold(const std::string& button_path, bool down);
    bool click(const std::string& path);
    void release_all();
    void finish_mission(bool cleared);
    void start_plan();

    // Mission plans: what to walk to, and whether to bite, eat or drink there.
    void play_mission(GameObject& root);
    void fight(GameObject* target, bool with_fire = true);
    void eat_at(GameObject* food);
    bool drink_if_thirsty();
    GameObject* nearest_with_tag(const std::string& tag) const;
    std::optional<Vec3> nearest_open_water() const;
    bool open_around(const GameObject& water, Vec3 spot) const;
    GameObject* player() const;

    // Powers and the shop.
    void use_fire();
    bool shop_for_fire();
    int number_on_screen(const std::string& path) const;

    // Commands to clan members by taps on the screen.
    void command_member_at(GameObject* predator, const std::vector<GameObject*>& members);
    std::optional<Vec2> on_screen(const GameObject& object) const;
    void watch_clan(const std::vector<GameObject*>& members);
    void tap_step();

    Engine& engine_;
    Input* input_ = nullptr;
    int first_;
    int current_;
    int last_;
    Phase phase_ = Phase::Menu;
    bool finished_ = false;
    std::vector<MissionResult> results_;
    MissionResult running_;
    double mission_start_ = 0;
    double next_action_ = 0;  // menus: wait between clicks like a person
    bool missions_seen_ = false;
    std::vector<std::string> held_;
    Vec3 last_position_{0};
    double last_progress_time_ = 0;
    double sidestep_until_ = 0;
    float sidestep_side_ = 1;
    double fire_until_ = 0;  // scaled time: a charge is not spent again while one burns
    bool shopped_ = false;   // this mission's visit to the shop is over
    double next_shop_click_ = 0;
    bool drinking_ = false;
    bool drank_ = false;  // this mission's drink is over
    std::optional<Vec3> drink_target_;
    double drink_given_up_at_ = 0;
    bool member_going_ = false;  // a clan member is on its way to a predator or striking it
    bool member_tapped_ = false;
    std::vector<bool> defending_;  // per member, as last seen
    double next_command_try_ = 0;
    std::vector<Ref<GameObject>> taps_;  // objects to tap on the screen, one a frame
    std::string shown_;                  // the last "shown" line
};

// The bot for the command line: all nine missions, or the one --mission names.
Autoplay autoplay_for(Engine& engine, const Options& options);

// Prints the summary line; returns the exit code, 0 only when every wanted mission was cleared.
int report_autoplay(const Autoplay& bot, Engine& engine, double wall_seconds);

// `wildclan --headless --autoplay`: runs the bot without a window and returns the exit code.
int run_autoplay(const Options& options);

}  // namespace wc
