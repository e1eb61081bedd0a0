#pragma once
// Spawner: keeps copies of a template alive inside a box around itself, one new copy per frame
// while the count of its own children with the counted tag is at most `Numbers`. Only its own
// children count, so spawners of the same food in several places each keep their area stocked,
// and food elsewhere (a mission's meals, a dead body) holds none of them back.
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
    int ring_count() const { return RingCount; }

private:
    std::vector<wc::GameObject*> Ring;  // result of the last count; only read within the frame
    int RingCount = 0;
    bool tag_defined_ = false;
};
