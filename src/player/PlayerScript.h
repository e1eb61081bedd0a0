#pragma once
// The player animal's health, its two meters and its points, all kept in the preferences store so
// they carry over from one mission to the next. Creatures and missions hurt the player through
// Health_Damage on the object tagged "Player_coll".
#include "platform/core/Registry.h"

class PlayerScript : public wc::Behaviour {
    WC_CLASS(PlayerScript)

    float max_health = 100;
    float Points_value = 0;
    int water_counter = 1;   // 1 normal, 0 drinking, 2 refill pickup in effect
    int eat_counter = 0;     // 1 from a meal until a food-zone step without eating
    int health_counter = 0;  // 1 while a meal regenerates health
    bool health_bool = true; // the death of this scene is not handled yet

    void Health_Damage(float Damage);
    void On_Points(float Point);
};
