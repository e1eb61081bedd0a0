#include "platform/core/Time.h"

#include <algorithm>

namespace wc {

namespace {
// A stall (a debugger, a slow load) must not turn into a burst of physics steps.
constexpr double kMaxFrame = 1.0 / 3.0;
}  // namespace

void Time::begin_held_frame(double real_seconds) {
    real_seconds = std::clamp(real_seconds, 0.0, kMaxFrame);
    ++frame_count_;
    unscaled_delta_ = real_seconds;
    unscaled_time_ += real_seconds;
    delta_ = 0;
}

int Time::begin_frame(double real_seconds) {
    begin_held_frame(real_seconds);
    delta_ = unscaled_delta_ * time_scale_;
    time_ += delta_;
    // Physics catches up with scaled time in whole fixed steps; the epsilon keeps
    // 0.02 s of accumulated 1/60 s frames from missing a step to rounding.
    int steps = 0;
    while (fixed_time_ + steps * kFixedStep + kFixedStep <= time_ + 1e-9) ++steps;
    return steps;
}

}  // namespace wc
