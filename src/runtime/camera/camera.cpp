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

namespace {
bool usable(const Camera::Window& w) {
    return w.width > 1e-4f && w.height > 1e-4f && std::isfinite(w.x) && std::isfinite(w.y) && std::isfinite(w.width) &&
           std::isfinite(w.height);
}
Camera::Window windowOf(const Camera& c) { return usable(c.viewWindow) ? c.viewWindow : Camera::Window{}; }
float zoomOf(const Camera& c) { return c.lensZoom > 1e-4f && std::isfinite(c.lensZoom) ? c.lensZoom : 1.0f; }
}  // namespace

float Camera::windowAspect(float screenAspect) const {
    const Window w = windowOf(*this);
    return screenAspect * w.width / w.height;
}

Vec2 Camera::lensPoint(Vec2 ndc) const {
    const Window w = windowOf(*this);
    // Screen to window: the window's centre is its origin, its edges +-1.
    const float wx = (ndc.x - (2 * w.x + w.width - 1)) / w.width;
    const float wy = (ndc.y - (1 - 2 * w.y - w.height)) / w.height;
    const float zoom = zoomOf(*this);
    return {(wx - lensShift.x) / zoom, (wy - lensShift.y) / zoom};
}

Mat4 Camera::projectionMatrix(float aspect) const {
    if (!(aspect > 0)) aspect = 1;
    const float lensAspect = windowAspect(aspect);
    // The lens is the view of the shorter side: on a window taller than wide (a phone held upright) the view
    // widens vertically so that the board still takes the width.
    const float stretch = verticalStretch(lensAspect);
    Mat4 lens;
    if (orthographic) {
        lens = Mat4::orthographic(orthographicSize * stretch, lensAspect, nearClipPlane, farClipPlane);
    } else {
        const float halfTan = std::tan(fieldOfView * 0.5f * kDegToRad) * stretch;
        lens = Mat4::perspective(2 * std::atan(halfTan) * kRadToDeg, lensAspect, nearClipPlane, farClipPlane);
    }
    // The fit, then the window onto the screen: x' = a x + b w in clip space is a x + b after the division.
    const Window w = windowOf(*this);
    const float zoom = zoomOf(*this);
    Mat4 place;
    place.at(0, 0) = w.width * zoom;
    place.at(0, 3) = w.width * lensShift.x + (2 * w.x + w.width - 1);
    place.at(1, 1) = w.height * zoom;
    place.at(1, 3) = w.height * lensShift.y + (1 - 2 * w.y - w.height);
    return place * lens;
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
