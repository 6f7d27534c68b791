// A human seat's choice: the tokens that can move are lit while the seat must choose; with the option on, a
// choice that has only one possible move is played for the seat; with the hints on, the expert's choice can be
// shown and the landing marker tells how likely a capture is there.

#include <set>

#include "board/game_player.h"
#include "bots/strategy.h"
#include "engine/game_engine.h"
#include "engine/position_bridge.h"
#include "rules/capture_risk.h"
#include "rules/moves.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

namespace {
// A short beat first, so the player sees the die's value before the token goes.
constexpr float kOnlyMoveDelay = 0.6f;
}  // namespace

bool GameEngine::humanMustChoose() const {
    return currentPlayer && !currentPlayer->playerIsBot && canClick && !moveDone && playing();
}

void GameEngine::lightMovableTokens() {
    const bool choosing = humanMustChoose();
    lightsOn_ = choosing;
    for (GameToken* t : fichas) {
        if (!t) continue;
        t->setMovableLight(choosing && t->color == currentPlayer->gameColor && t->status != INACTIVE && choosable(*t));
    }
}

void GameEngine::unlightTokens() {
    lightsOn_ = false;
    for (GameToken* t : fichas)
        if (t) t->setMovableLight(false);
}

GameToken* GameEngine::onlyMove() const {
    if (!humanMustChoose()) return nullptr;
    // Tokens at home leave alike, and two tokens on one square walk alike: one move, whichever is taken.
    std::set<int> places;
    GameToken* first = nullptr;
    for (GameToken* t : fichas) {
        if (!t || t->color != currentPlayer->gameColor || t->status == INACTIVE || !choosable(*t)) continue;
        places.insert(t->status == HOME ? -1 : t->square());
        if (!first) first = t;
    }
    return places.size() == 1 ? first : nullptr;
}

double GameEngine::hintRisk(const GameToken& t) const {
    if (!StoredPrefs::hintsOn() || !humanMustChoose()) return -1;
    const int mover = slotOf(*this, &t);
    const rules::Position now = positionOf(*this);
    if (mover < 0 || !rules::legalMoves(now, currentDice).contains(mover)) return -1;
    return rules::captureChance(rules::apply(now, mover).next, mover);
}

GameToken* GameEngine::suggestion() const {
    if (!humanMustChoose()) return nullptr;
    // The expert sees what any bot sees: the position and the count already thrown.
    return slot(bots::chooseMove(bots::BotLevel::Expert, positionOf(*this), currentDice));
}

void GameEngine::suggest() {
    if (!StoredPrefs::hintsOn()) return;
    GameToken* t = suggestion();
    if (!t) return;
    clearTokensBlink(*t);
    t->setBlink(true);
    setGhostToken(*t);
}

void GameEngine::offerChoice() {
    lightMovableTokens();
    if (StoredPrefs::autoMoveOn() && onlyMove()) platform::startSequence(pauseOnlyMove());
}

platform::Sequence GameEngine::pauseOnlyMove() {
    const int gen = turnGen_;
    co_await platform::waitSeconds(kOnlyMoveDelay);
    if (gen != turnGen_) co_return;
    if (GameToken* t = onlyMove()) {
        clearTokensBlink(*t);
        clearGhostToken();
        chooseSlot(slotOf(*this, t), false);
    }
}

}  // namespace CompleteProject
