#pragma once
// Spawner: keeps copies of a template alive inside a box around itself, one new copy per frame
// while the count of objects with the counted tag is at most `Numbers`.
#include <string>
#include <vector>

#include "platform/core/Registry.h"

class randominst : public wc::Behaviour {
    WC_CLASS(randominst)
    int Numbers = 5;
    wc::Ref<wc::GameObject> Object;
    std::string Object_tag;
    wc::Vec3 Size{0};

    void on_start() override;
    void on_update() override;
    void SpawmFood();

private:
    std::vector<wc::GameObject*> Ring;  // result of the last count; only read within the frame
    int RingCount = 0;
    bool tag_defined_ = false;
};
