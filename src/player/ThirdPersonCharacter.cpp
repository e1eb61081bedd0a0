#include "player/ThirdPersonCharacter.h"

bool ThirdPersonCharacter::attack = false;
bool ThirdPersonCharacter::attack2 = false;
bool ThirdPersonCharacter::walk = false;
bool ThirdPersonCharacter::Run = false;
bool ThirdPersonCharacter::Eat = false;
bool ThirdPersonCharacter::death = false;

void ThirdPersonCharacter::on_start() {
    player_clan_control = 0;
    Run_fast = 0;
    // `walk` survives: the physics step rebuilds it before anyone reads it.
    death = attack = Run = Eat = attack2 = false;
}

WC_REGISTER(ThirdPersonCharacter, wc::Behaviour, "ThirdPersonCharacter") {
    c.field("Run_fast", &ThirdPersonCharacter::Run_fast);
    c.field("player_clan_control", &ThirdPersonCharacter::player_clan_control);
    c.field("is_this_is_selected", &ThirdPersonCharacter::is_this_is_selected);
    c.field("Run_Stamina", &ThirdPersonCharacter::Run_Stamina);
    c.field("Power_effect", &ThirdPersonCharacter::Power_effect);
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
    c.method("Effectt_off", &ThirdPersonCharacter::Effectt_off);
    c.method("run_normaalize", &ThirdPersonCharacter::run_normaalize);
}
