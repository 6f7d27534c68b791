/*
 * Holds one rules-core position and advances it one action at a time. Each action makes a single
 * core step, stores the position that step returns and then runs the hand-overs that follow, so
 * callers see the state after them. The questions about phase, awaited seat and legal moves are
 * all answered from position_, the only state kept. thrown() and moved() do not check that their
 * action is due, so awaiting() and refusal() must be asked first.
 */
#include "server/room_match.h"

#include "rules/stand_in.h"

namespace server {

RoomMatch::RoomMatch(const std::array<bool, rules::kSeats>& inPlay) : position_(rules::startMatch(inPlay)) {
    std::vector<const char*> messages;
    // Nobody reads a report of these first hand-overs: the messages go with the local vector, and
    // the null pointers skip the rest.
    handOver(messages, nullptr, nullptr);
}

MatchPhase RoomMatch::phase() const {
    // Tested first, so a finished match is Over whatever its opening flag says.
    if (position_.stage == rules::Stage::Over) return MatchPhase::Over;
    return position_.opening ? MatchPhase::Opening : MatchPhase::Main;
}

Awaiting RoomMatch::awaiting() const {
    switch (position_.stage) {
        case rules::Stage::Throw: return Awaiting::Throw;
        case rules::Stage::Choose: return Awaiting::Choose;
        default: return Awaiting::Nothing;
    }
}

int RoomMatch::awaitedSeat() const { return awaiting() == Awaiting::Nothing ? -1 : position_.turn; }

void RoomMatch::handOver(std::vector<const char*>& messages, ThrowStep* roll, rules::Next* next) {
    while (position_.stage == rules::Stage::HandOver) {
        const rules::Step s = rules::stepHandOver(position_);
        // Ends the loop before s.next is taken; repeating an ignored step could otherwise go on
        // for ever.
        if (s.what == rules::Happened::Ignored) break;
        if (s.message) messages.push_back(s.message);
        if (roll && s.what == rules::Happened::Rolled) {
            // Set but never cleared here, so one ThrowStep gathers what several steps of the loop
            // report.
            if (s.roll.what == rules::Roll::Tie) roll->tie = true;
            if (s.roll.what == rules::Roll::Start) roll->starter = s.roll.seat;
        }
        if (next && s.what == rules::Happened::HandedOver) *next = s.handed.what;
        position_ = s.next;
    }
}

ThrowStep RoomMatch::thrown(int value) {
    ThrowStep step;
    // Seat and opening flag are read before the step, whose new position may already belong to
    // another seat.
    step.seat = position_.turn;
    step.value = value;
    step.opening = position_.opening;
    const rules::Step s = rules::stepThrow(position_, value);
    if (s.message) step.messages.push_back(s.message);
    if (s.what == rules::Happened::Thrown) {
        step.result = s.thrown.result;
        step.penalised = s.thrown.penalised;
    }
    position_ = s.next;
    // Must be read before handOver(), which moves the stage on.
    step.handedOver = position_.stage == rules::Stage::HandOver && !step.opening;
    handOver(step.messages, &step, &step.next);
    return step;
}

rules::Moves RoomMatch::legalMoves() const {
    if (awaiting() != Awaiting::Choose) return {};
    return rules::legalMoves(position_, position_.count);
}

const char* RoomMatch::refusal(int slot) const {
    // The range is checked first, so colourOf() never gets a slot outside the board's tokens.
    if (slot < 0 || slot >= rules::kTokens || rules::Position::colourOf(slot) != position_.turn) return "NOTYOURS";
    if (const char* key = rules::refusal(position_, slot, position_.count)) return key;
    // The core's refusal and its list of moves agree; a choice outside the list is refused all the same.
    return legalMoves().contains(slot) ? nullptr : "MSGBLOCKED";
}

MoveStep RoomMatch::moved(int slot) {
    MoveStep step;
    step.seat = position_.turn;
    step.slot = slot;
    step.count = position_.count;
    const rules::Step s = rules::stepChoice(position_, slot);
    if (s.message) step.messages.push_back(s.message);
    step.outcome = s.moved;
    position_ = s.next;
    handOver(step.messages, nullptr, &step.next);
    return step;
}

int RoomMatch::computerChoice(bots::BotLevel level) const {
    const int slot = bots::chooseMove(level, position_, position_.count);
    // A negative answer falls back on the first legal move, as in standInChoice().
    return slot >= 0 ? slot : legalMoves().slot[0];
}

int RoomMatch::standInChoice() const {
    const int slot = rules::standInChoice(position_, position_.count);
    return slot >= 0 ? slot : legalMoves().slot[0];
}

}  // namespace server
