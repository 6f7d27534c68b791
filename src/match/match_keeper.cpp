// The match kept on disk and the take-back of a human's last move, both following the steps of the match (a throw
// evaluated, a move chosen, a hand-over, a surrender ...): after each the position the rules see is saved, so a
// match stopped at any moment is taken up with what was already decided, and a take-back puts the position a seat
// chose from back into the scene.

#include "match/match_keeper.h"

#include "board/game_player.h"
#include "board/game_token.h"
#include "board/object_names.h"
#include "dice/dice_manager.h"
#include "engine/game_engine.h"
#include "engine/position_bridge.h"
#include "interface/game_interface.h"
#include "match/first_game.h"
#include "match/round_manager.h"
#include "platform/dice_kit.h"
#include "platform/input_block.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "shell/phrases.h"
#include "shell/save_data.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

namespace {

const std::string kSaveFile(SavedMatch::kFileName);

std::string seatKey(const char* prefix, int seat) { return prefix + std::to_string(seat + 1); }

// The level a computer seat plays at, as stored for it; the normal bot when none is.
std::string botKind(int seat) {
    const std::string stored = platform::prefs().getString(seatKey("key_botlevel", seat));
    return stored != "human" && knownSeatKind(stored) ? stored : "bot";
}

}  // namespace

std::function<void(const SavedMatch&)> MatchKeeper::onSaving;

bool& MatchKeeper::keeping() {
    static bool on = false;
    return on;
}

std::optional<SavedMatch>& MatchKeeper::pending() {
    static std::optional<SavedMatch> match;
    return match;
}

SaveRead MatchKeeper::readSaved() {
    const std::filesystem::path dir = platform::prefs().directory();
    std::error_code ec;
    if (dir.empty() || !std::filesystem::exists(std::filesystem::symlink_status(dir / kSaveFile, ec))) {
        SaveRead none;
        none.refusal = SaveRefusal::Absent;
        return none;
    }
    const platform::Prefs copy = platform::Prefs::readOnlyCopy(dir, kSaveFile);
    if (copy.readFailed()) {
        SaveRead unreadable;
        unreadable.refusal = SaveRefusal::Unreadable;
        unreadable.detail = copy.lastError();
        return unreadable;
    }
    SaveRead r = readMatch(copy, !copy.lastError().empty());
    if (r.refusal == SaveRefusal::Absent) {
        // The file is there but holds nothing: not a match this game wrote.
        r.refusal = SaveRefusal::Damaged;
        r.detail = "the file holds no saved match";
    }
    return r;
}

SaveRead MatchKeeper::resumeNext() {
    SaveRead r = readSaved();
    if (!r.match) {
        pending().reset();
        setAside(r.refusal);
        return r;
    }
    const SavedMatch& m = *r.match;
    platform::Prefs& prefs = platform::prefs();
    {
        // The set-up and options the match is played with become the stored ones, as if chosen in the menu.
        const platform::Prefs::Batch oneWrite(prefs);
        for (int s = 0; s < 4; ++s) {
            const SavedSeat& seat = m.seats[s];
            prefs.setInt(StoredPrefs::activeKey(s), seat.kind == "off" ? 0 : 1);
            if (seat.kind == "off") continue;
            prefs.setString(StoredPrefs::playerKey(s), seat.name);
            prefs.setInt(StoredPrefs::robotKey(s), seat.kind == "human" ? 0 : 1);
            if (seat.kind != "human") prefs.setString(seatKey("key_botlevel", s), seat.kind);
        }
        for (const auto& [key, value] : m.options) prefs.setInt(key, value);
    }
    SaveData::gameMode = m.view;
    pending() = m;
    return r;
}

void MatchKeeper::setAside(SaveRefusal why) {
    const std::filesystem::path dir = platform::prefs().directory();
    if (dir.empty() || (why != SaveRefusal::Damaged && why != SaveRefusal::Older)) return;
    // A corrupt file is moved aside by opening it; one that reads but cannot be used is set aside here.
    platform::Prefs store(dir, kSaveFile);
    store.setFileAside("refused");
}

void MatchKeeper::removeSaved() {
    const std::filesystem::path dir = platform::prefs().directory();
    if (dir.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(dir / kSaveFile, ec))) return;
    platform::Prefs(dir, kSaveFile).removeFile();
}

void MatchKeeper::awake() {
    engine_ = gameObject().getComponent<GameEngine>();
    rounds_ = gameObject().getComponent<RoundManager>();
    firstGame_ = gameObject().getComponent<FirstGame>();
    interf_ = names::componentOn<GameInterface>(gameObject().scene(), names::kInterface);
}

void MatchKeeper::start() {
    const std::filesystem::path dir = platform::prefs().directory();
    // A store kept in memory only has nowhere to keep a match either.
    if (keeping() && !dir.empty() && platform::prefs().persistent()) store_ = std::make_unique<platform::Prefs>(dir, kSaveFile);
    if (store_ && readMatch(*store_, false).refusal == SaveRefusal::Newer) {
        // A newer version's match is worth more than this one: it is left for that version to take up.
        platform::log("match save: " + store_->filePath().string() + " holds a newer version's match; this match is not kept");
        store_.reset();
    }
    undoOn_ = platform::prefs().getInt(kKeyUndo) == 1;
    if (platform::GameObject* note = gameObject().scene().findIncludingInactive(names::kUndoNote)) note->setActive(undoOn_);
    undoButton_ = gameObject().scene().findIncludingInactive(names::kUndoButton);
}

bool MatchKeeper::takeUpPending() {
    std::optional<SavedMatch> resumed = std::move(pending());
    pending().reset();
    if (!resumed || !rounds_ || !engine_) return false;

    const SavedMatch& m = *resumed;
    setUpSeats(m);
    if (interf_) {
        if (m.view == "2D")
            interf_->OnView2DClick();
        else
            interf_->OnView3DClick();
    }
    if (m.phase == FIRSTGAME) {
        if (firstGame_) firstGame_->resumeFirstGame();
    } else {
        engine_->resumeMatch(m.position);
        // A take-back that was open when the match stopped is open again, until the next throw.
        if (m.undo && platform::prefs().getInt(kKeyUndo) == 1) {
            undo_ = m.undo;
            undoThrows_ = engine_->throwsEvaluated;
            undoCaptures_ = m.undoCaptures;
        }
    }
    lastSaved_ = m;
    return true;
}

void MatchKeeper::setUpSeats(const SavedMatch& m) {
    for (int s = 0; s < 4; ++s) {
        const SavedSeat& saved = m.seats[s];
        if (saved.kind == "off") continue;
        rounds_->addOfflinePlayer(Colors(s), shownSeatName(saved.name, s), saved.kind == "human");
        GamePlayer* seat = rounds_->players[s];
        if (!seat) continue;
        seat->playerStatus = saved.status;
        seat->startDice = m.phase == FIRSTGAME ? saved.startDice : 0;
        seat->captures = saved.captures;
        if (saved.status != SURRENDER) continue;
        // A seat that gave up left the board with its tokens, as the surrender itself does.
        for (GameToken* t : engine_->fichas)
            if (t && t->color == s) t->disableToken();
        seat->gameObject().setActive(false);
    }
}

SavedMatch MatchKeeper::snapshot() const {
    SavedMatch m;
    if (!rounds_) return m;
    m.phase = rounds_->Fase == FIRSTGAME ? FIRSTGAME : MAINGAME;
    for (int s = 0; s < 4; ++s) {
        const GamePlayer* seat = rounds_->players[s];
        SavedSeat& out = m.seats[s];
        if (!seat || seat->playerStatus == PARKED) continue;
        out.kind = seat->playerIsBot ? botKind(s) : "human";
        // A default name is kept as the default, not in the language it showed in.
        out.name = storedSeatName(seat->playerName, s);
        out.status = seat->playerStatus;
        out.place = seat->gameResult >= 1 && seat->gameResult <= 3 ? seat->gameResult : 0;
        out.startDice = m.phase == FIRSTGAME ? seat->startDice : 0;
        out.captures = seat->captures;
    }
    if (m.phase == MAINGAME && engine_) {
        m.position = engine_->matchPosition();
        if (undo_) {
            m.undo = undo_;
            m.undoCaptures = undoCaptures_;
        }
    }
    m.view = SaveData::gameMode == "2D" ? "2D" : "3D";
    for (std::string_view key : kMatchOptionKeys) {
        if (key == kKeyUndo)
            m.options.emplace_back(std::string(key), undoOn_ ? 1 : 0);
        else if (platform::prefs().hasKey(key))
            m.options.emplace_back(std::string(key), platform::prefs().getInt(key));
    }
    return m;
}

void MatchKeeper::lateUpdate(float) {
    if (!rounds_ || !engine_) return;
    if (engine_->stepsTaken() != seenSteps_) {
        seenSteps_ = engine_->stepsTaken();
        follow();
        record();
    }
    // The next throw begins with a press on the die, not a step: the take-back it ends is dropped then.
    if (undo_ && throwBegun()) undo_.reset();
    showUndo();
}

// Every human seat has given up: nobody is left to take the match up again.
bool MatchKeeper::humanLeft() const {
    bool any = false;
    for (const GamePlayer* seat : rounds_->players) {
        if (!seat || seat->playerStatus == PARKED || seat->playerIsBot) continue;
        any = true;
        if (seat->playerStatus != SURRENDER) return false;
    }
    return any;
}

void MatchKeeper::record() {
    if (done_ || !store_) return;
    const GamePhase phase = rounds_->Fase;
    if (phase == LOAD) return;
    for (const GamePlayer* seat : rounds_->players)
        if (seat && seat->playerStatus != PARKED && !seat->playerIsBot) hadHuman_ = true;
    if (phase == ENDGAME || (hadHuman_ && humanLeft())) {
        abandon();
        return;
    }
    SavedMatch now = snapshot();
    if (phase == FIRSTGAME) {
        // Saved after each throw of the roll (and what follows from one: a tie, a seat giving up).
        bool thrown = false;
        for (const SavedSeat& seat : now.seats) thrown = thrown || seat.startDice > 0;
        const bool changed = lastSaved_ ? lastSaved_->phase != FIRSTGAME || lastSaved_->seats != now.seats : thrown;
        if (changed) save(now);
        return;
    }
    if (now.position.turn < 0) return;
    // A move that leaves fewer than two seats playing has ended the match, whatever the board still shows.
    if (now.position.activeSeats() < 2) {
        abandon();
        return;
    }
    if (lastSaved_ && *lastSaved_ == now) return;
    save(now);
}

void MatchKeeper::save(const SavedMatch& m) {
    lastSaved_ = m;
    if (!store_) return;
    if (onSaving) onSaving(m);
    writeMatch(*store_, m);
    ++saves_;
    if (!store_->lastError().empty() && SaveData::myDebug) platform::log("match save: " + store_->lastError());
}

void MatchKeeper::abandon() {
    done_ = true;
    undo_.reset();
    if (store_) store_->removeFile();
}

// ---- Take-back ---------------------------------------------------------------------------------------------

bool MatchKeeper::throwBegun() const {
    if (!engine_->diceman) return false;
    for (int c = 0; c < 4; ++c) {
        platform::GameObject* die = engine_->diceman->diceOf(c);
        auto* rollable = die && die->activeInHierarchy() ? die->getComponent<platform::RollableDie>() : nullptr;
        if (rollable && rollable->isRolling()) return true;
    }
    return false;
}

// The move has settled and the turn is handed on: a throw is awaited, or the choice of a bonus.
bool MatchKeeper::settled() const {
    if (engine_->waitForMove || engine_->waitForEat) return false;
    const int count = engine_->currentDice;
    return engine_->stage == rules::Stage::Throw ||
           (engine_->stage == rules::Stage::Choose && (count == 20 || count == 10));
}

void MatchKeeper::follow() {
    if (!undoOn_ || rounds_->Fase != MAINGAME) {
        undo_.reset();
        choosing_.reset();
        return;
    }
    if (engine_->stage == rules::Stage::Choose) {
        choosing_ = engine_->matchPosition();
        choosingThrows_ = engine_->throwsEvaluated;
        choosingCaptures_ = captures();
    } else if (choosing_) {
        // The choice was made. It is the seat's last move when a human made it and the seat plays on (a seat that
        // gave up instead made no move, and a move the game played for a seat whose time ran out is not its own).
        const int s = choosing_->turn;
        const GamePlayer* seat = s >= 0 && s < 4 ? rounds_->players[s] : nullptr;
        const bool human = seat && !seat->playerIsBot && seat->playerStatus != SURRENDER && !engine_->playedForHuman;
        if (human) {
            undo_ = choosing_;
            undoThrows_ = choosingThrows_;
            undoCaptures_ = choosingCaptures_;
        } else {
            undo_.reset();
        }
        choosing_.reset();
    }
    if (undo_ && (engine_->throwsEvaluated != undoThrows_ || engine_->stage == rules::Stage::Over)) undo_.reset();
}

std::array<int, 4> MatchKeeper::captures() const {
    std::array<int, 4> n{};
    for (int s = 0; s < 4; ++s)
        if (const GamePlayer* seat = rounds_->players[s]) n[std::size_t(s)] = seat->captures;
    return n;
}

bool MatchKeeper::undoAvailable() const {
    if (!undoOn_ || !undo_ || done_ || !rounds_ || !engine_ || rounds_->Fase != MAINGAME) return false;
    if (!settled() || throwBegun() || engine_->throwsEvaluated != undoThrows_) return false;
    const GamePlayer* mover = rounds_->players[undo_->turn];
    if (!mover || mover->playerIsBot) return false;
    // Only the seat that moved takes its move back: while the next human is on turn, the move is theirs to face.
    const GamePlayer* onTurn = engine_->currentPlayer;
    if (onTurn && onTurn != mover && !onTurn->playerIsBot) return false;
    // Giving up is never taken back with a move.
    for (int s = 0; s < 4; ++s)
        if (rounds_->players[s] && rounds_->players[s]->playerStatus == SURRENDER && undo_->seats[s] != SURRENDER)
            return false;
    return true;
}

bool MatchKeeper::takeBack() {
    if (!undoAvailable()) return false;
    const rules::Position before = *undo_;
    undo_.reset();
    choosing_.reset();
    for (int s = 0; s < 4; ++s)
        if (GamePlayer* seat = rounds_->players[s]) seat->captures = undoCaptures_[std::size_t(s)];
    engine_->playOnFrom(before);
    if (!done_) save(snapshot());
    return true;
}

void MatchKeeper::showUndo() const {
    platform::GameObject* button = undoButton_;
    if (!button) return;
    const bool on = undoAvailable() && !platform::inputBlocked(*button);
    if (button->activeSelf() != on) button->setActive(on);
}

}  // namespace CompleteProject
