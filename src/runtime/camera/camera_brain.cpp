/*
 * Drives the real camera object from whichever virtual camera is live. Each advance() picks the
 * live camera with the highest activation stamp, cuts or blends towards its state, and write()
 * puts the result on this object's transform and on the Camera beside it, if there is one. awake()
 * registers the brain with the scene's CameraRigSystem, which calls advance() and reports removed
 * cameras through forget().
 */
#include <algorithm>

#include "platform/camera_rig.h"
#include "runtime/camera/camera_rig_system.h"

namespace platform {

namespace {
// Float sums of frame steps land a hair short of the blend time; this margin ends the blend on time.
constexpr float kTimeEpsilon = 1e-5f;

// Smoothstep: the speed is zero at both ends. For t = 0.25 it gives 0.0625 * 2.5 = 0.15625.
float easeInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

CameraState interpolate(const CameraState& a, const CameraState& b, float t) {
    CameraState s;
    s.position = lerp(a.position, b.position, t);
    s.rotation = slerp(a.rotation, b.rotation, t).normalized();
    s.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    s.orthographicSize = a.orthographicSize + (b.orthographicSize - a.orthographicSize) * t;
    s.lensZoom = a.lensZoom + (b.lensZoom - a.lensZoom) * t;
    s.lensShift = {a.lensShift.x + (b.lensShift.x - a.lensShift.x) * t, a.lensShift.y + (b.lensShift.y - a.lensShift.y) * t};
    return s;
}
}  // namespace

void CameraBrain::awake() {
    gameObject().scene().system<CameraRigSystem>().add(*this);
    output_ = currentPose();
}

void CameraBrain::onDestroy() {
    if (auto* rig = gameObject().scene().findSystem<CameraRigSystem>()) rig->remove(*this);
}

void CameraBrain::setDefaultBlend(BlendStyle style, float seconds) {
    style_ = style;
    blendTime_ = std::max(0.0f, seconds);
}

VirtualCamera* CameraBrain::activeVirtualCamera() const {
    auto* rig = gameObject().scene().findSystem<CameraRigSystem>();
    if (!rig) return nullptr;
    VirtualCamera* best = nullptr;
    // The most recently enabled live camera wins; when it is switched off, the one enabled before
    // it takes over again.
    for (VirtualCamera* c : rig->cameras())
        if (c->isLive() && (!best || c->activationStamp() > best->activationStamp())) best = c;
    return best;
}

void CameraBrain::forget(const VirtualCamera& camera) {
    if (live_ != &camera) return;
    // hadLive_ stays set, so the next live camera can still blend in from the current pose.
    live_ = nullptr;
    blending_ = false;
}

CameraState CameraBrain::currentPose() const {
    // Starting from output_ keeps the last written lens values when the object has no Camera.
    CameraState s = output_;
    s.position = transform().position();
    s.rotation = transform().rotation();
    if (const auto* cam = gameObject().getComponent<Camera>()) {
        s.fieldOfView = cam->fieldOfView;
        s.orthographicSize = cam->orthographicSize;
        s.lensZoom = cam->lensZoom;
        s.lensShift = cam->lensShift;
    }
    return s;
}

void CameraBrain::advance(float dt) {
    const VirtualCamera* live = activeVirtualCamera();
    if (live != live_) {
        // Without a live camera the view stays where it is; the next one blends from there.
        blending_ = false;
        if (live && hadLive_ && style_ == BlendStyle::EaseInOut && blendTime_ > 0) {
            // A snapshot of the present view: a change in the middle of a blend starts from the
            // half-blended pose instead of jumping.
            from_ = currentPose();
            blending_ = true;
            blendElapsed_ = 0;
            // Copied, so setDefaultBlend() during a blend does not alter its length.
            blendDuration_ = blendTime_;
        }
        // The very first camera of a scene is a cut: the view must not glide in from wherever the main camera
        // object was placed.
        if (live) hadLive_ = true;
        live_ = live;
    } else if (blending_) {
        blendElapsed_ += dt;
        if (blendElapsed_ + kTimeEpsilon >= blendDuration_) blending_ = false;
    }
    if (!live) return;
    // Read anew each frame, so a blend also follows a target that moves.
    CameraState target = live->state();
    write(blending_ ? interpolate(from_, target, easeInOut(blendElapsed_ / blendDuration_)) : target);
}

void CameraBrain::write(const CameraState& s) {
    output_ = s;
    transform().setPosition(s.position);
    transform().setRotation(s.rotation);
    if (auto* cam = gameObject().getComponent<Camera>()) {
        cam->fieldOfView = s.fieldOfView;
        cam->orthographicSize = s.orthographicSize;
        cam->lensZoom = s.lensZoom;
        cam->lensShift = s.lensShift;
    }
}

}  // namespace platform
