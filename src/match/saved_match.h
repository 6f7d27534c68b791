#pragma once
// SavedMatch: a match in progress as it is kept on disk, so that a closed window or a killed process takes up the
// match where it stood: the four seats (kind, name, status, place, opening-roll throw), the options it is played
// with, the view, and either the opening roll's state or the rules core's Position of the main game.
//
// It is kept in "match.json" beside the stored preferences, in a store of its own written the same way (one
// whole-file replacement per save), as flat keys:
//   "format": "brevalo match", "version": 1, "phase": "opening" | "main", "view": "3D" | "2D",
//   "seat1.kind": "human" | "off" | a computer level ("bot", ...), "seat1.name", "seat1.status" (a PlayerStatus),
//   "seat1.place" (0 while not finished, else 1..3), "seat1.startDice" (0..6), "seat1.captures" .. "seat4.*",
//   "turn", "stage" ("throw" | "choose" | "handover"), "count", "lastDice", "bonus20", "bonus10", "sixes",
//   "lastMoved" and "lastOnStart1".."lastOnStart4" (a token name, "" for none),
//   "Y1".."G4" ("home", "out" off the board, "goal", or the path index 0..70 on the way),
//   the same position keys after "undo." for a take-back still open (the position the seat chose from, with
//   "undo.seat1.status", "undo.seat1.place" and "undo.seat1.captures" .. "undo.seat4.*"),
//   "option.<stored key>" for each match option.
// The position is the one after the match's last step: a throw awaited, a choice awaited for the count thrown
// or granted, or a move (or a lost throw) decided, whose hand-over comes next. Files written before the
// captures, the hand-over stage and the take-back were kept read as none of them.
// A file of an older version, or one that is not whole and consistent, is refused with the reason.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/enums.h"
#include "rules/position.h"

namespace platform {
class Prefs;
}

namespace CompleteProject {

struct SavedSeat {
    std::string kind = "off";   // "off", "human", or the computer level's name
    std::string name;
    PlayerStatus status = PARKED;
    int place = 0;              // 1..3 in the order seats finished, 0 while not finished
    int startDice = 0;          // the opening roll's throw, 0 not thrown
    int captures = 0;           // rival tokens the seat sent home in this match
    bool operator==(const SavedSeat&) const = default;
};

struct SavedMatch {
    static constexpr int kVersion = 1;
    static constexpr std::string_view kFileName = "match.json";

    GamePhase phase = MAINGAME;           // FIRSTGAME (the opening roll) or MAINGAME
    std::array<SavedSeat, 4> seats{};
    rules::Position position;             // main game: stage Throw, Choose or HandOver
    std::optional<rules::Position> undo;  // main game: the take-back still open, stage Choose
    std::array<int, 4> undoCaptures{};    // the seats' capture counts the take-back goes back to
    std::string view = "3D";
    std::vector<std::pair<std::string, int>> options;   // stored option key and value, in the order kept
    bool operator==(const SavedMatch&) const = default;
};

// Why a saved match cannot be resumed.
// Unreadable: the file is there but cannot be read now (permission, input/output error).
// Invalid: the file reads whole but its position is not one play can reach; it is refused and left where it is.
enum class SaveRefusal { None, Absent, Older, Newer, Damaged, Unreadable, Invalid };

struct SaveRead {
    std::optional<SavedMatch> match;
    SaveRefusal refusal = SaveRefusal::None;
    std::string detail;   // what exactly is wrong, in English, for the log and the protocol
};

// The stored keys whose values a match is played with: kept with the match and put back when it is resumed.
// The device's own settings (music, sound, quality) are not match options.
inline constexpr std::array<std::string_view, 5> kMatchOptionKeys = {
    "key_opt_timelimit", "key_opt_autoturn", "key_opt_botspeed", "key_opt_undo", "key_opt_automove"};

// The seat kinds a save may name: "human" and the computer levels.
bool knownSeatKind(std::string_view kind);

// Replaces what the store holds with the match, as one write of its file.
void writeMatch(platform::Prefs& store, const SavedMatch& m);
// Reads and checks a match from the store as loaded; a store that could not be loaded (moved aside as corrupt)
// reads as Damaged when `movedAside` is true.
SaveRead readMatch(const platform::Prefs& store, bool movedAside);

// The term key of the message that tells the player why the match cannot be resumed.
const char* refusalTermKey(SaveRefusal r);

}  // namespace CompleteProject
