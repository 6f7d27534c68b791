/*
 * Holds plain, non-owning pointers to the virtual cameras and brains that register with it, and
 * advances the brains in animate(). Removing a camera or destroying an object also clears the
 * pointers that brains and cameras keep to it.
 */
#include "runtime/camera/camera_rig_system.h"

#include <algorithm>

namespace platform {

void CameraRigSystem::add(VirtualCamera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void CameraRigSystem::remove(VirtualCamera& camera) {
    std::erase(cameras_, &camera);
    // A brain may be showing this camera and would otherwise keep its address in live_.
    for (CameraBrain* b : brains_) b->forget(camera);
}

void CameraRigSystem::add(CameraBrain& brain) {
    if (std::find(brains_.begin(), brains_.end(), &brain) == brains_.end()) brains_.push_back(&brain);
}

void CameraRigSystem::remove(CameraBrain& brain) { std::erase(brains_, &brain); }

std::uint64_t CameraRigSystem::nextStamp() {
    static std::uint64_t stamp = 0;
    return ++stamp;
}

void CameraRigSystem::animate(float dt) {
    // Copied: a brain could be removed while another one advances.
    std::vector<CameraBrain*> brains = brains_;
    for (CameraBrain* b : brains) {
        // The copy can still list a brain that was removed during this pass, so membership is
        // checked before the pointer is used.
        if (std::find(brains_.begin(), brains_.end(), b) == brains_.end()) continue;
        GameObject& o = b->gameObject();
        if (o.destroyed() || !o.activeInHierarchy() || !b->enabled()) continue;
        b->advance(dt);
    }
}

void CameraRigSystem::objectDestroyed(GameObject& object) {
    // Targets are plain pointers; a camera must never follow an object that is gone.
    for (VirtualCamera* c : cameras_) {
        if (c->lookAt == &object) c->lookAt = nullptr;
        if (c->follow == &object) c->follow = nullptr;
    }
}

}  // namespace platform
