#include "missions/Level1.h"

#include "creatures/Combat.h"
#include "creatures/PlayerAnimal.h"
#include "missions/MissionScreen.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/ThirdPersonCharacter.h"
#include "player/ThirdPersonUserControl.h"
#include "state/StoreKeys.h"

WC_REGISTER(Level1, MissionController, "Level1") {
    c.field("level_Hint", &Level1::level_Hint);
    c.field("object_off_when_start", &Level1::object_off_when_start);
    c.field("Enemy", &Level1::Enemy);
    c.field("player", &Level1::player);
    c.field("Distance", &Level1::Distance);
    c.field("test", &Level1::test);
    c.field("level_1_is_start", &Level1::level_1_is_start);
    c.field("Attack_control", &Level1::Attack_control);
    c.field("firepoint", &Level1::firepoint);
    c.field("anim", &Level1::anim);
    c.field("director", &Level1::director);
    c.field("game_is_playing", &Level1::game_is_playing);
    c.field("player_camera", &Level1::player_camera);
    c.method("enemy_start", &Level1::enemy_start);
    c.method("Camera_0n", &Level1::Camera_0n);
}

void Level1::on_awake() {
    if (playscreen* s = mission::screen(engine().world)) {
        s->objscreenon_byme(34, true);
        s->screen_off(34);
    }
    mission::give_hint_to_text_typer(engine().world, level_Hint);
}

void Level1::on_start() {
    game_is_playing = kIntro;
    if (director) director->play();
    hold_controls(director && director->is_playing());
    Attack_control = kGate.ready;
    level_1_is_start = false;
    if (Enemy) Enemy->set_active(true);
    invoke<&Level1::Camera_0n>(29.5f);
}

void Level1::on_update() {
    if (director && !director->is_playing() && game_is_playing == kIntro) {
        invoke<&Level1::enemy_start>(0.1f);
        game_is_playing = kChase;
        hold_controls(false);
    }
    for (auto& o : object_off_when_start)
        if (o) o->set_active(!test);
    // Only the player's own walking counts; `walk` may still hold the scene before's until the
    // controls are handed over.
    if (ThirdPersonCharacter::walk && !controls_held_) level_1_is_start = true;
    bool escaped = false;
    if (Enemy && player) {
        Distance = mission::distance(Enemy.get(), player.get());
        if (test && level_1_is_start) escaped = act_by_distance();
    } else if (player && test) {
        // A released predator that is gone (a stone took it) hunts no more: the player escaped.
        escaped = true;
    }
    run_flow(escaped);
}

// While the intro shows the scenery the player cannot see the animal, so it takes no steering:
// the chase could otherwise be won, or lost, before the player has seen anything.
void Level1::hold_controls(bool held) {
    controls_held_ = held;
    if (auto* controls = player ? player->get_component<ThirdPersonUserControl>() : nullptr) controls->m_Held = held;
}

bool Level1::act_by_distance() {
    // A frozen predator neither runs nor strikes; it can still be left behind.
    bool frozen = is_frozen(*Enemy);
    // Between 25 and 35 units nothing changes: the predator keeps its last destination and gait.
    if (Distance > 3 && Distance <= 25 && game_is_playing == kChase) {
        if (!frozen) chase();
    } else if (Distance <= 3) {
        if (frozen) return false;
        wc::Transform& t = Enemy->transform();
        wc::Quat look = wc::look_rotation(player->transform().position() - t.position());
        t.set_rotation(wc::slerp(t.rotation(), look, 2 * engine().time.delta_time()));
        strike();
    }
    return Distance >= 35;
}

void Level1::on_won() {
    mission::save_position(player.get(), keys::kEscapedAt);
    if (Enemy) Enemy->set_active(false);
}

// Called each frame of the chase, so the agent's destination follows the moving player.
void Level1::chase() {
    if (anim) {
        anim->set_bool("run", true);
        anim->set_bool("attack", false);
    }
    if (auto* agent = Enemy->get_component<wc::NavMeshAgent>()) agent->set_destination(player->transform().position());
}

void Level1::strike() {
    if (anim) {
        anim->set_bool("attack", true);
        anim->set_bool("run", false);
    }
    if (!firepoint) return;
    wc::RaycastHit hit;
    const wc::Transform& origin = firepoint->transform();
    if (!strike_cast(*Enemy, origin.position(), origin.forward(), 3, hit)) return;
    wc::GameObject* target = hit.game_object();
    if (!target || !target->compare_tag(kPlayerBodyTag) || !kGate.open(Attack_control)) return;
    kGate.rest(*this, Attack_control, 3);
    hurt_player(*target, 30, *Enemy);
}

void Level1::enemy_start() {
    if (Enemy) Enemy->set_active(true);
    // This flag lets on_update act on the distance and hides the objects in object_off_when_start.
    test = true;
}

void Level1::Camera_0n() {
    if (player_camera) player_camera->set_enabled(true);
}

// Once released, the predator is what to get away from, until the escape.
void Level1::goal_targets(std::vector<GoalTarget>& out) const {
    if (test && game_is_playing == kChase && Enemy) out.push_back({Enemy.get(), GoalKind::Flee});
}
