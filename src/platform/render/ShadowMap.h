#pragma once
// The sun's depth map: what the sun sees of the area around the camera, for shadows.
namespace wc {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool create(int size);
    // Trades targets with another map (to replace one only once the new is made).
    void swap(ShadowMap& other) noexcept;
    void begin() const;  // binds the depth target and clears it
    void end(int width, int height) const;
    unsigned texture() const { return texture_; }
    int size() const { return size_; }

private:
    unsigned framebuffer_ = 0, texture_ = 0;
    int size_ = 0;
};

}  // namespace wc
