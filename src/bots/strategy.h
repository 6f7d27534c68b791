#pragma once
// The bot levels and the one door through which any bot chooses a move. A bot sees the Position and the count
// just thrown, nothing else: it has no way to the dice, the random source or the scene, so it cannot know a throw
// before it is made; its look-ahead averages over the six faces of throws still to come.

#include <optional>
#include <string_view>

#include "rules/position.h"

namespace bots {

enum class BotLevel : unsigned char {
    Easy,    // a legal move with mild preferences
    Normal,  // the game's own bot: a fixed priority list
    Hard,    // looks one throw ahead
    Expert,  // looks two throws ahead
};

// "easy", "bot", "hard", "expert" (the words of the command line, the protocol and the stored preference).
std::optional<BotLevel> levelNamed(std::string_view word);
const char* levelName(BotLevel level);

// The slot the bot of `level` moves for the seat on turn with `count` (p.count), or -1 when no token can move.
int chooseMove(BotLevel level, const rules::Position& p, int count);

}  // namespace bots
