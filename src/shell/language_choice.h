#pragma once
// The language the player picks in the options (the menu's and the game's), stored under "key_language"; an
// empty or unknown choice stands for the device's language. Idioma applies it as a scene starts; the options
// apply it at once when they store a new one, and refresh the fixed captions of the scene.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace CompleteProject::LanguageChoice {

inline constexpr std::string_view kKey = "key_language";

// The stored choice as written ("" for the device's language).
std::string stored();
// The languages a player can pick, as their files name them, sorted.
std::vector<std::string> available();
// What a dropdown shows: entry 0 is the device's language (in the current language), then each of
// available() under its own name ("Español", "Français" ...).
std::vector<std::string> entries();
// The entry of a stored choice (0 for the device's or one not shipped), and the choice an entry stands for.
int entryOf(const std::string& choice);
std::string choiceOf(int entry);
// Makes the stored choice current, or the device's language when there is none (English when the device's is
// not shipped either); answers the language now current.
std::string apply();
// Shows every fixed caption of the scene in the current language again.
void refreshCaptions(platform::Scene& scene);

}  // namespace CompleteProject::LanguageChoice
