#include "cameras/board_framing.h"

#include <algorithm>
#include <cmath>

#include "platform/camera_rig.h"
#include "platform/input.h"

namespace CompleteProject {

using platform::Vec2;
using platform::Vec3;
using platform::VirtualCamera;

namespace {

constexpr float kSteepest = 64.0f;   // a window taller than wide: the board seen almost from above
constexpr float kFlattest = 40.0f;   // a wide window: the board seen from the side

// A world point in the lens's own coordinates (the view window, before any fit): -1..1 across it.
Vec2 lensPoint(const platform::CameraState& s, bool orthographic, float aspect, Vec3 world) {
    const Vec3 local = s.rotation.inverse().rotate(world - s.position);
    const float stretch = platform::Camera::verticalStretch(aspect);
    if (orthographic) {
        const float h = s.orthographicSize * stretch;
        return {local.x / (h * aspect), local.y / h};
    }
    const float t = std::tan(s.fieldOfView * 0.5f * platform::kDegToRad) * stretch;
    const float z = std::max(local.z, 1e-3f);
    return {local.x / z / (t * aspect), local.y / z / t};
}

float screenAspect() {
    const int h = platform::Screen::height();
    return h > 0 ? float(platform::Screen::width()) / float(h) : 1.0f;
}

}  // namespace

float BoardFraming::sidePitch(float windowAspect) {
    // A board seen at pitch p is about 1 / sin p times as wide as it is tall: the pitch that gives the window's
    // own shape fills it, within what still reads as a board seen from a seat.
    if (!(windowAspect > 1)) return kSteepest;
    const float p = std::asin(std::min(1.0f, 1.0f / windowAspect)) * platform::kRadToDeg;
    return std::clamp(p, kFlattest, kSteepest);
}

void BoardFraming::fit(VirtualCamera& camera, bool ortho, float aspect) const {
    const platform::CameraState s = camera.state();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 4; ++i) {
        const Vec3 corner = centre + Vec3{(i & 1) ? half : -half, 0, (i & 2) ? half : -half};
        const Vec2 p = lensPoint(s, ortho, aspect, corner);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const float span = std::max(x1 - x0, y1 - y0);
    if (!(span > 1e-4f) || !std::isfinite(span)) return;
    camera.lensZoom = 2 * (1 - margin) / span;
    camera.lensShift = {-camera.lensZoom * (x0 + x1) * 0.5f, -camera.lensZoom * (y0 + y1) * 0.5f};
}

void BoardFraming::tiltSideCameras(float aspect) {
    const bool userMoved = heightSet_ >= 0 && !sideCameras.empty() &&
                           std::fabs(sideCameras.front()->followOffset.y - heightSet_) > 1e-3f;
    if (userMoved || std::fabs(aspect - tiltedFor_) < 1e-4f) return;
    const float p = sidePitch(aspect) * platform::kDegToRad;
    for (VirtualCamera* v : sideCameras) {
        const Vec3 o = v->followOffset;
        const float flat = std::sqrt(o.x * o.x + o.z * o.z);
        if (flat < 1e-6f) continue;
        const float back = sideDistance * std::cos(p) / flat;
        v->followOffset = {o.x * back, sideDistance * std::sin(p), o.z * back};
    }
    tiltedFor_ = aspect;
    heightSet_ = sideDistance * std::sin(p);
}

void BoardFraming::lateUpdate(float) {
    const auto* camera = gameObject().getComponent<platform::Camera>();
    if (!camera) return;
    const float aspect = camera->windowAspect(screenAspect());
    tiltSideCameras(aspect);
    for (VirtualCamera* v : sideCameras) fit(*v, false, aspect);
    for (VirtualCamera* v : topCameras) fit(*v, true, aspect);
}

}  // namespace CompleteProject
