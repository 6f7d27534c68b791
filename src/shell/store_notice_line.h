#pragma once
// StoreNoticeLine: tells the player, in the game's language, what the stores could not do: a save that failed
// ("Could not save: <reason>") or a folder another running copy of the game writes. Each frame it takes the
// waiting notices and hands their text to `show` (the scene's message line or note).

#include <functional>
#include <string>

#include "platform/prefs.h"
#include "platform/scene.h"

class StoreNoticeLine : public platform::Component {
public:
    std::function<void(const std::string&)> show;

    // The text of a notice in the current language.
    static std::string textOf(const platform::StoreNotice& notice);

    void update(float dt) override;
};
