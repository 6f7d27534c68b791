#pragma once
// A headless runtime with the real menu scene, a store of its own in a temporary directory, its own localisation
// service and a stand-in game scene, for the menu and shell tests.

#include <stdexcept>
#include <string>

#include "platform/device.h"
#include "platform/localisation.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "runtime/core/runtime.h"
#include "runtime/prefs/temp_dir.h"
#include "scenes/scenes.h"
#include "shell/menu_controller.h"
#include "shell/save_data.h"

namespace shelltest {

class MenuRun {
public:
    MenuRun() {
        platform::Device::reset();
        SaveData::reset();
        CompleteProject::registerMenuScene();
        // The real game scene is not needed to see the menu hand over to it.
        if (!rt.hasScene("brevalogame"))
            rt.registerScene("brevalogame", [](platform::Scene& s) { s.createObject("tablero"); });
    }
    ~MenuRun() {
        platform::setCurrentLocalisation(previousTexts);
        platform::setCurrentPrefs(previousStore);
        platform::Device::reset();
        SaveData::reset();
    }
    MenuRun(const MenuRun&) = delete;
    MenuRun& operator=(const MenuRun&) = delete;

    void openMenu() { rt.requestLoad("brevalomenu"); }
    std::string sceneName() const { return rt.scene() ? rt.scene()->name() : std::string(); }
    platform::GameObject& object(const std::string& name) {
        platform::GameObject* o = rt.scene()->findIncludingInactive(name);
        if (o == nullptr) throw std::runtime_error("no object " + name);
        return *o;
    }
    template <class W>
    W& widget(const std::string& name) {
        W* w = object(name).getComponent<W>();
        if (w == nullptr) throw std::runtime_error("no widget on " + name);
        return *w;
    }
    CompleteProject::MenuController& menu() { return widget<CompleteProject::MenuController>("MenuController"); }
    // Settles the panel animations.
    void settle() { rt.advance(0.6); }

    testutil::TempDir dir;
    platform::Prefs store{dir.path};
    platform::Prefs* previousStore = platform::setCurrentPrefs(&store);
    platform::Localisation texts;
    platform::Localisation* previousTexts = platform::setCurrentLocalisation(&texts);
    platform::Runtime rt;
};

}  // namespace shelltest
