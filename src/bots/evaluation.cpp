#include "bots/evaluation.h"

#include <algorithm>

namespace bots {

using namespace CompleteProject;
using rules::Position;

namespace {

// Weights, in squares of progress.
constexpr double kHome = -12;          // a token at home still needs a five
constexpr double kGoal = 84;           // 72 squares walked and the goal's 10 played
constexpr double kLane = 6;            // in its lane no foe can reach it any more
constexpr double kSafe = 3;            // on a safe square
constexpr double kBarrier = 2;         // standing in a barrier of its own
constexpr double kLostOnCapture = 32;  // a captured token also gives the captor a 20, and must wait for a five
constexpr double kThreat = 3.5;        // a lone foe within one throw ahead
constexpr double kFinished = 1000;
constexpr double kBonus = 0.8;         // a granted bonus count is nearly as good as the squares it walks

// The index of a track square on colour c's path, or -1 when its path does not pass it.
int indexOnPath(int c, int square) {
    const int j = (square - Position::startSquare(c) + rules::kTrack) % rules::kTrack;
    return j < rules::kLaneIndex ? j : -1;
}

bool playing(const Position& p, int seat) { return p.seatPlaying(seat); }

}  // namespace

double captureRisk(const Position& p, int slot) {
    const int sq = p.square(slot);
    const int mine = Position::colourOf(slot);
    if (sq < 0 || sq >= rules::kTrack || Position::isSafe(sq) || p.tokens[slot].status != PATH) return 0;
    double survive = 1;
    for (int foe = 0; foe < rules::kSeats; ++foe) {
        if (foe == mine || !playing(p, foe)) continue;
        const int target = indexOnPath(foe, sq);
        if (target < 0) continue;
        bool reach[8] = {};
        int faces = 0;
        for (int k = 0; k < 4; ++k) {
            const rules::Token& t = p.tokens[4 * foe + k];
            if (t.status != PATH) continue;
            const int d = target - t.ipath;
            if (d >= 1 && d <= 6 && !reach[d]) reach[d] = true, ++faces;
        }
        survive *= 1.0 - std::min(faces, 6) / 6.0;
    }
    return 1.0 - survive;
}

double seatScore(const Position& p, int seat) {
    if (p.seats[seat] == FINISH) return kFinished - 100.0 * p.place[seat];
    double s = 0;
    for (int k = 0; k < 4; ++k) {
        const int slot = 4 * seat + k;
        const rules::Token& t = p.tokens[slot];
        if (t.status == HOME) {
            s += kHome;
            continue;
        }
        if (t.status == GOAL) {
            s += kGoal;
            continue;
        }
        if (t.status != PATH) continue;
        s += t.ipath;
        if (t.ipath >= rules::kLaneIndex) {
            s += kLane;
            continue;
        }
        const int sq = p.square(slot);
        if (Position::isSafe(sq)) s += kSafe;
        if (p.barrierAt(sq)) s += kBarrier;
        s -= captureRisk(p, slot) * (t.ipath + kLostOnCapture);
        // Lone foes within one throw ahead, off the safe squares.
        for (int d = 1; d <= 6 && t.ipath + d < rules::kLaneIndex; ++d) {
            const int ahead = Position::pathSquare(seat, t.ipath + d);
            if (Position::isSafe(ahead) || p.occupancy(ahead) != 1) continue;
            if (Position::colourOf(p.firstAt(ahead)) != seat) s += kThreat;
        }
    }
    if (p.turn == seat) {
        if (p.bonus20) s += kBonus * 20;
        if (p.bonus10) s += kBonus * 10;
    }
    return s;
}

double evaluate(const Position& p, int me) {
    const double mine = seatScore(p, me);
    double best = -1e9, sum = 0;
    int rivals = 0;
    for (int s = 0; s < rules::kSeats; ++s) {
        if (s == me || (!playing(p, s) && p.seats[s] != FINISH)) continue;
        const double v = seatScore(p, s);
        best = std::max(best, v);
        sum += v;
        ++rivals;
    }
    if (rivals == 0) return mine;
    return mine - (0.6 * best + 0.4 * sum / rivals);
}

}  // namespace bots
