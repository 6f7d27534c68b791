/*
 * Checks how tokens move over time: walking, standing aside for one another, being captured and
 * sounding. A test loads a scene, calls Init to put a token at home and mostly setupToken to place
 * it on its path, then starts a motion and runs frames until a flag such as isMoving, or the
 * status, changes. A walk spends about 0.2 s on a square, and a token sent to a side ends half its
 * own x scale from the centre. A capture ties two tokens together: the victim waits for its captor
 * before it flies home.
 */
#include <gtest/gtest.h>

#include "board/game_token.h"
#include "platform/input.h"
#include "token_scene.h"

namespace boardtest {
namespace {

using TokenMotion = TokenScene;

TEST_F(TokenMotion, SixSquaresTakeAboutOneSecondAndAFifthAndEndOnTheRequestedSide) {
    struct Case {
        int side;
        Vec3 offset;   // from the centre of square 10 (not a half-run square), h = 0.15
    };
    const Case cases[] = {{0, {0, 0, 0}}, {1, {0, -0.15f, 0}}, {2, {0, 0.15f, 0}}};
    for (const auto& c : cases) {
        tokens.clear();
        blinks.clear();
        load({{"Y1", YELLOW, 0}});
        GameToken& t = *tokens[0];
        t.Init();
        t.setupToken(0);
        t.moveToken(6, c.side);
        const double took = runUntil([&] { return !t.isMoving; });
        EXPECT_GT(took, 1.15) << "side " << c.side;
        EXPECT_LT(took, 1.3) << "side " << c.side;
        expectNear(t.getCoords(), Board::positionArray[10] + c.offset);
        // The side is used up on arrival: fixtoken returns to 0 whichever side was asked for.
        EXPECT_EQ(t.fixtoken, 0);
        if (c.side == 0) {
            const platform::Quat q = t.transform().localRotation();
            EXPECT_FLOAT_EQ(q.w, 1.0f);   // no turn without a side
        }
    }
}

TEST_F(TokenMotion, TheTokenMovesInAStraightLineBetweenSquares) {
    load({{"Y1", YELLOW, 0}});
    GameToken& t = *tokens[0];
    t.Init();
    t.setupToken(0);
    t.moveToken(2, 0);
    run(0.1);   // half of the first segment
    const Vec3 a = Board::positionArray[4], b = Board::positionArray[5];
    const Vec3 p = t.getCoords();
    EXPECT_NEAR(p.x, a.x, 1e-5);
    // Squares 4 and 5 share x, so only y changes. The wide band from 0.1 to 0.9 allows for frames
    // that do not fall exactly on 0.1 s.
    EXPECT_GT(p.y, a.y + 0.1f * (b.y - a.y));
    EXPECT_LT(p.y, a.y + 0.9f * (b.y - a.y));
    EXPECT_FLOAT_EQ(p.z, 0.52f);
}

TEST_F(TokenMotion, OneLongFrameFinishesTheWholeWalkOnItsLastWaypoint) {
    load({{"G2", GREEN, 1}});
    GameToken& t = *tokens[0];
    t.Init();
    t.setupToken(20);
    t.moveToken(10, 0);
    // At 0.2 s a segment, 0.25 s is more than one of the ten. Such a step ends the walk at once
    // instead of carrying on from the next square, and the token lands exactly on index 30, board
    // square 17.
    rt.frame(0.25f);   // a step of 1.25 segments
    EXPECT_FALSE(t.isMoving);
    EXPECT_EQ(t.getCoords(), Board::positionArray[Board::greenPath[30]]);
}

TEST_F(TokenMotion, ThePaceOfTheWalkFollowsTheHostsShareOfTheNormalTime) {
    struct Case {
        float factor;
        double atLeast, atMost;   // seconds the six squares take
    };
    // The factor scales the 1.2 s of six squares: a third gives 0.4 s. Zero must end within one
    // frame of 1/60 s, and the exact comparison of the position below would fail on a NaN from
    // dividing by it.
    for (const Case c : {Case{1.0f, 1.15, 1.3}, Case{1.0f / 3, 0.38, 0.45}, Case{0.0f, 0.0, 1.0 / 60 + 1e-6}}) {
        tokens.clear();
        blinks.clear();
        load({{"Y1", YELLOW, 0}});
        host->walkFactor = c.factor;
        GameToken& t = *tokens[0];
        t.Init();
        t.setupToken(0);
        t.moveToken(6, 0);
        const double took = runUntil([&] { return !t.isMoving; });
        EXPECT_GE(took, c.atLeast) << c.factor;
        EXPECT_LE(took, c.atMost) << c.factor;
        EXPECT_EQ(t.getCoords(), Board::positionArray[10]) << c.factor;
    }
}

TEST_F(TokenMotion, ATouchDuringTheWalkFinishesItButNotThePressThatStartedIt) {
    load({{"Y1", YELLOW, 0}});
    GameToken& t = *tokens[0];
    t.Init();
    t.setupToken(0);
    t.moveToken(6, 1);
    // The press that chose the token is still this frame's press when the walk sees its first frame.
    platform::Input::queuePointerDown({5, 5});
    rt.frame(kFrame);
    // The release makes the next queued press a fresh one; it comes after about 0.2 s of a 1.2 s
    // walk.
    platform::Input::queuePointerUp({5, 5});
    run(0.2);
    ASSERT_TRUE(t.isMoving);
    platform::Input::queuePointerDown({5, 5});
    rt.frame(kFrame);
    EXPECT_FALSE(t.isMoving);
    expectNear(t.getCoords(), Board::positionArray[10] + Vec3{0, -0.15f, 0});   // the side it was sent to
    EXPECT_EQ(t.fixtoken, 0);
}

TEST_F(TokenMotion, TwoTokensOnASquareStandHalfATokenApartAcrossItsRun) {
    struct Case {
        int square;
        bool alongX;
    };
    for (const Case c : {Case{5, true}, Case{10, false}}) {
        tokens.clear();
        blinks.clear();
        load({{"Y1", YELLOW, 0}, {"Y2", YELLOW, 1}});
        GameToken& a = *tokens[0];
        GameToken& b = *tokens[1];
        a.Init();
        b.Init();
        a.transform().setLocalScale({0.4f, 0.3f, 0.3f});
        const float h = 0.2f;
        // Yellow starts on 4, so index square - 4 is the square wanted. Square 5 lies on a
        // half-run line, whose squares share x, so the pair parts along x; on square 10 it parts
        // along y.
        a.setupToken(c.square - 4);
        b.setupToken(c.square - 4);
        a.displaceToken(1);
        b.displaceToken(2);
        const Vec3 centre = Board::positionArray[c.square];
        const Vec3 along = c.alongX ? Vec3{h, 0, 0} : Vec3{0, h, 0};
        expectNear(a.getCoords(), centre - along);
        // b's own scale is 0.3, so it stands 0.15 from the centre.
        expectNear(b.getCoords(), centre + along * (0.15f / h));
        const Vec3 e = a.transform().localEulerAngles();
        EXPECT_NEAR(e.x, 90, 1e-3);
        EXPECT_NEAR(e.y, 0, 1e-3);
        EXPECT_NEAR(e.z, 0, 1e-3);
        // Back to the centre when left alone.
        a.displaceToken(0);
        expectNear(a.getCoords(), centre);
    }
}

TEST_F(TokenMotion, StandingAsideIsOnlyForATokenOnItsPath) {
    load({{"R1", RED, 0}});
    GameToken& t = *tokens[0];
    t.Init();
    const Vec3 nest = t.getCoords();
    // In the nest all three forms must do nothing, even the one that names a newcomer to wait for;
    // otherwise the token would leave its spot or be left waiting.
    t.displaceToken(1);
    t.displaceToken(2, &t);
    t.instantDisplaceToken(1);
    expectNear(t.getCoords(), nest);
    EXPECT_FALSE(t.waitForDisplace);
}

TEST_F(TokenMotion, AnOccupantStandsAsideWhenTheNewcomerArrives) {
    load({{"Y1", YELLOW, 0}, {"B1", BLUE, 0}});
    GameToken& occupant = *tokens[0];
    GameToken& newcomer = *tokens[1];
    occupant.Init();
    newcomer.Init();
    occupant.setupToken(6);    // square 10
    newcomer.setupToken(53);   // square 6 on blue's path, four squares before 10
    newcomer.moveToken(4, 2);
    // With a newcomer given, the step aside is put off. Four squares take about 0.8 s, so after
    // 0.3 s the occupant must still be in the centre.
    occupant.displaceToken(1, &newcomer);
    run(0.3);
    EXPECT_TRUE(occupant.waitForDisplace);
    expectNear(occupant.getCoords(), Board::positionArray[10]);
    runUntil([&] { return !newcomer.isMoving; });
    EXPECT_FALSE(occupant.waitForDisplace);
    expectNear(occupant.getCoords(), Board::positionArray[10] + Vec3{0, -0.15f, 0});
    expectNear(newcomer.getCoords(), Board::positionArray[10] + Vec3{0, 0.15f, 0});
}

TEST_F(TokenMotion, AVictimFliesHomeTwoSecondsAfterItsCaptorReachesIt) {
    load({{"Y1", YELLOW, 0}, {"B1", BLUE, 0}});
    GameToken& killer = *tokens[0];
    GameToken& victim = *tokens[1];
    killer.Init();
    victim.Init();
    victim.setupToken(57);   // square 10
    killer.setupToken(0);    // square 4, six squares behind
    killer.moveToken(6, 0);
    killer.eatToken(&victim);

    auto inReach = [&] { return (killer.getCoords() - victim.getCoords()).sqrMagnitude() < Board::delta; };
    const double reach = runUntil(inReach);
    ASSERT_TRUE(inReach());
    EXPECT_GT(reach, 0.8);   // the captor needed most of its walk
    EXPECT_EQ(victim.status, PATH);
    bool stayed = true;
    const double wait = runUntil([&] {
        // Checked as the frames go by, since a token that moved off and came back would pass a
        // check made only at the end.
        if (!victim.isHoming && victim.getCoords() != Board::positionArray[10]) stayed = false;
        return victim.isHoming;
    });
    EXPECT_NEAR(wait, 2.0, 0.05);
    EXPECT_TRUE(stayed);   // it lingered on its square while waiting
    EXPECT_EQ(victim.killer, nullptr);
    // The flight covers a tenth of the remaining way each frame, beginning in the frame the wait ends.
    const Vec3 sq = Board::positionArray[10];
    expectNear(victim.getCoords(), sq + (Board::startB[0] - sq) * 0.1f);
    // Each frame leaves nine tenths of the way, which alone would not bring the distance to zero,
    // so the flight has to end by setting the spot itself; the exact comparison below relies on
    // that.
    runUntil([&] { return victim.status == HOME; });
    EXPECT_EQ(victim.ipath, -1);
    EXPECT_EQ(victim.getCoords(), Board::startB[0]);
}

TEST_F(TokenMotion, AVictimWhoseCaptorLeftThePlayStillGoesHome) {
    load({{"Y1", YELLOW, 0}, {"B1", BLUE, 0}});
    GameToken& killer = *tokens[0];
    GameToken& victim = *tokens[1];
    killer.Init();
    victim.Init();
    victim.setupToken(57);   // square 10
    killer.setupToken(0);
    killer.moveToken(6, 0);
    killer.eatToken(&victim);
    // The captor is now hidden and will not come within reach, so the victim's wait must not
    // depend on nearness alone.
    killer.disableToken();   // the captor's seat surrenders mid-walk
    const double wait = runUntil([&] { return victim.status == HOME; });
    EXPECT_LT(wait, 5.0);
    EXPECT_EQ(victim.ipath, -1);
}

TEST_F(TokenMotion, AVictimOnTheFarSideOfAStartSquareStillGoesHomeWhenItsCaptorLeavesHome) {
    load({{"R1", RED, 0}, {"B1", BLUE, 0}});
    GameToken& killer = *tokens[0];
    GameToken& victim = *tokens[1];
    // With a scale of 0.5 each token stands 0.25 from the centre, on opposite sides and so 0.5
    // apart. The squared distance of 0.25 is not below Board::delta, so nearness cannot be what
    // starts the victim's wait.
    for (GameToken* t : {&killer, &victim}) t->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    killer.Init();
    victim.Init();
    victim.setupToken(17);        // blue's path index 17 is red's start square 38
    victim.displaceToken(2);      // standing aside, as half of a pair
    killer.getOutToken(1);        // the captor takes the other side
    killer.eatToken(&victim);
    runUntil([&] { return !killer.isMoving; });
    ASSERT_GE((killer.getCoords() - victim.getCoords()).sqrMagnitude(), Board::delta);  // never within reach
    const double wait = runUntil([&] { return victim.status == HOME; });
    EXPECT_LT(wait, 5.0);
    EXPECT_EQ(victim.ipath, -1);
}

TEST_F(TokenMotion, TheMoveSoundPlaysThroughoutAWalkAndStopsAtItsEnd) {
    load({{"Y1", YELLOW, 0}});
    GameToken& t = *tokens[0];
    t.Init();
    t.setupToken(0);
    t.moveToken(6, 0);
    EXPECT_TRUE(sound->isPlaying());
    // The ten-frame step is restarted whenever it has ended, for as long as the walk lasts.
    bool silentWhileWalking = false;
    // At 60 frames a second 1.2 s is 72 frames, so a ten-frame sound has to be started again
    // several times; the flag records a gap that a check at the end would miss.
    runUntil([&] {
        if (t.isMoving && !sound->isPlaying()) silentWhileWalking = true;
        return !t.isMoving;
    });
    EXPECT_FALSE(silentWhileWalking);
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(TokenMotion, TheMoveSoundNeverStartsWithSoundEffectsOff) {
    load({{"Y1", YELLOW, 0}});
    prefs().setInt("key_opt_effectsoff", 1);
    GameToken& t = *tokens[0];
    t.Init();
    // Stays true once a sound has been heard, so a single frame of sound in either motion is
    // enough to fail.
    bool heard = false;
    t.getOutToken(0);
    heard = heard || sound->isPlaying();
    runUntil([&] {
        heard = heard || sound->isPlaying();
        return !t.isMoving;
    });
    t.moveToken(6, 0);
    runUntil([&] {
        heard = heard || sound->isPlaying();
        return !t.isMoving;
    });
    EXPECT_FALSE(heard);
}

}  // namespace
}  // namespace boardtest
