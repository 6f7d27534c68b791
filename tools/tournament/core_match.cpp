#include "core_match.h"

#include <random>
#include <vector>

#include "rules/moves.h"
#include "rules/turns.h"

namespace tournament {

namespace {

int openingRoll(const Seating& s, std::mt19937_64& rng, std::uniform_int_distribution<int>& die) {
    std::vector<int> throwing;
    for (int c = 0; c < 4; ++c)
        if (s.seats[c]) throwing.push_back(c);
    while (throwing.size() > 1) {
        int best = 0;
        std::vector<int> tied;
        for (int c : throwing) {
            const int v = die(rng);
            if (v > best) best = v, tied.clear();
            if (v == best) tied.push_back(c);
        }
        throwing = tied;
    }
    return throwing.empty() ? -1 : throwing.front();
}

}  // namespace

MatchResult playCoreMatch(const Seating& s, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> die(1, 6);
    MatchResult r;
    std::array<bool, 4> inPlay{};
    for (int c = 0; c < 4; ++c) inPlay[c] = s.seats[c].has_value();
    rules::Position p = rules::newGame(inPlay, openingRoll(s, rng, die));
    for (int step = 0; step < 200000 && p.stage != rules::Stage::Over; ++step) {
        switch (p.stage) {
            case rules::Stage::Throw: p = rules::throwDie(p, die(rng)).next; break;
            case rules::Stage::Choose: {
                const int slot = bots::chooseMove(*s.seats[p.turn], p, p.count);
                ++r.choices;
                if (slot < 0) {
                    p.stage = rules::Stage::HandOver;
                    break;
                }
                p = rules::apply(p, slot).next;
                break;
            }
            case rules::Stage::HandOver: p = rules::handOver(p).next; break;
            case rules::Stage::Over: break;
        }
    }
    r.ended = p.stage == rules::Stage::Over;
    for (int c = 0; c < 4; ++c)
        if (p.place[c] == 1) r.winner = c;
    return r;
}

}  // namespace tournament
