/*
 * Fills seat names into translated phrases and, going the other way, recognises a phrase already
 * filled in one language and rebuilds it in the current one. Filling goes through fillName;
 * inCurrentLanguage walks the terms of the source language, lets matches cut the names out of the
 * text, and fills the current translation with them. Default seat names are stored as "player1" to
 * "player4" and turned into words when shown, so they can change with the language.
 */
#include "shell/phrases.h"

#include <optional>
#include <vector>

#include "platform/localisation.h"

namespace CompleteProject {

namespace {
constexpr std::string_view kNameMark = "{name}";
constexpr std::string_view kVictimMark = "{victim}";

struct Filled {
    std::string name, victim;
};

// Whether `text` is `pattern` with its marks filled in, and with what. Names may hold anything, so every way of
// cutting the text is tried, shortest names first.
bool matches(std::string_view pattern, std::string_view text, Filled& out) {
    // The end of the pattern fits only the end of the text; leftover text sends the search back to
    // try a longer name.
    if (pattern.empty()) return text.empty();
    for (const std::string_view mark : {kNameMark, kVictimMark}) {
        if (!pattern.starts_with(mark)) continue;
        const std::string_view rest = pattern.substr(mark.size());
        // A mark takes at least one byte, so an empty name is never recognised.
        for (std::size_t n = 1; n <= text.size(); ++n) {
            Filled inner = out;
            if (!matches(rest, text.substr(n), inner)) continue;
            std::string& slot = mark == kNameMark ? inner.name : inner.victim;
            // A mark that occurs twice must stand for the same text both times; the later one was
            // filled by the inner call.
            if (!slot.empty() && slot != text.substr(0, n)) continue;
            slot = std::string(text.substr(0, n));
            out = inner;
            return true;
        }
        return false;
    }
    return !text.empty() && text.front() == pattern.front() && matches(pattern.substr(1), text.substr(1), out);
}

// The default seat names of `from` ("Jugador 2") in the current language.
std::string nameInCurrentLanguage(const std::string& name, std::string_view from) {
    const platform::Localisation& texts = platform::localisation();
    for (int seat = 0; seat < 4; ++seat) {
        const std::string number = std::to_string(seat + 1);
        if (name == fillName(texts.translateIn(from, "UI_PLAYER_DEFAULT"), number)) return shownSeatName("player" + number, seat);
    }
    return name;
}
}  // namespace

std::string fillName(const std::string& pattern, const std::string& name, const std::string& victim) {
    // An empty name leaves such a pattern as it is, without a trailing space.
    if (pattern.find(kNameMark) == std::string::npos) return name.empty() ? pattern : pattern + " " + name;
    std::string out;
    out.reserve(pattern.size() + name.size() + victim.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::string_view rest = std::string_view(pattern).substr(i);
        if (rest.starts_with(kNameMark)) {
            out += name;
            i += kNameMark.size();
        } else if (rest.starts_with(kVictimMark)) {
            out += victim;
            i += kVictimMark.size();
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

std::string shownSeatName(const std::string& stored, int seat) {
    const std::string number = std::to_string(seat + 1);
    if (seat < 0 || seat > 3 || (stored != "player" + number && stored != "Player" + number)) return stored;
    return phraseWithName("UI_PLAYER_DEFAULT", number);
}

std::string storedSeatName(const std::string& shown, int seat) {
    if (seat < 0 || seat > 3) return shown;
    const std::string number = std::to_string(seat + 1);
    const platform::Localisation& texts = platform::localisation();
    // Only this seat's own number counts: "Player 2" typed for seat index 0 is compared with
    // "Player 1" and stays as typed.
    for (const std::string& language : texts.languages())
        if (shown == fillName(texts.translateIn(language, "UI_PLAYER_DEFAULT"), number)) return "player" + number;
    return shown;
}

std::string inCurrentLanguage(const std::string& text, std::string_view from) {
    const platform::Localisation& texts = platform::localisation();
    std::optional<std::string> best;
    std::size_t bestLiteral = 0;
    for (const std::string& key : texts.termKeys(from)) {
        const std::string pattern = texts.translateIn(from, key);
        // An exact term wins at once, even over a phrase that fitted earlier in the loop.
        if (pattern == text) return texts.translate(key);
        if (pattern.find(kNameMark) == std::string::npos) continue;
        // Of the phrases that fit, the one with the most words of its own: "{name}" alone would fit anything.
        const std::size_t literal = fillName(pattern, "", "").size();
        Filled f;
        // "{name} throws again!" counts 14 bytes without its mark, "{name} captures {victim}!" 11.
        // On a tie the earlier key stays, and fewer than 3 bytes are not tried.
        if (literal <= bestLiteral || literal < 3 || !matches(pattern, text, f)) continue;
        bestLiteral = literal;
        best = fillName(texts.translate(key), nameInCurrentLanguage(f.name, from), nameInCurrentLanguage(f.victim, from));
    }
    return best ? *best : text;
}

std::string phraseWithName(std::string_view termKey, const std::string& name, const std::string& victim) {
    return fillName(platform::localisation().translate(termKey), name, victim);
}

}  // namespace CompleteProject
