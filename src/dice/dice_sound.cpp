/*
 * Plays the same sound for a contact whatever was hit and however hard, asking the sound setting
 * each time.
 */
#include "dice/dice_sound.h"

#include "platform/audio.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

void DiceSound::onCollisionEnter(platform::GameObject& /*other*/, float /*impulse*/) {
    if (!StoredPrefs::soundEffectsAllowed()) return;
    // Without an AudioSource the contact stays silent.
    if (auto* source = gameObject().getComponent<platform::AudioSource>()) source->play();
}

}  // namespace CompleteProject
