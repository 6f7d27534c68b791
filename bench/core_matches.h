#pragma once
// Seeded four-seat matches of normal bots played by the rules core alone, for benchmarks that need the choices a
// real match meets: `atChoice` sees every position where the seat on turn must choose, before the bot does.

#include <cstdint>
#include <ctime>
#include <random>

#include "bots/strategy.h"
#include "rules/moves.h"
#include "rules/turns.h"

namespace bench {

template <class AtChoice>
void playCoreMatches(std::uint64_t seeds, AtChoice&& atChoice) {
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        std::mt19937_64 rng(seed);
        std::uniform_int_distribution<int> die(1, 6);
        rules::Position p = rules::newGame({true, true, true, true}, int(seed % 4));
        while (p.stage != rules::Stage::Over) {
            if (p.stage == rules::Stage::Throw) {
                p = rules::throwDie(p, die(rng)).next;
            } else if (p.stage == rules::Stage::Choose) {
                atChoice(p);
                p = rules::apply(p, bots::chooseMove(bots::BotLevel::Normal, p, p.count)).next;
            } else {
                p = rules::handOver(p).next;
            }
        }
    }
}

// Processor time of the calling thread, in milliseconds.
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

}  // namespace bench
