/*
 * Converts between the live scene and the plain rules::Position that the rules and the bots work
 * on. positionOf reads tokens, seats and turn state out of the engine without changing them;
 * setPosition writes a position back, tokens first, then seats, then the engine's turn state. Both
 * name a token by its index in fichas, with -1 for none, so slot order has to stay the same in
 * both directions.
 */
#include "engine/position_bridge.h"

#include "board/game_player.h"
#include "board/game_token.h"
#include "engine/game_engine.h"
#include "match/round_manager.h"

namespace CompleteProject {

int slotOf(const GameEngine& e, const GameToken* t) {
    if (!t) return -1;
    for (int i = 0; i < rules::kTokens; ++i)
        if (e.fichas[i] == t) return i;
    return -1;
}

// During a move the tokens on the board lag behind the rules, so the decided result wins until it
// is reset.
rules::Position GameEngine::matchPosition() const { return decided ? *decided : positionOf(*this); }

rules::Position positionOf(const GameEngine& e) {
    rules::Position p;
    for (int i = 0; i < rules::kTokens; ++i) {
        const GameToken* t = e.fichas[i];
        if (!t) continue;
        // Either flag makes the token count as home already, whatever its own ipath and status
        // still say.
        if (t->waitForDead || t->isHoming)
            p.tokens[i] = {-1, HOME};
        else
            p.tokens[i] = {std::int8_t(t->ipath), std::uint8_t(t->status)};
    }
    if (e.rounds) {
        for (int s = 0; s < rules::kSeats; ++s) {
            const GamePlayer* seat = e.rounds->players[s];
            if (!seat) continue;
            p.seats[s] = std::uint8_t(seat->playerStatus);
            // Other results, such as the 4 that setPosition gives an unplaced seat, leave the
            // place at its default.
            if (seat->gameResult >= 1 && seat->gameResult <= 3) p.place[s] = std::int8_t(seat->gameResult);
        }
    }
    p.turn = std::int8_t(e.currentPlayer ? int(e.currentPlayer->gameColor) : -1);
    p.stage = e.rounds && e.rounds->Fase == ENDGAME ? rules::Stage::Over : e.stage;
    p.count = std::int8_t(e.currentDice);
    p.lastDice = std::int8_t(e.lastDice);
    p.bonus20 = e.gCount20;
    p.bonus10 = e.gCount10;
    p.sixes = std::int8_t(e.gDice6);
    p.lastMoved = std::int8_t(slotOf(e, e.lastMovedPrim));
    // The order must match the colour indexes by which setPosition reads lastOnStart back.
    const GameToken* last[4] = {e.lastYellow, e.lastBlue, e.lastRed, e.lastGreen};
    for (int c = 0; c < rules::kSeats; ++c) p.lastOnStart[c] = std::int8_t(slotOf(e, last[c]));
    return p;
}

namespace {

GameToken* tokenAt(GameEngine& e, int slot) { return slot >= 0 && slot < rules::kTokens ? e.fichas[slot] : nullptr; }

void placeToken(GameToken& t, const rules::Token& want, int goalSpot) {
    switch (want.status) {
        case INACTIVE: t.disableToken(); break;
        case HOME: t.Init(); break;
        case GOAL:
            t.setupToken(rules::kLastIndex);
            t.status = GOAL;
            t.setTouchable(false);
            // goalSpot counts the colour's tokens already put in the goal, so the second one takes
            // Goals[1].
            if (goalSpot < int(t.Goals.size())) t.transform().setLocalPosition(t.Goals[goalSpot]);
            break;
        default: t.setupToken(want.ipath); break;
    }
}

}  // namespace

void setPosition(GameEngine& e, const rules::Position& p) {
    int goals[4] = {0, 0, 0, 0};
    for (int i = 0; i < rules::kTokens; ++i) {
        GameToken* t = e.fichas[i];
        if (!t) continue;
        const int c = rules::Position::colourOf(i);
        placeToken(*t, p.tokens[i], goals[c]);
        if (p.tokens[i].status == GOAL) ++goals[c];
    }
    // Two tokens on a square stand side by side, the earlier slot on side 1.
    for (int i = 0; i < rules::kTokens; ++i) {
        const int s = p.square(i);
        // Handles each pair once: with slots 2 and 9 on one square, slot 2 places both and slot 9
        // is skipped.
        if (s < 0 || rules::Position::isGoalSquare(s) || p.occupancy(s) != 2 || p.firstAt(s) != i) continue;
        if (GameToken* a = tokenAt(e, i)) a->displaceToken(1);
        if (GameToken* b = tokenAt(e, p.secondAt(s))) b->displaceToken(2);
    }
    GameEngine::numYellowGoal = goals[YELLOW];
    GameEngine::numBlueGoal = goals[BLUE];
    GameEngine::numRedGoal = goals[RED];
    GameEngine::numGreenGoal = goals[GREEN];

    if (e.rounds) {
        int finished = 0;
        for (int s = 0; s < rules::kSeats; ++s) {
            GamePlayer* seat = e.rounds->players[s];
            if (!seat) continue;
            seat->playerStatus = PlayerStatus(p.seats[s]);
            // A parked seat keeps the result it had.
            if (p.seats[s] != PARKED) seat->gameResult = p.place[s] > 0 ? p.place[s] : 4;
            if (p.place[s] > 0) ++finished;
        }
        e.rounds->numPlayersEnd = finished;
        e.rounds->playerIndex = p.turn;
        e.rounds->Fase = p.stage == rules::Stage::Over ? ENDGAME : MAINGAME;
    }
    e.currentPlayer = e.rounds && p.turn >= 0 && p.turn < rules::kSeats ? e.rounds->players[p.turn] : nullptr;
    e.currentDice = p.count;
    e.lastDice = p.lastDice;
    e.gCount20 = p.bonus20;
    e.gCount10 = p.bonus10;
    e.gDice6 = p.sixes;
    e.lastMovedPrim = tokenAt(e, p.lastMoved);
    e.activetoken = e.lastMovedPrim;
    e.lastYellow = tokenAt(e, p.lastOnStart[YELLOW]);
    e.lastBlue = tokenAt(e, p.lastOnStart[BLUE]);
    e.lastRed = tokenAt(e, p.lastOnStart[RED]);
    e.lastGreen = tokenAt(e, p.lastOnStart[GREEN]);
    // Stops update from polling for the arrival of a walk that the new position has replaced.
    e.waitForMove = e.waitForEat = e.firstWaitForMove = false;
    // Only a seat that owes a choice may pick a token; otherwise moveDone stays set until setDice
    // clears it.
    e.moveDone = p.stage != rules::Stage::Choose;
    e.canClick = p.stage == rules::Stage::Choose;
    e.stage = p.stage;
    // Makes pauses already running stale and clears decided, so matchPosition reads the board just
    // set.
    e.dropPendingHandOvers();
}

}  // namespace CompleteProject
