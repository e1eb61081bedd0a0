#pragma once
// An off-screen picture smaller than the window, for drawing the 3D view at a lower resolution
// scale: drawn into at its own size, then stretched onto the window.
namespace wc {

class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // Binds the target at `width` x `height` pixels, made or remade as needed; false if the driver
    // cannot make it (the caller then draws straight to the window).
    bool bind(int width, int height);
    // Stretches what was drawn onto the window's `width` x `height` and binds the window again.
    void blit_to_window(int width, int height) const;
    unsigned framebuffer() const { return framebuffer_; }

private:
    void release();

    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace wc
