/*
 * Plays one match of bots to its end and prints it, with text for the reader on one stream and
 * errors on the other. The seats are checked, stored in the session's preferences and then counted
 * there, so a given set-up and a stored one pass the same tests. After that the scene is loaded
 * and stepped until the end phase or the time limit, and the standings and signature follow.
 */
#include "app/headless.h"

#include <ostream>

#include "app/seat_spec.h"
#include "board/game_player.h"
#include "match/match_keeper.h"
#include "match/round_manager.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "scenes/scenes.h"

namespace brevaloapp {

using namespace CompleteProject;

namespace {

// A message is printed on one line, and as text only, whatever a seat's name holds.
std::string oneLine(std::string s) {
    // Spaces rather than nothing, so that words on either side of a line break stay apart.
    for (char& c : s)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return platform::plainText(s);
}

}  // namespace

std::string resultLine(MatchSession& session, int place) {
    RoundManager* rounds = session.rounds();
    if (!rounds || place < 1 || place > 4) return "---";
    platform::Text* labels[4] = {rounds->result1, rounds->result2, rounds->result3, rounds->result4};
    // The text on the results panel comes first; an empty or absent label falls back to the seat's
    // name, and an empty place to "---".
    if (labels[place - 1] && !labels[place - 1]->text.empty()) return oneLine(labels[place - 1]->text);
    GamePlayer* seat = rounds->resultSeats()[place - 1];
    return seat ? oneLine(seat->playerName) : "---";
}

int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err) {
    if (options.seats) {
        const SeatParse parsed = parseSeats(*options.seats);
        if (!parsed.ok()) {
            err << "brevalo: --seats: " << parsed.error << "\n";
            return 2;
        }
    }
    // The constructor sets MatchKeeper::keeping() itself, so turning it off has to come after this
    // line. The destructor puts the earlier value back.
    MatchSession session(options.session);
    if (!session.error().empty()) {
        err << "brevalo: " << session.error() << "\n";
        return 2;
    }
    if (options.seats) storeSeats(session.prefs(), parseSeats(*options.seats).seats);
    if (storedHumanSeats(session.prefs()) > 0) {
        err << "brevalo: the set-up has human seats, which a headless match cannot play; make them bots "
               "(--seats Y:bot,...) or drive them with --protocol\n";
        return 2;
    }
    if (storedSeatsInPlay(session.prefs()) < 1) {
        err << "brevalo: no seat takes part in the set-up\n";
        return 2;
    }

    if (options.seedDrawn) out << "seed: " << options.session.seed << "\n";
    // A printed bot match is never taken up again: it keeps no save.
    MatchKeeper::keeping() = false;
    // Hooked up before the load, so that messages from the scene's first frames are printed too.
    session.onMessage = [&out](const std::string& text) { out << oneLine(text) << "\n"; };
    session.load(kGameScene);
    // The test is made before each step and once more after the last. Skipped idle frames count
    // towards the time limit.
    const bool ended = session.stepUntil(
        [&] {
            RoundManager* r = session.rounds();
            return r && r->Fase == ENDGAME;
        },
        options.maxGameSeconds, !options.everyFrame);
    if (!ended) {
        // Flushed first, so the messages come before the error where both streams share a
        // terminal.
        out.flush();
        err << "brevalo: the match did not end within " << options.maxGameSeconds
            << " seconds of game time; stopped as stuck\n";
        out << "signature: " << session.signature() << "\n";
        return 3;
    }
    // The results panel is filled as the game ends; let its frame finish.
    session.frame();
    for (int place = 1; place <= 4; ++place) out << "result" << place << ": " << resultLine(session, place) << "\n";
    out << "signature: " << session.signature() << "\n";
    return 0;
}

}  // namespace brevaloapp
