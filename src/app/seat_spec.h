#pragma once
// The seat set-up of a command-line match ("Y:bot,B:human:Ana,R:off"), parsed and stored in the preferences the
// opening roll reads, so a headless or scripted match starts exactly as one set up in the menu.

#include <array>
#include <optional>
#include <string>

#include "bots/strategy.h"

namespace platform {
class Prefs;
}

namespace brevaloapp {

struct SeatSpec {
    bool active = false;
    bool bot = false;
    bots::BotLevel level = bots::BotLevel::Normal;  // for a bot seat
    std::optional<std::string> name;   // none: the stored name stays
};

struct SeatParse {
    std::array<SeatSpec, 4> seats{};   // slot order: yellow, blue, red, green; seats not named are off
    std::string error;                 // empty when the text was understood
    bool ok() const { return error.empty(); }
};

// Seats separated by commas, each LETTER:KIND[:NAME] with LETTER one of Y B R G and KIND human, off or a computer
// seat: easy, bot (the normal one), hard or expert (either letter case). The name is everything after the second
// colon, taken as plain text.
SeatParse parseSeats(const std::string& text);

// Writes the seats under "key_active"k, "key_robot"k, "key_player"k and, for a computer seat, "key_botlevel"k
// (k = 1..4) in one batch; with thisRunOnly the values hold for this run and the stored set-up stays as it was.
void storeSeats(platform::Prefs& store, const std::array<SeatSpec, 4>& seats, bool thisRunOnly = false);

// Cuts each name to what the menu's name field takes (its character limit, no control characters), so a set-up
// given from outside shows in the seat panels as one typed in the menu would.
void fitNamesToMenu(std::array<SeatSpec, 4>& seats);

// Seats in play and how many of them are human, as the stored preferences hold them now.
int storedSeatsInPlay(const platform::Prefs& store);
int storedHumanSeats(const platform::Prefs& store);

}  // namespace brevaloapp
