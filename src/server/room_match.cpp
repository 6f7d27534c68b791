#include "server/room_match.h"

namespace server {

RoomMatch::RoomMatch(const std::array<bool, rules::kSeats>& inPlay) : inPlay_(inPlay) {
    for (int s = 0; s < rules::kSeats; ++s)
        if (inPlay[s]) throwers_.push_back(s);
}

Awaiting RoomMatch::awaiting() const {
    if (phase_ == MatchPhase::Opening) return throwers_.empty() ? Awaiting::Nothing : Awaiting::Throw;
    if (phase_ == MatchPhase::Over) return Awaiting::Nothing;
    switch (position_.stage) {
        case rules::Stage::Throw: return Awaiting::Throw;
        case rules::Stage::Choose: return Awaiting::Choose;
        default: return Awaiting::Nothing;
    }
}

int RoomMatch::awaitedSeat() const {
    if (awaiting() == Awaiting::Nothing) return -1;
    return phase_ == MatchPhase::Opening ? throwers_.front() : position_.turn;
}

void RoomMatch::finishOpeningPass(ThrowStep& step) {
    int best = 0;
    std::vector<int> top;
    for (int s = 0; s < rules::kSeats; ++s) {
        if (!inPlay_[s] || openingDice_[s] == 0) continue;
        if (openingDice_[s] > best) { best = openingDice_[s]; top.clear(); }
        if (openingDice_[s] == best) top.push_back(s);
    }
    if (top.size() == 1) {
        step.starter = top.front();
        position_ = rules::newGame(inPlay_, step.starter);
        phase_ = MatchPhase::Main;
        return;
    }
    // Only the tied seats throw again, and the next pass compares their new throws alone.
    step.tie = true;
    openingDice_.fill(0);
    throwers_ = top;
}

ThrowStep RoomMatch::thrown(int value) {
    ThrowStep step;
    step.seat = awaitedSeat();
    step.value = value;
    if (phase_ == MatchPhase::Opening) {
        step.opening = true;
        openingDice_[step.seat] = value;
        throwers_.erase(throwers_.begin());
        if (throwers_.empty()) finishOpeningPass(step);
        return step;
    }
    const rules::ThrowOutcome outcome = rules::throwDie(position_, value);
    step.result = outcome.result;
    step.penalised = outcome.penalised;
    position_ = outcome.next;
    if (position_.stage == rules::Stage::HandOver) {
        const rules::HandOver h = rules::handOver(position_);
        position_ = h.next;
        step.handedOver = true;
        step.next = h.what;
        if (h.what == rules::Next::End) phase_ = MatchPhase::Over;
    }
    return step;
}

rules::Moves RoomMatch::legalMoves() const {
    if (awaiting() != Awaiting::Choose) return {};
    return rules::legalMoves(position_, position_.count);
}

const char* RoomMatch::refusal(int slot) const {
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
    step.outcome = rules::apply(position_, slot);
    const rules::HandOver h = rules::handOver(step.outcome.next);
    position_ = h.next;
    step.next = h.what;
    if (h.what == rules::Next::End) phase_ = MatchPhase::Over;
    return step;
}

int RoomMatch::computerChoice(bots::BotLevel level) const {
    const int slot = bots::chooseMove(level, position_, position_.count);
    return slot >= 0 ? slot : legalMoves().slot[0];
}

}  // namespace server
