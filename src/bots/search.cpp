#include "bots/search.h"

#include <algorithm>

#include "bots/evaluation.h"
#include "rules/moves.h"
#include "rules/turns.h"

namespace bots {

using rules::Position;
using rules::Stage;

namespace {

class Expectimax {
public:
    explicit Expectimax(int me) : me_(me) {}

    double afterMove(const Position& p, int slot, int throws) const {
        return value(rules::handOver(rules::apply(p, slot).next).next, throws);
    }

    double value(const Position& p, int throws) const {
        switch (p.stage) {
            case Stage::Over: return evaluate(p, me_);
            case Stage::HandOver: return value(rules::handOver(p).next, throws);
            case Stage::Throw: {
                if (throws == 0) return evaluate(p, me_);
                double sum = 0;
                for (int face = 1; face <= 6; ++face) sum += value(rules::throwDie(p, face).next, throws - 1);
                return sum / 6;
            }
            case Stage::Choose: break;
        }
        const rules::Moves moves = rules::legalMoves(p, p.count);
        if (moves.empty()) {
            Position q = p;
            q.stage = Stage::HandOver;
            return value(q, throws);
        }
        if (p.turn == me_) {
            double best = -1e18;
            for (int m : moves) best = std::max(best, afterMove(p, m, throws));
            return best;
        }
        return value(rivalReply(p, moves), throws);
    }

private:
    // A rival plays the move that looks best to it straight away.
    static Position rivalReply(const Position& p, const rules::Moves& moves) {
        Position best;
        double bestValue = -1e18;
        for (int m : moves) {
            Position after = rules::handOver(rules::apply(p, m).next).next;
            const double v = evaluate(after, p.turn);
            if (v > bestValue) bestValue = v, best = after;
        }
        return best;
    }

    int me_;
};

}  // namespace

int searchChoice(const Position& p, int throws) {
    const rules::Moves moves = rules::legalMoves(p, p.count);
    if (moves.size <= 1) return moves.empty() ? -1 : moves.slot[0];
    const Expectimax search(p.turn);
    int best = -1;
    double bestValue = -1e18;
    for (int m : moves) {
        const double v = search.afterMove(p, m, throws);
        if (v > bestValue) bestValue = v, best = m;
    }
    return best;
}

}  // namespace bots
