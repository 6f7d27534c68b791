/*
 * Checks the life cycle of scene objects and the maths their transforms rest on. Small components
 * record what the runtime calls: Probe writes its awake and start to a shared log, Counter counts
 * the three kinds of update. Each scene test registers a builder, loads it, then runs frames or
 * switches objects on and off and compares the record. The transform and maths tests run no frames
 * and compare results worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/time.h"
#include "runtime/core/runtime.h"

using namespace platform;

namespace {

// Shared by all Probes and outlives each test, so the fixture clears it before every one.
std::vector<std::string> gLog;

struct Probe : Component {
    std::string id;
    int order;
    explicit Probe(std::string i, int o = 0) : id(std::move(i)), order(o) {}
    int executionOrder() const override { return order; }
    void awake() override { gLog.push_back(id + ".awake"); }
    void start() override { gLog.push_back(id + ".start"); }
};

struct Counter : Component {
    int updates = 0, fixed = 0, late = 0;
    void update(float) override { ++updates; }
    void fixedUpdate(float) override { ++fixed; }
    void lateUpdate(float) override { ++late; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    Runtime rt;
};

TEST_F(SceneTest, AwakeInCreationOrderThenStartByExecutionOrder) {
    rt.registerScene("s", [](Scene& s) {
        s.createObject("a").addComponent<Probe>("a", 0);
        s.createObject("b").addComponent<Probe>("b", -10);
        s.createObject("c").addComponent<Probe>("c", -20);
    });
    // Loading runs both passes before it returns, with no frame needed: awake for every object
    // first, then start from the lowest execution order up, here -20, -10, 0.
    rt.requestLoad("s");
    std::vector<std::string> want{"a.awake", "b.awake", "c.awake", "c.start", "b.start", "a.start"};
    EXPECT_EQ(gLog, want);
}

TEST_F(SceneTest, InactiveObjectWakesAndStartsOnFirstActivation) {
    GameObject* hidden = nullptr;
    rt.registerScene("s", [&](Scene& s) {
        hidden = &s.createObject("hidden");
        // The object is still active at this point, yet nothing is logged: components added in a
        // builder wake only after it has returned, which lets the next line prevent it.
        hidden->addComponent<Probe>("h");
        hidden->setActive(false);
    });
    rt.requestLoad("s");
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(find("hidden"), nullptr);  // find sees active objects only
    hidden->setActive(true);
    // Activation wakes the component inside setActive itself, while start waits for the next
    // frame.
    EXPECT_EQ(gLog, std::vector<std::string>{"h.awake"});
    rt.frame(1.0f / 60);
    EXPECT_EQ(gLog, (std::vector<std::string>{"h.awake", "h.start"}));
    hidden->setActive(false);
    hidden->setActive(true);
    rt.frame(1.0f / 60);
    EXPECT_EQ(gLog.size(), 2u);  // awake and start run once only
    EXPECT_EQ(find("hidden"), hidden);
}

TEST_F(SceneTest, ChildOfInactiveParentIsNotFoundAndDoesNotUpdate) {
    Counter* c = nullptr;
    rt.registerScene("s", [&](Scene& s) {
        auto& p = s.createObject("parent");
        // The child is never switched off itself; its parent's state alone keeps it from being
        // found and updated.
        c = &s.createObject("child", &p).addComponent<Counter>();
        p.setActive(false);
    });
    rt.requestLoad("s");
    rt.frame(1.0f / 60);
    EXPECT_EQ(find("child"), nullptr);
    EXPECT_EQ(c->updates, 0);
    // An ordinary find would give null here, as the parent is inactive.
    rt.scene()->findIncludingInactive("parent")->setActive(true);
    rt.frame(1.0f / 60);
    EXPECT_EQ(c->updates, 1);
}

TEST_F(SceneTest, FixedStepsFollowTheAccumulator) {
    Counter* c = nullptr;
    rt.registerScene("s", [&](Scene& s) { c = &s.createObject("o").addComponent<Counter>(); });
    rt.requestLoad("s");
    for (int i = 0; i < 60; ++i) rt.frame(1.0f / 60);
    EXPECT_EQ(c->updates, 60);
    EXPECT_EQ(c->late, 60);
    // Two fixed steps a frame, so one step is 1/120 s.
    EXPECT_EQ(c->fixed, 120);
    // A long frame runs several fixed steps, a short one may run none.
    rt.frame(0.05f);
    // 0.05 s holds six steps of 1/120 s, hence 120 + 6. The 0.001 s below is less than one step
    // and adds none.
    EXPECT_EQ(c->fixed, 126);
    rt.frame(0.001f);
    EXPECT_EQ(c->fixed, 126);
}

TEST_F(SceneTest, TransformsComposeThroughTheParent) {
    rt.registerScene("s", [](Scene&) {});
    rt.requestLoad("s");
    Scene& s = *rt.scene();
    auto& p = s.createObject("p");
    p.transform().setLocalPosition({1, 2, 3});
    p.transform().setLocalEulerAngles({0, 90, 0});
    p.transform().setLocalScale({2, 2, 2});
    auto& c = s.createObject("c", &p);
    c.transform().setLocalPosition({0, 0, 1});
    // Scale, then rotation, then translation: {0, 0, 1} becomes {0, 0, 2}, then {2, 0, 0}, then
    // {3, 2, 3}.
    Vec3 w = c.transform().position();
    EXPECT_NEAR(w.x, 3, 1e-5);  // local +z turned 90 degrees about y is +x, scaled by 2
    EXPECT_NEAR(w.y, 2, 1e-5);
    EXPECT_NEAR(w.z, 3, 1e-5);
    c.transform().setPosition({1, 2, 5});
    // The way back: {1, 2, 5} less the parent's position is {0, 0, 2}, which turns back to {-2, 0,
    // 0} and halves to -1.
    EXPECT_NEAR(c.transform().localPosition().x, -1, 1e-5);
    Vec3 back = p.transform().inverseTransformPoint(c.transform().position());
    EXPECT_NEAR(back.x, c.transform().localPosition().x, 1e-5);
    EXPECT_NEAR(back.z, c.transform().localPosition().z, 1e-5);
}

TEST(MathTest, EulerRoundTripAndForward) {
    struct Case { Vec3 e; Vec3 fwd; };
    const Case cases[] = {
        {{30, 0, 0}, {0, -0.5f, 0.8660254f}},   // positive pitch looks down
        {{0, 90, 0}, {1, 0, 0}},                // heading 90 looks along +x
        {{0, 180, 0}, {0, 0, -1}},
        {{90, 270, 0}, {0, -1, 0}},             // straight down
    };
    for (const auto& c : cases) {
        Quat q = Quat::euler(c.e);
        Vec3 f = q.rotate({0, 0, 1});
        EXPECT_NEAR(f.x, c.fwd.x, 1e-5);
        EXPECT_NEAR(f.y, c.fwd.y, 1e-5);
        EXPECT_NEAR(f.z, c.fwd.z, 1e-5);
        // Compares rotations and not angles, because looking straight down has more than one set
        // of Euler angles. Away from that pole the angles themselves must return, as checked
        // below.
        EXPECT_LT(angleBetween(Quat::euler(q.eulerAngles()), q), 0.01f);
    }
    Vec3 e = Quat::euler(30, 90, 0).eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 90, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
    // Uneven scale together with rotation, so an inverse that merely transposed the rotation part
    // would fail.
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {1, 2, 3});
    Vec3 p = m.inverse().transformPoint(m.transformPoint({0.5f, -1, 2}));
    EXPECT_NEAR(p.x, 0.5f, 1e-4);
    EXPECT_NEAR(p.y, -1, 1e-4);
    EXPECT_NEAR(p.z, 2, 1e-4);
}

}  // namespace
