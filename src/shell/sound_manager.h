#pragma once
// SoundManager: the short sounds of the interface (clicks, presses, panels sliding and closing, options, seat
// buttons), each silenced by the sound-effects option. The scene's controls and panel animations call it.

#include "platform/audio.h"
#include "platform/scene.h"

namespace CompleteProject {

class RoundManager;

class SoundManager : public platform::Component {
public:
    platform::AudioSource* soundClick = nullptr;      // "ButtonClickSound"
    platform::AudioSource* soundMoveLeft = nullptr;   // "WindowMoveLeftSound"
    platform::AudioSource* soundMoveRight = nullptr;  // "WindowMoveRightSound"
    platform::AudioSource* soundClose = nullptr;      // "WindowCloseSound"
    platform::AudioSource* soundOption = nullptr;     // "SoundOption"
    platform::AudioSource* playerOption = nullptr;    // "ButtonPlayerSound"
    platform::AudioSource* soundPress = nullptr;      // "ButtonPressSound"
    RoundManager* rounds = nullptr;                   // on "tablero" in the game scene, none in the menu

    // Binds the sources and the round manager; a missing object silences only its own sound.
    void start() override;

    // Each plays its sound from the beginning, only while "key_opt_effectsoff" is stored as 0 at the call.
    void OnButtonClick();
    void OnButtonPress();
    void OnWindowMoveLeft();
    void OnWindowMoveRight();
    void OnWindowClose();
    // Silent while a match is still loading (its options are being set up, not touched by the user).
    void OnOptionClick();
    void OnButtonPlayerClick();

private:
    static void playIfAllowed(platform::AudioSource* source);
};

}  // namespace CompleteProject
