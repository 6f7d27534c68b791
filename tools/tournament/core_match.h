#pragma once
// One match played by the rules core alone, on a fair seeded die, through the match driver's loop: the opening
// roll (every seat throws, the highest starts, tied seats throw again), then throws, the seats' bots' choices and
// the hand-overs to the end. The bots are the game's own strategies, handed the position and the count thrown as
// in the game.

#include <array>
#include <cstdint>
#include <optional>

#include "bots/strategy.h"

namespace tournament {

struct Seating {
    std::array<std::optional<bots::BotLevel>, 4> seats;  // none: the seat is off
};

struct MatchResult {
    int winner = -1;     // the seat that finished first
    int choices = 0;     // choices the bots made
    bool ended = false;  // false when the match ran past its bound
};

MatchResult playCoreMatch(const Seating& s, std::uint64_t seed);

}  // namespace tournament
