#pragma once
// Game time. Scaled time stops at a time scale of 0; unscaled (real) time always runs.
// Headless runs advance real time by the fixed frame time too, so runs repeat exactly.
#include <cstdint>

namespace wc {

class Time {
public:
    static constexpr double kFixedStep = 0.02;

    double time() const { return in_fixed_step_ ? fixed_time_ : time_; }
    float delta_time() const { return in_fixed_step_ ? float(kFixedStep) : float(delta_); }
    double unscaled_time() const { return unscaled_time_; }
    float unscaled_delta_time() const { return float(unscaled_delta_); }
    float fixed_delta_time() const { return float(kFixedStep); }
    double fixed_time() const { return fixed_time_; }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }
    uint64_t frame_count() const { return frame_count_; }
    bool in_fixed_step() const { return in_fixed_step_; }

    // Engine side: begins a frame of `real_seconds` and returns how many physics steps it owes.
    int begin_frame(double real_seconds);
    // A frame in which only real time passes: the game is held (a full-screen ad has the screen).
    void begin_held_frame(double real_seconds);
    void begin_fixed_step() { in_fixed_step_ = true; }
    void end_fixed_step() {
        in_fixed_step_ = false;
        fixed_time_ += kFixedStep;
    }

private:
    double time_ = 0;
    double delta_ = 0;
    double unscaled_time_ = 0;
    double unscaled_delta_ = 0;
    double fixed_time_ = 0;
    float time_scale_ = 1;
    uint64_t frame_count_ = 0;
    bool in_fixed_step_ = false;
};

}  // namespace wc
