#pragma once
// SoakConfig: what one soak session plays, drawn from its seed alone, so a failure replays from the seed: the
// seats (two to four, bots or humans), the stored options, the view and how the session reaches the board.
// The match runner and the monkey read it; `describe` prints it with each failure.

#include <array>
#include <cstdint>
#include <string>

namespace soak {

enum class Kind { Match, Monkey };

struct SeatDraw {
    bool inPlay = false;
    bool bot = true;
    std::string name;
};

struct SoakConfig {
    Kind kind = Kind::Match;
    std::uint64_t seed = 1;
    std::array<SeatDraw, 4> seats{};   // yellow, blue, red, green
    bool autoTurn = false;
    bool timeLimit = false;
    bool musicOff = false;
    bool effectsOff = false;
    int quality = 0;                   // stored quality 0..2
    std::string view = "3D";           // "3D" or "2D"
    bool startFromMenu = false;        // monkeys only: reach the board through the menu's buttons
    double monkeySeconds = 0;          // monkeys only: game time the monkey keeps tapping

    int seatsInPlay() const;
    int humans() const;
};

// Matches seat only bots; monkeys mix humans and bots with at least one human, so their taps play.
SoakConfig drawConfig(Kind kind, std::uint64_t seed);

// One line: kind, seed, seats ("Y:bot B:human R:off G:bot"), options and view.
std::string describe(const SoakConfig& c);

}  // namespace soak
