// Engine set-up when the scene's objects are created, and the board queries every rule is built from.

#include <algorithm>

#include "board/game_player.h"
#include "board/object_names.h"
#include "cameras/cam_manager.h"
#include "dice/dice_manager.h"
#include "effects/cfx_engine.h"
#include "engine/game_engine.h"
#include "engine/position_bridge.h"
#include "interface/game_interface.h"
#include "match/match_keeper.h"
#include "match/round_manager.h"
#include "platform/localisation.h"

namespace CompleteProject {

using platform::GameObject;
using platform::Vec3;

// Connects the engine to its scene and answers questions about the board. awake looks up the
// components and binds sixteen tokens by name into the table fichas, so it has to run before the
// queries, which scan that table and skip empty slots. A token's square is found through its own
// path, as path[ipath], and an ipath below 0 means it stands on no square. Questions of legality
// go the other way: checkCount turns the scene into a rules position and lets the rules core
// decide. The goal counters are static, so engines in one process share them.
int GameEngine::numYellowGoal = 0;
int GameEngine::numBlueGoal = 0;
int GameEngine::numRedGoal = 0;
int GameEngine::numGreenGoal = 0;

GameEngine::GameEngine() {
    // The engine keeps its own copies of both tables; isSafe and countOcupation search these
    // members, not the ones in Board.
    std::copy(Board::lSafes.begin(), Board::lSafes.end(), lSafes.begin());
    std::copy(Board::lEnds.begin(), Board::lEnds.end(), lEnds.begin());
}

void GameEngine::awake() {
    const platform::Scene& scene = gameObject().scene();
    cam = names::componentOn<CamManager>(scene, names::kCamera);
    interf = names::componentOn<GameInterface>(scene, names::kInterface);
    effects = names::componentOn<CFX_engine>(scene, names::kEffects);
    diceman = gameObject().getComponent<DiceManager>();
    rootObject = scene.find(names::kTokens);
    rounds = gameObject().getComponent<RoundManager>();
    // Tokens are bound by name, so the table order is fixed by the names whatever the scene's order;
    // they may be hidden objects, so inactive ones count too.
    for (size_t i = 0; i < names::kTokenNames.size(); ++i) {
        // The tokens' root is searched first and the whole scene second. A name found in neither
        // place leaves a null slot, which is why the scans below test each pointer.
        GameObject* o = rootObject ? rootObject->findChild(names::kTokenNames[i]) : nullptr;
        if (!o) o = scene.findIncludingInactive(names::kTokenNames[i]);
        fichas[i] = o ? o->getComponent<GameToken>() : nullptr;
    }
    if (ghostToken) ghostToken->transform().setPosition(hiddenpos);
    // The goal counters are process-wide; a new scene must not show the last game's arrivals while its
    // opening roll runs (startGame clears them again).
    numYellowGoal = numBlueGoal = numRedGoal = numGreenGoal = 0;
}

void GameEngine::exitGame() {
    // Leaving for the menu abandons the match: its save goes with it.
    if (auto* keeper = gameObject().getComponent<MatchKeeper>()) keeper->abandon();
    platform::loadScene("brevalomenu");
}

std::string GameEngine::translate(const std::string& termKey) { return platform::localisation().translate(termKey); }

void GameEngine::sayMessage(const std::string& termKey) {
    if (interf) interf->sayMessage(translate(termKey), false);
}

std::string GameEngine::seatName(int c) const {
    if (!rounds || c < 0 || c > 3 || !rounds->players[std::size_t(c)]) return "";
    return rounds->players[std::size_t(c)]->playerName;
}

// Matches by address: the first token in slot order whose killer is this captor gives its colour,
// and -1 means nobody is waiting on that captor.
int GameEngine::victimOf(const GameToken& captor) const {
    for (const GameToken* t : fichas)
        if (t && t->killer == &captor) return t->color;
    return -1;
}

Vec3 GameEngine::getGlobalCoords(Vec3 local) const {
    return rootObject ? rootObject->transform().transformPoint(local) : local;
}

// A bad index or an empty slot gives a default Vec3, so a caller who must tell that from a real
// position has to check the slot first.
Vec3 GameEngine::getTokenPos(int i) const {
    if (i < 0 || i > 15 || !fichas[i]) return {};
    return fichas[i]->getGlobalCoords();
}

std::string GameEngine::getTokenName(int i) const {
    if (i < 0 || i > 15 || !fichas[i]) return {};
    return fichas[i]->gameObject().name();
}

// Where two tokens share the square, the one in the lower slot is returned.
GameToken* GameEngine::getPrimAt(int square) const {
    for (GameToken* t : fichas)
        if (t && t->ipath >= 0 && t->path[t->ipath] == square) return t;
    return nullptr;
}

// Scans in the same order as getPrimAt, so the two never return the same token for a square. With
// tokens of slots 2 and 9 on it, getPrimAt gives slot 2 and this gives slot 9; with a single token
// this gives null.
GameToken* GameEngine::getSecondPrimAt(int square) const {
    bool first = true;
    for (GameToken* t : fichas) {
        if (!t || t->ipath < 0 || t->path[t->ipath] != square) continue;
        if (!first) return t;
        first = false;
    }
    return nullptr;
}

// Squares listed in lEnds count as empty however many tokens stand there, so sharing one of them
// never looks like a full square.
int GameEngine::countOcupation(int square) const {
    if (std::find(lEnds.begin(), lEnds.end(), square) != lEnds.end()) return 0;
    int n = 0;
    for (GameToken* t : fichas)
        if (t && t->ipath >= 0 && t->path[t->ipath] == square) ++n;
    return n;
}

bool GameEngine::sameColor(const GameToken& a, const GameToken& b) { return a.color == b.color; }

bool GameEngine::isSafe(int square) const {
    return std::find(lSafes.begin(), lSafes.end(), square) != lSafes.end();
}

int GameEngine::countHomeTokens(int colour) const {
    int n = 0;
    for (GameToken* t : fichas)
        if (t && t->color == colour && t->status == HOME) ++n;
    return n;
}

// The colour is checked first, so an invalid one never reaches the rules. The position is built
// afresh on each call and therefore follows the scene as it is now.
bool GameEngine::checkCount(int colour, int count) const {
    return Board::validColor(colour) && rules::canMoveCount(positionOf(*this), colour, count);
}

// Shows where t would land with currentDice. When checkPath refuses the move, the marker and
// landingRisk stay as they were; clearGhostToken is what removes them.
void GameEngine::setGhostToken(GameToken& t) {
    if (!ghostToken || checkPath(t, currentDice) != 0) return;
    int p = t.calculateNextPos(currentDice);
    if (p >= 1) {
        ghostToken->transform().setPosition(getGlobalCoords(Board::squarePosition(t.path[p])));
        landingRisk = hintRisk(t);
        return;
    }
    // A next position below 1 has a square to show only with a count of 5: the first of the
    // token's path, path[0].
    if (currentDice != 5) return;
    Vec3 pos = Board::squarePosition(t.path[0]);
    // Lifted a little so the marker shows above a token already standing there.
    if (countOcupation(t.path[0]) >= 1) pos.z += 0.1f;
    ghostToken->transform().setPosition(getGlobalCoords(pos));
    landingRisk = hintRisk(t);
}

void GameEngine::clearGhostToken() {
    if (ghostToken) ghostToken->transform().setPosition(getGlobalCoords(hiddenpos));
    landingRisk = -1;
}

// Only the colour of t matters: the blink ends for all tokens of that colour, not just for t.
void GameEngine::clearTokensBlink(GameToken& t) {
    for (GameToken* f : fichas)
        if (f && f->color == t.color) f->setBlink(false);
    clearGhostToken();
}

int GameEngine::goalCount(int colour) const {
    switch (colour) {
        case YELLOW: return numYellowGoal;
        case BLUE: return numBlueGoal;
        case RED: return numRedGoal;
        case GREEN: return numGreenGoal;
        default: return 0;
    }
}

void GameEngine::recountGoals() {
    int n[4] = {};
    bool onBoard[4] = {};
    for (const GameToken* f : fichas) {
        if (!f || !Board::validColor(f->color)) continue;
        if (f->status == GOAL) ++n[f->color];
        if (f->status != INACTIVE) onBoard[f->color] = true;
    }
    // A colour whose tokens left with their seat keeps the count they had reached.
    int* counters[4] = {&numYellowGoal, &numBlueGoal, &numRedGoal, &numGreenGoal};
    // The counters are indexed by colour, so the order of the pointer table must match the colour
    // values. With two red tokens at GOAL and two at HOME, red is set to 2.
    for (int c = 0; c < 4; ++c)
        if (onBoard[c]) *counters[c] = n[c];
}

// The square alone picks the field, not the colour of t: a red token arriving on square 4 is kept
// in lastYellow. Other squares change nothing.
void GameEngine::setLastOnStart(int square, GameToken& t) {
    switch (square) {
        case 4: lastYellow = &t; break;
        case 21: lastBlue = &t; break;
        case 38: lastRed = &t; break;
        case 55: lastGreen = &t; break;
        default: break;
    }
}

// Any value other than the first three colours gives lastGreen, unlike goalCount, which answers 0
// for an unknown colour.
GameToken* GameEngine::lastOnStartOf(int colour) const {
    switch (colour) {
        case YELLOW: return lastYellow;
        case BLUE: return lastBlue;
        case RED: return lastRed;
        default: return lastGreen;
    }
}

}  // namespace CompleteProject
