#include "platform/camera_rig.h"

#include <cmath>

namespace platform {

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
        for (GameObject* o : scene->findWithTag("MainCamera"))
            if (auto* c = o->getComponent<Camera>(); c && c->enabled()) return c;
    if (GameObject* o = find("Camera"))
        if (auto* c = o->getComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

}  // namespace platform
