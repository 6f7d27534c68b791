#pragma once
// Position: the whole state of a match, as a plain value: where the sixteen tokens are, how the seats stand,
// whose turn it is, the count to play and everything that decides what the next throw or choice may do, and the
// opening roll's throws while it lasts. The match driver (rules/match.h) steps it from event to event; the bots
// search it, a save is its fields, undo is a copy of it. Nothing here knows about scenes, time or the platform; copying one costs under sixty bytes.
//
// Slots follow the engine's token table: slot 4c + k is token k + 1 of colour c ("Y1".."Y4" are 0..3, "B1".. 4..7,
// "R1".. 8..11, "G1".. 12..15). Seat c plays colour c. A token's path index is -1 at home or out of play and 0..71
// on its colour's path (0 the start square, 63 the lane entry, 64..71 the lane, 71 the goal square).
//
// Building one from a running game and putting one back into it: engine/position_bridge.h.

#include <array>
#include <cstdint>
#include <string>

#include "rules/enums.h"
#include "rules/track.h"

namespace rules {

using CompleteProject::Colors;
using CompleteProject::GamePhase;
using CompleteProject::PlayerStatus;
using CompleteProject::Status;

inline constexpr int kTokens = 16;
inline constexpr int kSeats = 4;

// Where the match stands between two events of the game. The opening roll uses Throw (the seat on turn throws
// once) and HandOver (a throw is recorded: the next seat is asked, or the throws are evaluated); see `opening`.
enum class Stage : std::uint8_t {
    Throw,     // the seat on turn throws next
    Choose,    // the seat on turn must choose a token for `count`
    HandOver,  // a move (or a lost or frozen throw) is done; handOver() says who plays what next
    Over,      // fewer than two seats are left; nothing moves any more
};

struct Token {
    std::int8_t ipath = -1;                 // -1 at home or out of play, 0..71 on the path
    std::uint8_t status = CompleteProject::INACTIVE;  // a Status
    bool operator==(const Token&) const = default;
};

struct Position {
    std::array<Token, kTokens> tokens{};
    std::array<std::uint8_t, kSeats> seats{};   // a PlayerStatus per seat
    std::array<std::int8_t, kSeats> place{};    // 1, 2, 3 in the order seats finished; 0 while not finished
    std::int8_t turn = -1;                      // the seat on turn; -1 before the main game
    Stage stage = Stage::Throw;
    std::int8_t count = 0;       // the count to play: 1..6 thrown, 7 for a six with none at home, 20 or 10 a bonus
    std::int8_t lastDice = 0;    // the count a bonus interrupted; it comes back when the bonus move is done
    bool bonus20 = false;        // a capture's 20, granted and not yet handed over
    bool bonus10 = false;        // the goal's 10, granted and not yet handed over
    std::int8_t sixes = 0;       // sixes (counts 6 or 7) thrown in this seat's turn
    std::int8_t lastMoved = -1;  // slot of the token that made the seat's last move this turn, -1 none
    // For each colour's start square, the slot of the token that last ended a walk there (-1 none); a token
    // leaving home onto a foreign pair takes the later of the two.
    std::array<std::int8_t, kSeats> lastOnStart{-1, -1, -1, -1};
    // The opening roll is on (rules/opening.h): seats throw once each, the highest starts, tied seats throw
    // again while the others sit out as SKIPTURN. `rolled` holds each seat's throw in the current pass, 0 while
    // it has not thrown; both are cleared when the main game begins.
    bool opening = false;
    std::array<std::int8_t, kSeats> rolled{};

    bool operator==(const Position&) const = default;

    // ---- Validity (rules/validity.cpp) --------------------------------------------------------------------
    // What is wrong with the position, in words naming the tokens, seats or fields at fault, or "" when it is one
    // that play can reach: tokens, seats, places, the stage, the count, the sixes, the bonus counts and the board
    // (no two colours on a plain square, at most two tokens on any square but a goal square) all agree.
    std::string invalidReason() const;
    bool isValid() const { return invalidReason().empty(); }
    // FIRSTGAME during the opening roll, ENDGAME once Over, MAINGAME otherwise.
    GamePhase phase() const;

    // ---- Board arithmetic (the facts are rules/track.h's) -------------------------------------------------
    static constexpr int colourOf(int slot) { return slot / 4; }
    static constexpr int startSquare(int c) { return rules::startSquare(c); }
    static constexpr int goalSquare(int c) { return rules::goalSquare(c); }
    // The square of path index i (0..71) on colour c's path.
    static constexpr int pathSquare(int c, int i) { return rules::pathSquare(c, i); }
    static constexpr bool isSafe(int square) { return rules::isSafe(square); }
    static constexpr bool isGoalSquare(int square) { return rules::isGoalSquare(square); }

    // ---- Queries ----------------------------------------------------------------------------------------
    // The square a token stands on, -1 at home or out of play (a token at the goal stands on its goal square).
    int square(int slot) const {
        const Token& t = tokens[slot];
        return t.ipath < 0 ? -1 : pathSquare(colourOf(slot), t.ipath);
    }
    // Tokens standing on a square; a goal square always counts 0.
    int occupancy(int square) const;
    // The first and second token in slot order on a square, -1 when there is none.
    int firstAt(int square) const;
    int secondAt(int square) const;
    // Two tokens of one colour on a square (never on a goal square).
    bool barrierAt(int square) const;
    int homeCount(int colour) const;
    int goalCount(int colour) const;
    // Seats INGAME or SKIPTURN.
    int activeSeats() const;
    int finishedSeats() const;
    bool seatPlaying(int seat) const {
        return seats[seat] == CompleteProject::INGAME || seats[seat] == CompleteProject::SKIPTURN;
    }
};

}  // namespace rules
