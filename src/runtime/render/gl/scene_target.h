#pragma once
// The off-screen picture the 3D scene is drawn into, at the quality level's scale and multisampling, then
// resolved and stretched into the window's own (single-sampled) framebuffer, where the interface is painted at
// full size on top. The window owns one; with no multisampling at full scale it steps aside and the scene is
// drawn straight into the window.

#include "runtime/render/gl/gl.h"

namespace platform::gl {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Binds the framebuffer to draw the scene into for a window of that size, made or remade as needed, and
    // answers the size to draw at. Multisampling is clamped to what the driver offers.
    // With keep, the scene is drawn off-screen even where it could go straight into the window, so that it can
    // be shown again under a new interface without being drawn again (showAgain).
    void begin(int windowWidth, int windowHeight, int samples, float scale, int& drawWidth, int& drawHeight,
               bool keep = false);
    // Copies what was drawn into the window's framebuffer, which is bound afterwards.
    void finish();
    // Copies the picture drawn last into the window's framebuffer again; false when none is kept (then the
    // scene must be drawn).
    bool showAgain();

    int samples() const { return samples_; }

private:
    void release();
    bool build(int width, int height, int samples);

    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;     // drawn into (multisampled when samples_ > 0)
    GLuint resolveFbo_ = 0, resolveColour_ = 0;   // single-sampled copy, when it must also be stretched
    int width_ = 0, height_ = 0, samples_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    bool direct_ = true;
};

}  // namespace platform::gl
