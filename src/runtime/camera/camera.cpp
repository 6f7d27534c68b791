#include "platform/camera_rig.h"

#include <cmath>
#include <vector>

namespace platform {

namespace {

// The scene's cameras in creation order, so that finding the main one, which the renderer, the pointer and the
// plaques ask for several times a frame, need not walk every object. The list is made again whenever objects
// are created or freed, or a camera wakes (a component added to an object already in the scene).
class SceneCameras : public SceneSystem {
public:
    explicit SceneCameras(Scene&) {}
    const std::vector<Camera*>& of(const Scene& scene) {
        const Key now{scene.removals(), scene.objects().size(), wakes};
        if (now != key_) {
            key_ = now;
            cameras_.clear();
            for (const auto& o : scene.objects())
                if (auto* c = o->getComponent<Camera>()) cameras_.push_back(c);
        }
        return cameras_;
    }
    long wakes = 0;

private:
    struct Key {
        long removals = -1;
        std::size_t objects = 0;
        long wakes = 0;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    std::vector<Camera*> cameras_;
};

}  // namespace

void Camera::awake() { ++gameObject().scene().system<SceneCameras>().wakes; }

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    Mat4 view = Mat4::trs(t.position(), t.rotation(), {1, 1, 1}).inverse();
    // Our cameras look along +z; OpenGL's eye space looks along -z.
    for (int col = 0; col < 4; ++col) view.at(2, col) = -view.at(2, col);
    return view;
}

Mat4 Camera::projectionMatrix(float aspect) const {
    if (!(aspect > 0)) aspect = 1;
    // The lens is the view of the shorter side: on a screen taller than wide (a phone held upright) the view
    // widens vertically so that the board still takes the width.
    const float stretch = verticalStretch(aspect);
    if (orthographic) return Mat4::orthographic(orthographicSize * stretch, aspect, nearClipPlane, farClipPlane);
    const float halfTan = std::tan(fieldOfView * 0.5f * kDegToRad) * stretch;
    return Mat4::perspective(2 * std::atan(halfTan) * kRadToDeg, aspect, nearClipPlane, farClipPlane);
}

Camera* Camera::main() {
    Scene* scene = currentScene();
    if (scene)
        for (Camera* c : scene->system<SceneCameras>().of(*scene)) {
            const GameObject& o = c->gameObject();
            if (!o.destroyed() && o.tag() == "MainCamera" && o.activeInHierarchy() && c->enabled()) return c;
        }
    if (GameObject* o = find("Camera"))
        if (auto* c = o->getComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

}  // namespace platform
