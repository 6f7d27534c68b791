// The landing marker a first touch places, the clearing of a colour's highlight, and the gate a first touch
// must pass before anything is highlighted.

#include "engine/engine_scene.h"

namespace enginetest {
namespace {

class LandingMarker : public EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        startMatch({{YELLOW, false}, {BLUE, false}, {RED, true}}, YELLOW);
        for (int i = 0; i < 16; ++i)
            if (tok(kNames[i]).status != INACTIVE) place(kNames[i], -1);
        // The board is placed away from the world origin, so a marker set in the wrong frame shows.
        engine->rootObject->transform().setPosition({10, -2, 3});
    }
    Vec3 markerLocal() const { return ghost->transform().position() - Vec3{10, -2, 3}; }
    void expectNear(Vec3 got, Vec3 want, const char* what) const {
        EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
        EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
        EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
    }
};

TEST_F(LandingMarker, MarksTheTargetSquareOfALegalMoveOnly) {
    place("Y1", 10);  // square 14
    engine->currentDice = 4;
    engine->setGhostToken(tok("Y1"));
    expectNear(markerLocal(), Board::squarePosition(18), "four from square 14");

    // An illegal move (a blue barrier on square 16, on the way) leaves the marker where it was.
    place("B1", 63);
    place("B2", 63);
    engine->setGhostToken(tok("Y1"));
    expectNear(markerLocal(), Board::squarePosition(18), "blocked by a barrier");

    // A token at home previews nothing but a five.
    engine->currentDice = 6;
    engine->setGhostToken(tok("Y2"));
    expectNear(markerLocal(), Board::squarePosition(18), "home token with a six");
}

TEST_F(LandingMarker, AFiveFromHomeMarksTheStartSquareRaisedAboveAnOccupant) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> at;
        float lift;
    };
    const std::vector<Case> cases = {
        {"empty start square", {}, 0.0f},
        {"one own token there", {{"Y1", 0}}, 0.1f},
        {"one foreign token there", {{"B1", 51}}, 0.1f},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 16; ++i)
            if (tok(kNames[i]).status != INACTIVE) place(kNames[i], -1);
        for (const auto& [n, idx] : c.at) place(n, idx);
        engine->clearGhostToken();
        engine->currentDice = 5;
        engine->setGhostToken(tok("Y3"));
        expectNear(markerLocal(), Board::squarePosition(4) + Vec3{0, 0, c.lift}, c.what);
    }
    // Two tokens on the start square: the exit is no legal move to preview.
    place("B1", 51);
    place("R1", 34);
    engine->clearGhostToken();
    engine->setGhostToken(tok("Y3"));
    expectNear(markerLocal(), Vec3{0, 0, 0}, "pair on the start square");
}

TEST_F(LandingMarker, ClearingABlueHighlightStopsAllFourBlueAndParksTheMarker) {
    for (const char* n : {"B1", "B2", "B3", "B4", "Y1"}) tok(n).setBlink(true);
    place("B1", 10);
    engine->currentDice = 3;
    engine->currentPlayer = &seat(BLUE);
    engine->setGhostToken(tok("B1"));
    ASSERT_GT((markerLocal() - Vec3{}).sqrMagnitude(), 1.0f);
    engine->clearTokensBlink(tok("B3"));
    for (const char* n : {"B1", "B2", "B3", "B4"}) EXPECT_FALSE(tok(n).isBlinking) << n;
    EXPECT_TRUE(tok("Y1").isBlinking);
    expectNear(markerLocal(), Vec3{0, 0, 0}, "parked");
}

TEST_F(LandingMarker, AFirstTouchIsAllowedOnlyForTheHumanOnTurnBeforeTheMove) {
    struct Case {
        const char* what;
        Colors seatOnTurn;  // YELLOW human, RED bot
        bool hasSeat, canClick, moveDone;
        const char* token;
        bool allowed;
    };
    const Case cases[] = {
        {"human on turn, own token", YELLOW, true, true, false, "Y2", true},
        {"another colour's token", YELLOW, true, true, false, "B1", false},
        {"no seat on turn", YELLOW, false, true, false, "Y2", false},
        {"choices not open yet", YELLOW, true, false, false, "Y2", false},
        {"move already made", YELLOW, true, true, true, "Y2", false},
        {"a bot on turn", RED, true, true, false, "R2", false},
    };
    for (const Case& c : cases) {
        engine->currentPlayer = c.hasSeat ? &seat(c.seatOnTurn) : nullptr;
        engine->canClick = c.canClick;
        engine->moveDone = c.moveDone;
        EXPECT_EQ(engine->preProcessClick(tok(c.token)), c.allowed) << c.what;
    }
}

}  // namespace
}  // namespace enginetest
