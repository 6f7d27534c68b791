#pragma once
// Phrases: a translated text that names a seat, such as "{name} throws again!". Each language puts the name where
// its grammar wants it; the engine, the interface and the confirm dialog fill it in here.

#include <string>
#include <string_view>

namespace CompleteProject {

// The translation of termKey with every "{name}" replaced by name, taken as plain text (a name that itself
// contains "{name}" or braces is never read again). A text without the mark gets the name after it.
std::string phraseWithName(std::string_view termKey, const std::string& name);
// The same for a text already translated.
std::string fillName(const std::string& pattern, const std::string& name);

}  // namespace CompleteProject
