#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace wc {

namespace {

// A frame's drawing cost follows its pixel count, the square of the scale; steps are kept small so
// the picture does not pump.
constexpr double kSlow = 1.15, kFast = 0.7;
constexpr float kMostDown = 0.7f, kUp = 1.1f;

}  // namespace

void RenderScale::set_screen(float pixel_ratio, float highest) {
    highest_ = std::clamp(highest, 0.25f, 1.0f);
    lowest_ = std::min(highest_, std::clamp(1.0f / std::max(pixel_ratio, 1.0f), 0.25f, 1.0f));
    scale_ = std::clamp(scale_, lowest_, highest_);
}

void RenderScale::add_frame(double seconds) {
    if (lowest_ >= highest_) {
        scale_ = highest_;
        return;
    }
    if (!(seconds > 0)) return;
    frames_.push_back(seconds);
    if (int(frames_.size()) < kFramesJudged) return;
    std::nth_element(frames_.begin(), frames_.begin() + kFramesJudged / 2, frames_.end());
    const double median = frames_[kFramesJudged / 2];
    frames_.clear();
    if (median > kBudgetSeconds * kSlow) scale_ *= std::max(kMostDown, float(std::sqrt(kBudgetSeconds / median)));
    else if (median < kBudgetSeconds * kFast) scale_ *= kUp;
    scale_ = std::clamp(scale_, lowest_, highest_);
}

}  // namespace wc
