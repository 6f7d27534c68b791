/*
 * Plays the interface's sounds through sources that start() looks up by object name. The handlers
 * pass their source to playIfAllowed, which checks the stored effects option before playing; until
 * start() has run the sources are null and the handlers stay silent.
 */
#include "shell/sound_manager.h"

#include <string>

#include "match/round_manager.h"
#include "shell/stored_keys.h"

namespace CompleteProject {
namespace {

platform::AudioSource* sourceOf(const std::string& name) {
    // A missing object and an object without an audio source both give null, which playIfAllowed
    // accepts.
    platform::GameObject* object = platform::find(name);
    return object != nullptr ? object->getComponent<platform::AudioSource>() : nullptr;
}

}  // namespace

void SoundManager::start() {
    platform::GameObject* board = platform::find("tablero");
    // Null where the scene has no "tablero"; OnOptionClick then skips its loading check and can
    // still sound.
    rounds = board != nullptr ? board->getComponent<RoundManager>() : nullptr;
    soundClick = sourceOf("ButtonClickSound");
    soundMoveLeft = sourceOf("WindowMoveLeftSound");
    soundMoveRight = sourceOf("WindowMoveRightSound");
    soundClose = sourceOf("WindowCloseSound");
    soundOption = sourceOf("SoundOption");
    playerOption = sourceOf("ButtonPlayerSound");
    soundPress = sourceOf("ButtonPressSound");
}

void SoundManager::playIfAllowed(platform::AudioSource* source) {
    // Read at every call, so switching the option takes effect at once.
    if (source != nullptr && StoredPrefs::soundEffectsAllowed()) source->play();
}

void SoundManager::OnButtonClick() { playIfAllowed(soundClick); }
void SoundManager::OnButtonPress() { playIfAllowed(soundPress); }
void SoundManager::OnWindowMoveLeft() { playIfAllowed(soundMoveLeft); }
void SoundManager::OnWindowMoveRight() { playIfAllowed(soundMoveRight); }
void SoundManager::OnWindowClose() { playIfAllowed(soundClose); }
void SoundManager::OnButtonPlayerClick() { playIfAllowed(playerOption); }

void SoundManager::OnOptionClick() {
    // The phase is read at each click, so option sounds return once the match leaves LOAD.
    if (rounds != nullptr && rounds->Fase == LOAD) return;
    playIfAllowed(soundOption);
}

}  // namespace CompleteProject
