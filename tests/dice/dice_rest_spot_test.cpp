// Where a thrown die ends up in a real match: it never comes to rest hiding a token on the board (unless it gave
// up after its last move), and once its value is read it lies aside, off the board, on its own seat's side.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/game_token.h"
#include "dice/dice_manager.h"
#include "dice/dice_roller.h"
#include "engine/game_engine.h"
#include "match/round_manager.h"
#include "platform/dice_kit.h"
#include "runtime/physics/physics_world.h"
#include "scenes/game_scene.h"
#include "support/harness.h"

namespace {

using namespace CompleteProject;
using platform::Vec3;
namespace L = GameSceneLayout;

TEST(DiceRestSpot, ADieNeverRestsOnATokenAndIsPutAsideOnceRead) {
    harness::GameHarness h(7);
    h.seat({{YELLOW, true, "Ana"}, {BLUE, true, "Bo"}, {RED, true, "Cy"}, {GREEN, true, "Di"}});
    h.loadGame();

    struct Rest {
        int colour;
        Vec3 at;
        int nudges;
        std::vector<Vec3> tokens;  // the tokens standing on the board then
    };
    std::vector<Rest> rests;
    for (int c = 0; c < 4; ++c) {
        platform::GameObject* die = h.dice().diceOf(c);
        ASSERT_TRUE(die);
        auto* rollable = die->getComponent<platform::RollableDie>();
        rollable->subscribeRollEnd([&h, &rests, c, die](platform::RollableDie&) {
            Rest r{c, die->transform().position(), die->getComponent<platform::DieBody>()->nudgeCount(), {}};
            for (const GameToken* t : h.engine().fichas)
                if (t && (t->status == PATH || t->status == HOME)) r.tokens.push_back(t->getGlobalCoords());
            rests.push_back(r);
        });
    }
    // Each die once read: where it lay once its glide aside was over.
    std::vector<std::pair<int, Vec3>> asides;
    bool wasGliding[4] = {};
    ASSERT_TRUE(h.playOpeningRoll());
    for (int frame = 0; frame < 60 * 1500 && h.rounds().Fase != ENDGAME; ++frame) {
        h.frames(1);
        for (int c = 0; c < 4; ++c) {
            platform::GameObject* die = h.dice().diceOf(c);
            const bool gliding = die->activeSelf() && die->getComponent<DiceRoller>()->movingAside();
            if (wasGliding[c] && !gliding && die->activeSelf()) asides.emplace_back(c, die->transform().position());
            wasGliding[c] = gliding;
        }
    }
    ASSERT_GE(rests.size(), 100u);
    EXPECT_GE(asides.size(), 50u);

    const float reach = L::kDieHalfEdge * DiceManager::kCoverFactor + DiceManager::kTokenRadius;
    int hiding = 0;
    for (const Rest& r : rests) {
        if (r.nudges >= platform::kMaxClearMoves) continue;  // gave up: allowed, and rare
        for (const Vec3& t : r.tokens)
            if (std::hypot(t.x - r.at.x, t.z - r.at.z) < reach) ++hiding;
    }
    EXPECT_EQ(hiding, 0) << "of " << rests.size() << " rests";

    for (const auto& [c, p] : asides) {
        // Off the board, on the cloth inside the tray, on the side its seat throws from.
        EXPECT_GT(std::max(std::fabs(p.x), std::fabs(p.z)), L::kBoardHalf + L::kDieHalfEdge - 0.01f) << c;
        EXPECT_LT(std::max(std::fabs(p.x), std::fabs(p.z)), L::kTrayHalf - L::kDieHalfEdge + 0.01f) << c;
        EXPECT_NEAR(p.y, L::kBoardTop - L::kBoardThickness + L::kDieHalfEdge, 0.01f) << c;
        const Vec3 spot = Board::diceThrowPos[size_t(c)] + L::kDiceParent;
        EXPECT_GT(spot.x * p.x + spot.z * p.z, 0.0f) << "die " << c << " lies on its own side";
    }
}

}  // namespace
