#include "bots/evaluation.h"

#include <algorithm>

#include "rules/moves.h"

namespace bots {

Weights& weights() {
    static Weights w;
    return w;
}

bool setWeight(std::string_view name, double value) {
    Weights& w = weights();
    struct Named {
        std::string_view name;
        double Weights::* field;
    };
    static constexpr Named all[] = {
        {"home", &Weights::home},         {"goal", &Weights::goal},       {"lane", &Weights::lane},
        {"safe", &Weights::safe},         {"barrier", &Weights::barrier}, {"lost", &Weights::lostOnCapture},
        {"threat", &Weights::threat},     {"bonus", &Weights::bonus},     {"leader", &Weights::leader},
    };
    for (const Named& n : all)
        if (n.name == name) {
            w.*n.field = value;
            return true;
        }
    return false;
}

using namespace CompleteProject;
using rules::Position;

namespace {

constexpr double kFinished = 1000;

// The index of a track square on colour c's path, or -1 when its path does not pass it.
int indexOnPath(int c, int square) {
    const int j = (square - Position::startSquare(c) + rules::kTrack) % rules::kTrack;
    return j < rules::kLaneIndex ? j : -1;
}

bool playing(const Position& p, int seat) { return p.seatPlaying(seat); }

}  // namespace

double captureRisk(const Position& p, int slot, bool plain) {
    const int sq = p.square(slot);
    const int mine = Position::colourOf(slot);
    if (sq < 0 || sq >= rules::kTrack || Position::isSafe(sq) || p.tokens[slot].status != PATH) return 0;
    double survive = 1;
    for (int foe = 0; foe < rules::kSeats; ++foe) {
        if (foe == mine || !playing(p, foe)) continue;
        const int target = indexOnPath(foe, sq);
        if (target < 0) continue;
        // The faces of the foe's next throw with which one of its tokens may land here: the count a face gives
        // (a six is seven with none at home), and only a move the rules let it choose (a five that must bring a
        // token out, a six that must open a barrier, a barrier on the way all spoil the shot).
        const bool allOut = p.homeCount(foe) == 0;
        int faces = 0;
        if (plain) {
            // The plain reading: each distance from one to six behind it at which a foe token stands.
            bool seen[7] = {};
            for (int k = 0; k < 4; ++k) {
                const rules::Token& t = p.tokens[4 * foe + k];
                const int d = target - t.ipath;
                if (t.status == PATH && d >= 1 && d <= 6 && !seen[d]) seen[d] = true, ++faces;
            }
        }
        for (int face = 1; face <= 6 && !plain; ++face) {
            const int count = face == 6 && allOut ? 7 : face;
            for (int k = 0; k < 4; ++k) {
                const int s = 4 * foe + k;
                const rules::Token& t = p.tokens[s];
                if (t.status == PATH && t.ipath + count == target && !rules::refusal(p, s, count)) {
                    ++faces;
                    break;
                }
            }
        }
        survive *= 1.0 - faces / 6.0;
    }
    return 1.0 - survive;
}

namespace {

// The faces of the seat's next throw with which the token in `slot` lands on a lone foe off the safe squares.
int captureFaces(const Position& p, int slot, bool plain) {
    const int c = Position::colourOf(slot);
    const rules::Token& t = p.tokens[slot];
    const bool allOut = p.homeCount(c) == 0;
    int faces = 0;
    for (int face = 1; face <= 6; ++face) {
        const int count = face == 6 && allOut && !plain ? 7 : face;
        const int to = t.ipath + count;
        if (to >= rules::kLaneIndex) break;
        const int ahead = Position::pathSquare(c, to);
        if (Position::isSafe(ahead) || p.occupancy(ahead) != 1 || Position::colourOf(p.firstAt(ahead)) == c) continue;
        if (plain || !rules::refusal(p, slot, count)) ++faces;
    }
    return faces;
}

}  // namespace

double seatScore(const Position& p, int seat, const Weights& w) {
    if (p.seats[seat] == FINISH) return kFinished - 100.0 * p.place[seat];
    double s = 0;
    for (int k = 0; k < 4; ++k) {
        const int slot = 4 * seat + k;
        const rules::Token& t = p.tokens[slot];
        if (t.status == HOME) {
            s += w.home;
            continue;
        }
        if (t.status == GOAL) {
            s += w.goal;
            continue;
        }
        if (t.status != PATH) continue;
        s += t.ipath;
        if (t.ipath >= rules::kLaneIndex) {
            s += w.lane;
            continue;
        }
        const int sq = p.square(slot);
        if (Position::isSafe(sq)) s += w.safe;
        if (p.barrierAt(sq)) s += w.barrier;
        s -= captureRisk(p, slot, w.plain) * (t.ipath + w.lostOnCapture);
        s += w.threat * captureFaces(p, slot, w.plain);
    }
    if (p.turn == seat) {
        if (p.bonus20) s += w.bonus * 20;
        if (p.bonus10) s += w.bonus * 10;
    }
    return s;
}

double evaluate(const Position& p, int me, const Weights& w) {
    const double mine = seatScore(p, me, w);
    double best = -1e9, sum = 0;
    int rivals = 0;
    for (int s = 0; s < rules::kSeats; ++s) {
        if (s == me || (!playing(p, s) && p.seats[s] != FINISH)) continue;
        const double v = seatScore(p, s, w);
        best = std::max(best, v);
        sum += v;
        ++rivals;
    }
    if (rivals == 0) return mine;
    const double lead = w.leader;
    return mine - (lead * best + (1 - lead) * sum / rivals);
}

}  // namespace bots
