#include "rules/capture_risk.h"

#include <algorithm>

#include "rules/moves.h"
#include "rules/turns.h"

namespace rules {

namespace {

// The foe's turn as a small game tree: at a throw the six faces are averaged, at a choice the foe takes the
// capture when it is there, else the move that keeps the best chance of it for the rest of the turn.
class FoeTurn {
public:
    FoeTurn(int foe, int victim) : foe_(foe), victim_(victim) {}

    double atThrow(const Position& q) const {
        double sum = 0;
        for (int die = 1; die <= 6; ++die) sum += afterThrow(throwDie(q, die));
        return sum / 6.0;
    }

private:
    double afterThrow(const ThrowOutcome& o) const {
        // A third six ends the turn; a frozen six still throws again.
        return o.result == CompleteProject::CANMOVE ? atChoice(o.next) : goOn(o.next);
    }

    double atChoice(const Position& q) const {
        double best = 0;
        for (int slot : legalMoves(q, q.count)) {
            const Outcome o = apply(q, slot);
            if (o.kind == MoveKind::Capture && o.victim == victim_) return 1;
            best = std::max(best, goOn(o.next));
            if (best >= 1) break;
        }
        return best;
    }

    // What the turn still holds once a move has settled: a bonus to play or another throw after a six.
    double goOn(const Position& q) const {
        if (q.tokens[size_t(victim_)].ipath < 0) return 0;
        const HandOver h = handOver(q);
        if (h.next.turn != foe_) return 0;
        if (h.what == Next::Bonus) return atChoice(h.next);
        if (h.what == Next::Again) return atThrow(h.next);
        return 0;
    }

    int foe_;
    int victim_;
};

bool exposed(const Position& p, int slot) {
    const Token& t = p.tokens[size_t(slot)];
    return t.status == CompleteProject::PATH && t.ipath >= 0 && t.ipath < kLaneIndex;
}

}  // namespace

double captureChance(const Position& p, int slot) {
    if (slot < 0 || slot >= kTokens || !exposed(p, slot)) return 0;
    const int own = Position::colourOf(slot);
    double spared = 1;
    for (int foe = 0; foe < kSeats; ++foe) {
        if (foe == own || !p.seatPlaying(foe)) continue;
        Position q = p;
        q.turn = std::int8_t(foe);
        q.stage = Stage::Throw;
        q.count = 0;
        q.lastDice = 0;
        q.bonus20 = q.bonus10 = false;
        q.sixes = 0;
        q.lastMoved = -1;
        spared *= 1.0 - FoeTurn(foe, slot).atThrow(q);
    }
    return 1.0 - spared;
}

}  // namespace rules
