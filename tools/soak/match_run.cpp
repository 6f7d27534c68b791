// The all-bot match of a soak run: from the opening roll to the results, on thrown physics dice.

#include <set>

#include "board/game_player.h"
#include "match/round_manager.h"
#include "platform/prefs.h"
#include "session.h"
#include "session_setup.h"
#include "shell/save_data.h"

namespace soak {

using namespace CompleteProject;

const char* statusWord(Status s) {
    switch (s) {
        case Status::Ok: return "ok";
        case Status::Violation: return "violation";
        case Status::Unended: return "unended";
    }
    return "?";
}

void applyConfig(harness::GameHarness& h, const SoakConfig& c) {
    std::vector<harness::SeatSpec> seats;
    for (int i = 0; i < 4; ++i)
        if (c.seats[i].inPlay) seats.push_back({Colors(i), c.seats[i].bot, c.seats[i].name});
    h.seat(seats);
    platform::Prefs& p = h.prefs();
    p.setInt("key_opt_autoturn", c.autoTurn ? 1 : 0);
    p.setInt("key_opt_timelimit", c.timeLimit ? 1 : 0);
    p.setInt("key_opt_musicoff", c.musicOff ? 1 : 0);
    p.setInt("key_opt_effectsoff", c.effectsOff ? 1 : 0);
    p.setInt("key_opt_quality", c.quality);
    SaveData::gameMode = c.view;
}

std::string recentHistory(const std::vector<std::string>& messages, const std::vector<std::string>& moves) {
    std::string s = "last messages:\n";
    for (std::size_t i = messages.size() > 15 ? messages.size() - 15 : 0; i < messages.size(); ++i)
        s += "  " + messages[i] + "\n";
    s += "last token moves (frame token status path index):\n";
    for (std::size_t i = moves.size() > 30 ? moves.size() - 30 : 0; i < moves.size(); ++i) s += "  " + moves[i] + "\n";
    return s;
}

namespace {

// What a finished all-bot game must show: every seat but one finished, in distinct places from first on.
std::string checkStandings(RoundManager& r, int seatsInPlay) {
    std::set<int> places;
    int finished = 0;
    for (GamePlayer* p : r.players) {
        if (!p || p->playerStatus != FINISH) continue;
        ++finished;
        if (p->gameResult < 1 || p->gameResult >= seatsInPlay || !places.insert(p->gameResult).second)
            return "seat " + p->playerName + " finished with place " + std::to_string(p->gameResult);
    }
    if (finished != seatsInPlay - 1)
        return std::to_string(finished) + " of " + std::to_string(seatsInPlay) + " seats finished";
    return {};
}

}  // namespace

Outcome runMatch(const SoakConfig& c, const SessionOptions& o) {
    harness::GameHarness h(c.seed);
    applyConfig(h, c);
    // Every throw, choice and hand-over is also checked against the rules core.
    h.checkRules();
    h.loadGame();
    const double t0 = h.runtime().time();
    const bool ended = h.runUntil([&] { return h.rounds().Fase == ENDGAME || !h.violations().empty(); },
                                  o.matchBound);
    Outcome out;
    // The results panel fills as the game ends; let its frames run too, under the checker.
    if (ended && h.violations().empty()) h.frames(120);
    out.gameSeconds = h.runtime().time() - t0;
    out.frames = h.runtime().frameCount();
    if (!h.violations().empty()) {
        out.status = Status::Violation;
        out.detail = h.violations().front();
    } else if (!ended) {
        out.status = Status::Unended;
        out.detail = "phase " + std::to_string(int(h.rounds().Fase)) + " after " + std::to_string(int(o.matchBound)) +
                     " s of game time";
        // A game that stalled stops moving tokens; one still moving is merely long.
        if (!h.moves().empty())
            out.detail += ", last token move at frame " + h.moves().back().substr(0, h.moves().back().find(' '));
    } else if (std::string bad = checkStandings(h.rounds(), c.seatsInPlay()); !bad.empty()) {
        out.status = Status::Violation;
        out.detail = "at the end: " + bad;
    }
    if (out.status != Status::Ok) out.context = recentHistory(h.messages(), h.moves());
    return out;
}

}  // namespace soak
