/*
 * Throws dice in a headless runtime and checks what their components report. The fixture builds a
 * scene with a tray and two dice; a test throws one with throwAtCentre, runs frames with settle,
 * then reads the RollLog and ContactLog that sit on the die beside the components under test.
 * Forced values in DiceDebug are shared by all dice and outlive a scene, so they are reset around
 * each test, and the random seed is fixed before the scene is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/dice_kit.h"
#include "platform/scene.h"
#include "runtime/core/runtime.h"

using namespace platform;

namespace {

// Records the roll reports of the rollable die on its object, with the game time of each.
struct RollLog : Component {
    std::vector<std::string> events;
    std::vector<int> endValues;
    double endTime = -1;
    void awake() override {
        auto* roll = gameObject().getComponent<RollableDie>();
        roll->subscribeRollBegin([this](RollableDie&) { events.push_back("begin"); });
        roll->subscribeRollEnd([this](RollableDie& r) {
            events.push_back("end");
            endValues.push_back(r.lastResult());
            // A negative time means no end yet, and only the first end is timed. A test that
            // throws the same die again and checks the time has to put -1 back.
            if (endTime < 0) endTime = Time::time();
        });
    }
};

struct ContactLog : Component {
    std::vector<std::string> others;
    std::vector<float> impulses;
    void onCollisionEnter(GameObject& other, float impulse) override {
        others.push_back(other.name());
        impulses.push_back(impulse);
    }
};

// RollLog looks up the RollableDie in awake and uses it without a check, so RollableDie is added
// before it.
GameObject& makeDie(Scene& s, const std::string& name, Vec3 at) {
    GameObject& die = s.createObject(name);
    die.transform().setLocalPosition(at);
    die.addComponent<DieBody>();
    die.addComponent<RollableDie>();
    die.addComponent<DieFaceReader>();
    die.addComponent<RollLog>();
    die.addComponent<ContactLog>();
    return die;
}

class DiceKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        DiceDebug::reset();
        Random::seed(7);
        // The loader fills die and other when it runs. Tests use both right after SetUp, so they
        // rely on requestLoad building the scene at once when no frame is running.
        rt.registerScene("dice", [this](Scene& s) {
            GameObject& tray = s.createObject("Board");
            s.system<DiceWorld>().setTray(DiceTray{{0, 0, 0}, 6, 6, 8}, &tray);
            die = &makeDie(s, "diceY", {4.5f, 2.5f, 0});
            other = &makeDie(s, "diceB", {-4.5f, 2.5f, 0});
        });
        rt.requestLoad("dice");
    }
    void TearDown() override { DiceDebug::reset(); }

    // Aims at the point half an edge above the middle of the floor. From (4.5, 2.5, 0) the
    // difference is (-4.5, -2, 0) with length 4.92, so the direction is about (-0.91, -0.41, 0). A
    // die already at that point would give a zero vector with no direction.
    void throwAtCentre(GameObject& d) {
        Vec3 dir = (Vec3{0, 0.5f, 0} - d.transform().position()).normalized();
        d.getComponent<DieBody>()->throwDie(dir, 20.0f, 11.0f, 300.0f);
    }
    // Frames until the die reports its first roll-end or the limit passes, then a second more to catch repeats.
    void settle(GameObject& d, double limit = 5.0) {
        // The wait stops as soon as endValues holds anything, so a test that throws the same die
        // again must clear the list first, or the wait is over before it begins.
        double end = rt.time() + limit;
        while (rt.time() < end && d.getComponent<RollLog>()->endValues.empty()) rt.frame(Runtime::kHeadlessFrame);
        rt.advance(1.0);
    }

    Runtime rt;
    GameObject* die = nullptr;
    GameObject* other = nullptr;
};

TEST_F(DiceKitTest, ForcedThrowReportsBeginThenOneEndWithTheValueWithinFiveSeconds) {
    for (int v = 1; v <= 6; ++v) {
        SCOPED_TRACE(v);
        auto* log = die->getComponent<RollLog>();
        log->events.clear();
        log->endValues.clear();
        log->endTime = -1;
        DiceDebug::forceNextValue(v);
        double thrownAt = rt.time();
        throwAtCentre(*die);
        EXPECT_TRUE(die->getComponent<RollableDie>()->isRolling());
        // No frame has run since the throw, so the begin report must come from inside throwDie.
        ASSERT_EQ(log->events, std::vector<std::string>{"begin"});
        settle(*die);
        EXPECT_EQ(log->events, (std::vector<std::string>{"begin", "end"}));
        ASSERT_EQ(log->endValues, std::vector<int>{v});
        EXPECT_LE(log->endTime - thrownAt, 5.0);
        EXPECT_FALSE(die->getComponent<RollableDie>()->isRolling());
        DieFace face = die->getComponent<DieFaceReader>()->closestFaceToUp();
        EXPECT_EQ(face.value, v);
        EXPECT_EQ(face.valueText, std::to_string(v));
        EXPECT_EQ(DiceDebug::pendingValue(), 0) << "a forced value serves one throw";
        // Back to the spot for the next round of the table.
        die->setActive(false);
        die->transform().setLocalPosition({4.5f, 2.5f, 0});
        die->setActive(true);
    }
}

// Float noise in the transform read-back must never pass for the game moving the die, which would freeze it.
TEST_F(DiceKitTest, EveryThrowEndsOnceWithinFiveSecondsUnderAParent) {
    GameObject& parent = rt.scene()->createObject("Dados");
    parent.transform().setLocalPosition({0.3f, 0.1f, -0.2f});
    parent.transform().setLocalEulerAngles({0, 17, 0});
    die->setParent(&parent, true);
    auto* log = die->getComponent<RollLog>();
    for (int k = 0; k < 40; ++k) {
        SCOPED_TRACE(k);
        log->endValues.clear();
        die->setActive(false);
        // Three x places and two z places with a growing turn, all in the parent's space: k = 5
        // gives x = 4, z = 2 and 185 degrees.
        die->transform().setLocalPosition({4.0f * float(k % 3) - 4.0f, 2.5f, 4.0f * float(k % 2) - 2.0f});
        die->transform().setLocalEulerAngles({0, float(37 * k), 0});
        die->setActive(true);
        double thrownAt = rt.time();
        throwAtCentre(*die);
        settle(*die);
        ASSERT_EQ(log->endValues.size(), 1u);
        EXPECT_LE(log->endTime - thrownAt, 5.0);
        EXPECT_EQ(log->endValues[0], die->getComponent<DieFaceReader>()->closestFaceToUp().value);
        log->endTime = -1;
    }
}

TEST_F(DiceKitTest, DieOwnForcedValueWinsAndTheAnyDieValueWaitsForTheNextThrow) {
    // The 2 is for any die and the 5 for this one. The first throw takes 5 and leaves 2 pending,
    // and the other die's throw uses it up.
    DiceDebug::forceNextValue(2);
    DiceDebug::forceNextValue(*die, 5);
    throwAtCentre(*die);
    settle(*die);
    EXPECT_EQ(die->getComponent<RollLog>()->endValues, std::vector<int>{5});
    EXPECT_EQ(DiceDebug::pendingValue(), 2);
    throwAtCentre(*other);
    settle(*other);
    EXPECT_EQ(other->getComponent<RollLog>()->endValues, std::vector<int>{2});
}

TEST_F(DiceKitTest, OutOfRangeForcedValuesAreIgnored) {
    DiceDebug::forceNextValue(3);
    DiceDebug::forceNextValue(7);
    DiceDebug::forceNextValue(-1);
    // 7 and -1 leave the pending 3 as it was, while the 0 below is accepted and clears it.
    EXPECT_EQ(DiceDebug::pendingValue(), 3);
    DiceDebug::forceNextValue(0);
    EXPECT_EQ(DiceDebug::pendingValue(), 0);
}

TEST_F(DiceKitTest, TransformFollowsTheBodyAndTheDieLandsOnTheFloor) {
    Vec3 start = die->transform().position();
    throwAtCentre(*die);
    settle(*die);
    Vec3 rest = die->transform().position();
    EXPECT_GT((rest - start).magnitude(), 1.0f);
    EXPECT_NEAR(rest.y, 0.5f, 0.05f);  // half an edge above the floor
    EXPECT_LE(std::abs(rest.x), 6.0f);
    EXPECT_LE(std::abs(rest.z), 6.0f);
}

TEST_F(DiceKitTest, ContactsReachTheDieComponentsNamingTheTrayObject) {
    throwAtCentre(*die);
    settle(*die);
    auto* contacts = die->getComponent<ContactLog>();
    ASSERT_FALSE(contacts->others.empty());
    EXPECT_EQ(contacts->others.front(), "Board");
    EXPECT_GT(contacts->impulses.front(), 0.0f);
    EXPECT_TRUE(other->getComponent<ContactLog>()->others.empty()) << "the other die lay still";
}

TEST_F(DiceKitTest, DeactivatedDieLeavesTheWorldAndReturnsWhereItWasPlaced) {
    DiceWorld& world = rt.scene()->system<DiceWorld>();
    EXPECT_EQ(world.bodyCount(), 2);
    throwAtCentre(*die);
    rt.advance(0.2);
    die->setActive(false);
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_FALSE(die->getComponent<DieBody>()->inWorld());
    die->transform().setLocalPosition({1, 3, 2});
    die->transform().setLocalEulerAngles({0, 90, 0});
    // A second passes while the die is inactive. The pose written above must survive it, as the
    // die has no body in the world to overwrite its transform.
    rt.advance(1.0);
    die->setActive(true);
    EXPECT_EQ(world.bodyCount(), 2);
    EXPECT_FALSE(die->getComponent<RollableDie>()->isRolling());
    rt.advance(1.0);
    // Held still where it was placed: no gravity until thrown, and no roll-end for the roll put away.
    Vec3 p = die->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-3);
    EXPECT_NEAR(p.y, 3, 1e-3);
    EXPECT_NEAR(p.z, 2, 1e-3);
    EXPECT_NEAR(die->transform().eulerAngles().y, 90, 0.1);
    EXPECT_TRUE(die->getComponent<RollLog>()->endValues.empty());
}

TEST_F(DiceKitTest, MovingAnActiveDiePlacesItsBody) {
    // Writing the transform of an active die must move its body too, or the body would put the old
    // position back. The new place is right above the centre, so throwAtCentre later gets the
    // direction (0, -1, 0).
    die->transform().setPosition({0, 4, 0});
    rt.advance(0.5);
    Vec3 p = die->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 4, 1e-3);
    throwAtCentre(*die);
    settle(*die);
    EXPECT_EQ(die->getComponent<RollLog>()->endValues.size(), 1u);
}

TEST_F(DiceKitTest, HandlerThatPutsTheDieAwayStopsFurtherReports) {
    auto* roll = die->getComponent<RollableDie>();
    int ends = 0;
    // The handler takes the die out of the world from inside the report itself. The extra second
    // in settle gives a repeated end the time to show up in the count.
    roll->subscribeRollEnd([&](RollableDie& r) {
        ++ends;
        r.gameObject().setActive(false);
    });
    throwAtCentre(*die);
    settle(*die);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(die->activeSelf());
    EXPECT_FALSE(die->getComponent<DieBody>()->inWorld());
}

TEST_F(DiceKitTest, UnsubscribedHandlerIsNotCalled) {
    auto* roll = die->getComponent<RollableDie>();
    int calls = 0;
    int sub = roll->subscribeRollBegin([&](RollableDie&) { ++calls; });
    roll->unsubscribe(sub);
    // Begin is reported during the throw, so the count can be checked without running a frame.
    throwAtCentre(*die);
    EXPECT_EQ(calls, 0);
}

TEST_F(DiceKitTest, SameSeedReplaysTheSameRestingPose) {
    // Each run goes back to the same position, rotation and empty log, which leaves the seed as
    // the intended difference. Deactivating the die first takes its old body out of the world, so
    // no motion from the last throw carries over.
    auto run = [&](uint64_t seed) {
        Random::seed(seed);
        die->setActive(false);
        die->transform().setLocalPosition({4.5f, 2.5f, 0});
        die->transform().setLocalRotation(Quat::identity());
        die->setActive(true);
        die->getComponent<RollLog>()->endValues.clear();
        throwAtCentre(*die);
        settle(*die);
        return die->transform().position();
    };
    // Initializers in one declaration run from left to right, so the seeds are used in the order
    // 11, 11, 12.
    Vec3 a = run(11), b = run(11), c = run(12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
