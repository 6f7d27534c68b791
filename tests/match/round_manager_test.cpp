// The round manager: the next seat to throw, the routing of die values, the throw of the seat on turn,
// surrender in the opening roll and the final standings.

#include "engine/engine_scene.h"
#include "platform/ui.h"

namespace enginetest {
namespace {

class Rounds : public EngineScene {
public:
    void seats(std::vector<std::pair<Colors, PlayerStatus>> s) {
        for (auto [c, st] : s) {
            rounds->addOfflinePlayer(c, std::string("P") + kNames[4 * c][0], true);
            seat(c).playerStatus = st;
        }
    }
};

TEST_F(Rounds, NextSeatToThrow) {
    struct Case {
        const char* what;
        std::vector<std::pair<Colors, PlayerStatus>> seats;
        int from;
        int next;
        int indexAfter;
    };
    const std::vector<Case> cases = {
        {"seats 0 and 2, from 2", {{YELLOW, INGAME}, {RED, INGAME}}, 2, 0, 0},
        {"only seat 1, from 1", {{BLUE, INGAME}}, 1, 1, 1},
        {"from -1: the lowest seat", {{BLUE, INGAME}, {GREEN, INGAME}}, -1, 1, 1},
        {"no seat in the game", {{BLUE, FINISH}, {RED, SURRENDER}}, 2, -1, 0},
        {"a SKIPTURN seat is passed over", {{YELLOW, SKIPTURN}, {BLUE, INGAME}, {RED, INGAME}}, 2, 1, 1},
    };
    for (GamePhase phase : {MAINGAME, FIRSTGAME}) {
        for (const Case& c : cases) {
            for (int k = 0; k < 4; ++k) seat(k).playerStatus = PARKED;
            seats(c.seats);
            rounds->Fase = phase;
            rounds->playerIndex = c.from;
            EXPECT_EQ(rounds->getNextPlayerIndex(), c.next) << c.what << " in phase " << phase;
            EXPECT_EQ(rounds->playerIndex, c.indexAfter) << c.what;
        }
    }
    EXPECT_TRUE(cam->inited);
}

TEST_F(Rounds, OpeningRollNextSeatGetsItsCamera) {
    seats({{YELLOW, INGAME}, {BLUE, INGAME}});
    rounds->Fase = FIRSTGAME;
    cam->calls.clear();
    EXPECT_EQ(rounds->getNextPlayerIndex(), 0);
    EXPECT_EQ(cam->calls, std::vector<std::string>{"prelaunch 0"});
}

TEST_F(Rounds, DieValuesGoToTheOpeningRollOnlyInItsPhase) {
    seats({{YELLOW, INGAME}, {BLUE, INGAME}});
    for (GamePhase phase : {LOAD, FIRSTGAME, MAINGAME, ENDGAME}) {
        rounds->Fase = phase;
        rounds->SetDiceValue(4, BLUE);
    }
    EXPECT_EQ(firstGame->values, (std::vector<std::pair<int, int>>{{4, BLUE}}));
}

TEST_F(Rounds, LanzarThrowsTheDieOfTheSeatOnTurnOnly) {
    seats({{YELLOW, INGAME}, {RED, INGAME}});
    rounds->playerIndex = RED;
    dice->enableDiceAction(RED);  // brought out, as at the start of the turn
    rounds->lanzar();
    EXPECT_EQ(rollers[RED]->throws, 1);
    EXPECT_EQ(rollers[YELLOW]->throws, 0);
    rollers[RED]->gameObject().setActive(false);  // put away: nothing to throw
    rounds->lanzar();
    EXPECT_EQ(rollers[RED]->throws, 1);
    // A seat without a colour of the four has no die; no other seat's die is thrown for it.
    dice->enableDiceAction(GREEN);
    seat(RED).gameColor = Colors(7);
    rounds->lanzar();
    EXPECT_EQ(rollers[GREEN]->throws, 0);
}

TEST_F(Rounds, SurrenderDuringTheOpeningRoll) {
    seats({{YELLOW, INGAME}, {BLUE, INGAME}, {RED, INGAME}});
    rounds->Fase = FIRSTGAME;
    rounds->deletePlayer(BLUE);
    EXPECT_EQ(firstGame->nextTurns, 1);
    EXPECT_EQ(tok("B3").status, INACTIVE);
    EXPECT_EQ(rounds->Fase, FIRSTGAME);
    rounds->deletePlayer(RED);
    EXPECT_EQ(rounds->Fase, ENDGAME);
    EXPECT_EQ(interf->gameEnds, 1);
}

TEST_F(Rounds, SurrenderDuringTheOpeningRollStopsTheThrowersTimer) {
    seats({{YELLOW, INGAME}, {BLUE, INGAME}, {RED, INGAME}});
    rounds->Fase = FIRSTGAME;
    // The roll moves on to another thrower, so the timer of the seat that was throwing must not throw for it.
    const int stops = interf->timerStops;
    rounds->deletePlayer(RED);
    EXPECT_EQ(firstGame->nextTurns, 1);
    EXPECT_EQ(interf->timerStops, stops + 1);
}

// Only a seat still in the game can give up: a finished seat keeps its place and its tokens at the goal, and a
// seat that already gave up does not move the turn or the roll on a second time.
TEST_F(Rounds, SurrenderOfASeatThatLeftTheGameChangesNothing) {
    struct Case {
        const char* what;
        GamePhase phase;
        PlayerStatus status;
    };
    const Case cases[] = {
        {"finished, main game", MAINGAME, FINISH},
        {"surrendered, main game", MAINGAME, SURRENDER},
        {"surrendered, opening roll", FIRSTGAME, SURRENDER},
        {"never set up, opening roll", FIRSTGAME, PARKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        seats({{YELLOW, c.status}, {BLUE, INGAME}, {RED, INGAME}});
        if (c.status == FINISH)
            for (const char* n : {"Y1", "Y2", "Y3", "Y4"}) place(n, 71);
        seat(YELLOW).gameResult = c.status == FINISH ? 1 : 4;
        rounds->Fase = c.phase;
        engine->currentPlayer = &seat(YELLOW);
        const int handOvers = engine->handOvers();
        const int stops = interf->timerStops;
        rounds->deletePlayer(YELLOW);
        EXPECT_EQ(seat(YELLOW).playerStatus, c.status);
        EXPECT_EQ(seat(YELLOW).gameResult, c.status == FINISH ? 1 : 4);
        EXPECT_EQ(firstGame->nextTurns, 0);
        EXPECT_EQ(engine->handOvers(), handOvers);
        EXPECT_EQ(interf->timerStops, stops);
        EXPECT_EQ(rounds->Fase, c.phase);
        if (c.status == FINISH) {
            EXPECT_EQ(tok("Y4").status, GOAL);
        }
    }
}

TEST_F(Rounds, ResultLines) {
    platform::Text* lines[4];
    for (int i = 0; i < 4; ++i) lines[i] = &rt.scene()->createObject("result" + std::to_string(i)).addComponent<platform::Text>();
    rounds->result1 = lines[0];
    rounds->result2 = lines[1];
    rounds->result3 = lines[2];
    rounds->result4 = lines[3];
    for (int i = 0; i < 4; ++i) {
        rounds->resultPlaces[size_t(i)] = &rt.scene()->createObject("place" + std::to_string(i)).addComponent<platform::Text>();
        rounds->resultCounts[size_t(i)] = &rt.scene()->createObject("counts" + std::to_string(i)).addComponent<platform::Text>();
    }
    // Standings: the finishers in finishing order, then the seats still playing, then those that gave up.
    struct Case {
        const char* what;
        std::vector<std::tuple<Colors, PlayerStatus, int>> seats;  // colour, status, result
        std::array<const char*, 4> text;
    };
    const std::vector<Case> cases = {
        {"three game seats", {{YELLOW, FINISH, 2}, {BLUE, FINISH, 1}, {RED, INGAME, 4}}, {"PB", "PY", "PR", "---"}},
        {"two game seats", {{RED, FINISH, 1}, {GREEN, INGAME, 4}}, {"PR", "PG", "---", "---"}},
        {"one game seat", {{BLUE, SURRENDER, 4}, {GREEN, INGAME, 4}}, {"PG", "PB", "---", "---"}},
        {"a seat that gave up comes after every seat still playing",
         {{YELLOW, SURRENDER, 4}, {BLUE, FINISH, 1}, {RED, FINISH, 2}, {GREEN, INGAME, 4}},
         {"PB", "PR", "PG", "PY"}},
        {"the one that gave up is not first, the one still playing is not left out",
         {{YELLOW, SURRENDER, 4}, {RED, INGAME, 4}, {GREEN, FINISH, 1}}, {"PG", "PR", "PY", "---"}},
        {"four seats", {{YELLOW, FINISH, 3}, {BLUE, FINISH, 1}, {RED, FINISH, 2}, {GREEN, INGAME, 4}},
         {"PB", "PR", "PY", "PG"}},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 4; ++k) {
            seat(k).playerStatus = PARKED;
            seat(k).gameResult = -1;
        }
        for (auto [col, st, res] : c.seats) {
            rounds->addOfflinePlayer(col, std::string("P") + kNames[4 * col][0], true);
            seat(col).playerStatus = st;
            seat(col).gameResult = res;
        }
        rounds->CalculateResults();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i]->text, c.text[i]) << c.what << ", line " << i + 1;
    }
    EXPECT_EQ(lines[0]->color, GameInterface::nameColor(BLUE));
    EXPECT_EQ(lines[3]->color, GameInterface::nameColor(GREEN));

    // Places for those that played on, a mark and the words for the one that gave up, and each seat's counts.
    for (int k = 0; k < 4; ++k) seat(k).playerStatus = PARKED;
    for (auto [col, st, res, caught] : {std::tuple{YELLOW, SURRENDER, 4, 1}, {RED, INGAME, 4, 0}, {GREEN, FINISH, 1, 3}}) {
        rounds->addOfflinePlayer(col, std::string("P") + kNames[4 * col][0], true);
        seat(col).playerStatus = st;
        seat(col).gameResult = res;
        seat(col).captures = caught;
    }
    rounds->CalculateResults();
    const std::array<const char*, 4> places{"1.", "2.", "-", ""};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rounds->resultPlaces[size_t(i)]->text, places[size_t(i)]) << i;
    auto tr = [](const char* key) { return platform::localisation().translate(key); };
    EXPECT_EQ(rounds->resultCounts[0]->text, tr("UI_CAPTURES") + " 3 \u00b7 " + tr("GOAL") + " 0");
    EXPECT_EQ(rounds->resultCounts[2]->text,
              tr("UI_GAVEUP") + " \u00b7 " + tr("UI_CAPTURES") + " 1 \u00b7 " + tr("GOAL") + " 0");
    EXPECT_EQ(rounds->resultCounts[3]->text, "");
}

}  // namespace
}  // namespace enginetest
