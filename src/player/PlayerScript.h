#pragma once
// The player animal's health, its two meters and its points, all kept in the preferences store so
// they carry over from one mission to the next. Creatures and missions hurt the player through
// Health_Damage on the object tagged "Player_coll".
#include "creatures/PlayerAnimal.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class PlayerScript : public wc::Behaviour, public PlayerBody {
    WC_CLASS(PlayerScript)

    static constexpr float kFullHealth = 100;
    static constexpr float kFairStartHealth = 50;  // no mission starts with less
    float max_health = 100;                        // divisor of the life bar
    wc::Ref<wc::Image> Eat_Bar;
    wc::Ref<wc::Image> Water_bar;
    wc::Ref<wc::Image> life_Bar;
    wc::Ref<wc::Image> eat_button;  // the drink button, shown while touching water
    wc::Ref<wc::Text> Point_text;
    float Points_value = 0;
    // What water_counter holds; scenes and scenarios give these numbers.
    enum class Water {
        Drinking = 0,
        Thirsting = 1,  // not drinking: the food meter drains
        Refilling = 2,  // a refill pickup in effect
    };
    Water water_counter = Water::Thirsting;
    int eat_counter = 0;      // 1 from a meal until a food-zone step without eating
    int health_counter = 0;   // 1 while a meal regenerates health
    bool health_bool = true;  // the death of this scene is not handled yet

    // Meals begun in this scene, at any food.
    int meals() const { return meals_; }

    void Health_Damage(float Damage) override;
    void note_blow(HurtBy by) override { last_blow_ = by; }
    HurtBy last_blow() const override { return last_blow_; }
    void On_Points(float Point);
    // Drink control.
    void water_button();
    void water_button_off();
    // Targets of delayed calls.
    void water();
    void eat_anim_off();
    void _Clear();

    void on_start() override;
    void on_update() override;
    void on_trigger_enter(wc::Collider& other) override;
    void on_trigger_stay(wc::Collider& other) override;
    void on_trigger_exit(wc::Collider& other) override;
    void on_collision_stay(const wc::Collision& collision) override;
    void on_collision_exit(const wc::Collision& collision) override;

private:
    void begin_meal();
    int meals_ = 0;
    HurtBy last_blow_ = HurtBy::Nothing;
};
