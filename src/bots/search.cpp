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
    Expectimax(int me, const Weights& w, long nodeLimit) : me_(me), w_(w), limit_(nodeLimit) {}

    double afterMove(const Position& p, int slot, int throws) {
        return value(rules::handOver(rules::apply(p, slot).next).next, throws);
    }

    double value(const Position& p, int throws) {
        // Past the limit the rest is judged at once, only to finish quickly; the caller drops the answer.
        if (++nodes_ > limit_) throws = 0;
        switch (p.stage) {
            case Stage::Over: return evaluate(p, me_, w_);
            case Stage::HandOver: return value(rules::handOver(p).next, throws);
            case Stage::Throw: {
                if (throws == 0) return evaluate(p, me_, w_);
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

    bool exhausted() const { return nodes_ > limit_; }
    long nodes() const { return nodes_; }

private:
    // A rival plays the move that looks best to it straight away.
    Position rivalReply(const Position& p, const rules::Moves& moves) const {
        Position best;
        double bestValue = -1e18;
        for (int m : moves) {
            Position after = rules::handOver(rules::apply(p, m).next).next;
            const double v = evaluate(after, p.turn, w_);
            if (v > bestValue) bestValue = v, best = after;
        }
        return best;
    }

    int me_;
    const Weights& w_;
    long limit_;
    long nodes_ = 0;
};

// The best move looking `throws` throws ahead, or -1 when the search passed the node limit.
int bestAt(const Position& p, const rules::Moves& moves, int throws, const Weights& w, long nodeLimit, long& nodes) {
    Expectimax search(p.turn, w, nodeLimit);
    int best = -1;
    double bestValue = -1e18;
    for (int m : moves) {
        const double v = search.afterMove(p, m, throws);
        if (v > bestValue) bestValue = v, best = m;
    }
    nodes += search.nodes();
    return search.exhausted() ? -1 : best;
}

}  // namespace

int searchChoice(const Position& p, int throws, const Weights& w, long nodeLimit, long* nodesVisited) {
    long nodes = 0;
    if (nodesVisited) *nodesVisited = 0;
    const rules::Moves moves = rules::legalMoves(p, p.count);
    if (moves.size <= 1) return moves.empty() ? -1 : moves.slot[0];
    // One throw ahead always completes; each deeper search is kept only when it stayed within the limit, so the
    // time a move takes is bounded and the choice depends on the position alone, never on the clock.
    int best = bestAt(p, moves, std::min(throws, 1), w, kNoLimit, nodes);
    for (int depth = 2; depth <= throws; ++depth) {
        const int deeper = bestAt(p, moves, depth, w, nodeLimit, nodes);
        if (deeper < 0) break;
        best = deeper;
    }
    if (nodesVisited) *nodesVisited = nodes;
    return best;
}

}  // namespace bots
