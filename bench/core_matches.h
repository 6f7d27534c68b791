#pragma once
// Seeded four-seat matches of normal bots played by the rules core alone through the match driver's loop, for
// benchmarks that need the choices a real match meets: `atChoice` sees every position where the seat on turn must
// choose, before the bot does. Match `seed` begins its main game with seat seed % 4 on turn, without an opening
// roll, so the same seeds keep meeting the same positions.

#include <cstdint>
#include <ctime>
#include <random>

#include "bots/strategy.h"
#include "rules/match.h"

namespace bench {

template <class AtChoice>
void playCoreMatches(std::uint64_t seeds, AtChoice&& atChoice) {
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        std::mt19937_64 rng(seed);
        std::uniform_int_distribution<int> die(1, 6);
        rules::playMatch(
            rules::newGame({true, true, true, true}, int(seed % 4)), [&] { return die(rng); },
            [&](const rules::Position& p) {
                atChoice(p);
                return bots::chooseMove(bots::BotLevel::Normal, p, p.count);
            });
    }
}

// Processor time of the calling thread, in milliseconds.
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace bench
