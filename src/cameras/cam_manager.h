#pragma once
// CamManager: the camera director on "Camera". It keeps the catalogue of the nineteen virtual cameras and makes
// one of them live for the seat on turn, the rolling die and the moving token; the rules engine, the round
// manager, the opening roll, the dice and the interface ask it for those shots.

#include <array>
#include <string>

#include "board/board.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace platform {
class VirtualCamera;
}

namespace CompleteProject {

class GameInterface;
class GameToken;
class RoundManager;

// One catalogue entry: a virtual camera's object and how the director treats it.
struct CamDefine {
    platform::GameObject* objeto = nullptr;
    Colors color = YELLOW;
    bool zoom = false;          // close-up: throws and token moves switch shots only while one is live
    std::string follow;         // the object a follow camera belongs to in the catalogue
    float ortosize = 0;         // lens orthographic size applied on selection (orthographic entries)
    bool ortographic = false;
    bool adjustable = false;    // the option sliders may change it
    float heading = 0;          // above 0: a perspective camera whose height the user may change
    float fov = 0;              // lens field of view applied on selection (perspective zoom entries)
};

class CamManager : public platform::Component {
public:
    static constexpr int NUMCAMS = 19;

    std::array<CamDefine, NUMCAMS> camList{};
    int currentCamIndex = 0;
    int default3DCamIndex = 0;   // "camYellow"
    int default2DCamIndex = 4;   // "camTopYellow"
    GameInterface* interf = nullptr;
    RoundManager* rounds = nullptr;

    // Tap-to-zoom state: enabled by Init the first time a seat is chosen in the opening roll; which camera of the
    // close-up pair the next tap uses; the interface elements over which a tap is not a board tap.
    bool inited = false;
    int zoomcount = 0;
    std::array<std::string, 10> blackList{"PanelOptions", "btPlayer1", "btPlayer2",  "btPlayer3",    "btPlayer4",
                                          "PanelLeft",    "PanelRight", "PanelResults", "btResult", "PanelPlayer"};
    // The canvas a tap is tested against, and the director's own object that builds a tap's pointer event.
    platform::GameObject* mainCanvas = nullptr;
    platform::GameObject* pointerEvents = nullptr;
    platform::Vec2 lastPointerEvent{};

    // The catalogue is built before the interface and the opening roll start, which both select a camera.
    int executionOrder() const override { return -300; }
    void start() override;

    // The engine's tests stand in for the shots the rules ask for, hence the virtual ones.
    // ---- Selection ------------------------------------------------------------------------------------------
    void DisableAll();
    void SetCamByName(const std::string& s);
    void SetDefaultCam();
    void SelectDefault3DCam(int idx) { default3DCamIndex = idx; }
    void SelectDefault2DCam(int idx) { default2DCamIndex = idx; }
    Colors GetDefaultCamColor() const;
    // Makes the seat chosen on the player panel the default side and shows it.
    void changePlayerView();
    void changePlayerView(int p);
    virtual void setTopCam(int idx);
    virtual void setSideCam(int idx);
    virtual void SetPreLaunchCam(int idx);
    void SetLaunchCam(int idx);
    void setAfterLaunchCam(int idx);
    virtual void setFollowCam(const std::string& name);
    // The same for a token the caller holds (the engine's move), without a look-up by name.
    virtual void followToken(platform::GameObject& token);

    // ---- Queries and orientation ----------------------------------------------------------------------------
    platform::GameObject* GetDiceFromColor(Colors c) const;
    static platform::Quat getTokenRotation(Colors c);
    static float headingOf(int c);
    void UpdateCameraRotation2D(platform::GameObject* camera, int seat) const;
    void UpdateCameraRotation3D(platform::GameObject* camera, int seat) const;
    bool getZoom() const;
    bool GetOrtoGraphic() const;
    float GetOrtoGraphicSize() const;
    float GetFov() const;
    float GetCurrentCamHeading() const;
    int GetCurrentCamIndex() const { return currentCamIndex; }
    platform::VirtualCamera* GetCineCam() const;
    virtual void Init() { inited = true; }
    bool IsInitiated() const { return inited; }

    // ---- Tap to zoom and the option sliders -------------------------------------------------------------------
    // Tap to zoom, after every per-frame update: reads the frame's pointer and leaves dice and tokens their own taps.
    void lateUpdate(float dt) override;
    // The options panel calls these when its height, field-of-view and orthographic-size sliders move; each
    // reads its slider's value itself.
    void UpdateCamHeading();
    void UpdateCamFov();
    void UpdateCamOrtho();

    // A tap that missed every token while a human chooses: the token it meant, the nearest one that may move
    // within the touch slop, or null. A choice pending at all: taps then never zoom.
    GameToken* movableTokenNear(platform::Vec2 screenPx) const;
    bool choicePending() const;
    // How far from a token's box a tap still picks it, in CSS pixels: a square on a phone is smaller than a
    // fingertip.
    static constexpr float kTouchSlop = 24.0f;

private:
    void followCam(platform::GameObject* token);
    const CamDefine* current() const;
    platform::VirtualCamera* cineCamOf(const std::string& name) const;
    // The colour of seat idx, or -1 when there is no such seat.
    int seatColor(int idx) const;
    int viewColor(int seat) const;
    void buildCatalogue();
    void selectSeatView(int color);
    // Tap to zoom, in cam_control.cpp: the tap itself, once the frame's pointer went down at screenPx.
    void handleTap(platform::Vec2 screenPx);
    bool overListedElement(platform::Vec2 screenPx) const;
    void zoomOnto(platform::Vec3 point, bool view3d);
    bool sliderValue(const char* name, float& v) const;
};

}  // namespace CompleteProject
