#pragma once
// Consistency checks of a board, recounted from scratch: run after every frame of the engine's scenario tests.
// Each check answers a readable line per violation, so a failing frame says what broke.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/game_player.h"
#include "board/game_token.h"
#include "engine/game_engine.h"
#include "match/round_manager.h"

namespace invariants {

using namespace CompleteProject;

inline std::vector<std::string> check(const GameEngine& e) {
    std::vector<std::string> bad;
    std::set<const GameToken*> seen;
    std::map<int, std::vector<const GameToken*>> onSquare;
    int goalTokens[4] = {0, 0, 0, 0};

    for (int i = 0; i < 16; ++i) {
        const GameToken* t = e.fichas[i];
        if (!t) {
            bad.push_back("slot " + std::to_string(i) + " is empty");
            continue;
        }
        const std::string name = t->gameObject().name();
        if (!seen.insert(t).second) bad.push_back(name + " sits in two slots");
        if (t->color != i / 4) bad.push_back(name + " is in the slot of another colour");
        // Status and path index must tell the same story: one place per token.
        switch (t->status) {
            case INACTIVE:
            case HOME:
                if (t->ipath != -1) bad.push_back(name + " is off the board with path index " + std::to_string(t->ipath));
                break;
            case PATH:
                if (t->ipath < 0 || t->ipath > 71) bad.push_back(name + " is on the path at index " + std::to_string(t->ipath));
                break;
            case GOAL:
                if (t->ipath != 71) bad.push_back(name + " is at the goal with path index " + std::to_string(t->ipath));
                ++goalTokens[t->color];
                break;
        }
        if (t->ipath >= 0 && t->ipath <= 71) onSquare[t->path[t->ipath]].push_back(t);
    }

    // A captured token keeps its square until its flight home ends, so for a moment a start square may hold
    // the captor, its partner and the victim.
    auto captured = [](const GameToken* t) { return t->waitForDead || t->isHoming; };
    for (const auto& [square, here] : onSquare) {
        if (Board::isGoalSquare(square)) continue;
        const auto standing = std::count_if(here.begin(), here.end(), [&](const GameToken* t) { return !captured(t); });
        if (standing > 2)
            bad.push_back("square " + std::to_string(square) + " holds " + std::to_string(standing) + " tokens");
        if (here.size() == 2 && here[0]->color != here[1]->color && !Board::isSafe(square) &&
            !captured(here[0]) && !captured(here[1]))
            bad.push_back("two colours share square " + std::to_string(square) + " with no capture under way");
    }

    const int counters[4] = {GameEngine::numYellowGoal, GameEngine::numBlueGoal, GameEngine::numRedGoal,
                             GameEngine::numGreenGoal};
    for (int c = 0; c < 4; ++c) {
        if (e.rounds && e.rounds->players[c] &&
            (e.rounds->players[c]->playerStatus == SURRENDER || e.rounds->players[c]->playerStatus == PARKED))
            continue;  // its tokens have left the board; the counter keeps what they reached
        // A token that has just reached the goal counts once its arrival has settled.
        const bool settling = e.waitForMove && e.activetoken && e.activetoken->status == GOAL &&
                              e.activetoken->color == c;
        if (counters[c] + (settling ? 1 : 0) != goalTokens[c])
            bad.push_back("goal counter of colour " + std::to_string(c) + " is " + std::to_string(counters[c]) +
                          " with " + std::to_string(goalTokens[c]) + " tokens at the goal");
    }
    return bad;
}

}  // namespace invariants
