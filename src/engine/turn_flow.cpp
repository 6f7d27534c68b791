// Turn flow: starting the main game, handing a bonus count or another throw to the same seat, passing the turn,
// retiring finished seats and ending the game, with the timed pauses between these steps.

#include "board/game_player.h"
#include "cameras/cam_manager.h"
#include "dice/dice_manager.h"
#include "dice/dice_roller.h"
#include "engine/game_engine.h"
#include "engine/position_bridge.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "platform/log.h"
#include "rules/turns.h"
#include "shell/pace.h"
#include "shell/phrases.h"
#include "shell/save_data.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

using platform::Sequence;
using platform::waitSeconds;

// Carries a match from one turn to the next. startGame sets up the board and the first seat; after
// that nextTurn asks the rules core what follows and passes control to offerBonus, throwAgain,
// passTurn or showGameEnd. Those steps either wait for a human or start a timed pause that ends in
// a throw, a bot's move or another nextTurn. Each pause remembers turnGen_ when it begins and acts
// only if the number is unchanged after the wait, so raising turnGen_ cancels whatever is pending.
// An i outside 0..3 prepares the game but puts nobody on turn.
void GameEngine::startGame(int i) {
    if (!rounds) return;
    rounds->numPlayersEnd = 0;
    if (interf) interf->clearScreenDices();
    for (int k = 0; k < 4; ++k) {
        GamePlayer* seat = rounds->players[k];
        if (!seat) continue;
        if (seat->getIngame()) {
            // Each seat owns four slots in a row starting at 4 * k, so seat 2 has slots 8 to 11
            // and its first token is slot 8. activetoken ends up as the first token of the last
            // seat in the game.
            if (fichas[4 * k]) {
                fichas[4 * k]->getOutToken(0);
                activetoken = fichas[4 * k];
            }
            ++rounds->numPlayers;
        } else {
            seat->transform().setLocalPosition({-1000, 0, 0});
        }
    }
    if (interf) interf->EnableActivePlayersButtons(true);
    if (rounds->numPlayers <= 0) return;
    stepTaken();

    rounds->Fase = MAINGAME;
    stage = rules::Stage::Throw;
    numYellowGoal = numBlueGoal = numRedGoal = numGreenGoal = 0;
    gDice6 = 0;
    currentDice = 0;
    // Cleared before i is checked, so an early return below cannot leave a seat of the previous
    // game on turn.
    currentPlayer = nullptr;
    lastMovedPrim = nullptr;
    if (diceman) diceman->DisableAll();
    if (interf && interf->btTokens) interf->btTokens->setActive(true);

    if (i < 0 || i > 3 || !rounds->players[i]) return;
    currentPlayer = rounds->players[i];
    rounds->playerIndex = i;
    if (interf) {
        interf->setupScreenTokensIndex(currentPlayer->gameColor);
        interf->setBlink(i);
    }
    if (cam) cam->SetPreLaunchCam(currentPlayer->getIndex());
    if (diceman) diceman->enableDiceAction(currentPlayer->gameColor);
    if (currentPlayer->playerIsBot) {
        if (interf) {
            if (interf->btDice) interf->btDice->setActive(false);
            interf->setTokenButtonActive(false);
        }
        // A bot needs no button: pauseLaunch throws for it after the message. A human throws by
        // the button, or the interface throws when the TIMER_DICE countdown runs out.
        platform::startSequence(pauseLaunch(phraseWithName("MSGTURNBOT", currentPlayer->playerName), 3.0f));
    } else if (interf) {
        if (interf->btDice) interf->btDice->setActive(true);
        interf->setTokenButtonActive(true);
        if (StoredPrefs::timeLimitOn()) interf->enableTimer(TIMER_DICE);
    }
}

bool GameEngine::botOnTurn() const { return currentPlayer && currentPlayer->playerIsBot; }

float GameEngine::walkTimeFactor() const { return botOnTurn() ? Pace::botFactor() : 1.0f; }

// Without a round manager the game counts as being played; only the ENDGAME phase stops nextTurn.
bool GameEngine::playing() const { return !rounds || rounds->Fase != ENDGAME; }

bool GameEngine::seatLeftGame() const {
    return currentPlayer &&
           (currentPlayer->playerStatus == FINISH || currentPlayer->playerStatus == SURRENDER);
}

// Only a roller that exists and has not yet sent its value holds the turn back. A missing die,
// roller or seat counts as delivered, so it cannot block the hand-over.
bool GameEngine::dieOfSeatDelivered() const {
    if (!diceman || !currentPlayer) return true;
    platform::GameObject* die = diceman->diceOf(currentPlayer->gameColor);
    DiceRoller* roller = die ? die->getComponent<DiceRoller>() : nullptr;
    return !roller || roller->valueSent;
}

void GameEngine::nextTurn() {
    if (!playing()) return;
    if (currentPlayer) {
        // Checked before turnGen_ is raised: a call that comes too early changes nothing and
        // leaves the pending pauses valid.
        if (!dieOfSeatDelivered()) return;
        if (interf) {
            interf->clearScreenDices();
            if (interf->btDice) interf->btDice->setActive(false);
            interf->updateTokenButtons();
        }
    }
    // This hand-over is the one for the current turn; any other still pending is now stale.
    ++turnGen_;
    unlightTokens();

    // Who plays what next is the core's to say; what follows here is showing it.
    decided.reset();
    const rules::HandOver h = rules::handOver(positionOf(*this));
    // The core's answer is copied into the engine before a handler runs, because the handlers read
    // it: with a next count of 20, offerBonus offers a choice for currentDice 20, and
    // sayOwedChoice picks the message for 20.
    currentDice = h.next.count;
    lastDice = h.next.lastDice;
    gCount20 = h.next.bonus20;
    gCount10 = h.next.bonus10;
    gDice6 = h.next.sixes;
    // A slot of 0 or more leaves lastMovedPrim as it was; only a negative one clears it.
    if (h.next.lastMoved < 0) lastMovedPrim = nullptr;

    switch (h.what) {
        case rules::Next::Bonus: offerBonus(); break;
        case rules::Next::Again: throwAgain(); break;
        // Returns here because showGameEnd calls stepTaken itself.
        case rules::Next::End: showGameEnd(); return;
        case rules::Next::Turn: passTurn(h.next.turn); break;
    }
    // Cleared only after the handler has run, since offerBonus reads it to decide whether to tell
    // the seat what it owes.
    resumedHandOver_ = false;
    stepTaken();
}

void GameEngine::offerBonus() {
    moveDone = false;
    stage = rules::Stage::Choose;
    if (currentPlayer && currentPlayer->playerIsBot) {
        platform::startSequence(pauseBotPlay());
        return;
    }
    // Reached for a human only; a bot's choice is made by botPlay after its pause, so its branch
    // leaves canClick alone.
    canClick = true;
    // A bonus count is a choice like any other: a human plays it against the clock too.
    if (interf && StoredPrefs::timeLimitOn()) interf->enableTimer(TIMER_ROUND);
    // Taken up from its save, the match never showed why the seat counts the bonus: it is told what to do.
    if (resumedHandOver_) sayOwedChoice();
    offerChoice();
}

// currentPlayer must be set here; the seat keeps the turn, so neither playerIndex nor the blinking
// mark is touched.
void GameEngine::throwAgain() {
    stage = rules::Stage::Throw;
    if (cam) cam->SetPreLaunchCam(currentPlayer->getIndex());
    if (diceman) diceman->enableDiceAction(currentPlayer->gameColor);
    announce("MSGAGAIN", currentPlayer->playerIsBot);
}

// A seat outside 0..3, or one with no player, leaves currentPlayer in place, and that seat is
// given the next throw. The dice are all disabled first so that the one enabled below stays
// enabled.
void GameEngine::passTurn(int seat) {
    if (diceman) diceman->DisableAll();
    GamePlayer* next = rounds && seat >= 0 && seat < 4 ? rounds->players[std::size_t(seat)] : nullptr;
    if (next) {
        currentPlayer = next;
        rounds->playerIndex = seat;
        if (interf) {
            interf->setupScreenTokensIndex(next->gameColor);
            interf->setBlink(seat);
        }
        if (cam) cam->SetPreLaunchCam(seat);
    } else if (SaveData::myDebug) {
        platform::log("nextTurn: no seat in the game, the seat on turn keeps it");
    }
    if (!currentPlayer) return;
    stage = rules::Stage::Throw;
    if (diceman) diceman->enableDiceAction(currentPlayer->gameColor);
    if (interf) interf->setTokenButtonActive(!currentPlayer->playerIsBot);
    announce("MSGTURN", currentPlayer->playerIsBot);
}

// Shows whose throw it is and readies the throw: a bot throws after its announcement, a human gets the
// throw button. A bot's turn is told about it ("MSGTURNBOT", "MSGAGAINBOT"), a human's is told to it.
void GameEngine::announce(const std::string& termKey, bool bot) {
    const std::string& name = currentPlayer->playerName;
    if (bot) {
        if (interf && interf->btDice) interf->btDice->setActive(false);
        platform::startSequence(pauseLaunch(phraseWithName(termKey + "BOT", name), 3.0f));
        return;
    }
    if (!interf) return;
    if (interf->btDice) interf->btDice->setActive(true);
    interf->sayMessage(phraseWithName(termKey, name), false);
    if (StoredPrefs::timeLimitOn()) interf->enableTimer(TIMER_DICE);
}

void GameEngine::showGameEnd() {
    // Nothing moves once the game has ended: pending hand-overs and polling are dropped.
    ++turnGen_;
    decided.reset();
    waitForMove = waitForEat = false;
    canClick = false;
    stage = rules::Stage::Over;
    unlightTokens();
    // From here on playing() is false, so a later nextTurn returns at once.
    if (rounds) rounds->Fase = ENDGAME;
    if (interf) interf->SetGameEnd();
    stepTaken();
}

// Unlike announce, this goes through pauseLaunch for a human too, so the throw follows by itself
// after the pause.
void GameEngine::alterPlay() {
    if (!currentPlayer) return;
    const char* key = currentPlayer->playerIsBot ? "MSGTURNBOT" : "MSGTURN";
    platform::startSequence(pauseLaunch(phraseWithName(key, currentPlayer->playerName), 3.0f));
}

void GameEngine::seatGaveUp(int seat) {
    stepTaken();
    // With no decided position held there is nothing to correct. Otherwise the seat and its four
    // tokens are taken out of it as well: for seat 1 these are slots 4 to 7, set to path index -1
    // and INACTIVE.
    if (!decided || seat < 0 || seat >= rules::kSeats) return;
    decided->seats[std::size_t(seat)] = SURRENDER;
    for (int k = 0; k < 4; ++k) decided->tokens[std::size_t(4 * seat + k)] = {-1, std::uint8_t(INACTIVE)};
}

void GameEngine::withdrawCurrentSeat() {
    // Raised before the new pause starts, so that older pauses are dropped while this one takes
    // the new number and can still hand over.
    ++turnGen_;
    decided.reset();
    waitForMove = waitForEat = firstWaitForMove = false;
    canClick = false;
    stage = rules::Stage::HandOver;
    unlightTokens();
    if (activetoken) clearTokensBlink(*activetoken);
    platform::startSequence(pauseNextTurn());
}

// If the pause begins at turnGen_ 7 and a hand-over raises it to 8 during the wait, botPlay is not
// called. The pace is the bot's without asking botOnTurn.
Sequence GameEngine::pauseBotPlay() {
    const int gen = turnGen_;
    co_await waitSeconds(Pace::pause(2.0f, true));
    if (gen == turnGen_) botPlay();
}

Sequence GameEngine::pauseNextTurn() {
    const int gen = turnGen_;
    co_await waitSeconds(Pace::pause(2.0f, botOnTurn()));
    if (gen == turnGen_) nextTurn();
}

// The message appears before the wait and the throw comes after it. m is taken by value because
// the coroutine outlives the call: a reference to the caller's temporary phrase would dangle after
// the wait.
Sequence GameEngine::pauseLaunch(std::string m, float t) {
    const int gen = turnGen_;
    if (interf) interf->sayMessage(m, false);
    co_await waitSeconds(Pace::pause(t, botOnTurn()));
    if (gen == turnGen_ && rounds) rounds->lanzar();
}

// Works like pauseLaunch, but the wait ends in a hand-over instead of a throw.
Sequence GameEngine::pauseGoal(std::string m, float t) {
    const int gen = turnGen_;
    if (interf) interf->sayMessage(m, false);
    co_await waitSeconds(Pace::pause(t, botOnTurn()));
    if (gen == turnGen_) nextTurn();
}

Sequence GameEngine::playerFinish() {
    const int gen = turnGen_;
    if (rounds) {
        // Raised before it is used as the result, so the first seat to finish gets place 1 and the
        // next one 2. startGame sets the count back to 0. currentPlayer must be set.
        ++rounds->numPlayersEnd;
        currentPlayer->setGameResult(rounds->numPlayersEnd);
    }
    if (interf) {
        interf->sayMessage(phraseWithName("MSGENDS", currentPlayer->playerName), false);
        interf->EnableActivePlayersButtons(false);
    }
    co_await waitSeconds(Pace::pause(3.0f, botOnTurn()));
    if (gen == turnGen_) nextTurn();
}

}  // namespace CompleteProject
