#pragma once
// The match of one room as the rules core steps it: the opening roll (every seat in play throws once in seat
// order, the seats that share the highest throw again) and then the main game on a rules::Position, with the
// hand-over done as soon as a throw or a move has settled. It knows no time, no connection and no dice source:
// the room says who acted and with which value, this says what is legal and what it did.

#include <array>
#include <cstdint>
#include <vector>

#include "bots/strategy.h"
#include "rules/moves.h"
#include "rules/position.h"
#include "rules/turns.h"

namespace server {

enum class MatchPhase : std::uint8_t { Opening, Main, Over };
enum class Awaiting : std::uint8_t { Nothing, Throw, Choose };

struct ThrowStep {
    int seat = -1;
    int value = 0;
    bool opening = false;
    // Opening roll: the pass is complete and tied (the tied seats throw again), or it decided the starter.
    bool tie = false;
    int starter = -1;
    // Main game: what the value allowed, and the token a third six sent home.
    CompleteProject::ResultLaunch result = CompleteProject::CANMOVE;
    int penalised = -1;
    bool handedOver = false;           // a lost or frozen throw passed the turn at once
    rules::Next next = rules::Next::Turn;
};

struct MoveStep {
    int seat = -1;
    int slot = -1;
    int count = 0;
    rules::Outcome outcome;
    rules::Next next = rules::Next::Turn;
};

class RoomMatch {
public:
    explicit RoomMatch(const std::array<bool, rules::kSeats>& inPlay);

    MatchPhase phase() const { return phase_; }
    Awaiting awaiting() const;
    // The seat whose throw or choice is awaited, -1 when nothing is.
    int awaitedSeat() const;
    const rules::Position& position() const { return position_; }
    const std::array<int, rules::kSeats>& openingDice() const { return openingDice_; }
    const std::vector<int>& openingThrowers() const { return throwers_; }

    // The awaited seat threw `value` (1..6). Only when awaiting() is Throw.
    ThrowStep thrown(int value);
    // Why choosing `slot` is refused for the awaited seat (a term key, or "NOTYOURS" for a token of another
    // colour), nullptr when the choice is legal. Only when awaiting() is Choose.
    const char* refusal(int slot) const;
    // The legal choice `slot` is played. Only when refusal(slot) is nullptr.
    MoveStep moved(int slot);
    // The token a computer seat of `level` chooses for the awaited seat.
    int computerChoice(bots::BotLevel level) const;
    rules::Moves legalMoves() const;

private:
    void finishOpeningPass(ThrowStep& step);

    MatchPhase phase_ = MatchPhase::Opening;
    std::array<bool, rules::kSeats> inPlay_{};
    std::array<int, rules::kSeats> openingDice_{};
    std::vector<int> throwers_;    // the seats still to throw in this pass of the opening roll, in order
    rules::Position position_;
};

}  // namespace server
