// While a human chooses, a tap that misses every token by a little picks the nearest token that may move, and no
// tap then zooms the camera: a square on a phone is smaller than a fingertip.

#include <gtest/gtest.h>

#include <string>

#include "board/game_token.h"
#include "cameras/cam_manager.h"
#include "dice/dice_manager.h"
#include "engine/game_engine.h"
#include "platform/input.h"
#include "support/harness.h"

using namespace platform;
using namespace CompleteProject;

namespace {

std::string liveCamera(harness::GameHarness& h) {
    const CamManager& c = h.cams();
    if (c.currentCamIndex < 0) return "";
    const GameObject* o = c.camList[size_t(c.currentCamIndex)].objeto;
    return o ? o->name() : "";
}

void tapAt(harness::GameHarness& h, Vec2 px) {
    Input::queuePointerDown(px);
    h.frames(1);
    Input::queuePointerUp(px);
    h.frames(2);
}

// A point `gap` pixels beside the token's box that reaches no token's shape, only the board.
bool besideOnBoard(const GameToken& t, float gap, Vec2& out) {
    Vec2 lo, hi;
    if (!Input::screenBox(*t.gameObject().getComponent<Collider>(), lo, hi)) return false;
    const Vec2 mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    for (Vec2 p : {Vec2{hi.x + gap, mid.y}, Vec2{lo.x - gap, mid.y}, Vec2{mid.x, hi.y + gap}, Vec2{mid.x, lo.y - gap}}) {
        const auto hits = Input::raycastAll(Input::screenPointToRay(p));
        if (!hits.empty() && hits.front().name == "table") {
            out = p;
            return true;
        }
    }
    return false;
}

TEST(TouchSlop, AMissedTapPicksTheNearestMovableTokenAndNeverZooms) {
    harness::GameHarness h(11);
    h.seat({{YELLOW, false, "Ana"}, {RED, true, "Bo"}});
    h.loadGame();
    h.startGame(YELLOW);
    h.cams().inited = true;   // as the opening roll, skipped here, leaves it
    ASSERT_TRUE(h.runUntil([&] { return h.dice().diceOf(YELLOW)->activeSelf(); }, 30));
    h.step(1.0);
    h.forceNextDie(5);
    ASSERT_TRUE(h.touch("diceY"));
    ASSERT_TRUE(h.runUntil([&] { return h.engine().humanMustChoose(); }, 20));
    h.step(1.5);   // the camera settles after the throw
    ASSERT_TRUE(h.cams().choicePending());

    GameToken* lit = nullptr;
    for (GameToken* t : h.engine().fichas)
        if (t && t->movableLit() && !lit) lit = t;
    ASSERT_NE(lit, nullptr);
    const std::string before = liveCamera(h);

    // Too far from any movable token: nothing is picked, and the board does not zoom during the choice.
    Vec2 far;
    ASSERT_TRUE(besideOnBoard(*lit, CamManager::kTouchSlop * 3, far));
    if (h.cams().movableTokenNear(far) == nullptr) {
        tapAt(h, far);
        EXPECT_FALSE(lit->isBlinking);
        EXPECT_EQ(liveCamera(h), before) << "a missed tap during a choice zoomed";
    }

    // Within the slop: the token is picked as if touched.
    Vec2 near;
    ASSERT_TRUE(besideOnBoard(*lit, CamManager::kTouchSlop * 0.6f, near));
    EXPECT_EQ(h.cams().movableTokenNear(near), lit);
    tapAt(h, near);
    EXPECT_TRUE(lit->isBlinking) << "the tap beside the token did not pick it";
    EXPECT_EQ(liveCamera(h).find("FakeCam"), std::string::npos) << "the tap zoomed to " << liveCamera(h);
}

}  // namespace
