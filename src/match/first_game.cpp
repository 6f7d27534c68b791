// The opening roll: seat set-up from the stored preferences, one throw per seat in slot order, re-throws of the
// tied seats only, and the hand-over of the highest thrower to the engine after the announcement pause.

#include "match/first_game.h"

#include "board/game_player.h"
#include "board/object_names.h"
#include "cameras/cam_manager.h"
#include "dice/dice_manager.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/match_keeper.h"
#include "match/round_manager.h"
#include "rules/opening.h"
#include "platform/localisation.h"
#include "shell/pace.h"
#include "shell/phrases.h"
#include "shell/save_data.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

using platform::GameObject;
using platform::Sequence;
using platform::waitSeconds;

std::string FirstGame::translate(const std::string& termKey) { return platform::localisation().translate(termKey); }

void FirstGame::awake() {
    engine = gameObject().getComponent<GameEngine>();
    diceman = gameObject().getComponent<DiceManager>();
    rounds = gameObject().getComponent<RoundManager>();
    interf = names::componentOn<GameInterface>(gameObject().scene(), names::kInterface);
}

void FirstGame::start() {
    // A match taken up from its save goes on where it stood instead.
    if (auto* keeper = gameObject().getComponent<MatchKeeper>(); keeper && keeper->takeUpPending()) return;
    if (rounds)
        for (int seat = 0; seat < 4; ++seat)
            if (StoredPrefs::seatTakesPart(seat))
                rounds->addOfflinePlayer(Colors(seat), shownSeatName(StoredPrefs::seatName(seat), seat),
                                         !StoredPrefs::seatIsBot(seat));
    if (interf) {
        if (SaveData::gameMode == "2D")
            interf->OnView2DClick();
        else
            interf->OnView3DClick();
    }
    startFirstGame();
}

void FirstGame::say(const std::string& text) {
    if (interf) interf->sayMessage(text, false);
}

// The opening roll's table: no dice or token controls shown, the default camera. False when no seat plays.
bool FirstGame::enterFirstGame() {
    if (!rounds || rounds->getNumberOfActivePlayers() < 1) return false;
    rounds->Fase = FIRSTGAME;
    if (interf) {
        interf->clearScreenDices();
        if (interf->btDice) interf->btDice->setActive(false);
        if (interf->btTokens) interf->btTokens->setActive(false);
        if (interf->panelTokens) interf->panelTokens->setActive(false);
    }
    if (rounds->cam) rounds->cam->SetDefaultCam();
    return true;
}

void FirstGame::startFirstGame() {
    if (!enterFirstGame()) return;
    say(translate("INTRO"));
    platform::startSequence(InitPause());
}

void FirstGame::resumeFirstGame() {
    if (!enterFirstGame()) return;
    // Seats throw in slot order: the next to throw is the first seat in play that has not.
    int next = -1;
    for (int slot = 0; slot < 4; ++slot) {
        GamePlayer* seat = rounds->players[slot];
        if (!seat || seat->playerStatus != INGAME) continue;
        if (seat->startDice > 0) {
            if (interf) interf->setScreenDice(seat->gameColor, seat->startDice);
        } else if (next < 0) {
            next = slot;
        }
    }
    rounds->playerIndex = next < 0 ? -1 : next - 1;
    nextTurn();
}

void FirstGame::nextTurn() {
    if (!rounds) return;
    // Whatever step of the roll was still pending (a pause, a bot's throw) belongs to an earlier step.
    ++step_;
    if (diceman) diceman->DisableAll();
    // The core says how the roll goes on; what follows is showing it.
    const rules::RollOutcome o = rules::rollHandOver(rollPosition());
    if (o.what != rules::Roll::Start) takeSeats(o.next);
    for (int slot = 0; slot < 4; ++slot) {
        GamePlayer* seat = rounds->players[slot];
        if (!(seat && seat->playerStatus == INGAME) && interf) interf->enablePlayerButton(false, slot);
    }
    switch (o.what) {
        case rules::Roll::Ask: askToThrow(o.seat); break;
        case rules::Roll::Tie:
            if (engine) engine->stepTaken();
            say(translate("MSGTIE"));
            platform::startSequence(InitPause());
            break;
        case rules::Roll::Start:
            platform::startSequence(
                PauseStart(phraseWithName("MSGSTARTGAME", rounds->players[o.seat]->playerName), SaveData::PAUSE, o.seat));
            break;
        case rules::Roll::End:
            if (engine) engine->showGameEnd();
            break;
    }
}

// The roll as the rules see it: the seats, each one's throw of this pass, the seat that threw last.
rules::Position FirstGame::rollPosition() const {
    std::array<bool, rules::kSeats> inPlay{};
    for (int s = 0; s < 4; ++s) inPlay[std::size_t(s)] = rounds->players[s] && rounds->players[s]->playerStatus != PARKED;
    rules::Position p = rules::openingRoll(inPlay);
    for (int s = 0; s < 4; ++s) {
        const GamePlayer* seat = rounds->players[s];
        if (!seat) continue;
        p.seats[std::size_t(s)] = std::uint8_t(seat->playerStatus);
        p.rolled[std::size_t(s)] = std::int8_t(seat->startDice);
    }
    p.turn = std::int8_t(rounds->playerIndex);
    return p;
}

// The seats as the roll left them: who sits out, whose throw was cleared, where the next ask begins.
void FirstGame::takeSeats(const rules::Position& p) {
    bool cleared = false;
    for (int s = 0; s < 4; ++s) {
        GamePlayer* seat = rounds->players[s];
        if (!seat) continue;
        cleared = cleared || (seat->startDice > 0 && p.rolled[std::size_t(s)] == 0);
        seat->playerStatus = PlayerStatus(p.seats[std::size_t(s)]);
        seat->startDice = p.rolled[std::size_t(s)];
    }
    rounds->playerIndex = p.turn;
    if (cleared && interf) interf->clearScreenDices();
}

// The roll's own pauses follow the bot speed only when no human sits at the table to read them.
bool FirstGame::onlyBots() const {
    if (!rounds) return false;
    for (GamePlayer* seat : rounds->players)
        if (seat && seat->playerStatus != PARKED && !seat->playerIsBot) return false;
    return true;
}

void FirstGame::askToThrow(int idx) {
    if (idx < 0 || idx > 3 || !rounds->players[idx]) return;
    currentPlayer = rounds->players[idx];
    if (rounds->cam) {
        if (!rounds->cam->inited) rounds->cam->Init();
        rounds->cam->SetPreLaunchCam(idx);
    }
    if (interf) interf->setBlink(currentPlayer->getIndex());
    if (diceman) diceman->enableDiceAction(currentPlayer->gameColor);
    const std::string message =
        phraseWithName(currentPlayer->playerIsBot ? "MSGTURNBOT" : "MSGTURN", currentPlayer->playerName);
    if (currentPlayer->playerIsBot) {
        if (interf && interf->btDice) interf->btDice->setActive(false);
        platform::startSequence(pauseLaunch(message, SaveData::PAUSE));
        return;
    }
    if (interf && interf->btDice) interf->btDice->setActive(true);
    say(message);
    if (interf && StoredPrefs::timeLimitOn()) interf->enableTimer(TIMER_DICE);
}

void FirstGame::setDiceFirstGame(int v, Colors c) {
    // A die put away by a surrender may still settle; only the awaited thrower's die counts.
    if (!currentPlayer || currentPlayer->gameColor != c) return;
    if (interf && interf->btDice) interf->btDice->setActive(false);
    currentPlayer->startDice = v;
    if (engine) engine->stepTaken();
    if (Board::validColor(c)) {
        GameObject* die = diceman ? diceman->diceOf(c) : nullptr;
        if (die && die->activeInHierarchy()) {
            die->setActive(false);
            die->setActive(true);
        }
        if (interf) interf->setScreenDice(c, v);
    }
    platform::startSequence(InitPause());
}

void FirstGame::BeginMainGame(int idx) {
    if (!rounds) return;
    for (GamePlayer* seat : rounds->players)
        if (seat && seat->playerStatus == SKIPTURN) seat->playerStatus = INGAME;
    if (engine) engine->startGame(idx);
}

// A pause goes on only while the roll is still at the step that started it: a surrender may have moved the
// roll on meanwhile, or ended the game.
bool FirstGame::stillAt(int step) const { return step == step_ && rounds && rounds->Fase == FIRSTGAME; }

Sequence FirstGame::InitPause() {
    const int step = step_;
    co_await waitSeconds(Pace::pause(SaveData::PAUSE, onlyBots()));
    if (stillAt(step)) nextTurn();
}

Sequence FirstGame::pauseLaunch(std::string m, float t) {
    const int step = step_;
    say(m);
    co_await waitSeconds(Pace::pause(t, currentPlayer && currentPlayer->playerIsBot));
    if (stillAt(step)) rounds->lanzar();
}

Sequence FirstGame::PauseStart(std::string m, float t, int idx) {
    const int step = step_;
    if (interf && rounds)
        for (int slot = 0; slot < 4; ++slot)
            if (rounds->players[slot] && rounds->players[slot]->playerStatus != PARKED)
                interf->enablePlayerButton(false, slot);
    say(m);
    co_await waitSeconds(Pace::pause(t, onlyBots()));
    if (stillAt(step)) BeginMainGame(idx);
}

}  // namespace CompleteProject
