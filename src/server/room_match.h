#pragma once
// The match of one room, stepped by the rules core's driver (rules/match.h): the room says who acted and with
// which value, the driver says what is legal and what it did. Hand-overs are stepped at once, as the room has no
// pauses of its own to show (the clients show them). It knows no time, no connection and no dice source.

#include <array>
#include <cstdint>
#include <vector>

#include "bots/strategy.h"
#include "rules/match.h"
#include "rules/moves.h"
#include "rules/position.h"

namespace server {

enum class MatchPhase : std::uint8_t { Opening, Main, Over };
enum class Awaiting : std::uint8_t { Nothing, Throw, Choose };

// What one action did, with the hand-overs it led to.
struct ThrowStep {
    int seat = -1;
    int value = 0;
    bool opening = false;
    bool tie = false;       // opening roll: the pass was tied and the tied seats throw again
    int starter = -1;       // opening roll: the seat that starts the main game
    CompleteProject::ResultLaunch result = CompleteProject::CANMOVE;
    int penalised = -1;     // the token a third six sent home
    bool handedOver = false;
    rules::Next next = rules::Next::Turn;
    std::vector<const char*> messages;   // the term keys of the steps, in order
};

struct MoveStep {
    int seat = -1;
    int slot = -1;
    int count = 0;
    rules::Outcome outcome;
    rules::Next next = rules::Next::Turn;
    std::vector<const char*> messages;
};

class RoomMatch {
public:
    explicit RoomMatch(const std::array<bool, rules::kSeats>& inPlay);

    MatchPhase phase() const;
    Awaiting awaiting() const;
    // The seat whose throw or choice is awaited, -1 when nothing is.
    int awaitedSeat() const;
    const rules::Position& position() const { return position_; }

    // The awaited seat threw `value` (1..6). Only when awaiting() is Throw.
    ThrowStep thrown(int value);
    // Why choosing `slot` is refused for the awaited seat (a term key, or "NOTYOURS" for a token of another
    // colour), nullptr when the choice is legal. Only when awaiting() is Choose.
    const char* refusal(int slot) const;
    // The legal choice `slot` is played. Only when refusal(slot) is nullptr.
    MoveStep moved(int slot);
    // The token a computer seat of `level` chooses, and the one the game chooses for a seat out of time.
    int computerChoice(bots::BotLevel level) const;
    int standInChoice() const;
    rules::Moves legalMoves() const;

private:
    // Steps the hand-overs until a throw or a choice is awaited or the match is over.
    void handOver(std::vector<const char*>& messages, ThrowStep* roll, rules::Next* next);

    rules::Position position_;
};

}  // namespace server
