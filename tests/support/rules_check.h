#pragma once
// The differential check of a played match: a Position follows the game by the rules core alone (the values
// thrown, the tokens chosen), and after every frame it must agree with the scene: at each throw, at each choice
// (the tokens the engine accepts, the tokens the board's own reading of the rules accepts, and the bot's pick),
// and after each hand-over, when every walk, capture and flight home of the move has played out on the board.
// The harness runs it after every frame when asked to (GameHarness::checkRules).

#include <set>
#include <string>
#include <vector>

#include "board/game_player.h"
#include "board/game_token.h"
#include "bots/strategy.h"
#include "engine/game_engine.h"
#include "engine/position_bridge.h"
#include "match/round_manager.h"
#include "rules/moves.h"
#include "rules/turns.h"
#include "shell/stored_keys.h"

namespace rulescheck {

using namespace CompleteProject;

inline std::string describe(const rules::Position& p) {
    static const char* const st[4] = {"off", "home", "path", "goal"};
    std::string s;
    for (int i = 0; i < 16; ++i)
        s += std::string("YBRG").substr(i / 4, 1) + std::to_string(i % 4 + 1) + ":" + st[p.tokens[i].status & 3] +
             std::to_string(p.tokens[i].ipath) + " ";
    s += "seats";
    for (int c = 0; c < 4; ++c) s += " " + std::to_string(p.seats[c]) + "/" + std::to_string(p.place[c]);
    s += " turn " + std::to_string(p.turn) + " stage " + std::to_string(int(p.stage)) + " count " +
         std::to_string(p.count) + " last " + std::to_string(p.lastDice) + " bonus " + std::to_string(p.bonus20) +
         std::to_string(p.bonus10) + " sixes " + std::to_string(p.sixes) + " moved " + std::to_string(p.lastMoved) +
         " onstart";
    for (int c = 0; c < 4; ++c) s += " " + std::to_string(p.lastOnStart[c]);
    return s;
}

// The choice validation read straight off the scene's tokens and board queries, as the engine read it before
// it asked the core: the check's second opinion on what may be chosen.
inline int boardPathCode(const GameEngine& e, const GameToken& t, int n) {
    const int p = t.calculateNextPos(n);
    if (p == -1) return 3;
    if (e.countOcupation(t.path[p]) == 2) return 2;
    for (int d = 1; d <= n; ++d) {
        const int s = t.path[t.calculateNextPos(d)];
        if (e.countOcupation(s) == 2 && e.getPrimAt(s)->color == e.getSecondPrimAt(s)->color) return 1;
    }
    return 0;
}

inline bool boardOwnBarrier(const GameEngine& e, int square, int colour) {
    return e.countOcupation(square) == 2 && e.getPrimAt(square)->color == colour &&
           e.getSecondPrimAt(square)->color == colour;
}

inline bool boardAccepts(const GameEngine& e, const GameToken& t, int count) {
    if (t.status == INACTIVE || t.status == GOAL) return false;
    // A five brings a token out unless the seat's own barrier closes its start square.
    if (t.status == HOME) return count == 5 && !boardOwnBarrier(e, t.path[0], t.color);
    if (count == 6 || count == 7) {
        bool barrierCanMove = false;
        for (const GameToken* f : e.fichas)
            if (f->color == t.color && f->ipath >= 0 && boardOwnBarrier(e, f->square(), t.color) &&
                boardPathCode(e, *e.getPrimAt(f->square()), count) == 0)
                barrierCanMove = true;
        if (barrierCanMove && (!boardOwnBarrier(e, t.square(), t.color) || boardPathCode(e, t, count) != 0))
            return false;
    }
    if (count == 5 && e.countHomeTokens(t.color) > 0 && !boardOwnBarrier(e, t.path[0], t.color)) return false;
    return boardPathCode(e, t, count) == 0;
}

class RulesCheck {
public:
    // Call after every frame of a match played from its opening roll; answers each disagreement found.
    std::vector<std::string> afterFrame(GameEngine& e) {
        std::vector<std::string> bad;
        if (!e.rounds) return bad;
        if (!started_) {
            if (e.rounds->Fase != MAINGAME) return bad;
            started_ = true;
            std::array<bool, 4> inPlay{};
            for (int c = 0; c < 4; ++c) inPlay[c] = e.rounds->players[c]->playerStatus != PARKED;
            tracked_ = rules::newGame(inPlay, e.currentPlayer ? int(e.currentPlayer->gameColor) : -1);
            expect(e, "the start", bad);
            gen_ = e.handOvers();
            throws_ = e.throwsEvaluated;
        }
        if (e.throwsEvaluated != throws_) {
            throws_ = e.throwsEvaluated;
            tracked_ = rules::throwDie(tracked_, e.lastThrow).next;
            expect(e, "the throw of " + std::to_string(e.lastThrow), bad);
            ++throwsChecked;
        }
        if (tracked_.stage == rules::Stage::Choose && !choiceChecked_) {
            choiceChecked_ = true;
            checkChoice(e, bad);
        }
        if (tracked_.stage == rules::Stage::Choose && e.stage == rules::Stage::HandOver && e.moveDone) {
            const int slot = slotOf(e, e.activetoken);
            const bots::BotLevel level = StoredPrefs::botLevel(tracked_.turn);
            if (e.currentPlayer->playerIsBot && slot != bots::chooseMove(level, tracked_, tracked_.count))
                bad.push_back("the bot moved slot " + std::to_string(slot) + ", not its strategy's choice");
            if (!rules::legalMoves(tracked_, tracked_.count).contains(slot))
                bad.push_back("slot " + std::to_string(slot) + " moved, which the core does not allow");
            else
                tracked_ = rules::apply(tracked_, slot).next;
            ++movesChecked;
        }
        if (e.handOvers() != gen_) {
            gen_ = e.handOvers();
            tracked_ = rules::handOver(tracked_).next;
            choiceChecked_ = false;
            expect(e, "the hand-over", bad);
        }
        return bad;
    }

    int throwsChecked = 0;
    int movesChecked = 0;
    int choicesChecked = 0;

private:
    void expect(const GameEngine& e, const std::string& when, std::vector<std::string>& bad) {
        const rules::Position scene = positionOf(e);
        // The game only ever stands where play can reach.
        if (const std::string why = scene.invalidReason(); !why.empty())
            bad.push_back("after " + when + " the scene stands at a position play cannot reach: " + why);
        if (scene == tracked_) return;
        bad.push_back("after " + when + " the scene stands at\n  " + describe(scene) + "\n  the core at\n  " +
                      describe(tracked_));
        tracked_ = scene;  // one report per disagreement, then follow the scene
    }

    void checkChoice(GameEngine& e, std::vector<std::string>& bad) {
        ++choicesChecked;
        const rules::Moves core = rules::legalMoves(tracked_, tracked_.count);
        for (int k = 0; k < 4; ++k) {
            const int slot = 4 * tracked_.turn + k;
            const GameToken& t = *e.fichas[slot];
            const bool inCore = core.contains(slot);
            if (e.choosable(t) != inCore || boardAccepts(e, t, tracked_.count) != inCore)
                bad.push_back("count " + std::to_string(tracked_.count) + ": the core " +
                              (inCore ? "allows " : "refuses ") + t.gameObject().name() + ", the scene does not");
        }
    }

    bool started_ = false;
    bool choiceChecked_ = false;
    rules::Position tracked_;
    int gen_ = 0;
    int throws_ = 0;
};

}  // namespace rulescheck
