#pragma once
// The camera test scene with what tap to zoom needs on top: a main camera over a wide board "table" with the
// blending rig, the two markers, a die and a token that take their own touches, the game's canvas with one element
// of each name the director ignores taps over (and a throw button it does not), a second canvas, and the three
// option sliders. Taps go through the real pointer queue and frame loop.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "cameras/camera_scene.h"

namespace camtest {

using platform::Vec2;

inline const std::array<const char*, 10> kListedElements = {"PanelOptions", "btPlayer1", "btPlayer2", "btPlayer3",
                                                            "btPlayer4",    "PanelLeft", "PanelRight", "PanelResults",
                                                            "btResult",     "PanelPlayer"};

// The camera scene rebuilt with the board, the canvases and the sliders in place before it starts; tests tap it
// through the pointer queue and read the live camera, the markers and the catalogue back.
class ZoomScene : public CameraScene {
protected:
    static constexpr float kBoardTop = 0.1f;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        CameraScene::SetUp();
        // Rebuild with the extras in place before the scene starts, so the director binds the canvas.
        rt.registerScene("zoom", [this](platform::Scene& s) {
            build(s);
            extend(s);
        });
        rt.requestLoad("zoom");
        for (int c = 0; c < 4; ++c) rounds->addOfflinePlayer(Colors(c), kColorWords[c], true);
        cam->SetCamByName("camYellow");
        settle();
    }

    void extend(platform::Scene& scene) {
        GameObject* main = scene.find("Camera");
        main->transform().setPosition({0, 10, 0});
        main->transform().setEulerAngles({90, 0, 0});
        brain = &main->addComponent<platform::CameraBrain>();
        // Every virtual camera stands where the main camera does, so the board stays in view whichever is live.
        for (auto* v : vcams) {
            v->gameObject().transform().setPosition({0, 10, 0});
            v->gameObject().transform().setEulerAngles({90, 0, 0});
        }

        board = &scene.createObject("table");
        board->addComponent<platform::Collider>(platform::Collider::Box{{0, 0, 0}, {400, 2 * kBoardTop, 400}});
        marker1 = &scene.createObject("FakeToken1");
        marker2 = &scene.createObject("FakeToken2");
        die = &scene.createObject("diceTest");
        die->setTag("dado");
        die->addComponent<platform::Collider>(platform::Collider::Sphere{{0, 0, 0}, 0.5f});
        die->transform().setPosition({50, 0, 50});
        token = &scene.createObject("Y4");
        token->setTag("ficha");
        token->addComponent<platform::Collider>(platform::Collider::Sphere{{0, 0, 0}, 0.5f});
        token->transform().setPosition({-50, 0, 50});

        canvas = &scene.createObject("MainCanvas");
        canvas->addComponent<platform::Canvas>();
        canvas->addComponent<platform::UiRect>();
        for (size_t i = 0; i < kListedElements.size(); ++i)
            element(scene, *canvas, kListedElements[i], {80.0f + 100.0f * float(i), 500});
        throwButton = &element(scene, *canvas, "btDice", {1160, 500});
        throwButton->addComponent<platform::Button>();
        // Another canvas (a debug overlay, say) whose element shares a listed name: not the game's interface.
        GameObject& other = scene.createObject("OverlayCanvas");
        other.addComponent<platform::Canvas>();
        other.addComponent<platform::UiRect>();
        overlayPanel = &element(scene, other, "PanelOptions", {640, 620});

        height = &scene.createObject("Slider").addComponent<platform::Slider>();
        height->setRange(3, 12);
        fovSlider = &scene.createObject("FovSlider").addComponent<platform::Slider>();
        fovSlider->setRange(10, 60);
        orthoSlider = &scene.createObject("OrthoSlider").addComponent<platform::Slider>();
        orthoSlider->setRange(1, 5);
    }

    static GameObject& element(platform::Scene& s, GameObject& parent, const std::string& name, Vec2 centre) {
        GameObject& o = s.createObject(name, &parent);
        auto& r = o.addComponent<platform::UiRect>();
        r.anchorMin = r.anchorMax = {0, 0};
        r.sizeDelta = {70, 70};
        r.setAnchoredPosition(centre);
        o.addComponent<platform::Image>();
        return o;
    }
    static Vec2 centreOf(const GameObject& o) { return o.getComponent<platform::UiRect>()->screenRect().center(); }

    // Lets any camera blend run out.
    void settle() { rt.advance(2.0); }
    // A press and release at a screen point, one frame each.
    void tap(Vec2 p) {
        platform::Input::queuePointerDown(p);
        rt.frame(kFrame);
        platform::Input::queuePointerUp(p);
        rt.frame(kFrame);
    }
    // Where the ray through a screen point meets the top of the board, seen from the main camera as it is now.
    static Vec3 boardPointAt(Vec2 p) {
        platform::Ray r = platform::Input::screenPointToRay(p);
        float t = (kBoardTop - r.origin.y) / r.direction.y;
        return r.at(t);
    }
    static bool rayMeetsBoard(Vec2 p) {
        for (const auto& h : platform::Input::raycastAll(platform::Input::screenPointToRay(p)))
            if (h.name == "table") return true;
        return false;
    }
    // Makes tap to zoom live the way the game does: the opening roll choosing its first thrower.
    void startOpeningRoll() {
        rounds->Fase = FIRSTGAME;
        rounds->playerIndex = -1;
        rounds->getNextPlayerIndex();
        settle();
    }

    platform::CameraBrain* brain = nullptr;
    GameObject* board = nullptr;
    GameObject* marker1 = nullptr;
    GameObject* marker2 = nullptr;
    GameObject* die = nullptr;
    GameObject* token = nullptr;
    GameObject* canvas = nullptr;
    GameObject* throwButton = nullptr;
    GameObject* overlayPanel = nullptr;
    platform::Slider* height = nullptr;
    platform::Slider* fovSlider = nullptr;
    platform::Slider* orthoSlider = nullptr;
};

}  // namespace camtest
