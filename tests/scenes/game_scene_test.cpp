// The game scene as built: the objects the game looks up by name, the start-up order of its components, and
// a board, dice and cameras that agree with one another in the world.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/game_player.h"
#include "board/game_token.h"
#include "cameras/cam_manager.h"
#include "dice/dice_manager.h"
#include "dice/dice_roller.h"
#include "effects/cfx_engine.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/first_game.h"
#include "match/round_manager.h"
#include "platform/audio.h"
#include "platform/camera_rig.h"
#include "platform/dice_kit.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "scenes/game_scene.h"
#include "shell/save_data.h"
#include "support/harness.h"

namespace {

using namespace CompleteProject;
using platform::GameObject;
using platform::Vec3;

// Loads a fresh game scene for each test, with a fixed seed and no opening roll played, and checks
// what was built. Some tests look up objects by name and check their components and the references
// between them; others rebuild the start-up order or turn board positions into world space and
// compare them with the table, dice and cameras. The geometry tests share one route: a local
// position from the board's tables goes through its parent's transform, and the result is measured
// against the layout constants.
class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override { h.loadGame(); }
    // Searches inactive objects as well, so a panel that starts hidden still counts as present.
    // Gives null when nothing has the name.
    GameObject* any(const std::string& name) { return h.scene().findIncludingInactive(name); }
    GameObject& must(const std::string& name) {
        GameObject* o = any(name);
        if (!o) ADD_FAILURE() << "missing " << name;
        static GameObject* none = nullptr;
        return o ? *o : *none;
    }
    // The world origin raised to the height of the board's surface, from which the camera and dice
    // target distances are measured.
    Vec3 centre() { return Vec3{0, GameSceneLayout::kBoardTop, 0}; }
    harness::GameHarness h{7};
};

// Accepts null, so a lookup that found nothing can be passed straight in and turns into a failed
// expectation.
template <class T>
bool has(const GameObject* o) {
    return o && o->getComponent<T>() != nullptr;
}

TEST_F(GameSceneTest, ObjectsTheGameLooksUpByNameCarryTheirComponents) {
    // The check is a plain function pointer: an instance of has<> fits it directly, and so does a
    // lambda as long as it captures nothing.
    struct Expect {
        std::string name;
        bool (*check)(const GameObject*);
        const char* what;
    };
    const std::vector<Expect> table = {
        {"tablero", [](const GameObject* o) { return has<GameEngine>(o) && has<RoundManager>(o) &&
                                                      has<DiceManager>(o) && has<FirstGame>(o); }, "rules"},
        {"table", has<platform::Collider>, "collider"},
        {"Fichas", [](const GameObject* o) { return o && o->children().size() == 16; }, "16 tokens"},
        {"AudioMove", has<platform::AudioSource>, "sound"},
        {"DiceTarget", [](const GameObject* o) { return o != nullptr; }, "object"},
        {"Camera", [](const GameObject* o) { return o && o->tag() == "MainCamera" && has<platform::Camera>(o) &&
                                                     has<platform::CameraBrain>(o) && has<CamManager>(o); }, "camera"},
        {"FakeToken1", [](const GameObject* o) { return o != nullptr; }, "marker"},
        {"FakeToken2", [](const GameObject* o) { return o != nullptr; }, "marker"},
        {"InterfaceHolder", has<GameInterface>, "interface"},
        {"MainCanvas", has<platform::Canvas>, "canvas"},
        {"EffectsScript", has<CFX_engine>, "spawner"},
        {"PanelOptions", has<platform::Tween>, "panel"},
        {"PanelPlayer", has<platform::Tween>, "panel"},
        {"PanelResults", has<platform::Tween>, "panel"},
        {"PanelMensajes", has<platform::Tween>, "panel"},
        {"PanelTokens", has<platform::UiRect>, "panel"},
        {"SeatCount1", has<platform::Text>, "tokens at home and in the goal"},
        {"lbLeaveName", has<platform::Text>, "label"},
        {"Slider", has<platform::Slider>, "slider"},
        {"FovSlider", has<platform::Slider>, "slider"},
        {"OrthoSlider", has<platform::Slider>, "slider"},
        {"TimeSlider", has<platform::Slider>, "slider"},
        {"PowerSlider", has<platform::Slider>, "slider"},
        {"btConfig", has<platform::Button>, "button"},
        {"btFullScreen", has<platform::Button>, "button"},
        {"btDice", has<platform::Button>, "button"},
        {"btTokens", has<platform::Button>, "button"},
        {"btResult", has<platform::Button>, "button"},
        {"optAutoTurn", has<platform::Toggle>, "toggle"},
        {"optTiempo", has<platform::Toggle>, "toggle"},
        {"optMusicOff", has<platform::Toggle>, "toggle"},
        {"optEffectsOff", has<platform::Toggle>, "toggle"},
    };
    // Expectations rather than assertions, so one run lists all the rows that fail instead of
    // stopping at the first.
    for (const Expect& e : table) EXPECT_TRUE(e.check(any(e.name))) << e.name << " (" << e.what << ")";

    for (int i = 1; i <= 4; ++i) {
        const std::string k = std::to_string(i);
        GameObject* seat = any("btPlayer" + k);
        ASSERT_TRUE(seat) << k;
        EXPECT_TRUE(has<platform::Button>(seat) && has<platform::Image>(seat)) << k;
        ASSERT_TRUE(has<GamePlayer>(seat));
        // Object names count seats from 1 while colours count from 0, so btPlayer1 must carry
        // colour 0 and btPlayer4 colour 3.
        EXPECT_EQ(seat->getComponent<GamePlayer>()->gameColor, i - 1);
        EXPECT_TRUE(has<platform::Text>(any("PlayerName" + k)));
        EXPECT_TRUE(has<platform::Tween>(any("TurnMark" + k)) && has<platform::Image>(any("TurnMark" + k)));
        EXPECT_TRUE(has<platform::Text>(any("Score" + k)));
        EXPECT_TRUE(has<platform::Button>(any("btToken" + k)));
        EXPECT_TRUE(has<platform::Text>(any("Result" + k)));
    }
    for (const char* name : kVirtualCameraNames) EXPECT_TRUE(has<platform::VirtualCamera>(any(name))) << name;
}

TEST_F(GameSceneTest, TokensAreBoundInSlotOrderWithTheirNestSpotsTagAndBlink) {
    GameEngine& e = h.engine();
    for (int slot = 0; slot < 16; ++slot) {
        GameToken* t = e.fichas[slot];
        ASSERT_TRUE(t) << slot;
        EXPECT_EQ(t->gameObject().name(), kTokenObjectNames[slot]);
        // Slots run colour by colour, four tokens to each. Slot 6, for example, must hold colour 6
        // / 4 = 1 and start index 6 % 4 = 2.
        EXPECT_EQ(t->color, slot / 4);
        EXPECT_EQ(t->startidx, slot % 4);
        EXPECT_EQ(t->gameObject().tag(), "ficha");
        EXPECT_TRUE(has<platform::Collider>(&t->gameObject()));
        ASSERT_TRUE(t->anim);
        EXPECT_FALSE(t->anim->clipNames().empty());
        EXPECT_TRUE(t->sound) << "shared move sound";
        // The token reaches the engine through its TokenHost base, so the comparison is made on
        // the address of that base.
        EXPECT_EQ(t->engine, static_cast<TokenHost*>(&e));
    }
    EXPECT_TRUE(e.ghostToken);
    EXPECT_TRUE(e.rootObject && e.rootObject->name() == "Fichas");
}

TEST_F(GameSceneTest, BlinkingLeavesTheStandAsideDistanceAsItWas) {
    GameToken& t = h.token("Y1");
    // Copied before the blink starts, because the blink changes the live scale and the test needs
    // the resting value to compare with.
    const Vec3 scale = t.transform().localScale();
    t.setBlink(true);
    h.step(0.45);
    EXPECT_NE(t.transform().localScale().x, scale.x) << "the blink shows";
    t.setBlink(false);
    // One frame is all the token gets to return to its resting scale after the blink is switched
    // off.
    h.frames(1);
    EXPECT_FLOAT_EQ(t.transform().localScale().x, scale.x);
    // Half the x scale must match half the layout's token scale, so a distance worked out from the
    // scale is the same before and after a blink.
    EXPECT_FLOAT_EQ(scale.x * 0.5f, GameSceneLayout::kTokenScale * 0.5f);
}

TEST_F(GameSceneTest, DiceCarryTheirKitPartsAndColourWords) {
    DiceManager& dm = h.dice();
    for (int c = 0; c < 4; ++c) {
        GameObject* d = dm.diceOf(c);
        ASSERT_TRUE(d) << c;
        EXPECT_EQ(d->name(), kDieObjectNames[c]);
        EXPECT_EQ(d->tag(), "dado");
        auto* roller = d->getComponent<DiceRoller>();
        ASSERT_TRUE(roller);
        // The index used to ask the manager for a die and the colour the die reports must agree,
        // or a throw for one seat would move another seat's die.
        EXPECT_EQ(roller->colorOfDie(), c);
        EXPECT_FALSE(roller->_force);
        EXPECT_TRUE(roller->faceReader && roller->rollable && roller->body);
        EXPECT_TRUE(roller->diceTarget);
        EXPECT_TRUE(has<platform::Collider>(d) && has<platform::AudioSource>(d));
    }
}

TEST_F(GameSceneTest, EffectTemplatesAreTheSpawnersOnlyChildrenAndRegistered) {
    GameObject& fx = must("EffectsScript");
    // Equal counts together with a matching name at every place prove there are no extra children.
    // The assertion also keeps the indexing below within range.
    ASSERT_EQ(fx.children().size(), kEffectTemplateNames.size());
    for (size_t k = 0; k < kEffectTemplateNames.size(); ++k) {
        EXPECT_EQ(fx.children()[k]->name(), kEffectTemplateNames[k]);
        EXPECT_TRUE(platform::ParticleTemplates::has(kEffectTemplateNames[k]));
        EXPECT_FALSE(fx.children()[k]->activeSelf()) << "a template never plays itself";
    }
    // The spawner recognised every template, numbered by its place.
    auto* spawner = fx.getComponent<CFX_engine>();
    ASSERT_TRUE(spawner);
    // Listed in the order of the template names, so the first must have been given 0 and the last
    // 5. A reordered child would shift these numbers.
    const int indices[6] = {spawner->DEAD, spawner->SPARKS, spawner->HIT,
                            spawner->HEARTH, spawner->FIREWALL, spawner->AURA};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(indices[k], k) << kEffectTemplateNames[k];
}

TEST_F(GameSceneTest, StartUpRunsDirectorThenInterfaceThenOpeningRollBeforeTheRest) {
    // The runtime starts components by execution order, ties in creation order; rebuild that order here.
    std::vector<platform::Component*> all;
    for (auto& o : h.scene().objects())
        for (auto& c : o->components()) all.push_back(c.get());
    // The sort has to be stable: components with equal execution order must keep the creation
    // order they were collected in, which a plain sort does not promise.
    std::stable_sort(all.begin(), all.end(),
                     [](auto* a, auto* b) { return a->executionOrder() < b->executionOrder(); });
    // Index of the first component that satisfies the predicate, or -1 when none does.
    auto position = [&](auto pred) {
        for (size_t i = 0; i < all.size(); ++i)
            if (pred(all[i])) return int(i);
        return -1;
    };
    const int cam = position([](auto* c) { return dynamic_cast<CamManager*>(c) != nullptr; });
    const int gi = position([](auto* c) { return dynamic_cast<GameInterface*>(c) != nullptr; });
    const int roll = position([](auto* c) { return dynamic_cast<FirstGame*>(c) != nullptr; });
    // These come before the comparisons because a missing component gives -1, and -1 would pass as
    // being earlier than the others.
    ASSERT_GE(cam, 0);
    ASSERT_GE(gi, 0);
    ASSERT_GE(roll, 0);
    EXPECT_LT(cam, gi);
    EXPECT_LT(gi, roll);
    for (size_t i = 0; i < all.size(); ++i) {
        if (int(i) == cam || int(i) == gi || int(i) == roll) continue;
        // Save data is exempt and may start at any point, even ahead of the director.
        if (dynamic_cast<SaveData*>(all[i])) continue;
        // With the three known positions and save data skipped, whatever remains must come after
        // the opening roll, which leaves no other component between the three.
        EXPECT_GT(int(i), roll) << "a component starts before the opening roll: " << all[i]->gameObject().name();
    }
    // And the director's start ran: its catalogue holds every camera.
    for (const CamDefine& d : h.cams().camList) EXPECT_TRUE(d.objeto);
}

// Covers the squares, the nest spots and the goal spots of all four colours in one list, since the
// same two checks apply to them all: the right height, and a clear drop onto the table.
TEST_F(GameSceneTest, EverySquareNestAndGoalSpotLiesOnTheTable) {
    GameObject& fichas = must("Fichas");
    auto* table = must("table").getComponent<platform::Collider>();
    ASSERT_TRUE(table);
    std::vector<Vec3> spots(Board::positionArray.begin(), Board::positionArray.end());
    for (int c = 0; c < 4; ++c) {
        for (Vec3 v : Board::nestSpotsOf(c)) spots.push_back(v);
        for (Vec3 v : Board::goalSpotsOf(c)) spots.push_back(v);
    }
    for (Vec3 local : spots) {
        // Board positions are local to the token root, so they only mean something in the world
        // after its transform has been applied.
        const Vec3 w = fichas.transform().transformPoint(local);
        EXPECT_NEAR(w.y, GameSceneLayout::kBoardTop, 1e-4f);
        // Straight down from above the spot, the first thing met is the board surface, right under the token.
        platform::Ray down{{w.x, w.y + 5, w.z}, {0, -1, 0}};
        auto hits = platform::Input::raycastAll(down);
        // Tokens have colliders too and may be standing on the spot, so they are passed over.
        // Taking the first remaining hit as the surface relies on the hits being ordered from
        // nearest to farthest.
        auto first = std::find_if(hits.begin(), hits.end(), [](auto& hit) { return hit.tag != "ficha"; });
        ASSERT_NE(first, hits.end()) << local.x << "," << local.y;
        EXPECT_EQ(first->name, "table") << local.x << "," << local.y;
        EXPECT_NEAR(first->point.y, GameSceneLayout::kBoardTop, 1e-3f);
    }
    // The hidden place lies below the surface, out of sight.
    EXPECT_LT(fichas.transform().transformPoint({0, 0, 0}).y, GameSceneLayout::kBoardTop - 0.4f);
}

TEST_F(GameSceneTest, EachThrowingSpotIsOutsideTheSquaresOnItsSeatsSideAndInsideTheTray) {
    GameObject& fichas = must("Fichas");
    // The limits start far beyond the board on the wrong side, so the first square replaces them
    // all and the loop ends with the bounds of the square positions in x and z.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (Vec3 local : Board::positionArray) {
        Vec3 w = fichas.transform().transformPoint(local);
        minX = std::min(minX, w.x), maxX = std::max(maxX, w.x);
        minZ = std::min(minZ, w.z), maxZ = std::max(maxZ, w.z);
    }
    // Half the diagonal of a die's face, the farthest a die turned about the vertical reaches
    // sideways from its centre. A half edge of 1 would give about 1.41.
    const float reach = GameSceneLayout::kDieHalfEdge * std::sqrt(2.0f);
    for (int c = 0; c < 4; ++c) {
        GameObject* die = h.dice().diceOf(c);
        ASSERT_TRUE(die && die->parent());
        // Throwing positions are local to the die's parent, not to the token root used for the
        // squares, so each goes through its own transform before they are compared.
        const Vec3 spot = die->parent()->transform().transformPoint(Board::diceThrowPos[c]);
        // The seat's side is where its own lane runs out to.
        const Vec3 lane = fichas.transform().transformPoint(Board::positionArray[Board::firstLaneSquare(c)]);
        // The larger coordinate tells which axis the lane lies along, and its sign tells the side.
        // A lane square at x = -4, z = 0 means the spot must lie below minX and within 0.5 of z =
        // 0.
        const bool alongX = std::fabs(lane.x) > std::fabs(lane.z);
        if (alongX) {
            EXPECT_TRUE(lane.x < 0 ? spot.x < minX : spot.x > maxX) << c;
            EXPECT_NEAR(spot.z, 0, 0.5f) << c;
        } else {
            EXPECT_TRUE(lane.z < 0 ? spot.z < minZ : spot.z > maxZ) << c;
            EXPECT_NEAR(spot.x, 0, 0.5f) << c;
        }
        // Adding the reach keeps the whole die within the tray, not just its centre, whichever way
        // it is turned about the vertical.
        EXPECT_LT(std::fabs(spot.x) + reach, GameSceneLayout::kTrayHalf) << c;
        EXPECT_LT(std::fabs(spot.z) + reach, GameSceneLayout::kTrayHalf) << c;
        // More than half an edge above the surface, so a die lying level does not start inside the
        // board.
        EXPECT_GT(spot.y, GameSceneLayout::kBoardTop + GameSceneLayout::kDieHalfEdge) << c;
    }
    const Vec3 target = must("DiceTarget").transform().position();
    EXPECT_LT((target - centre()).magnitude(), 0.5f);
}

TEST_F(GameSceneTest, SideAndTopCamerasWatchFromTheirColoursSide) {
    GameObject& fichas = must("Fichas");
    const char* side[4] = {"camYellow", "camBlue", "camRed", "camGreen"};
    const char* top[4] = {"camTopYellow", "camTopBlue", "camTopRed", "camTopGreen"};
    for (int c = 0; c < 4; ++c) {
        const Vec3 lane = fichas.transform().transformPoint(Board::positionArray[Board::firstLaneSquare(c)]);
        // Height is dropped before normalising so that the direction lies in the ground plane; the
        // surface height would otherwise tilt it.
        const Vec3 armDir = Vec3{lane.x, 0, lane.z}.normalized();

        auto* v = must(side[c]).getComponent<platform::VirtualCamera>();
        ASSERT_TRUE(v);
        platform::CameraState s = v->state();
        // The camera's direction from the centre includes its height. One raised 30 degrees
        // straight above the arm scores cos 30, about 0.87, so a limit of 0.8 leaves only a little
        // room for sideways drift.
        EXPECT_GT(dot((s.position - centre()).normalized(), armDir), 0.8f) << side[c];
        const Vec3 fwd = s.rotation.rotate({0, 0, 1});
        // Forward is a unit vector, so the arcsine of its downward part is the pitch: a y of -0.5
        // gives 30 degrees below the horizon.
        EXPECT_NEAR(std::asin(-fwd.y) * platform::kRadToDeg, 30.0f, 3.0f) << side[c];
        // Its line of sight meets the board near the centre.
        platform::Ray sight{s.position, fwd};
        auto hits = platform::Input::raycastAll(sight);
        auto onTable = std::find_if(hits.begin(), hits.end(), [](auto& hit) { return hit.name == "table"; });
        ASSERT_NE(onTable, hits.end()) << side[c];
        EXPECT_LT((onTable->point - centre()).magnitude(), 1.0f) << side[c];
        // Heading as the director turns cameras for this colour.
        const Vec3 want = CamManager::getTokenRotation(Colors(c)).rotate({0, 0, 1});
        // The pitch is removed first so that only the heading is compared; 0.99 allows roughly 8
        // degrees of difference.
        EXPECT_GT(dot(Vec3{fwd.x, 0, fwd.z}.normalized(), want), 0.99f) << side[c];

        auto* t = must(top[c]).getComponent<platform::VirtualCamera>();
        ASSERT_TRUE(t);
        platform::CameraState ts = t->state();
        // Within about 2.6 degrees of looking straight down.
        EXPECT_LT(ts.rotation.rotate({0, 0, 1}).y, -0.999f) << top[c];
        // Screen up points away from the colour's own arm, which is at the bottom of the picture.
        EXPECT_LT(dot(ts.rotation.rotate({0, 1, 0}), armDir), -0.99f) << top[c];
    }
}

TEST_F(GameSceneTest, ThrowCamerasStandBehindTheirSpotsAndSeeTheBoard) {
    const char* names[4] = {"camLaunchYellow", "camLaunchBlue", "camLaunchRed", "camLaunchGreen"};
    for (int c = 0; c < 4; ++c) {
        GameObject* die = h.dice().diceOf(c);
        // The same conversion as in the throwing spot test, so the cameras are compared with the
        // places the dice are thrown from.
        const Vec3 spot = die->parent()->transform().transformPoint(Board::diceThrowPos[c]);
        auto* v = must(names[c]).getComponent<platform::VirtualCamera>();
        ASSERT_TRUE(v);
        const Vec3 p = v->state().position;
        // Both points are flattened so that the camera's extra height does not count as distance.
        // Farther from the centre than the spot, yet less than 6 from it, means behind and close:
        // a spot 5 out with a camera 8 out on the same line passes at a distance of 3.
        const Vec3 flatP{p.x, 0, p.z}, flatSpot{spot.x, 0, spot.z};
        EXPECT_GT(flatP.magnitude(), flatSpot.magnitude()) << names[c];
        EXPECT_LT((flatP - flatSpot).magnitude(), 6.0f) << names[c];
        EXPECT_GT(p.y, spot.y) << names[c];
    }
}

}  // namespace
