/*
 * Gives the scene a framebuffer of its own size and sample count and copies the result to the
 * window. begin() picks the target and binds it, the caller draws, and finish() resolves if needed
 * and shows the picture. showAgain() repeats only the last copy, from the picture still held. When
 * no off-screen target is wanted or one cannot be built, direct_ is set and drawing goes straight
 * to framebuffer 0.
 */
#include "runtime/render/gl/scene_target.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {

SceneTarget::~SceneTarget() { release(); }

void SceneTarget::release() {
    // With nothing held no GL call is made, so an unused target can be destroyed without a
    // context.
    if (!fbo_ && !resolveFbo_) return;
    glDeleteFramebuffers(1, &fbo_);
    glDeleteFramebuffers(1, &resolveFbo_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &resolveColour_);
    // Zeroed names and sizes make the next off-screen begin() build again and showAgain() answer
    // false.
    fbo_ = colour_ = depth_ = resolveFbo_ = resolveColour_ = 0;
    width_ = height_ = samples_ = 0;
}

bool SceneTarget::build(int width, int height, int samples) {
    release();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    // Colour and depth must have the same sample count, or the framebuffer is incomplete. Zero
    // samples gives ordinary storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A multisampled picture cannot be stretched by the copy that resolves it: resolve at its size first.
    if (ok && samples > 0 && (kResolveBeforeShow || width != windowWidth_ || height != windowHeight_)) {
        // Only colour is copied out, so this framebuffer has no depth buffer.
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glGenRenderbuffers(1, &resolveColour_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour_);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        release();
        return false;
    }
    // Recorded only on success; begin() compares against these to decide whether to rebuild.
    width_ = width;
    height_ = height;
    samples_ = samples;
    return true;
}

void SceneTarget::begin(int windowWidth, int windowHeight, int samples, float scale, int& drawWidth,
                        int& drawHeight, bool keep) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, int(maxSamples));
    scale = std::clamp(scale, 0.25f, 1.0f);
    // Rounded to the nearest pixel and at least 1: a width of 1366 at scale 0.75 is 1024.5 and
    // becomes 1025.
    const int w = std::max(1, int(std::lround(float(windowWidth) * scale)));
    const int h = std::max(1, int(std::lround(float(windowHeight) * scale)));
    direct_ = !keep && samples == 0 && w == windowWidth && h == windowHeight;
    // Stored before build(), which compares the picture's size with the window's.
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    // Storage is reused while size and samples stay the same. A failed build falls back to drawing
    // directly.
    if (!direct_ && (w != width_ || h != height_ || samples != samples_ || !fbo_)) direct_ = !build(w, h, samples);
    if (direct_) {
        release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        drawWidth = windowWidth;
        drawHeight = windowHeight;
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    drawWidth = width_;
    drawHeight = height_;
}

void SceneTarget::finish() {
    if (direct_) return;
    if (resolveFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    showAgain();
}

bool SceneTarget::showAgain() {
    if (direct_ || !fbo_) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_ ? resolveFbo_ : fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool same = width_ == windowWidth_ && height_ == windowHeight_;
    // Equal sizes are copied pixel for pixel; a scaled picture is smoothed as it is stretched.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth_, windowHeight_, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace platform::gl
