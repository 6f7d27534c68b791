#pragma once
// The headless bot match of the command line: sets the seats up in the stored preferences, plays the game scene
// from its opening roll to the results without a window, and prints the messages, the standings and the
// match's signature.

#include <iosfwd>
#include <optional>
#include <string>

#include "app/match_session.h"

namespace brevaloapp {

struct HeadlessOptions {
    SessionOptions session;
    std::optional<std::string> seats;     // as --seats; none: the stored set-up
    double maxGameSeconds = 4 * 3600.0;   // a match still going after this much game time is stuck
    bool everyFrame = false;              // run every frame, even those in which nothing happens (the same match)
    bool seedDrawn = false;               // the seed was drawn, not given: printed first, so the match can be replayed
};

// Exit codes: 0 the match ended, 2 a set-up that cannot be played headless, 3 the match did not end in time.
int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

// The four result lines of the finished match, first place to fourth.
std::string resultLine(MatchSession& session, int place);

}  // namespace brevaloapp
