// What a reachable position holds: each check names what is wrong when it does not.

#include <string>

#include "rules/moves.h"
#include "rules/position.h"

namespace rules {

using namespace CompleteProject;

namespace {

constexpr const char* kColour[kSeats] = {"yellow", "blue", "red", "green"};

// Slot 6 gives "YBRG"[1] and '1' + 2, so "B3". The cast matters because the sum is an int.
std::string tokenName(int slot) { return std::string(1, "YBRG"[slot / 4]) + char('1' + slot % 4); }
std::string seatName(int seat) { return std::string("seat ") + kColour[seat]; }
std::string num(int v) { return std::to_string(v); }

bool isSix(int count) { return count == 6 || count == 7; }
bool isBonus(int count) { return count == 10 || count == 20; }

// Each token's status and path index agree, and each seat's tokens agree with the seat.
std::string tokenFault(const Position& p, int slot) {
    const Token& t = p.tokens[slot];
    const std::string name = tokenName(slot);
    // This takes GOAL as the highest Status value; a status added after it would be rejected here.
    if (t.status > GOAL) return name + " has no such status (" + num(t.status) + ")";
    if (t.ipath < -1 || t.ipath > kLastIndex) return name + " stands at path index " + num(t.ipath) + ", outside -1..71";
    const bool off = t.status == HOME || t.status == INACTIVE;
    if (off && t.ipath != -1) return name + " is off the board with path index " + num(t.ipath);
    // Index 71 belongs to GOAL alone, so a token still on its path stands at 0..70.
    if (t.status == PATH && (t.ipath < 0 || t.ipath == kLastIndex))
        return name + " is on its path at index " + num(t.ipath) + ", which is not a square short of the goal";
    if (t.status == GOAL && t.ipath != kLastIndex) return name + " is in the goal at path index " + num(t.ipath);
    const int seat = Position::colourOf(slot);
    // A finished seat does not count as out: its tokens stay in the goal rather than turning
    // INACTIVE. The comparison below then catches a mismatch in either direction.
    const bool seatOut = p.seats[seat] == PARKED || p.seats[seat] == SURRENDER;
    if (seatOut != (t.status == INACTIVE))
        return name + (seatOut ? " is in play for a seat that is not" : " is out of play for a seat that plays");
    return "";
}

std::string seatFault(const Position& p, int seat) {
    const std::string name = seatName(seat);
    if (p.seats[seat] > SURRENDER) return name + " has no such status (" + num(p.seats[seat]) + ")";
    if (p.seats[seat] == SKIPTURN && !p.opening) return name + " sits out (SKIPTURN) outside the opening roll";
    // A negative place reads as no place here; placesFault rejects it afterwards.
    if ((p.seats[seat] == FINISH) != (p.place[seat] > 0))
        return name + (p.seats[seat] == FINISH ? " has finished without a place" : " has a place but has not finished");
    const int goals = p.goalCount(seat);
    // Four tokens in the goal and FINISH go together, so both directions are tested. A seat that
    // gave up needs no test, since tokenFault has already required its tokens to be INACTIVE.
    if (p.seats[seat] == FINISH && goals != 4) return name + " has finished with " + num(goals) + " tokens in the goal";
    if (p.seats[seat] == INGAME && goals == 4) return name + " still plays with four tokens in the goal";
    if (p.rolled[seat] < 0 || p.rolled[seat] > 6) return name + " rolled " + num(p.rolled[seat]) + " in the opening roll";
    if (!p.opening && p.rolled[seat] != 0) return name + " keeps an opening throw in the main game";
    return "";
}

// The finished seats hold the places 1..k once each, k below the number of seats that took part.
std::string placesFault(const Position& p) {
    int seen[kSeats + 1] = {};
    int finished = 0, tookPart = 0;
    for (int s = 0; s < kSeats; ++s) {
        if (p.seats[s] != PARKED) ++tookPart;
        // The range test must come before seen is indexed by the place.
        if (p.place[s] < 0 || p.place[s] > 3) return seatName(s) + " holds place " + num(p.place[s]);
        if (p.place[s] == 0) continue;
        ++finished;
        if (seen[p.place[s]]++) return "place " + num(p.place[s]) + " is held twice";
    }
    // With one finished seat holding place 2, finished is 1 and seen[1] is 0, so place 1 is
    // reported missing.
    for (int k = 1; k <= finished; ++k)
        if (!seen[k]) return "place " + num(k) + " is missing among " + num(finished) + " finished seats";
    // A seat that gave up still counts as having taken part, so three finished seats and one
    // surrendered pass with 3 against 4. A match of one seat is exempt, as that seat may finish
    // alone.
    if (tookPart > 1 && finished >= tookPart) return "every seat that took part has finished";
    return "";
}

// No square but a goal square holds more than two tokens, and two colours share only a safe square.
std::string boardFault(const Position& p) {
    for (int slot = 0; slot < kTokens; ++slot) {
        const int s = p.square(slot);
        // Each square is judged once, at its first token in slot order. Tokens off the board all
        // report -1 and must be skipped, or they would look like a crowd on one square.
        if (s < 0 || Position::isGoalSquare(s) || p.firstAt(s) != slot) continue;
        if (p.occupancy(s) > 2) return "square " + num(s) + " holds " + num(p.occupancy(s)) + " tokens";
        const int other = p.secondAt(s);
        if (other >= 0 && Position::colourOf(other) != Position::colourOf(slot) && !Position::isSafe(s))
            return tokenName(slot) + " and " + tokenName(other) + " share the plain square " + num(s);
    }
    return "";
}

std::string openingFault(const Position& p) {
    if (p.stage == Stage::Choose) return "a token is to be chosen during the opening roll";
    for (int slot = 0; slot < kTokens; ++slot)
        if (p.tokens[slot].status != HOME && p.tokens[slot].status != INACTIVE)
            return tokenName(slot) + " left home during the opening roll";
    // openingFault stands in for countFault during the opening roll, so it requires the main
    // game's counts to be at rest instead of checking how they agree.
    if (p.count || p.lastDice || p.sixes || p.bonus20 || p.bonus10 || p.lastMoved >= 0)
        return "the opening roll carries counts of the main game";
    for (int c = 0; c < kSeats; ++c)
        if (p.lastOnStart[c] >= 0) return "the opening roll remembers a token on a start square";
    // Testing turn first keeps -1 from being used as a seat index. A hand-over is not held to
    // this, so it may have no seat on turn.
    if (p.stage == Stage::Throw && (p.turn < 0 || p.seats[p.turn] != INGAME))
        return "the opening roll awaits a throw from a seat that is not throwing";
    return "";
}

// The counts that belong to the seat on turn: what the stage allows of the count, the sixes and the bonuses.
std::string countFault(const Position& p) {
    const int c = p.count;
    // With sixes above 0 at a throw, the count is the six that earned this extra throw and still
    // belongs to the seat.
    const bool live = p.stage != Stage::Throw || p.sixes > 0;  // at a throw after a change of seat it is stale
    if (p.sixes < 0 || p.sixes > 3) return "the turn counts " + num(p.sixes) + " sixes";
    if (p.lastDice < 0 || p.lastDice > 7) return "the count a bonus interrupted is " + num(p.lastDice);
    if ((c < 0 || c > 7) && !isBonus(c)) return "the count is " + num(c);
    if (p.bonus20 && p.bonus10) return "a 20 and a 10 are pending at once";
    // A bonus flag lives only until handOver turns it into a count of 20 or 10 and asks for a
    // choice, so it cannot be seen at another stage.
    if ((p.bonus20 || p.bonus10) && p.stage != Stage::HandOver)
        return std::string("a pending ") + (p.bonus20 ? "20" : "10") + " while " +
               (p.stage == Stage::Throw ? "a throw is awaited" : "a choice is awaited");
    if (isBonus(c) && p.stage != Stage::Choose) return "a bonus count of " + num(c) + " outside its choice";
    if (isBonus(c) && (p.lastDice < 1 || p.lastDice > 7)) return "a bonus count interrupted the count " + num(p.lastDice);
    if (p.stage == Stage::Throw && p.sixes == 3) return "a throw is awaited after the third six";
    if (p.stage == Stage::Throw && p.sixes > 0 && !isSix(c)) return "a throw again with the count " + num(c);
    if (p.stage == Stage::Choose && c == 0) return "a choice is awaited for the count 0";
    // evaluate adds to sixes before it sets the stage, so a live 6 or 7 comes with at least one
    // six.
    if (live && isSix(c) && p.sixes == 0) return "the count is a six but the turn counts no six";
    // After the third six the count is 0 when the turn was lost, still 6 or 7 when no token had
    // moved before it, or 20 or 10 while a bonus is being played.
    if (p.sixes == 3 && !isSix(c) && !isBonus(c) && c != 0) return "the third six left the count " + num(c);
    // A seat that gave up has its tokens out of play, so its home count is 0 whatever it was at
    // the throw; without this exemption a thrown 6 would be reported as wrong.
    const bool seatLeft = p.seats[p.turn] == SURRENDER;
    if (live && !seatLeft && c == 7 && p.homeCount(p.turn) > 0) return "the count is 7 with a token at home";
    if (live && !seatLeft && c == 6 && p.homeCount(p.turn) == 0) return "the count is 6 with no token at home";
    if (p.stage == Stage::HandOver && c == 0 && p.sixes != 3 && !seatLeft)
        return "the count is 0 after a throw that was not the third six";
    if (p.lastMoved >= kTokens || (p.lastMoved >= 0 && Position::colourOf(p.lastMoved) != p.turn))
        return "the last moved token " + num(p.lastMoved) + " is not the seat on turn's";
    return "";
}

std::string mainGameFault(const Position& p) {
    // Counts left over from the last move are not examined once the match is over.
    if (p.stage == Stage::Over) {
        if (p.activeSeats() >= 2) return "the match is over with " + num(p.activeSeats()) + " seats still playing";
        return "";
    }
    // This must precede the tests below and countFault, which index seats and tokens by turn.
    if (p.turn < 0) return "the main game has no seat on turn";
    int tookPart = 0;
    for (int s = 0; s < kSeats; ++s) tookPart += p.seats[s] != PARKED;
    // A hand-over is exempt because the seat on turn may have finished with the move just made, or
    // given up.
    if (p.stage != Stage::HandOver && p.seats[p.turn] != INGAME)
        return seatName(p.turn) + " is on turn but does not play";
    // A hand-over may follow the move that left one seat playing; it ends the match.
    if (p.stage != Stage::HandOver && p.activeSeats() < (tookPart > 1 ? 2 : 1))
        return "the match goes on with " + num(p.activeSeats()) + " seats playing";
    if (std::string f = countFault(p); !f.empty()) return f;
    // Only the range is checked, since a token of another colour may end its walk on a start
    // square. perft uses these values as indices, so the upper bound matters there.
    for (int c = 0; c < kSeats; ++c)
        if (p.lastOnStart[c] < -1 || p.lastOnStart[c] >= kTokens) return "the last token on a start square is " + num(p.lastOnStart[c]);
    // evaluate asks for a choice only when some token can move. The test comes last, so legalMoves
    // runs on a position whose tokens, seats and counts have passed.
    if (p.stage == Stage::Choose && legalMoves(p, p.count).empty())
        return "a choice is awaited for the count " + num(p.count) + " but no token can move it";
    return "";
}

}  // namespace

// Runs the checks from the ground up and returns the first fault found, so one broken field gives
// one message even if it upsets later checks. The order matters: turn is bounded before it serves
// as an index, and tokens and seats are checked singly before places, board and counts are
// compared.
std::string Position::invalidReason() const {
    if (std::uint8_t(stage) > std::uint8_t(Stage::Over)) return "no such stage";
    if (turn < -1 || turn >= kSeats) return "no such seat on turn (" + num(turn) + ")";
    for (int slot = 0; slot < kTokens; ++slot)
        if (std::string f = tokenFault(*this, slot); !f.empty()) return f;
    for (int s = 0; s < kSeats; ++s)
        if (std::string f = seatFault(*this, s); !f.empty()) return f;
    if (std::string f = placesFault(*this); !f.empty()) return f;
    if (std::string f = boardFault(*this); !f.empty()) return f;
    if (opening) {
        if (stage == Stage::Over) return "the match is over during the opening roll";
        return openingFault(*this);
    }
    return mainGameFault(*this);
}

}  // namespace rules
