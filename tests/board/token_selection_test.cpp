/*
 * Checks how a token answers touches: the first one asks the host for leave, clears the colour's
 * highlight and shows a preview, and the second one plays the token. The expected call lists fix
 * the order of those requests as well as their presence. The fixture's FakeHost really puts out
 * blinks, so isBlinking shows the combined result of token and host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/game_token.h"
#include "token_scene.h"

namespace boardtest {
namespace {

using TokenSelection = TokenScene;

TEST_F(TokenSelection, ATouchOnATokenNotOnTurnHighlightsNothing) {
    load({{"B1", BLUE, 0}});
    GameToken& t = *tokens[0];
    t.Init();
    host->allowSelection = false;
    t.onPointerDown();
    // The refused first touch left no highlight, so this one is again a first touch and asks the
    // host again.
    t.onPointerDown();
    EXPECT_FALSE(t.isBlinking);
    EXPECT_FALSE(blinks[0]->isPlaying());
    EXPECT_EQ(host->calls, (std::vector<std::string>{"preProcessClick B1", "preProcessClick B1"}));
}

TEST_F(TokenSelection, FirstTouchHighlightsAndPreviewsSecondTouchPlays) {
    load({{"R2", RED, 1}});
    GameToken& t = *tokens[0];
    t.Init();
    t.onPointerDown();
    EXPECT_TRUE(t.isBlinking);
    EXPECT_TRUE(blinks[0]->isPlaying());
    EXPECT_EQ(host->calls,
              (std::vector<std::string>{"preProcessClick R2", "clearTokensBlink R2", "setGhostToken R2"}));
    // Emptied so that the next list holds the second touch alone. It has no preProcessClick: a
    // token already blinking goes straight to playing.
    host->calls.clear();
    t.onPointerDown();
    EXPECT_FALSE(t.isBlinking);
    EXPECT_FALSE(blinks[0]->isPlaying());
    EXPECT_EQ(host->calls,
              (std::vector<std::string>{"clearTokensBlink R2", "clearGhostToken", "ProcessClick R2 human"}));
}

TEST_F(TokenSelection, TouchingAnotherTokenOfTheColourMovesTheHighlight) {
    load({{"G1", GREEN, 0}, {"G2", GREEN, 1}});
    GameToken& a = *tokens[0];
    GameToken& b = *tokens[1];
    a.Init();
    b.Init();
    a.onPointerDown();
    b.onPointerDown();
    EXPECT_FALSE(a.isBlinking);
    EXPECT_TRUE(b.isBlinking);
    EXPECT_EQ(host->calls.back(), "setGhostToken G2");
}

TEST_F(TokenSelection, TouchesAreIgnoredWhileAWindowCoversTheBoard) {
    load({{"Y3", YELLOW, 2}});
    GameToken& t = *tokens[0];
    t.Init();
    interf->windowOver = true;
    t.onPointerDown();
    EXPECT_FALSE(t.isBlinking);
    EXPECT_TRUE(host->calls.empty());
    // Only the touch is gated; a selection asked for directly goes on.
    t.SelectToken();
    EXPECT_TRUE(t.isBlinking);
}

TEST_F(TokenSelection, SetBlinkFollowsTheFlagWithOrWithoutAnAnimation) {
    load({{"Y1", YELLOW, 0}});
    GameToken& t = *tokens[0];
    t.setBlink(true);
    run(0.4);
    EXPECT_TRUE(blinks[0]->isPlaying());
    EXPECT_GT(blinks[0]->position("blink"), 0.0f);
    t.setBlink(false);
    EXPECT_FALSE(blinks[0]->isPlaying());
    EXPECT_FLOAT_EQ(blinks[0]->position("blink"), 0.0f);   // rewound to its start
    EXPECT_FALSE(t.isBlinking);
    // Without an animation the flag must still change, since the next touch is judged by it.
    t.anim = nullptr;
    t.setBlink(true);
    EXPECT_TRUE(t.isBlinking);
}

}  // namespace
}  // namespace boardtest
