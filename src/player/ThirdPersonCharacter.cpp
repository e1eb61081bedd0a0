/*
 * Turns movement requests, on-screen controls and touches into the animal's motion, bites, powers
 * and orders to its clan. Move runs in the physics step: it finds the ground, turns the body, sets
 * posture and picks the gait, and on_animator_move then converts root motion into velocity. The
 * frame step handles touches first, then stamina, animator flags, the bite and the active power.
 * The two halves meet in the class-wide flags and m_MoveSpeedMultiplier: Move decides walk and
 * Run, the frame step shows them and charges stamina. on_start must run first, since it records
 * the standing capsule, the ground ray length and the emitters' aims.
 */
#include "player/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "creatures/Combat.h"
#include "creatures/player_clan_members.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "player/PlayerScript.h"
#include "state/StoreKeys.h"

// One value serves every instance and outlives any single one, so on_start has to clear what an
// earlier animal left set.
wc::ClassWide<bool> ThirdPersonCharacter::attack{false};
wc::ClassWide<bool> ThirdPersonCharacter::attack2{false};
wc::ClassWide<bool> ThirdPersonCharacter::walk{false};
wc::ClassWide<bool> ThirdPersonCharacter::Run{false};
wc::ClassWide<bool> ThirdPersonCharacter::Eat{false};
wc::ClassWide<bool> ThirdPersonCharacter::death{false};

namespace {

constexpr float kRunResumesAt = 0.25f;  // stamina an emptied run needs back before a held run goes on
// At a steady 60 frames a second an emitter steps through 360 / 40 = 9 headings and then repeats
// them.
constexpr float kSpinDegrees = 40;      // a power's turn of each emitter per frame at 60 frames a second

// A created effect, made by `maker`, that removes itself after `seconds`.
wc::GameObject* spawn(const wc::GameObject& maker, const wc::Ref<wc::GameObject>& effect, wc::Vec3 position, float seconds) {
    // An unset template yields null, so a caller that uses the result must check the template
    // first, as OnEffect does.
    if (!effect) return nullptr;
    wc::World& world = *maker.world();
    wc::GameObject* copy = world.instantiate(*effect, position, wc::identity_quat(), world.spawn_parent(maker));
    world.destroy(copy, seconds);
    return copy;
}

}  // namespace

void ThirdPersonCharacter::on_start() {
    player_clan_control = 0;
    if (eat_btn) eat_btn->game_object().set_active(false);
    if (Run_Bar) Run_Bar->set_fill_amount(1);
    Run_fast = 0;
    if (wc::GameObject* model = engine().world.find_with_tag("Player")) PlayerAnim = model->get_component<wc::Animator>();
    m_Animator = get_component<wc::Animator>();
    m_Rigidbody = get_component<wc::Rigidbody>();
    m_Capsule = get_component<wc::CapsuleCollider>();
    // The standing shape is recorded once, while the capsule is still full size; crouching
    // restores from these values and the headroom test measures with them.
    if (m_Capsule) {
        m_CapsuleHeight = m_Capsule->height();
        m_CapsuleCenter = m_Capsule->center();
    }
    // `walk` survives: the physics step rebuilds it before anyone reads it.
    death = attack = Run = Eat = attack2 = false;
    run_held_ = run_spent_ = false;
    // Kept index for index with Ray_rotater: an empty slot still gets an identity entry, or later
    // emitters would read a neighbour's aim. It must be filled before a power spins anything.
    bite_aims_.clear();
    for (auto& emitter : Ray_rotater)
        bite_aims_.push_back(emitter ? emitter->transform().local_rotation() : wc::identity_quat());
    // Physics may not tip or turn the body; its heading changes only through the transform, in
    // apply_extra_turn_rotation.
    if (m_Rigidbody) m_Rigidbody->set_constraints(wc::kFreezeRotation);
    // Jumping and rising overwrite m_GroundCheckDistance, so the scene's value is saved here to be
    // put back on the way down.
    m_OrigGroundCheckDistance = m_GroundCheckDistance;
}

// ---- movement, at the physics rate -------------------------------------------------------------

void ThirdPersonCharacter::Move(wc::Vec3 move, bool crouch, bool jump) {
    // Only longer requests are cut to length 1, so a half-strength request stays half strength and
    // a diagonal gains no speed.
    if (glm::length(move) > 1) move = glm::normalize(move);
    // From here on x is sideways and z is ahead of the animal, which the turn and forward amounts
    // below rely on.
    move = transform().inverse_transform_direction(move);
    // Has to precede the projection, which uses the normal found here, and the choice between
    // grounded and airborne handling.
    check_ground_status();
    move = wc::project_on_plane(move, m_GroundNormal);
    // Straight ahead gives 0, directly right gives pi/2 and directly behind gives pi in size; a
    // zero request gives 0, so an idle animal does not turn.
    m_TurnAmount = std::atan2(move.x, move.z);
    m_ForwardAmount = move.z;
    apply_extra_turn_rotation();
    if (m_IsGrounded) handle_grounded_movement(crouch, jump);
    else handle_airborne_movement();
    scale_capsule_for_crouching(crouch);
    prevent_standing_in_low_headroom();
    update_animator(move);
}

// Casts down from 0.1 above the position, so a length of 0.1 just reaches the position, while the
// 0.01 used when rising stops 0.09 above it and misses the ground underfoot. With no hit the
// normal falls back to straight up and root motion is switched off, leaving flight to physics.
void ThirdPersonCharacter::check_ground_status() {
    wc::RaycastHit hit;
    wc::Vec3 origin = transform().position() + wc::kUp * 0.1f;
    bool found = wc::physics(engine()).ray_cast(origin, -wc::kUp, hit, m_GroundCheckDistance);
    m_IsGrounded = found;
    m_GroundNormal = found ? hit.normal : wc::kUp;
    if (m_Animator) m_Animator->apply_root_motion = found;
}

// The angle in radians scales the rate, so the turn eases off as the animal lines up. Standing
// with a target directly right, the default speed gives 1.57 * 180, about 283 degrees a second; at
// full forward the base is 360 instead of 180.
void ThirdPersonCharacter::apply_extra_turn_rotation() {
    float turn_speed = wc::lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount);
    float degrees = m_TurnAmount * turn_speed * engine().time.delta_time();
    transform().rotate(wc::Vec3(0, degrees, 0), wc::Space::Self);
}

void ThirdPersonCharacter::handle_grounded_movement(bool crouch, bool jump) {
    // Layer 0 must be in the "Grounded" state, so a held jump cannot fire again while another
    // state is still playing.
    if (crouch || !jump || !m_Animator || !m_Animator->is_in_state(0, "Grounded")) return;
    wc::Vec3 v = m_Rigidbody->velocity();
    // The vertical speed is replaced, not added to, so every jump leaves at m_JumpPower whatever
    // the slope was doing to the body.
    m_Rigidbody->set_velocity(wc::Vec3(v.x, m_JumpPower, v.z));
    // Cleared at once rather than at the next ground check, so the posture and animator updates
    // later in this same Move already treat the animal as airborne.
    m_IsGrounded = false;
    m_Animator->apply_root_motion = false;
    m_GroundCheckDistance = 0.1f;
}

void ThirdPersonCharacter::handle_airborne_movement() {
    if (!m_Rigidbody) return;
    wc::Vec3 gravity = wc::physics(engine()).gravity();
    // Only the share above normal gravity is added as a force: a multiplier of 2 adds one more
    // gravity vector, and 1 adds nothing.
    m_Rigidbody->add_force(gravity * m_GravityMultiplier - gravity);
    // While rising the ray stays too short to end the jump early. A body resting on the ground after a
    // landing has a vertical speed of exactly 0, so only rising counts: otherwise it would never land.
    m_GroundCheckDistance = m_Rigidbody->velocity().y > 0 ? 0.01f : m_OrigGroundCheckDistance;
}

// Tells whether a standing animal would hit something overhead. It sweeps a sphere of half the
// capsule's radius upward, using the recorded standing height rather than the current one, which
// may be halved. Triggers are ignored so that zones do not force a crouch. Capsule and body must
// both be set; the callers check that.
bool ThirdPersonCharacter::headroom_blocked() const {
    float r = m_Capsule->radius() * k_Half;
    wc::Vec3 origin = m_Rigidbody->position() + wc::kUp * r;
    wc::RaycastHit hit;
    return wc::physics(engine()).sphere_cast(origin, r, wc::kUp, hit, m_CapsuleHeight - r, wc::kAllLayers,
                                             wc::QueryTriggers::Ignore);
}

void ThirdPersonCharacter::scale_capsule_for_crouching(bool crouch) {
    if (!m_Capsule || !m_Rigidbody) return;
    if (m_IsGrounded && crouch) {
        // Without this exit each physics step of a held crouch would halve the capsule again: 2,
        // 1, 0.5 and so on.
        if (m_Crouching) return;
        m_Capsule->set_height(m_Capsule->height() / 2);
        m_Capsule->set_center(m_Capsule->center() / 2.0f);
        m_Crouching = true;
        return;
    }
    // Reached when no crouch is asked for or the animal is in the air: it stays down until there
    // is room, then the recorded shape is restored.
    if (headroom_blocked()) {
        m_Crouching = true;
        return;
    }
    m_Capsule->set_height(m_CapsuleHeight);
    m_Capsule->set_center(m_CapsuleCenter);
    m_Crouching = false;
}

void ThirdPersonCharacter::prevent_standing_in_low_headroom() {
    if (m_Crouching || !m_Capsule || !m_Rigidbody) return;
    if (headroom_blocked()) m_Crouching = true;
}

void ThirdPersonCharacter::set_locomotion_parameters(wc::Animator& animator, float jump_leg) const {
    float dt = engine().time.delta_time();
    animator.set_float("Forward", m_ForwardAmount, 0.1f, dt);
    animator.set_float("Turn", m_TurnAmount, 0.1f, dt);
    animator.set_bool("Crouch", m_Crouching);
    animator.set_bool("OnGround", m_IsGrounded);
    if (!m_IsGrounded && m_Rigidbody) animator.set_float("Jump", m_Rigidbody->velocity().y);
    if (m_IsGrounded) animator.set_float("JumpLeg", jump_leg);
}

void ThirdPersonCharacter::update_animator(wc::Vec3 move) {
    if (!m_Animator) return;
    // Picks the leading leg from the run cycle's phase: a normalized time of 3.4 plus the 0.2
    // offset leaves 0.6, in the second half, so the leg is -1, and a forward amount of 0.8 gives a
    // JumpLeg of -0.8.
    float cycle = std::fmod(m_Animator->normalized_time(0) + m_RunCycleLegOffset, 1.0f);
    float leg = cycle < k_Half ? 1.0f : -1.0f;
    set_locomotion_parameters(*m_Animator, leg * m_ForwardAmount);
    // The renderer draws the model's pose, so the model needs the posture too, not only the actions.
    if (PlayerAnim && PlayerAnim != m_Animator.get()) set_locomotion_parameters(*PlayerAnim, leg * m_ForwardAmount);

    // An attack counts as standing still here: both gait flags drop, and the speed multiplier is
    // left at the 0 the frame step set.
    if (m_IsGrounded && glm::length(move) > 0 && !attack) {
        // Stopping clears Run, so a control still held has to raise it again once the animal
        // moves, unless the run emptied the bar.
        if (run_held_ && !run_spent_) Run = true;
        // The pickup wins over the ordinary gaits and raises both flags; otherwise walk and Run
        // exclude each other.
        if (Run_fast == 1) {
            walk = true;
            Run = true;
            m_MoveSpeedMultiplier = 3;
        } else if (Run) {
            walk = false;
            m_MoveSpeedMultiplier = 1.5f;
        } else {
            walk = true;
            m_MoveSpeedMultiplier = 1;
        }
        m_Animator->speed = m_AnimSpeedMultiplier;
    } else {
        walk = false;
        Run = false;
        m_Animator->speed = 1;
    }
}

// Root motion drives the body on the ground. The animation's step becomes a speed: 0.03 metres in
// 0.02 seconds at multiplier 1.5 gives 2.25 metres a second. Vertical speed stays with physics,
// and a zero time step is skipped since it would divide by zero.
void ThirdPersonCharacter::on_animator_move() {
    if (!m_IsGrounded || !m_Animator || !m_Rigidbody) return;
    float dt = m_Animator->delta_time();
    if (dt <= 0) return;
    wc::Vec3 v = m_Animator->delta_position() * m_MoveSpeedMultiplier / dt;
    v.y = m_Rigidbody->velocity().y;
    m_Rigidbody->set_velocity(v);
}

// ---- actions and powers, in the frame step ------------------------------------------------------

void ThirdPersonCharacter::on_update() {
    // Touch handling comes first, and either call can end the whole frame step, stamina and
    // actions included.
    if (!select_clan_member()) return;
    if (!command_clan_member()) return;

    // Looked up again each frame, so a change of the model tagged "Player" is followed at once.
    wc::GameObject* model = engine().world.find_with_tag("Player");
    PlayerAnim = model ? model->get_component<wc::Animator>() : nullptr;

    if (!Run_Bar) return;
    // Uses the mode chosen in the previous frame step. At 60 frames a second a full bar drains in
    // about 55 seconds and refills in little over 3.
    if (Run_Stamina == kStaminaRefills) Run_Bar->set_fill_amount(Run_Bar->fill_amount() + per_frame(engine().time, 0.005f));
    else if (Run_Stamina == kStaminaDrains)
        Run_Bar->set_fill_amount(Run_Bar->fill_amount() - per_frame(engine().time, 0.0003f));
    // The gap between running dry at 0.01 and resuming at 0.25 keeps a held run from flickering on
    // and off at the bottom of the bar.
    if (Run_Bar->fill_amount() >= kRunResumesAt) run_spent_ = false;

    if (!PlayerAnim) return;
    PlayerAnim->set_bool("walk", walk);
    if (walk) Run_Stamina = kStaminaRefills;
    // Tested after walk because a run-fast pickup sets both flags, and then the bar must drain.
    if (Run) {
        Run_Stamina = kStaminaDrains;
        if (Run_Bar->fill_amount() <= 0.01f) {
            Run = false;
            // Keeps Move from raising Run again for a control that is still held. The return skips
            // the rest of the step, so the remaining animator flags keep their values until the
            // next frame.
            run_spent_ = true;
            return;
        }
        PlayerAnim->set_bool("run", true);
    } else {
        Run_Stamina = kStaminaRefills;
        PlayerAnim->set_bool("run", false);
    }
    PlayerAnim->set_bool("eat", Eat);
    auto* script = get_component<PlayerScript>();
    PlayerAnim->set_bool("drink", script && script->water_counter == PlayerScript::Water::Drinking);
    PlayerAnim->set_bool("attack", attack);
    // on_animator_move multiplies by this, so the animal is held in place; Move picks a gait's
    // multiplier again once the attack is over and the animal moves.
    if (attack) m_MoveSpeedMultiplier = 0;
    PlayerAnim->set_bool("attack2", attack2);
    // Bites land on every frame the flag is up, which is why the damage is scaled by frame time.
    if (attack2) bite();
    PlayerAnim->set_bool("die", death);

    if (Power_effect == kFirePower) fire_sweep();
    // The charge is checked here because a stone is paid for when it hits; fire and freeze are
    // paid for when pressed.
    if (Power_effect == kStonePower && engine().prefs.get(keys::kStoneCharges) >= 1) stone_sweep();
    if (Power_effect == kFreezePower && freeze_sweep()) return;

    // Frees the selected member once its target is gone or inactive. This follows
    // command_clan_member, so a target given this frame is already in place.
    if (which_is_slected) {
        auto* member = which_is_slected->get_component<player_clan_members>();
        if (member && (!member->pointt || !member->pointt->active_in_hierarchy()))
            member->attack_controll = player_clan_members::kFree;
    }
}

// Returns false only when a touch finds no main camera. A touch on anything but a member that is
// with the player leaves the earlier selection alone.
bool ThirdPersonCharacter::select_clan_member() {
    const wc::Input& input = *engine().system<wc::Input>();
    if (input.touch_count() < 1) return true;
    wc::Camera* camera = wc::Camera::main(engine().world);
    if (!camera) return false;
    wc::Ray ray = camera->screen_point_to_ray(input.touch_position(0));
    if (!wc::physics(engine()).ray_cast(ray.origin, ray.direction, player_hitt)) return true;
    wc::GameObject& hit = *player_hitt.game_object();
    if (!hit.compare_tag("Clan_member")) return true;
    auto* member = hit.get_component<player_clan_members>();
    if (!member || !member->iswithplayer) return true;
    member->this_selected_player = &hit;
    which_is_slected = &hit;
    is_this_is_selected = true;
    // Opens the wait for a target. command_clan_member runs next in this same frame and sees this
    // same touch.
    player_clan_control = 1;
    return true;
}

// While a selected member waits, a touch on a predator sends it there and closes the wait. A touch
// on anything else hides the member's picture and keeps waiting; a touch that hits nothing ends
// the frame step.
bool ThirdPersonCharacter::command_clan_member() {
    const wc::Input& input = *engine().system<wc::Input>();
    if (player_clan_control != 1 || input.touch_count() < 1) return true;
    wc::Camera* camera = wc::Camera::main(engine().world);
    if (!camera) return false;
    wc::Ray ray = camera->screen_point_to_ray(input.touch_position(0));
    if (!wc::physics(engine()).ray_cast(ray.origin, ray.direction, touch_hitt)) return false;
    auto* member = which_is_slected ? which_is_slected->get_component<player_clan_members>() : nullptr;
    if (!member) return false;
    wc::GameObject& hit = *touch_hitt.game_object();
    if (is_predator(hit)) {
        member->attack_controll = player_clan_members::kCommanded;
        member->pointt = &hit;
        if (member->camera_small) member->camera_small->set_active(true);
        player_clan_control = 0;
    } else if (member->camera_small) {
        member->camera_small->set_active(false);
    }
    return true;
}

bool ThirdPersonCharacter::cast_from(const wc::GameObject& emitter, wc::Vec3 direction, float length) {
    // Each cast writes the shared hitt, so a caller must read its result before casting again.
    return strike_cast(game_object(), emitter.transform().position(), direction, length, hitt);
}

// The emitter's local forward in world space, scale included.
wc::Vec3 ThirdPersonCharacter::spun_forward(const wc::GameObject& emitter) const {
    // The 0 as fourth component drops the translation, leaving a direction whose length follows
    // the scale.
    return wc::Vec3(emitter.transform().local_to_world() * wc::Vec4(wc::kForward, 0));
}

// Where the emitter aimed before any power spun it, laid along the ground the animal stands on: the
// body stays upright, and a bite down or up a slope would otherwise pass over or under its target.
wc::Vec3 ThirdPersonCharacter::bite_forward(size_t emitter) const {
    const wc::Transform& t = Ray_rotater[emitter]->transform();
    wc::Quat parent = t.parent() ? t.parent()->rotation() : wc::identity_quat();
    // An emitter added after on_start has no saved aim, so its present rotation stands in.
    wc::Quat aim = emitter < bite_aims_.size() ? bite_aims_[emitter] : t.local_rotation();
    wc::Vec3 ahead = parent * aim * wc::kForward;
    wc::Vec3 along_ground = wc::project_on_plane(ahead, m_GroundNormal);
    // The aim has length 1, so a projection of 0.1 or less means it lies within about 6 degrees of
    // the ground normal; too little direction remains, and the unprojected aim is used.
    return glm::length(along_ground) > 0.1f ? along_ground : ahead;
}

// The turn stays on the emitter and adds up from frame to frame, so successive rays sweep around
// the animal.
void ThirdPersonCharacter::spin(wc::GameObject& emitter) const {
    emitter.transform().rotate(wc::Vec3(0, per_frame(engine().time, kSpinDegrees), 0), wc::Space::Self);
}

// Each emitter strikes on its own, so a target met by three rays takes three shares. At 60 frames
// a second one ray deals 600 a second to a clan member, 120 to a leopard and 60 to other wild
// animals.
void ThirdPersonCharacter::bite() {
    for (size_t i = 0; i < Ray_rotater.size(); ++i) {
        // The order matters: bite_forward dereferences the emitter, so the empty slot must be
        // ruled out first.
        if (!Ray_rotater[i] || !cast_from(*Ray_rotater[i], bite_forward(i), 10)) continue;
        wc::GameObject& hit = *hitt.game_object();
        if (hit.compare_tag("Clan_member")) {
            if (auto* member = hit.get_component<player_clan_members>()) member->damage(per_frame(engine().time, 10));
        } else if (is_wild_animal(hit)) {
            // Prey and the open terrain's attackers too: a bite is how the animal hunts them.
            hurt_creature(hit, per_frame(engine().time, hit.compare_tag(kLeopardTag) ? 2 : 1));
        }
    }
}

void ThirdPersonCharacter::OnEffect() {
    int stock = engine().prefs.get(keys::kFireCharges);
    if (stock > 0) {
        // Paid on the press, whether or not the flames catch anything.
        engine().prefs.set(keys::kFireCharges, stock - 1);
        Power_effect = kFirePower;
        if (Effect && Effect_Point) {
            wc::GameObject* aura = spawn(game_object(), Effect, Effect_Point->transform().position(), kFireSeconds);
            // Attached to the animal so that the aura moves with it while it burns.
            aura->transform().set_parent(&transform());
        }
    }
    invoke<&ThirdPersonCharacter::Effectt_off>(kFireSeconds);
}

// Arms the throw for one second and spends nothing; stone_sweep takes the charge on a hit, so a
// miss is free.
void ThirdPersonCharacter::OnEffect2() {
    if (engine().prefs.get(keys::kStoneCharges) <= 0) return;
    Power_effect = kStonePower;
    invoke<&ThirdPersonCharacter::Effectt_off>(1);
}

// The charge goes on the press. The power works for 5 seconds, while the burst effect stays for 7.
void ThirdPersonCharacter::OnEffect3() {
    int stock = engine().prefs.get(keys::kFreezeCharges);
    if (stock <= 0) return;
    spawn(game_object(), effect3, transform().position(), 7);
    Power_effect = kFreezePower;
    invoke<&ThirdPersonCharacter::Effectt_off>(5);
    engine().prefs.set(keys::kFreezeCharges, stock - 1);
}

// The selected member gives up its command; members out defending the animal come back as well, since
// the player has no other way to call them off.
void ThirdPersonCharacter::Retrn_player() {
    // Only the command is dropped: which_is_slected stays, so chosen_member still reports this
    // member.
    if (which_is_slected) {
        if (auto* member = which_is_slected->get_component<player_clan_members>()) {
            member->attack_controll = player_clan_members::kFree;
            // Called back, the member is no longer on its way: its picture goes, as when a command ends.
            if (member->camera_small) member->camera_small->set_active(false);
        }
    }
    for (player_clan_members* member : engine().world.find_objects_of_type<player_clan_members>())
        if (member->attack_controll == player_clan_members::kDefending) member->call_back();
}

void ThirdPersonCharacter::fire_sweep() {
    for (auto& emitter : Ray_rotater) {
        if (!emitter) continue;
        spin(*emitter);
        // The ray reaches 30, but only hits closer than kPowerReach count below.
        if (!cast_from(*emitter, spun_forward(*emitter), 30)) continue;
        wc::GameObject& hit = *hitt.game_object();
        // A target touching the animal lies at distance 0 and burns too.
        if (!is_wild_animal(hit) || hitt.distance >= kPowerReach) continue;
        spawn(game_object(), Effect1_fire, hit.transform().position(), 4);
        // Applied per ray and per frame: one ray kept on a target deals 1200 a second at 60 frames
        // a second.
        hurt_creature(hit, per_frame(engine().time, 20));
    }
}

// One press throws one stone: every target this frame's rays find is struck, and the throw spends one
// unit however many they are.
void ThirdPersonCharacter::stone_sweep() {
    auto& world = engine().world;
    std::vector<wc::GameObject*> struck;
    for (auto& emitter : Ray_rotater) {
        if (!emitter) continue;
        spin(*emitter);
        if (!cast_from(*emitter, spun_forward(*emitter), 100)) continue;
        wc::GameObject& hit = *hitt.game_object();
        // Two rays can meet the same animal in one frame; the list gives it one stone and one
        // removal.
        if (!is_wild_animal(hit) || std::find(struck.begin(), struck.end(), &hit) != struck.end()) continue;
        spawn(game_object(), Effect_2, hit.transform().position() - wc::kUp, 3);
        // The target goes after 2 seconds and the stone after 3, so the stone outlasts it by one.
        world.destroy(&hit, 2);
        struck.push_back(&hit);
    }
    // With no hit the power stays armed and the next frame sweeps again from new headings, until
    // Effectt_off ends it.
    if (struck.empty()) return;
    engine().prefs.set(keys::kStoneCharges, engine().prefs.get(keys::kStoneCharges) - 1);
    // Cleared at once, because struck animals remain for 2 seconds and another sweep would hit
    // them and charge again.
    Power_effect = kNoPower;
}

// True when a target was caught, which ends the frame step.
bool ThirdPersonCharacter::freeze_sweep() {
    for (auto& emitter : Ray_rotater) {
        if (!emitter) continue;
        spin(*emitter);
        if (!cast_from(*emitter, spun_forward(*emitter), 30)) continue;
        wc::GameObject& hit = *hitt.game_object();
        if (!is_wild_animal(hit) || hitt.distance >= kPowerReach) continue;
        // One catch per frame. Power_effect is left set, so later frames can catch more until the
        // delayed Effectt_off.
        freeze_creature(hit);
        return true;
    }
    return false;
}

// The boost starts on contact and lasts 7 seconds; the pickup itself is removed 2 seconds after
// the touch.
void ThirdPersonCharacter::on_trigger_enter(wc::Collider& other) {
    wc::GameObject& pickup = other.game_object();
    if (!pickup.compare_tag("Runfast")) return;
    Run_fast = 1;
    engine().world.destroy(&pickup, 2);
    invoke<&ThirdPersonCharacter::run_normaalize>(7);
}

// Binds members to the string names by which they are reached from outside C++, so a string must
// keep its spelling even if the member is renamed. run_held_, run_spent_ and bite_aims_ are not
// listed, as on_start sets them up.
WC_REGISTER(ThirdPersonCharacter, wc::Behaviour, "ThirdPersonCharacter") {
    c.field("m_MovingTurnSpeed", &ThirdPersonCharacter::m_MovingTurnSpeed);
    c.field("m_StationaryTurnSpeed", &ThirdPersonCharacter::m_StationaryTurnSpeed);
    c.field("m_JumpPower", &ThirdPersonCharacter::m_JumpPower);
    c.field("m_GravityMultiplier", &ThirdPersonCharacter::m_GravityMultiplier);
    c.field("m_RunCycleLegOffset", &ThirdPersonCharacter::m_RunCycleLegOffset);
    c.field("m_MoveSpeedMultiplier", &ThirdPersonCharacter::m_MoveSpeedMultiplier);
    c.field("m_AnimSpeedMultiplier", &ThirdPersonCharacter::m_AnimSpeedMultiplier);
    c.field("m_GroundCheckDistance", &ThirdPersonCharacter::m_GroundCheckDistance);
    c.field("m_IsGrounded", &ThirdPersonCharacter::m_IsGrounded);
    c.field("m_OrigGroundCheckDistance", &ThirdPersonCharacter::m_OrigGroundCheckDistance);
    c.field("m_TurnAmount", &ThirdPersonCharacter::m_TurnAmount);
    c.field("m_ForwardAmount", &ThirdPersonCharacter::m_ForwardAmount);
    c.field("m_GroundNormal", &ThirdPersonCharacter::m_GroundNormal);
    c.field("m_CapsuleHeight", &ThirdPersonCharacter::m_CapsuleHeight);
    c.field("m_CapsuleCenter", &ThirdPersonCharacter::m_CapsuleCenter);
    c.field("m_Capsule", &ThirdPersonCharacter::m_Capsule);
    c.field("m_Crouching", &ThirdPersonCharacter::m_Crouching);
    c.field("Run_fast", &ThirdPersonCharacter::Run_fast);
    c.field("Run_Bar", &ThirdPersonCharacter::Run_Bar);
    c.field("eat_btn", &ThirdPersonCharacter::eat_btn);
    c.field("PlayerAnim", &ThirdPersonCharacter::PlayerAnim);
    c.field("player_clan_control", &ThirdPersonCharacter::player_clan_control);
    c.field("is_this_is_selected", &ThirdPersonCharacter::is_this_is_selected);
    c.field("Ray_rotater", &ThirdPersonCharacter::Ray_rotater);
    c.field("Run_Stamina", &ThirdPersonCharacter::Run_Stamina);
    c.field("Power_effect", &ThirdPersonCharacter::Power_effect);
    c.field("Effect", &ThirdPersonCharacter::Effect);
    c.field("Effect_Point", &ThirdPersonCharacter::Effect_Point);
    c.field("Effect1_fire", &ThirdPersonCharacter::Effect1_fire);
    c.field("Effect_2", &ThirdPersonCharacter::Effect_2);
    c.field("effect3", &ThirdPersonCharacter::effect3);
    c.field("which_is_slected", &ThirdPersonCharacter::which_is_slected);
    // The class-wide flags are registered like ordinary fields, yet setting one through any
    // instance changes it for the whole game.
    c.field("attack", &ThirdPersonCharacter::attack);
    c.field("attack2", &ThirdPersonCharacter::attack2);
    c.field("walk", &ThirdPersonCharacter::walk);
    c.field("Run", &ThirdPersonCharacter::Run);
    c.field("Eat", &ThirdPersonCharacter::Eat);
    c.field("death", &ThirdPersonCharacter::death);
    c.method("Attacks", &ThirdPersonCharacter::Attacks);
    c.method("de_Attack", &ThirdPersonCharacter::de_Attack);
    c.method("Attack2", &ThirdPersonCharacter::Attack2);
    c.method("de_Attack2", &ThirdPersonCharacter::de_Attack2);
    c.method("RunOn", &ThirdPersonCharacter::RunOn);
    c.method("RunOFF", &ThirdPersonCharacter::RunOFF);
    c.method("eat_btn_functon_on", &ThirdPersonCharacter::eat_btn_functon_on);
    c.method("eat_btn_functon_off", &ThirdPersonCharacter::eat_btn_functon_off);
    c.method("Eat_anim_Off", &ThirdPersonCharacter::Eat_anim_Off);
    c.method("OnEffect", &ThirdPersonCharacter::OnEffect);
    c.method("OnEffect2", &ThirdPersonCharacter::OnEffect2);
    c.method("OnEffect3", &ThirdPersonCharacter::OnEffect3);
    c.method("Retrn_player", &ThirdPersonCharacter::Retrn_player);
    c.method("Effectt_off", &ThirdPersonCharacter::Effectt_off);
    c.method("run_normaalize", &ThirdPersonCharacter::run_normaalize);
}
