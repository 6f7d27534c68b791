/*
 * Carries three play options between the stored preferences and their controls; a control that is
 * not bound is skipped both ways, leaving its stored value alone.
 */
#include "shell/play_options.h"

#include "platform/localisation.h"
#include "shell/pace.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

void PlayOptions::show() {
    if (optAutoMove) optAutoMove->setIsOnWithoutNotify(StoredPrefs::autoMoveOn());
    if (optHints) optHints->setIsOnWithoutNotify(StoredPrefs::hintsOn());
    if (botSpeed) {
        platform::Localisation& texts = platform::localisation();
        // The entries must keep the order of BotSpeed, because store() writes the chosen index as
        // the speed: the second entry is stored as 1.
        botSpeed->setOptions({texts.translate("UI_SPEED_NORMAL"), texts.translate("UI_SPEED_FAST"),
                              texts.translate("UI_SPEED_INSTANT")});
        botSpeed->setValueWithoutNotify(int(Pace::botSpeed()));
    }
}

void PlayOptions::store(platform::Prefs& prefs) const {
    if (optAutoMove) prefs.setInt(kKeyAutoMove, optAutoMove->isOn() ? 1 : 0);
    if (optHints) prefs.setInt(kKeyHints, optHints->isOn() ? 1 : 0);
    if (botSpeed) prefs.setInt(kKeyBotSpeed, botSpeed->value());
}

}  // namespace CompleteProject
