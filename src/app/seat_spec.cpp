/*
 * Turns a seat text into four slots, and moves such slots into the preferences under keys numbered
 * from 1. Parsing touches no preferences, so a caller can check the result, fit the names to the
 * menu and only then store. The counting functions read the same keys back, so they see what was
 * stored last, whichever way it got there.
 */
#include "app/seat_spec.h"

#include <cctype>

#include "platform/prefs.h"
#include "platform/text.h"
#include "runtime/ui/utf8.h"
#include "shell/menu_controller.h"

namespace brevaloapp {

namespace {

// The cast matters: std::tolower is undefined for negative values, which a plain char can hold for
// bytes above 127.
std::string lower(std::string s) {
    for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// The slot is the letter's position in kLetters, so "r" gives 2; anything but exactly one known
// letter gives -1.
int slotOfLetter(const std::string& letter) {
    static constexpr const char* kLetters = "YBRG";
    if (letter.size() != 1) return -1;
    const char up = char(std::toupper(static_cast<unsigned char>(letter[0])));
    for (int i = 0; i < 4; ++i)
        if (kLetters[i] == up) return i;
    return -1;
}

// Quotes a piece of the user's text for an error message, cut short so a huge argument stays readable.
std::string quoted(const std::string& s) {
    constexpr size_t kShown = 40;
    return "\"" + (s.size() > kShown ? s.substr(0, kShown) + "..." : s) + "\"";
}

}  // namespace

// Stops at the first mistake. Seats read before it stay filled in, so the seats are meaningful
// only when ok() holds.
SeatParse parseSeats(const std::string& text) {
    SeatParse out;
    std::array<bool, 4> seen{};
    size_t pos = 0;
    if (text.empty()) {
        out.error = "--seats is empty; expected for instance Y:bot,B:bot,R:off,G:human";
        return out;
    }
    // With <=, a trailing comma is still noticed: "Y:bot," has size 6, pos becomes 6, and the
    // empty last item is refused for having no colon.
    while (pos <= text.size()) {
        size_t comma = text.find(',', pos);
        if (comma == std::string::npos) comma = text.size();
        const std::string item = text.substr(pos, comma - pos);
        pos = comma + 1;

        const size_t c1 = item.find(':');
        if (c1 == std::string::npos) {
            out.error = "seat " + quoted(item) + " needs LETTER:KIND, for instance Y:bot";
            return out;
        }
        // For "B:human:Ana" c1 is 1 and c2 is 7, so the kind is the 5 characters from 2 and the
        // name starts at 8. Further colons belong to the name, but a comma cannot, since items are
        // split first.
        const size_t c2 = item.find(':', c1 + 1);
        const std::string letter = item.substr(0, c1);
        const std::string kind = lower(item.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1));
        const int slot = slotOfLetter(letter);
        if (slot < 0) {
            out.error = "unknown seat letter " + quoted(letter) + " (use Y, B, R or G)";
            return out;
        }
        if (seen[slot]) {
            out.error = "seat " + letter + " is given twice";
            return out;
        }
        // Marked even for "off", so "Y:off,Y:bot" is refused as a repeat.
        seen[slot] = true;
        SeatSpec& seat = out.seats[slot];
        if (const auto level = bots::levelNamed(kind)) {
            seat.active = seat.bot = true;
            seat.level = *level;
        } else if (kind == "human") {
            seat.active = true;
        } else if (kind != "off") {
            out.error = "unknown seat kind " + quoted(kind) + " for seat " + letter +
                        " (use easy, bot, hard, expert, human or off)";
            return out;
        }
        // A second colon sets the name even when nothing follows it, which differs from leaving it
        // out: storeSeats then writes the name key.
        if (c2 != std::string::npos) seat.name = platform::plainText(item.substr(c2 + 1));
        if (comma == text.size()) break;
    }
    return out;
}

void storeSeats(platform::Prefs& store, const std::array<SeatSpec, 4>& seats, bool thisRunOnly) {
    platform::Prefs::Batch batch(store);
    const auto setInt = [&](const std::string& key, int v) {
        thisRunOnly ? store.setIntForThisRun(key, v) : store.setInt(key, v);
    };
    const auto setString = [&](const std::string& key, const std::string& v) {
        thisRunOnly ? store.setStringForThisRun(key, v) : store.setString(key, v);
    };
    // The active and robot keys are written for all four seats, so seats that are off overwrite an
    // earlier set-up. Name and level keys are touched only when there is a value for them.
    for (int i = 0; i < 4; ++i) {
        const std::string k = std::to_string(i + 1);
        setInt("key_active" + k, seats[i].active ? 1 : 0);
        setInt("key_robot" + k, seats[i].bot ? 1 : 0);
        if (seats[i].name) setString("key_player" + k, *seats[i].name);
        if (seats[i].bot) setString("key_botlevel" + k, std::string(bots::levelName(seats[i].level)));
    }
}

void fitNamesToMenu(std::array<SeatSpec, 4>& seats) {
    for (SeatSpec& s : seats)
        if (s.name) s.name = platform::utf8::sanitize(*s.name, CompleteProject::MenuController::kNameLimit);
}

int storedSeatsInPlay(const platform::Prefs& store) {
    int n = 0;
    for (int i = 1; i <= 4; ++i)
        if (store.getInt("key_active" + std::to_string(i)) == 1) ++n;
    return n;
}

// A seat counts as human when it is active and its robot value is anything but 1.
int storedHumanSeats(const platform::Prefs& store) {
    int n = 0;
    for (int i = 1; i <= 4; ++i) {
        const std::string k = std::to_string(i);
        if (store.getInt("key_active" + k) == 1 && store.getInt("key_robot" + k) != 1) ++n;
    }
    return n;
}

}  // namespace brevaloapp
