#pragma once
// PlayOptions: the options of how a match is played that sit beside the four classic toggles: how fast the
// computer seats play, playing a human's only move at once, and the hints for a human seat. The menu's and the
// in-game options panels each carry one; it shows the stored values when its panel opens, and its panel's Apply
// stores them with the rest in one write.

#include "platform/prefs.h"
#include "platform/ui.h"

namespace CompleteProject {

class PlayOptions {
public:
    platform::Toggle* optAutoMove = nullptr;   // "optAutoMove"
    platform::Toggle* optHints = nullptr;      // "optHints"
    platform::Dropdown* botSpeed = nullptr;    // "botSpeed": normal, fast, instant

    // The speed names in the current language, then the stored values onto the controls.
    void show();
    // Writes the shown values into `prefs` (the caller's Apply holds the batch that makes it one write).
    void store(platform::Prefs& prefs) const;
};

}  // namespace CompleteProject
