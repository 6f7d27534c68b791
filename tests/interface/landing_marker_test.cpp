// The landing marker is drawn in the colour of the seat on turn, over a dark disc that outlines it: never the
// pale white ghost that vanished on the white squares.

#include <gtest/gtest.h>

#include "board/game_player.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "platform/render.h"
#include "support/harness.h"

namespace {

using namespace CompleteProject;

TEST(LandingMarkerLook, TakesTheColourOfTheSeatOnTurnOverADarkOutline) {
    harness::GameHarness h(4);
    h.seat({{YELLOW, false, "Ana"}, {BLUE, false, "Bea"}});
    h.loadGame();
    platform::GameObject* ghost = h.scene().findIncludingInactive("GhostToken");
    ASSERT_NE(ghost, nullptr);
    const auto renderers = ghost->getComponentsInChildren<platform::MeshRenderer>(true);
    ASSERT_EQ(renderers.size(), 2u) << "a pawn and its outline";
    const platform::Color disc = renderers[1]->color;
    EXPECT_LT(disc.r + disc.g + disc.b, 0.5f) << "the outline is dark";
    EXPECT_EQ(disc.a, 1.0f) << "and solid, so the pawn shows over it";
    for (Colors seat : {YELLOW, BLUE}) {
        h.startGame(seat);
        h.frames(2);
        const platform::Color want = GameInterface::getLabelColor(seat);
        const platform::Color body = renderers[0]->color;
        EXPECT_EQ(body.r, want.r) << seat;
        EXPECT_EQ(body.g, want.g) << seat;
        EXPECT_EQ(body.b, want.b) << seat;
        EXPECT_GE(body.a, 0.75f) << "no pale ghost";
    }
}

}  // namespace
