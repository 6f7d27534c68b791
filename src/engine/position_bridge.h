#pragma once
// The bridge between a running game scene and the rules core: the Position the engine's tokens, seats and counts
// stand for, and putting a Position back into the scene (resuming a match, taking a move back).

#include "rules/position.h"

namespace CompleteProject {

class GameEngine;
class GameToken;

// The position of the game as the rules see it now. Tokens: status and path index of each slot of `fichas` (an
// empty slot reads as out of play); a token already captured and waiting for or on its flight home reads as at
// home, since the capture is decided. Seats: the round manager's statuses, and the finishing places from
// gameResult (1..3; 4 or -1 read as not finished). Turn: the colour of `currentPlayer` (-1 before the main game).
// Counts: currentDice, lastDice, gCount20, gCount10, gDice6; lastMovedPrim and lastYellow..lastGreen as slots.
// Stage: the engine's `stage`, Over once the phase is ENDGAME.
rules::Position positionOf(const GameEngine& e);

// Puts p into the scene at once, as if play had led there: every token stands still on its square (side by side
// where two share one), in its nest, at its goal spot or out of play; the seats' statuses and places, the seat on
// turn (currentPlayer and the round manager's playerIndex), the counts, the last moved and last-arrived tokens,
// the goal counters and the stage are set. Nothing is shown or started: the caller then brings out the die (stage
// Throw), lets the seat choose (Choose), or calls nextTurn (HandOver). Walks, captures and pauses under way are
// dropped. The round manager and its four seats must exist.
void setPosition(GameEngine& e, const rules::Position& p);

// The slot of a token in the engine's table, -1 when it is not there.
int slotOf(const GameEngine& e, const GameToken* t);

}  // namespace CompleteProject
