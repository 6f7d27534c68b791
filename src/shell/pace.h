#pragma once
// Pace: how fast the computer seats play (normal, fast or instant), read from the stored option at each use.
// The engine, the opening roll and the tokens scale the pauses and walks of a computer seat's turn by it.

#include <optional>
#include <string_view>

namespace CompleteProject {

enum BotSpeed { SPEED_NORMAL = 0, SPEED_FAST = 1, SPEED_INSTANT = 2 };

namespace Pace {

// The stored speed; a value outside 0..2 reads as normal.
BotSpeed botSpeed();
// The share of its normal length a computer seat's pause or walk takes: 1, a third, or 0 (at once).
float botFactor();
// The length of a pause: scaled by botFactor() on a computer seat's turn, as it is otherwise.
float pause(float seconds, bool botTurn);
// "normal", "fast" or "instant" (the command line's and the protocol's names), or nothing.
std::optional<BotSpeed> parse(std::string_view name);

}  // namespace Pace
}  // namespace CompleteProject
