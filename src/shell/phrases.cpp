#include "shell/phrases.h"

#include "platform/localisation.h"

namespace CompleteProject {

namespace {
constexpr std::string_view kNameMark = "{name}";
constexpr std::string_view kVictimMark = "{victim}";
}  // namespace

std::string fillName(const std::string& pattern, const std::string& name, const std::string& victim) {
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

std::string phraseWithName(std::string_view termKey, const std::string& name, const std::string& victim) {
    return fillName(platform::localisation().translate(termKey), name, victim);
}

}  // namespace CompleteProject
