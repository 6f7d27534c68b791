#pragma once
// Every stored preference key of the game with its type and first-run default, declared once, and the readers
// that turn a stored value into a setting. The menu, the interface, the engine and the opening roll use them.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "bots/strategy.h"

namespace CompleteProject {

struct StoredKey {
    std::string_view key;
    bool isString;
    int intDefault;                  // for integer keys
    std::string_view stringDefault;  // for string keys
};

// In the order the first-run defaults are written.
inline constexpr std::array<StoredKey, 17> kStoredKeys = {{
    {"key_player1", true, 0, "player1"},
    {"key_player2", true, 0, "player2"},
    {"key_player3", true, 0, "player3"},
    {"key_player4", true, 0, "player4"},
    {"key_active1", false, 1, ""},
    {"key_active2", false, 1, ""},
    {"key_active3", false, 1, ""},
    {"key_active4", false, 1, ""},
    {"key_robot1", false, 0, ""},
    {"key_robot2", false, 0, ""},
    {"key_robot3", false, 0, ""},
    {"key_robot4", false, 0, ""},
    {"key_opt_autoturn", false, 0, ""},
    {"key_opt_timelimit", false, 0, ""},
    {"key_opt_musicoff", false, 0, ""},
    {"key_opt_effectsoff", false, 0, ""},
    {"key_opt_quality", false, 0, ""},
}};

inline constexpr std::string_view kKeyAutoTurn = "key_opt_autoturn";
inline constexpr std::string_view kKeyTimeLimit = "key_opt_timelimit";
inline constexpr std::string_view kKeyMusicOff = "key_opt_musicoff";
inline constexpr std::string_view kKeyEffectsOff = "key_opt_effectsoff";
// 1: each colour also carries its own mark (circle, square, triangle, star) on tokens, dice and plaques.
inline constexpr std::string_view kKeyColourMarks = "key_opt_colourmarks";
inline constexpr std::string_view kKeyQuality = "key_opt_quality";
// 1 once the player has picked a quality level. Until then a stored 0 (the first-run default) gives way to the
// level the device can hold (a software renderer starts on "Low"). It has no first-run default.
inline constexpr std::string_view kKeyQualityChosen = "key_opt_quality_chosen";

// Options added since: absent from a first run's file, they read as 0 (off, or the normal bot speed).
inline constexpr std::string_view kKeyBotSpeed = "key_opt_botspeed";   // 0 normal, 1 fast, 2 instant
inline constexpr std::string_view kKeyAutoMove = "key_opt_automove";   // 1: a human's only move is played
inline constexpr std::string_view kKeyHints = "key_opt_hints";         // 1: hints for a human seat

// Quality levels by stored value: 0 "Ultra", 1 "High", 2 "Low".
inline constexpr std::array<std::string_view, 3> kQualityLevels = {"Ultra", "High", "Low"};

// Reads of the current store (platform::prefs()) at the moment of the call; nothing is cached. Seats are
// numbered 0..3 (yellow, blue, red, green) and their keys end in 1..4; a seat outside 0..3 has no key and
// reads as absent.
namespace StoredPrefs {

std::string playerKey(int seat);  // "key_player1".."key_player4", "" outside 0..3
std::string activeKey(int seat);  // "key_active1".."key_active4"
std::string robotKey(int seat);   // "key_robot1".."key_robot4"

std::string seatName(int seat);
bool seatTakesPart(int seat);  // only a stored 1 counts as on
bool seatIsBot(int seat);      // only a stored 1 counts as on
// The level of a computer seat, stored under "key_botlevel1".."key_botlevel4" as "easy", "bot", "hard" or
// "expert"; absent or any other value is the normal bot.
std::string botLevelKey(int seat);
bots::BotLevel botLevel(int seat);

bool autoTurnOn();          // on for any value but 0
bool timeLimitOn();         // on only for 1
bool musicOff();            // on only for 1
bool effectsOffToggle();    // what the option toggles show: on only for 1
bool soundEffectsAllowed(); // sounds play only while the stored value is 0
bool autoMoveOn();          // on only for 1
bool hintsOn();             // on only for 1

// The quality value in force: the stored "key_opt_quality", except that an unchosen 0 stands for the level the
// device starts on (which is 0 without a window).
int qualityValue();
// The quality entry 0..2 of qualityValue(), or nothing for a value outside that range (the dropdown is then left
// as it is and the game falls back to its first quality level).
std::optional<int> qualityEntry();
// Puts the stored quality in force on the device: the player's level, or the device's own starting level (which
// follows the renderer the window finds) while none was chosen.
void applyQuality();
// Stores the player's choice of quality entry, marked as chosen, as one write.
void chooseQuality(int entry);
// The level name of a stored quality value, or "" outside 0..2.
std::string_view qualityLevelName(int stored);

}  // namespace StoredPrefs
}  // namespace CompleteProject
