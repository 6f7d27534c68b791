#pragma once
// The localisation term keys the game shows, in one place so the game and the language data checks share them.
// Every language file must give each of these a text; the game passes them to platform::localisation().

#include <array>
#include <string_view>

namespace CompleteProject {

// Messages and labels of the game's own code, by where they appear: the opening roll, dice evaluation, refused
// choices, bonus counts, turn passing, the interface start-up, the token buttons and the quality dropdown.
inline constexpr std::array<std::string_view, 25> kGameTermKeys = {
    "INTRO",   "MSGTURN", "MSGTIE",      "MSGSTARTGAME", "MOVE",       "MSG3SIX",
    "MSGCANTMOVE", "MSGGOAL", "MSG5",    "MSGPUENTE",    "MSGOUTFICHA", "MSGEXITCLOSED", "MSGBLOCKED",
    "MSG20",   "MSG20NO", "MSG10",       "MSG10NO",      "MSGAGAIN",   "MSGENDS",
    "MSGSTARTING", "HOME", "GOAL",       "GQ1",          "GQ2",        "GQ3",
};

// Fixed captions of the menu and the in-game panels, which the scenes put on their buttons and labels.
inline constexpr std::array<std::string_view, 31> kSceneLabelKeys = {
    "UI_PLAY3D",      "UI_PLAY2D",       "UI_OPTIONS",      "UI_HELP",         "UI_ABOUT",
    "UI_PRIVACY",     "UI_START",        "UI_APPLY",        "UI_CLOSE",        "UI_BACK",
    "UI_PLAYERS",     "UI_NAME",         "UI_TAKESPART",    "UI_BOT",          "UI_OPT_AUTOTURN",
    "UI_OPT_TIMELIMIT", "UI_OPT_MUSICOFF", "UI_OPT_EFFECTSOFF", "UI_QUALITY",   "UI_HELP_TEXT",
    "UI_THROW",       "UI_TOKENS",       "UI_RESULTS",      "UI_SURRENDER",    "UI_SWITCHVIEW",
    "UI_EXIT",        "UI_VIEW3D",       "UI_VIEW2D",       "UI_FULLVIEW",     "UI_HEIGHT",
    "UI_ZOOM",
};

// The menu's level of each computer seat: the column's heading and the four levels in the order of
// bots::BotLevel (easy, the normal bot, hard, expert).
inline constexpr std::array<std::string_view, 5> kBotLevelKeys = {"UI_LEVEL", "UI_LEVEL_EASY", "UI_LEVEL_BOT",
                                                                 "UI_LEVEL_HARD", "UI_LEVEL_EXPERT"};

// Messages that name a seat. Each text puts "{name}" exactly once where its language wants the name, and a
// capture's text names the seat captured once as "{victim}". A computer seat's turn has wording of its own.
inline constexpr std::array<std::string_view, 14> kNamedMessageKeys = {
    "MSGTURN", "MSGTURNBOT", "MSGSTARTGAME", "MOVE",    "MSG3SIX",  "MSGCANTMOVE", "MSG20",
    "MSG20NO", "MSG10",      "MSG10NO",      "MSGAGAIN", "MSGAGAINBOT", "MSGENDS", "UI_CONFIRM_SURRENDER",
};
inline constexpr std::array<std::string_view, 2> kCaptureMessageKeys = {"MSG20", "MSG20NO"};

// The dialog that asks before a seat gives up or the game is left.
inline constexpr std::array<std::string_view, 3> kConfirmKeys = {"UI_CONFIRM_EXIT", "UI_CONFIRM_SURRENDER", "UI_CANCEL"};

// A match kept for resuming and a move taken back: the menu's resume button, why a saved match is refused, the
// take-back button, its option and the note on the results; a save that failed and a store another window holds.
inline constexpr std::array<std::string_view, 10> kSavedMatchKeys = {
    "UI_RESUME", "MSGSAVEOLD", "MSGSAVENEW", "MSGSAVEDAMAGED", "MSGSAVEUNREADABLE", "UI_UNDO", "UI_OPT_UNDO",
    "UI_UNDO_ALLOWED", "MSGNOSAVE", "MSGSTOREINUSE"};

}  // namespace CompleteProject
