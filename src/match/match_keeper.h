#pragma once
// MatchKeeper: keeps the match in progress on disk and lets a human take a move back. On "tablero", it watches
// the match once a frame and writes it (match.json beside the stored preferences, saved_match.h) after every
// opening-roll throw and whenever a move has settled and the turn has been handed on; it removes the save when
// the match ends or is abandoned (left for the menu, or every human seat has given up). A match asked to be
// resumed (resumeNext) is set up by it when the game scene starts, in place of the opening roll.
//
// Taking back: with the option "key_opt_undo" on when the match begins, a human seat's last move may be taken
// back from the moment it has settled until the next throw begins; the same seat then chooses again for the
// same count. A computer seat's move is never taken back.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "match/saved_match.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "rules/position.h"

namespace CompleteProject {

class FirstGame;
class GameEngine;
class GameInterface;
class RoundManager;

inline constexpr std::string_view kKeyUndo = "key_opt_undo";   // 1: a human may take back their last move

class MatchKeeper : public platform::Component {
public:
    // ---- The saved match of the current store's directory ------------------------------------------------
    // What is saved there now. Reading never changes the file.
    static SaveRead readSaved();
    // Reads the saved match and, when it can be resumed, makes it the one the next game scene takes up (the
    // stored seats and match options are set to it, the view too). A refused file is set aside as setAside()
    // says (one holding a position play cannot reach stays where it is, refused every time). Answers what was read.
    static SaveRead resumeNext();
    // Sets a saved match refused for `why` aside (kept beside as "match.json.refused-N", or "corrupt-N" when it is
    // no JSON store at all), so that it is offered no more. A file of a newer version, or one that cannot be read
    // now, is left where it is: the game that can use it finds it there.
    static void setAside(SaveRefusal why);
    // The match the next game scene takes up, if any.
    static std::optional<SavedMatch>& pending();
    // Removes the saved match, if there is one.
    static void removeSaved();
    // Whether game scenes of this process keep their matches on disk. Off unless the program's session turns it
    // on (a window, or the protocol on a store that lasts): a run on a scratch copy of the preferences, the
    // printed headless bot match, tests and benchmarks of whole games keep nothing.
    static bool& keeping();
    // Heard with each match just before it is written (tests follow the saves with it).
    static std::function<void(const SavedMatch&)> onSaving;

    void awake() override;
    void start() override;
    // Called by the opening roll as the scene starts: sets up the match asked to be resumed, if there is one, in
    // place of the roll, and answers whether it did.
    bool takeUpPending();
    void lateUpdate(float dt) override;

    // The match as it stands now, in its saved form (any phase).
    SavedMatch snapshot() const;
    // Whether the option was on when this match began.
    bool undoAllowed() const { return undoOn_; }
    // Whether a move can be taken back now, and taking it back (false when it cannot).
    bool undoAvailable() const;
    bool takeBack();
    // The player leaves the match for the menu: its save goes and nothing more is saved.
    void abandon();
    long savesWritten() const { return saves_; }

private:
    void record();
    void follow();
    void save(const SavedMatch& m);
    bool settled() const;
    bool throwBegun() const;
    bool humanLeft() const;
    void setUpSeats(const SavedMatch& m);
    void showUndo() const;

    GameEngine* engine_ = nullptr;
    RoundManager* rounds_ = nullptr;
    FirstGame* firstGame_ = nullptr;
    GameInterface* interf_ = nullptr;
    platform::GameObject* undoButton_ = nullptr;   // "btUndo", shown while a take-back is available
    std::unique_ptr<platform::Prefs> store_;
    std::optional<SavedMatch> lastSaved_;
    bool done_ = false;          // ended or abandoned: the save is gone and stays gone
    bool undoOn_ = false;
    bool hadHuman_ = false;
    long saves_ = 0;
    long seenSteps_ = -1;        // the engine's steps when the match was last followed

    // Take-back: the position the seat chose from, while its move is the last one.
    std::optional<rules::Position> choosing_;   // the latest position awaiting a choice
    int choosingThrows_ = -1;
    std::optional<rules::Position> undo_;
    int undoThrows_ = -1;
    // The seats' capture counts at those two positions: a move taken back takes its capture back with it.
    std::array<int, 4> choosingCaptures_{};
    std::array<int, 4> undoCaptures_{};
    std::array<int, 4> captures() const;
};

}  // namespace CompleteProject
