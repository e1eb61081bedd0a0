#pragma once
// Random but valid play for soak and kill tests: the sticks, buttons and keys of the touch-control
// layer, and taps and drags on the UI controls a player could use at that moment, across whatever
// scene loads those controls start. It never quits the game.
#include <cstdint>
#include <random>

#include "platform/core/Random.h"

namespace wc {

class Engine;

class Monkey {
public:
    Monkey(Engine& engine, uint64_t seed, bool journal);
    // Chooses this frame's input; with the journal on, also writes this frame's journal keys.
    void before_frame();
    void after_frame();
    long long journal_frame() const { return journal_frame_; }
    int taps() const { return taps_; }
    int scene_changes() const { return scene_changes_; }

    // Journal keys: "monkey_frame" holds the frame number, "monkey_k<j>" the last frame n with
    // n % kJournalSlots == j. A store that lost a committed frame, or kept half a frame, breaks this.
    static constexpr int kJournalSlots = 100;

private:
    void tap_a_control();
    float roll() { return unit_float(random_); }

    Engine& engine_;
    std::mt19937_64 random_;
    bool journal_;
    long long journal_frame_ = 0;
    int frames_in_scene_ = 0;
    int taps_ = 0;
    int scene_changes_ = 0;
    int last_scene_ = -2;
};

}  // namespace wc
