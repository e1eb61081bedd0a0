/*
 * Runs a fight as a few flags polled every frame. on_start resets them and starts the cut-scene;
 * on_update waits for playback to stop, then lets fight chase or strike, using the distance
 * measured just before. The same pass reads the predator's health bar, and Enemy_Is_dead then ends
 * the fighting and moves goal_targets from the predator to food. Winning is separate: run_flow
 * gets Level_is_clear, which the code here resets but never sets.
 */
#include "missions/level3.h"

#include "creatures/Combat.h"
#include "creatures/PlayerAnimal.h"
#include "creatures/floatinghealth.h"
#include "missions/MissionScreen.h"
#include "platform/nav/NavMeshAgent.h"
#include "state/StoreKeys.h"

WC_REGISTER(level3, MissionController, "level3") {
    c.field("start_position", &level3::start_position);
    c.field("player", &level3::player);
    c.field("Enemy", &level3::Enemy);
    c.field("timline_camera", &level3::timline_camera);
    c.field("enemy_fire_point", &level3::enemy_fire_point);
    c.field("Dis_with_enmy", &level3::Dis_with_enmy);
    c.field("level_Hint", &level3::level_Hint);
    c.field("level_3", &level3::level_3);
    c.field("Control_bool", &level3::Control_bool);
    c.field("Enemy_Is_dead", &level3::Enemy_Is_dead);
    c.field("Level_is_clear", &level3::Level_is_clear);
    c.field("Attack_control", &level3::Attack_control);
    c.field("Dead_Counter", &level3::Dead_Counter);
    c.field("Enemy_animator", &level3::Enemy_animator);
    c.method("Time_Line", &level3::Time_Line);
}

void level3::on_start() {
    Dead_Counter = 1;
    Enemy_Is_dead = false;
    Level_is_clear = false;
    if (Enemy) Enemy->set_active(true);
    mission::place_at(player.get(), start_position.get(), true);
    // No screen_off: the display stays empty until the panel's closing calls Playscreen_on.
    if (playscreen* s = mission::screen(engine().world)) s->objscreenon_byme(3, true);
    mission::give_hint_to_TextTyper(engine().world, level_Hint);
    Time_Line();
}

void level3::Time_Line() {
    if (timline_camera) timline_camera->set_active(true);
    if (level_3) level_3->play();
}

void level3::on_update() {
    // Control_bool makes this handover happen once. With no level_3 assigned it does not happen
    // here, so the predator stays idle unless Control_bool was set some other way.
    if (level_3 && !level_3->is_playing() && !Control_bool) {
        if (timline_camera) timline_camera->set_active(false);
        Control_bool = true;
    }
    // The distance is refreshed during the cut-scene too, but fight must come after it because it
    // chooses between chasing and striking by this value.
    if (!Enemy_Is_dead && Enemy && player) {
        Dis_with_enmy = mission::distance(player.get(), Enemy.get());
        if (Control_bool) fight();
    }
    // A predator whose object is gone counts as beaten, while one without a health bar does not.
    // With the limit at 7, health 7 ends the fight and health 8 lets it go on.
    if (Enemy) {
        auto* bar = Enemy->get_component<floatinghealth>();
        if (bar && bar->health <= kBeatenHealth) Enemy_Is_dead = true;
    } else {
        Enemy_Is_dead = true;
    }
    playscreen* s = mission::screen(engine().world);
    // Enemy_Is_dead stays true from here on, so Dead_Counter moving from 1 to 2 is what keeps the
    // objective and panel from being set again every frame.
    if (Enemy_Is_dead && Dead_Counter == 1) {
        mission::set_objective(engine().world, "Find Some thing for eat to full your Health");
        if (s) s->objscreenon_byme(5, false);
        Dead_Counter = 2;
    }
    run_flow(Level_is_clear);
}

void level3::on_won() {
    auto& prefs = engine().prefs;
    prefs.add(keys::kCoins, 90);
    prefs.wait_at_next_commit();
}

void level3::fight() {
    if (is_frozen(*Enemy)) return;
    // At exactly 3 units it still runs; only below 3 does it go on to strike. The return keeps a
    // chasing predator from casting a strike.
    if (Dis_with_enmy >= 3) {
        if (Enemy_animator) {
            Enemy_animator->set_bool("run", true);
            Enemy_animator->set_bool("attack", false);
        }
        if (auto* agent = Enemy->get_component<wc::NavMeshAgent>()) agent->set_destination(player->transform().position());
        return;
    }
    wc::Transform& own = transform();
    own.set_local_euler_angles({0, own.local_euler_angles().y, 0});
    wc::Vec3 to_player = player->transform().position() - Enemy->transform().position();
    Enemy->transform().set_rotation(wc::look_rotation(to_player));
    if (Enemy_animator) {
        Enemy_animator->set_bool("run", false);
        Enemy_animator->set_bool("attack", true);
    }
    if (!enemy_fire_point) return;
    const wc::Transform& origin = enemy_fire_point->transform();
    if (!strike_cast(*Enemy, origin.position(), origin.forward(), 4, hitt)) return;
    wc::GameObject* target = hitt.game_object();
    // The cast is repeated every frame within reach, so the gate is what limits the harm. After a
    // hit it rests for 3 seconds; without that, each frame would take another 30.
    if (!target || !target->compare_tag(kPlayerBodyTag) || !kGate.open(Attack_control)) return;
    kGate.rest(*this, Attack_control, 3);
    hurt_player(*target, 30, *Enemy);
}

// The predator until it is beaten, then any food, since any meal wins.
void level3::goal_targets(std::vector<GoalTarget>& out) const {
    // No goal is offered during the cut-scene or once the mission is clear.
    if (Level_is_clear || !Control_bool) return;
    if (!Enemy_Is_dead) {
        if (Enemy) out.push_back({Enemy.get(), GoalKind::Fight});
        return;
    }
    for (const wc::GameObject* food : engine().world.find_all_with_tag("Eat_points")) out.push_back({food, GoalKind::Reach});
}
