#pragma once
// The small enumerations every part of the game shares, stored as 32-bit integers. They belong to the rules core,
// which knows nothing of the scene; the scene's components use the same names and values.

#include <cstdint>

namespace CompleteProject {

// A colour, and equally a seat index: seat i plays colour i, every per-colour table is indexed by it.
enum Colors : std::int32_t { YELLOW = 0, BLUE = 1, RED = 2, GREEN = 3 };

// The state of one token.
enum Status : std::int32_t { INACTIVE = 0, HOME = 1, PATH = 2, GOAL = 3 };

// The state of one seat.
enum PlayerStatus : std::int32_t { PARKED = 0, INGAME = 1, SKIPTURN = 2, FINISH = 3, SURRENDER = 4 };

// The phase of the match.
enum GamePhase : std::int32_t { LOAD = 0, FIRSTGAME = 1, MAINGAME = 2, ENDGAME = 3 };

// What a dice value allows the seat on turn.
enum ResultLaunch : std::int32_t { CANMOVE = 0, LOSSTURN = 1, FREEZE = 2 };

// What the on-screen timer measures.
enum timerMode : std::int32_t { TIMER_VOID = 0, TIMER_DICE = 1, TIMER_ROUND = 2, TIMER_POWER = 3 };

}  // namespace CompleteProject
