#pragma once
// Phrases: a translated text that names seats, such as "{name} throws again!" or "{name} captures {victim}!".
// Each language puts the names where its grammar wants them; the engine, the opening roll and the interface
// fill them in here.

#include <string>
#include <string_view>

namespace CompleteProject {

// The pattern with "{name}" replaced by name and "{victim}" by victim, both taken as plain text: a name that
// itself contains a mark or braces is never read again. A pattern without "{name}" gets the name after it, so
// a language file that lacks the mark still names the seat.
std::string fillName(const std::string& pattern, const std::string& name, const std::string& victim = "");
// The same for the translation of termKey in the current language.
std::string phraseWithName(std::string_view termKey, const std::string& name, const std::string& victim = "");

// How a stored seat name shows: the default names ("player1", or "Player1" stored for an emptied field) in the
// current language ("Jugador 1"), any other name as typed.
std::string shownSeatName(const std::string& stored, int seat);
// The other way: a seat's default name as shown in any language ("Player 2", "Jugador 2") is kept as the default
// ("player2"), so that it shows in the language of the day wherever it is read again; any other name as shown.
std::string storedSeatName(const std::string& shown, int seat);

// A text shown in language `from` (a term, or a phrase with its names filled in) in the current language, with
// the same names; default seat names follow the language too. A text no term of `from` gives is kept as it is.
std::string inCurrentLanguage(const std::string& text, std::string_view from);

}  // namespace CompleteProject
