// Move execution: the chosen token leaves home or walks its count, shares a square or captures; the engine
// then polls every frame for its arrival, plays the effect of the situation, and grants the bonus counts.

#include "board/game_player.h"
#include "board/object_names.h"
#include "cameras/cam_manager.h"
#include "effects/cfx_engine.h"
#include "engine/game_engine.h"
#include "engine/position_bridge.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/time.h"
#include "shell/pace.h"
#include "shell/phrases.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

using platform::Vec3;

void GameEngine::ProcessClick(const std::string& name, bool botclick) {
    const int i = names::tokenSlot(name);
    chooseSlot(i < 0 ? rules::kTokens - 1 : i, botclick);
}

void GameEngine::choose(GameToken& t, bool botclick) {
    if (const int i = slotOf(*this, &t); i >= 0) chooseSlot(i, botclick);
}

void GameEngine::chooseSlot(int i, bool botclick) {
    if (!currentPlayer || !playing()) return;
    if (!canClick || moveDone || (!botclick && currentPlayer->playerIsBot)) return;
    GameToken* t = slot(i);
    if (!t) return;
    activetoken = t;
    if (t->color != currentPlayer->gameColor) return;
    // A token that left the board with its surrendered seat is refused without a move or a message.
    if (t->status == INACTIVE) return;

    // One position for the choice: its refusal and its move are asked of the same.
    const rules::Position now = positionOf(*this);
    const char* why = rules::refusal(now, i, currentDice);
    const std::string refusal = why ? why : "";
    // A refused choice leaves the seat's clock running: the time limit covers the whole choice.
    if (refusal.empty() && StoredPrefs::timeLimitOn() && interf) interf->disableTimer();
    if (!refusal.empty()) {
        sayMessage(refusal);
    } else {
        const rules::Outcome o = rules::apply(now, i);
        // The core has decided what the move does and what follows it; the board now plays it out.
        decided = o.next;
        playedForHuman = botclick && !currentPlayer->playerIsBot;
        stage = rules::Stage::HandOver;
        stepTaken();
        if (o.fromHome)
            exitMove(*t, o);
        else
            walkMove(*t, o);
    }
    if (moveDone) unlightTokens();
    if (!waitForMove && !waitForEat && moveDone) {
        lastMovedPrim = activetoken;
        platform::startSequence(pauseNextTurn());
    }
}

void GameEngine::readyForMove() {
    waitForMove = true;
    moveDone = true;
    firstWaitForMove = true;
    walkSeconds = 0;
    walkCut = false;
}

void GameEngine::readyForEat() {
    // A capture is felt as well as seen where the device can vibrate.
    platform::Device::vibrate();
    moveDone = true;
    currentEffect = effects ? effects->DEAD : -1;
    waitForEat = true;
    firstWaitForMove = true;
    walkSeconds = 0;
    walkCut = false;
}

// Leaving home with a five: onto an empty start square, beside a token there, or taking one of a foreign pair.
void GameEngine::exitMove(GameToken& t, const rules::Outcome& o) {
    using rules::MoveKind;
    if (o.kind == MoveKind::Exit) {
        t.getOutToken(0);
        targetCoords = t.getTargetCoords(0);
        moveDone = true;
        return;
    }
    if (o.kind != MoveKind::Capture) {
        GameToken& other = *slot(o.partner);
        effectCoords = other.getGlobalCoords();
        other.displaceToken(1, &t);
        t.getOutToken(2);
        targetCoords = t.getTargetCoords(0);
        currentEffect = !effects ? -1 : o.kind == MoveKind::Barrier ? effects->HIT : effects->SPARKS;
        readyForMove();
        return;
    }
    GameToken& victim = *slot(o.victim);
    GameToken& stays = *slot(o.partner);
    t.getOutToken(1);
    t.eatToken(&victim);
    countCapture(t);
    targetCoords = t.getTargetCoords(0);
    effectCoords = getGlobalCoords(targetCoords);
    readyForEat();
    // A partner of the seat's own colour that stood second waits for the newcomer before standing aside.
    if (stays.color == t.color && o.partner > o.victim)
        stays.displaceToken(2, &t);
    else
        stays.displaceToken(2);
}

void GameEngine::countCapture(const GameToken& capturer) {
    if (!rounds || !Board::validColor(capturer.color)) return;
    if (GamePlayer* seat = rounds->players[std::size_t(capturer.color)]) ++seat->captures;
}

void GameEngine::walkMove(GameToken& t, const rules::Outcome& o) {
    using rules::MoveKind;
    if (cam) cam->followToken(t.gameObject());
    const int c = currentDice;
    targetCoords = t.getTargetCoords(c);
    if (o.kind == MoveKind::Capture) {
        effectCoords = getGlobalCoords(targetCoords);
        readyForEat();
        int old = t.moveToken(c, 0);
        recentreLeftBehind(old, t);
        t.eatToken(slot(o.victim));
        countCapture(t);
        return;
    }
    if (o.kind == MoveKind::Share || o.kind == MoveKind::Barrier) {
        GameToken& other = *slot(o.partner);
        effectCoords = getGlobalCoords(targetCoords);
        currentEffect = !effects ? -1 : o.kind == MoveKind::Barrier ? effects->HIT : effects->SPARKS;
        readyForMove();
        int old = t.moveToken(c, 1);
        recentreLeftBehind(old, t);
        other.displaceToken(2, &t);
        return;
    }
    const int s = t.path[t.calculateNextPos(c)];
    if (isSafe(s)) {
        effectCoords = getGlobalCoords(targetCoords);
        currentEffect = effects ? effects->HEARTH : -1;
    } else {
        currentEffect = -1;
    }
    readyForMove();
    int old = t.moveToken(c, 0);
    recentreLeftBehind(old, t);
}

void GameEngine::recentreLeftBehind(int oldIndex, const GameToken& mover) {
    if (oldIndex < 0) return;
    if (GameToken* left = getPrimAt(mover.path[oldIndex])) left->displaceToken(0);
}

void GameEngine::update(float dt) {
    if (waitForMove) pollMove(dt);
    if (waitForEat) pollEat(dt);
    // However a choice came about (a throw, a bonus, a match resumed or a move taken back), its tokens are lit.
    if (humanMustChoose() != lightsOn_) {
        if (lightsOn_) unlightTokens();
        else lightMovableTokens();
    }
}

bool GameEngine::walkOver(float dt) {
    if (walkCut) return true;
    if ((targetCoords - activetoken->getCoords()).sqrMagnitude() < Board::delta) return true;
    // A token that stopped short was put somewhere else while it walked; one that walks on and on never
    // arrives. Either way it is put exactly on the square its path index says and the move goes on from there.
    walkSeconds += dt;
    if (activetoken->isMoving && walkSeconds <= kWalkWatchdogSeconds) return false;
    platform::log("move: " + activetoken->gameObject().name() + (activetoken->isMoving ? " still walking after " +
                  std::to_string(int(walkSeconds)) + " s" : " stopped away from its target") +
                  "; the move ends on its square");
    if (activetoken->ipath >= 0) activetoken->setupToken(activetoken->ipath);
    walkCut = true;
    return true;
}

void GameEngine::pollMove(float dt) {
    if (!activetoken) return;
    if (activetoken->status != GOAL && !walkOver(dt)) return;
    if (firstWaitForMove) {
        if (currentEffect != -1 && effects) effects->createEffect(currentEffect, effectCoords);
        settleEnds = platform::Time::time() + Pace::pause(2.0f, botOnTurn());
        firstWaitForMove = false;
        platform::Time::wakeAt(settleEnds);
    } else if (!platform::Time::reached(settleEnds)) {
        platform::Time::wakeAt(settleEnds);
    } else {
        waitForMove = false;
        lastMovedPrim = activetoken;
        if (decided) currentDice = decided->count;
        afterMove();
    }
}

void GameEngine::pollEat(float dt) {
    if (!activetoken) return;
    if (!walkOver(dt)) return;
    if (firstWaitForMove) {
        if (effects) effects->createEffect(currentEffect, activetoken->getGlobalCoords());
        settleEnds = platform::Time::time() + Pace::pause(3.0f, botOnTurn());
        platform::Time::wakeAt(settleEnds);
        gCount20 = decided && decided->bonus20;
        if (interf) interf->sayMessage(phraseWithName(gCount20 ? "MSG20" : "MSG20NO", seatName(activetoken->color), seatName(victimOf(*activetoken))), false);
        firstWaitForMove = false;
    } else if (!platform::Time::reached(settleEnds)) {
        platform::Time::wakeAt(settleEnds);
    } else {
        waitForEat = false;
        lastMovedPrim = activetoken;
        if (decided) currentDice = decided->count;
        nextTurn();
    }
}

void GameEngine::afterMove() {
    if (activetoken->status != GOAL) {
        nextTurn();
        return;
    }
    effectCoords = getGlobalCoords(activetoken->getCoords());
    currentEffect = effects ? effects->FIREWALL : -1;
    if (effects) effects->createEffect(effects->FIREWALL, effectCoords);
    recountGoals();
    if (decided && decided->seats[std::size_t(activetoken->color)] == FINISH) {
        currentPlayer->playerStatus = FINISH;
        platform::startSequence(playerFinish());
        return;
    }
    checkCount10();
}

void GameEngine::checkCount10() {
    gCount10 = decided && decided->bonus10;
    platform::startSequence(pauseGoal(phraseWithName(gCount10 ? "MSG10" : "MSG10NO", seatName(activetoken->color)), 4.0f));
}

}  // namespace CompleteProject
