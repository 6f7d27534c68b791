/*
 * Checks how seat names get into message texts and how a shown message is carried into another
 * language. The tests cover fillName with fixed patterns, then the language files under
 * BREVALO_DATA_DIR for the marks fillName relies on, and last inCurrentLanguage, which depends on
 * the process-wide localisation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/localisation.h"
#include "shell/phrases.h"
#include "shell/term_keys.h"

using CompleteProject::fillName;
namespace fs = std::filesystem;

namespace {

// Counts matches that do not overlap, as each search resumes behind the last hit. The mark must
// not be empty, or the search would never move on.
int occurrences(const std::string& text, const std::string& mark) {
    int n = 0;
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + mark.size())) ++n;
    return n;
}

TEST(Phrases, NamesGoWhereTheTextPutsThemAndStayPlainText) {
    struct Case {
        const char* pattern;
        const char* name;
        const char* victim;
        const char* shown;
    };
    // Inserted names are not searched again, so a player called "{victim}" appears as typed. In
    // the last case neither piece is a complete mark, so the name goes at the end after a space.
    const Case cases[] = {
        {"{name}, throw again!", "Ana", "", "Ana, throw again!"},
        {"¡Te toca, {name}!", "Núria", "", "¡Te toca, Núria!"},
        {"{name} captures {victim}!", "Ana", "Bruno", "Ana captures Bruno!"},
        // A name is never read as a mark or a format, whatever it holds.
        {"{name} captures {victim}!", "{victim}", "%s%n{name}", "{victim} captures %s%n{name}!"},
        // A text without the mark (an old language file) still names the seat, after it.
        {"Your turn,", "Ana", "", "Your turn, Ana"},
        {"{nam} {name", "Ana", "", "{nam} {name Ana"},
    };
    for (const Case& c : cases) EXPECT_EQ(fillName(c.pattern, c.name, c.victim), c.shown) << c.pattern;
}

TEST(Phrases, EveryShippedLanguageNamesEachSeatOnce) {
    platform::Localisation shipped(fs::path(BREVALO_DATA_DIR) / "lang");
    for (const std::string& language : shipped.languages()) {
        SCOPED_TRACE(language);
        // Stops here on failure, since the checks below would otherwise read the language set
        // before.
        ASSERT_TRUE(shipped.setLanguage(language));
        for (std::string_view key : CompleteProject::kNamedMessageKeys) {
            const std::string text = shipped.translate(key);
            EXPECT_EQ(occurrences(text, "{name}"), 1) << key << ": " << text;
            // Only these two messages have a captured seat to name; a {victim} mark in another one
            // would have no name to fill it.
            const bool capture = key == "MSG20" || key == "MSG20NO";
            EXPECT_EQ(occurrences(text, "{victim}"), capture ? 1 : 0) << key << ": " << text;
        }
        // Getting the key itself back counts as a missing text.
        for (std::string_view key : CompleteProject::kConfirmKeys) EXPECT_NE(shipped.translate(key), key);
        for (std::string_view key : CompleteProject::kSavedMatchKeys) EXPECT_NE(shipped.translate(key), key);
        // A computer seat is told about, not spoken to.
        EXPECT_NE(shipped.translate("MSGTURNBOT"), shipped.translate("MSGTURN"));
        EXPECT_NE(shipped.translate("MSGAGAINBOT"), shipped.translate("MSGAGAIN"));
    }
}

}  // namespace

namespace {

// A message shown before a language change is shown again in the new language, with the same names.
TEST(Phrases, AMessageShownInOneLanguageIsShownInTheNextWithItsNames) {
    platform::Localisation texts;
    // inCurrentLanguage is told only the source language; the target is whatever the current
    // service is set to.
    platform::Localisation* before = platform::setCurrentLocalisation(&texts);
    texts.setLanguage("Spanish");
    struct Case {
        const char* english;
        const char* spanish;
    };
    // A default name is translated as well ("Player 2" becomes "Jugador 2"), while a typed one
    // such as "Bo, the Red" survives with its comma, and the count of 20 is carried over. Text
    // that matches no term comes back unchanged.
    const Case cases[] = {
        {"Getting the game ready...", "Preparando la partida..."},
        {"Ana, throw again!", "¡Ana, tira otra vez!"},
        {"No token of Player 2 can move with this throw.", "Ninguna ficha de Jugador 2 puede moverse con esta tirada."},
        {"Ana captures Bo, the Red! 20 squares to count with one token.",
         "¡Ana se come una ficha de Bo, the Red! Cuenta 20 casillas con una ficha."},
        {"A text no term gives", "A text no term gives"},
    };
    for (const Case& c : cases) EXPECT_EQ(CompleteProject::inCurrentLanguage(c.english, "English"), c.spanish) << c.english;
    // Must happen before texts goes out of scope. The loop uses EXPECT, so a failed case still
    // gets here.
    platform::setCurrentLocalisation(before);
}

}  // namespace
