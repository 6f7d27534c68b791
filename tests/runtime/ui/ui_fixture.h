#pragma once
// A scene with a 1280x720 canvas "MainCanvas" and helpers to hang widgets on it, for the interface tests.

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"
#include "runtime/core/runtime.h"

namespace uitest {

using namespace platform;

// A widget's rectangle with top-left anchors and pivot: x, y, w, h are its rectangle in reference units.
inline UiRect& placeTopLeft(GameObject& o, float x, float y, float w, float h) {
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.sizeDelta = {w, h};
    r.setAnchoredPosition({x, y});
    return r;
}

class UiScene {
public:
    UiScene() {
        rt.registerScene("ui", [this](Scene& s) {
            canvasObject = &s.createObject("MainCanvas");
            canvas = &canvasObject->addComponent<Canvas>();
            canvasObject->addComponent<UiRect>();
        });
        rt.requestLoad("ui");
    }
    Scene& scene() { return *rt.scene(); }

    GameObject& object(const std::string& name, GameObject* parent = nullptr) {
        return scene().createObject(name, parent ? parent : canvasObject);
    }
    template <class W>
    W& widget(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
        GameObject& o = object(name, parent);
        placeTopLeft(o, x, y, w, h);
        return o.addComponent<W>();
    }

    Runtime rt;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace uitest
