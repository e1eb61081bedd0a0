#pragma once
// How sharp the 3D view is drawn where the screen has several pixels to the point (a phone's
// browser has three): frames slower than the budget lower the share of the window's pixels the
// view is drawn at, frames well inside it raise it again. The UI is always drawn at every pixel,
// so its text stays sharp. Judged on the median of each half second of frames, so one slow frame
// (a load, a hitch) changes nothing; never below one pixel to the point, never above `highest`.
#include <vector>

namespace wc {

class RenderScale {
public:
    static constexpr double kBudgetSeconds = 1.0 / 60.0;

    // `pixel_ratio`: the drawable's pixels per window unit. At 1 the scale stays at `highest`.
    void set_screen(float pixel_ratio, float highest);
    // One frame's time, measured from the last.
    void add_frame(double seconds);
    float scale() const { return scale_; }

private:
    static constexpr int kFramesJudged = 30;
    float lowest_ = 1, highest_ = 1, scale_ = 1;
    std::vector<double> frames_;
};

}  // namespace wc
