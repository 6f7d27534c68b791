/*
 * Turns a virtual camera's settings and targets into the CameraState that a brain displays.
 * Enabling the camera takes a new stamp, which puts it ahead of cameras enabled earlier. state()
 * works everything out on each call and leaves the camera's own transform as it is.
 */
#include <cmath>

#include "platform/camera_rig.h"
#include "runtime/camera/camera_rig_system.h"

namespace platform {

void VirtualCamera::awake() { gameObject().scene().system<CameraRigSystem>().add(*this); }

void VirtualCamera::onEnable() { activationStamp_ = CameraRigSystem::nextStamp(); }

void VirtualCamera::onDestroy() {
    if (auto* rig = gameObject().scene().findSystem<CameraRigSystem>()) rig->remove(*this);
}

bool VirtualCamera::isLive() const { return enabled() && awoken() && gameObject().activeInHierarchy(); }

CameraState VirtualCamera::state() const {
    const Transform& own = transform();
    CameraState s;
    if (follow) {
        Vec3 offset = followOffset;
        if (offsetFollowsTargetHeading) {
            const Vec3 f = follow->transform().forward();
            // A target facing straight up or down has no heading, so the offset then stays in
            // world axes.
            if (f.x * f.x + f.z * f.z > 1e-8f) {
                // Measured from +z towards +x: forward (1, 0, 0) gives 90 degrees and turns offset
                // (0, 2, -5) into (-5, 2, 0).
                const float heading = std::atan2(f.x, f.z) * kRadToDeg;
                offset = Quat::angleAxis(heading, {0, 1, 0}).rotate(offset);
            }
        }
        s.position = follow->transform().position() + offset;
    } else {
        s.position = own.position();
    }
    s.rotation = own.rotation();
    if (lookAt) {
        Vec3 to = lookAt->transform().position() - s.position;
        // With the target at the camera's position there is no direction to look in, so the own
        // rotation stays.
        if (to.sqrMagnitude() > 1e-10f) {
            Vec3 dir = to.normalized();
            // Looking straight down (the 2D cameras) leaves the world's up undefined as a screen up; the
            // camera's own up then keeps the heading the director gave it.
            Vec3 up{0, 1, 0};
            if (std::fabs(dot(dir, up)) > 0.9999f) up = own.up();
            s.rotation = Quat::lookRotation(dir, up);
        }
    }
    s.fieldOfView = fieldOfView;
    s.orthographicSize = orthographicSize;
    s.lensZoom = lensZoom;
    s.lensShift = lensShift;
    return s;
}

}  // namespace platform
