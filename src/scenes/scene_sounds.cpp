// The interface sounds of the game scene: the seven sound objects, "SoundManager", and the listeners that make
// the interface's controls sound. Built after the interface, whose controls it finds by name, so the interface's
// own builder stays about layout and handlers.

#include <string>

#include "platform/audio.h"
#include "platform/ui.h"
#include "scenes/scene_parts.h"
#include "shell/sound_manager.h"

namespace CompleteProject::scenebuild {

using platform::GameObject;
using platform::Scene;

namespace {

template <class W>
W* widget(Scene& scene, const std::string& name) {
    GameObject* o = scene.findIncludingInactive(name);
    return o != nullptr ? o->getComponent<W>() : nullptr;
}

void onClick(Scene& scene, const std::string& name, SoundManager& sounds, void (SoundManager::*play)()) {
    if (auto* b = widget<platform::Button>(scene, name)) b->onClick.addListener([&sounds, play] { (sounds.*play)(); });
}

}  // namespace

void buildInterfaceSounds(Scene& scene) {
    const struct {
        const char* object;
        const char* clip;
        float volume;
    } kSources[] = {{"ButtonClickSound", "button_click", 1.0f},    {"ButtonPressSound", "button_press", 1.0f},
                    {"WindowMoveLeftSound", "window_slide", 1.0f}, {"WindowMoveRightSound", "window_slide", 0.8f},
                    {"WindowCloseSound", "window_close", 1.0f},    {"SoundOption", "option_click", 1.0f},
                    {"ButtonPlayerSound", "option_click", 0.7f}};
    for (const auto& s : kSources) scene.createObject(s.object).addComponent<platform::AudioSource>(s.clip, s.volume);
    SoundManager& sounds = scene.createObject("SoundManager").addComponent<SoundManager>();

    // The interface sets these from the stored options as the match loads; the manager keeps that silent.
    for (const char* name : {"optAutoTurn", "optTiempo", "optMusicOff", "optEffectsOff"})
        if (auto* t = widget<platform::Toggle>(scene, name)) t->onValueChanged.addListener([&sounds](bool) { sounds.OnOptionClick(); });
    for (const char* name : {"btPlayer1", "btPlayer2", "btPlayer3", "btPlayer4"})
        onClick(scene, name, sounds, &SoundManager::OnButtonPlayerClick);
    for (const char* name : {"btConfig", "btResult"}) onClick(scene, name, sounds, &SoundManager::OnWindowMoveLeft);
    onClick(scene, "btApply", sounds, &SoundManager::OnWindowMoveRight);
    for (const char* name : {"btCloseOptions", "btClosePlayer", "btCloseResults", "btMessageOff", "btConfirmNo"})
        onClick(scene, name, sounds, &SoundManager::OnWindowClose);
    // Not the exit button: its handler, which runs first, replaces this scene and the manager with it.
    for (const char* name : {"btFullScreen", "btTokens", "btToken1", "btToken2", "btToken3", "btToken4", "btView2D",
                             "btView3D", "btSurrender", "btSwitchView"})
        onClick(scene, name, sounds, &SoundManager::OnButtonClick);
    if (auto* dice = widget<platform::Button>(scene, "btDice"))
        dice->onPress.addListener([&sounds] { sounds.OnButtonPress(); });
}

}  // namespace CompleteProject::scenebuild
