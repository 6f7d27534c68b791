/*
 * Plays one match from a seating and a seed, and reads the result off the final position.
 */
#include "core_match.h"

#include <random>

#include "rules/match.h"

namespace tournament {

MatchResult playCoreMatch(const Seating& s, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> die(1, 6);
    MatchResult r;
    std::array<bool, 4> inPlay{};
    for (int c = 0; c < 4; ++c) inPlay[c] = s.seats[c].has_value();
    const rules::Position last = rules::playMatch(
        rules::startMatch(inPlay), [&] { return die(rng); },
        [&](const rules::Position& p) {
            ++r.choices;
            // The dereference relies on the turn belonging to a seat in play, which is one that
            // has a level.
            return bots::chooseMove(*s.seats[p.turn], p, p.count);
        });
    r.ended = last.stage == rules::Stage::Over;
    // With no seat in first place, winner keeps its -1.
    for (int c = 0; c < 4; ++c)
        if (last.place[c] == 1) r.winner = c;
    return r;
}

}  // namespace tournament
