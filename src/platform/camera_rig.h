#pragma once
// The camera rig: the main camera, the virtual cameras placed in a scene, and the brain on the main camera that
// blends the rendered view to whichever virtual camera is live. The brain runs at the animation step of the frame.

#include <cstdint>

#include "platform/math.h"
#include "platform/scene.h"

namespace platform {

class CameraRigSystem;

// The camera that renders the scene (the object "Camera", tagged "MainCamera"). The camera director and the view
// switch set its projection; the brain writes the live virtual camera's pose and lens into it every frame.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;        // vertical, in degrees, for the perspective projection
    bool orthographic = false;        // the 2D view looks at the board through an orthographic projection
    float orthographicSize = 5.0f;    // half the height of the view in world units, when orthographic
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // Where on the screen the lens frames its view, in fractions of the screen (y from the top): the layout
    // gives the board the part of the screen that no panel covers. The picture still fills the whole screen.
    struct Window {
        float x = 0, y = 0, width = 1, height = 1;
        bool operator==(const Window&) const = default;
    };
    Window viewWindow{};
    // Fitted to the window by the live virtual camera: a zoom of the lens and a shift of the picture, in units
    // of half the window (1, {0, 0}: the lens as it is).
    float lensZoom = 1.0f;
    Vec2 lensShift{};

    // World to eye space, OpenGL style: the camera's forward (+z) becomes -z, its up stays +y.
    Mat4 viewMatrix() const;
    // Eye space to clip space for a viewport of that width-to-height ratio.
    Mat4 projectionMatrix(float aspect) const;
    // How much the lens widens the vertical view on that ratio: the field of view (or the orthographic size)
    // is the view of the shorter side, so a screen taller than wide sees more above and below.
    static float verticalStretch(float aspect) { return aspect > 0 && aspect < 1 ? 1 / aspect : 1; }
    // The width-to-height ratio of the view window on a screen of that ratio.
    float windowAspect(float screenAspect) const;
    // A point of the screen in normalized device coordinates, seen in the lens's own coordinates (the window
    // without the fit): where the unshifted, unzoomed lens would show it.
    Vec2 lensPoint(Vec2 screenNdc) const;
    Mat4 viewProjection(float aspect) const { return projectionMatrix(aspect) * viewMatrix(); }

    // The main camera of the current scene: the active object tagged "MainCamera" with a Camera, else the
    // active object "Camera"; null when there is none. Cheap: the scene's cameras are listed once.
    static Camera* main();
    void awake() override;
};

// Where a camera is and what its lens shows; the brain blends between two of these.
struct CameraState {
    Vec3 position{};
    Quat rotation{};
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float lensZoom = 1.0f;
    Vec2 lensShift{};
};

// A camera position placed in a scene. It is live while its object is active (and the component enabled); the
// camera director makes one live at a time. Follow and look-at targets make it track a die or a token.
class VirtualCamera : public Component {
public:
    // Lens.
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    // The fit of the picture to the main camera's view window (Camera::lensZoom, lensShift); the board
    // framing sets it on the cameras that show the whole board.
    float lensZoom = 1.0f;
    Vec2 lensShift{};
    // Targets; null for none. With a follow target the camera stands at its position plus followOffset; with a
    // look-at target it turns to face it. Targets that are destroyed are cleared by the rig.
    GameObject* lookAt = nullptr;
    GameObject* follow = nullptr;
    Vec3 followOffset{};   // offset from the follow target: in world axes, or turned by the target's heading
    // When true the offset turns with the follow target's heading (rotation about the vertical), so a close-up
    // camera stays behind a token or marker whichever way it faces; the offset is then given for heading 0.
    bool offsetFollowsTargetHeading = false;

    bool isLive() const;
    // The pose and lens this camera gives the main camera now.
    CameraState state() const;
    // Grows each time a virtual camera becomes active; the highest live one wins.
    std::uint64_t activationStamp() const { return activationStamp_; }

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

private:
    std::uint64_t activationStamp_ = 0;
};

enum class BlendStyle { Cut, EaseInOut };

// The blending rig on the main camera. Each frame it finds the live virtual camera, blends from where the view
// was to it with the default blend, and writes the result into its object's transform and Camera lens. The
// projection itself (orthographic or not) stays as the game set it on the Camera.
class CameraBrain : public Component {
public:
    static constexpr float kDefaultBlendTime = 1.0f;

    // The blend used by the next camera change; a blend in progress keeps its own.
    void setDefaultBlend(BlendStyle style, float seconds);
    void setDefaultBlend(BlendStyle style) { setDefaultBlend(style, blendTime_); }
    BlendStyle defaultBlendStyle() const { return style_; }
    float defaultBlendTime() const { return blendTime_; }

    bool isBlending() const { return blending_; }
    // The live virtual camera: the active one, the most recently activated when several are; null for none.
    VirtualCamera* activeVirtualCamera() const;
    // The pose and lens written last.
    const CameraState& outputState() const { return output_; }

    // Advances the blend by dt and writes the main camera; the rig calls it at the animation step.
    void advance(float dt);

    void awake() override;
    void onDestroy() override;

private:
    friend class CameraRigSystem;
    void write(const CameraState& s);
    CameraState currentPose() const;
    // A virtual camera that is going away stops being the live one without a blend.
    void forget(const VirtualCamera& camera);

    BlendStyle style_ = BlendStyle::EaseInOut;
    float blendTime_ = kDefaultBlendTime;
    const VirtualCamera* live_ = nullptr;
    bool hadLive_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
    CameraState from_{};
    CameraState output_{};
};

}  // namespace platform
