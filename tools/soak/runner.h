#pragma once
// The soak runner: plays many seeded sessions, each in a forked child process so that a crash (a signal, a
// sanitizer report, a hang past the wall-clock limit) of one cannot hide the others, keeps all cores busy,
// and reports every failure with the seed that replays it and a summary line.

#include <cstdint>
#include <iosfwd>

#include "session.h"

namespace soak {

struct RunPlan {
    int matches = 0;
    int monkeys = 0;
    std::uint64_t firstSeed = 1;
    int jobs = 1;
    double wallLimit = 600;   // seconds a child may run before it is killed and counted as a crash
    SessionOptions session;
};

// Answers the process exit code: 0 when every session passed.
int runPlan(const RunPlan& plan, std::ostream& out);

}  // namespace soak
