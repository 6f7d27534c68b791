// Seat plaques stand by their own colour's corner of the board, in the default view and after the view turns
// to another seat's side, and count the tokens at home and in the goal.

#include <gtest/gtest.h>

#include <array>

#include "cameras/cam_manager.h"
#include "interface/game_interface.h"
#include "interface/seat_plaques.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "support/harness.h"

using namespace platform;
using CompleteProject::SeatPlaques;

namespace {

// For every colour, its own plaque is the nearest plaque to its nest on screen.
void expectPlaquesByTheirCorners(harness::GameHarness& h, const char* when) {
    auto& plaques = *h.scene().findIncludingInactive("MainCanvas")->getComponent<SeatPlaques>();
    std::array<Vec2, 4> nests{};
    ASSERT_TRUE(plaques.nestsOnScreen(nests)) << when;
    std::array<Vec2, 4> centres{};
    for (int c = 0; c < 4; ++c)
        centres[size_t(c)] = h.scene()
                                 .findIncludingInactive("btPlayer" + std::to_string(c + 1))
                                 ->getComponent<UiRect>()
                                 ->canvasRect()
                                 .center();
    for (int c = 0; c < 4; ++c) {
        auto d2 = [&](int p) {
            const float dx = nests[size_t(c)].x - centres[size_t(p)].x, dy = nests[size_t(c)].y - centres[size_t(p)].y;
            return dx * dx + dy * dy;
        };
        for (int p = 0; p < 4; ++p) {
            if (p == c) continue;
            EXPECT_LT(d2(c), d2(p)) << when << ": colour " << c << " is nearer plaque " << p;
        }
    }
}

class SeatPlaquesTest : public ::testing::TestWithParam<std::array<int, 2>> {
protected:
    void SetUp() override { Screen::setSize(GetParam()[0], GetParam()[1]); }
    void TearDown() override { Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
};

TEST_P(SeatPlaquesTest, EachPlaqueFollowsItsCornerAsTheViewTurns) {
    harness::GameHarness h(4);
    h.seat({{CompleteProject::YELLOW, true, ""}, {CompleteProject::BLUE, true, ""}, {CompleteProject::RED, true, ""},
            {CompleteProject::GREEN, true, ""}});
    h.loadGame();
    h.step(3.0);
    expectPlaquesByTheirCorners(h, "default view");
    EXPECT_EQ(h.label("SeatCount3"), SeatPlaques::countsText(4, 0));

    // The red seat's side becomes the default view: the board turns, and the plaques with it.
    h.interface().playerLeaveIdx = 2;
    h.cams().changePlayerView();
    h.step(3.0);
    expectPlaquesByTheirCorners(h, "red's side");
}

INSTANTIATE_TEST_SUITE_P(Screens, SeatPlaquesTest,
                         ::testing::Values(std::array<int, 2>{1280, 720}, std::array<int, 2>{390, 844}));

TEST(SeatPlaques, BestSlotsPutEachNestOnItsNearestFreeSlot) {
    const std::array<Vec2, 4> slots{Vec2{0, 0}, Vec2{100, 0}, Vec2{0, 100}, Vec2{100, 100}};
    // Nests turned a quarter: what was at the top left is now at the top right, and so on.
    const std::array<Vec2, 4> nests{Vec2{90, 10}, Vec2{90, 90}, Vec2{10, 10}, Vec2{10, 90}};
    EXPECT_EQ(SeatPlaques::bestSlots(nests, slots), (std::array<int, 4>{1, 3, 0, 2}));
}

}  // namespace
