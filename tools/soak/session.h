#pragma once
// One soak session played in this process: a seeded all-bot match to its results, or a seeded monkey that taps
// and clicks at random while humans and bots play. The harness runs the invariant checker after every frame;
// the session answers what it saw. The runner calls these in forked children; --replay calls them directly.

#include <string>
#include <vector>

#include "soak_config.h"

namespace soak {

enum class Status { Ok, Violation, Unended };

struct Outcome {
    Status status = Status::Ok;
    double gameSeconds = 0;   // game time the session ran
    long frames = 0;
    std::string detail;       // the first violation, or why the match counts as unended
    std::string context;      // on a failure: the last messages and token moves before it, for a replay
};

// The tail of what the harness recorded, for the context of a failure.
std::string recentHistory(const std::vector<std::string>& messages, const std::vector<std::string>& moves);

struct SessionOptions {
    double matchBound = 4 * 3600.0;   // game seconds a match may take before it counts as unended
    bool trace = false;               // print each monkey action on stderr as it is done
};

Outcome runMatch(const SoakConfig& c, const SessionOptions& o);
Outcome runMonkey(const SoakConfig& c, const SessionOptions& o);
inline Outcome runSession(const SoakConfig& c, const SessionOptions& o) {
    return c.kind == Kind::Match ? runMatch(c, o) : runMonkey(c, o);
}

const char* statusWord(Status s);

}  // namespace soak
