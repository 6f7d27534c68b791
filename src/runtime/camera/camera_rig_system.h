#pragma once
// The scene's camera rig service: it knows the scene's virtual cameras and brains, advances the brains at the
// animation step and clears camera targets that are destroyed. Virtual cameras and brains register themselves.

#include <cstdint>
#include <vector>

#include "platform/camera_rig.h"
#include "platform/scene.h"

namespace platform {

class CameraRigSystem : public SceneSystem {
public:
    explicit CameraRigSystem(Scene& scene) : scene_(scene) {}

    void add(VirtualCamera& camera);
    void remove(VirtualCamera& camera);
    void add(CameraBrain& brain);
    void remove(CameraBrain& brain);
    const std::vector<VirtualCamera*>& cameras() const { return cameras_; }

    // The next activation stamp; shared by every scene so that order holds across them.
    static std::uint64_t nextStamp();

    void animate(float dt) override;
    void objectDestroyed(GameObject& object) override;

    Scene& scene() const { return scene_; }

private:
    Scene& scene_;
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
};

}  // namespace platform
