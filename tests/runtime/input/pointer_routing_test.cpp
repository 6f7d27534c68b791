/*
 * Checks how pointer input reaches objects in the scene. Queued events wait until a frame runs,
 * then go to the interface handler if one is set, and otherwise to the nearest object under the
 * pointer; touch, press and release skip the queue and call the object directly. The object that
 * took the press is remembered and gets the release, wherever that happens. Recorder components
 * write what they hear to one shared list, so a test compares both the events and their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera_rig.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "runtime/core/runtime.h"

using namespace platform;

namespace {

// The list outlives each fixture, so SetUp clears it before a scene is built.
std::vector<std::string> gEvents;

struct Recorder : Component {
    void onPointerDown() override { gEvents.push_back(gameObject().name() + ".down"); }
    void onPointerUp() override { gEvents.push_back(gameObject().name() + ".up"); }
};

// Deactivates its own object when pressed, as a token put away mid-press would.
struct HideOnPress : Component {
    void onPointerDown() override { gameObject().setActive(false); }
};

class PointerRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        gEvents.clear();
        // At this size the centre of the screen is (640, 360). Both pieces lie at y = 0 and show
        // at mid-height, which leaves the point named empty, at y = 700, clear of them.
        Screen::setSize(1280, 720);
        rt.registerScene("s", [](Scene& s) {
            auto& c = s.createObject("Camera");
            c.setTag("MainCamera");
            c.addComponent<Camera>();
        });
        rt.registerScene("other", [](Scene&) {});
        rt.requestLoad("s");
        // Camera at the origin looking along +z: the left object shows left of centre, the right one right.
        left = &piece("Y1", {-3, 0, 10});
        right = &piece("B1", {3, 0, 10});
    }
    GameObject& piece(const std::string& name, Vec3 pos) {
        auto& o = rt.scene()->createObject(name);
        o.transform().setPosition(pos);
        o.addComponent<Collider>(Collider::Box{});
        o.addComponent<Recorder>();
        return o;
    }
    Vec2 over(GameObject& o) {
        Vec3 s = Input::worldToScreenPoint(o.transform().position());
        return {s.x, s.y};
    }
    void frame() { rt.frame(1.0f / 60); }

    Runtime rt;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    const Vec2 empty{640, 700};
};

TEST_F(PointerRoutingTest, ReleaseGoesToThePressedObjectWhereverItHappens) {
    Input::queuePointerDown(over(*left));
    EXPECT_TRUE(gEvents.empty()) << "events wait for the input step";
    EXPECT_FALSE(Input::pointerDownThisFrame());
    frame();
    EXPECT_EQ(gEvents, std::vector<std::string>{"Y1.down"});
    EXPECT_TRUE(Input::pointerDownThisFrame());
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_EQ(Input::pressedObject(), left);
    // A frame with no new event: the down flag lasts for one frame, while held stays true until a
    // release.
    frame();
    EXPECT_FALSE(Input::pointerDownThisFrame());
    EXPECT_TRUE(Input::pointerHeld());

    Input::queuePointerUp(over(*right));
    frame();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Y1.down", "Y1.up"}));
    EXPECT_TRUE(Input::pointerUpThisFrame());
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_EQ(Input::pressedObject(), nullptr);
    EXPECT_NEAR(Input::pointerPosition().x, over(*right).x, 1e-3);
    frame();
    EXPECT_FALSE(Input::pointerUpThisFrame());
}

TEST_F(PointerRoutingTest, PressesOnNothingAndDisabledHandlersReachNobody) {
    Input::queuePointerDown(empty);
    Input::queuePointerUp(over(*left));  // released over an object that was not pressed
    frame();
    EXPECT_TRUE(gEvents.empty());
    // Press and release came in the same frame, so both flags are set together, even though no
    // object was hit.
    EXPECT_TRUE(Input::pointerDownThisFrame());
    EXPECT_TRUE(Input::pointerUpThisFrame());

    left->getComponent<Recorder>()->setEnabled(false);
    Input::queuePointerDown(over(*left));
    Input::queuePointerUp(over(*left));
    frame();
    EXPECT_TRUE(gEvents.empty());
}

TEST_F(PointerRoutingTest, NearestObjectTakesThePress) {
    // (-3, 0, 10) halved is (-1.5, 0, 5), so from the camera at the origin both centres fall on
    // the same screen point and only distance decides.
    auto& front = piece("diceY", {-1.5f, 0, 5});  // on the line of sight to Y1, nearer
    Input::queuePointerDown(over(*left));
    Input::queuePointerUp(over(*left));
    frame();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"diceY.down", "diceY.up"}));
    (void)front;
}

TEST_F(PointerRoutingTest, InterfaceThatTakesThePressKeepsItFromTheBoard) {
    std::vector<std::string> ui;
    // The callbacks hold ui, take and panel by reference, so the handler must be gone before these
    // leave scope. Setting an empty handler at the end of the test sees to that.
    bool take = true;
    auto& panel = rt.scene()->createObject("PanelOptions");
    Input::setUiHandler(*rt.scene(), UiHandler{
        [&](Vec2) { ui.push_back("down"); return take; },
        [&](Vec2) { ui.push_back("move"); },
        [&](Vec2) { ui.push_back("up"); },
        [&](Vec2 p) { return p.y < 100 ? std::vector<GameObject*>{&panel} : std::vector<GameObject*>{}; },
    });
    // The answer to the press decides who gets the rest. With true, the move and the release go to
    // the interface as well, although the pointer is over a piece both times.
    Input::queuePointerDown(over(*left));
    Input::queuePointerMove(over(*right));
    Input::queuePointerUp(over(*right));
    frame();
    EXPECT_EQ(ui, (std::vector<std::string>{"down", "move", "up"}));
    EXPECT_TRUE(gEvents.empty());

    // The interface lets the press through: the board gets it, the interface does not get the release.
    ui.clear();
    take = false;
    Input::queuePointerDown(over(*left));
    Input::queuePointerMove(over(*right));
    Input::queuePointerUp(over(*left));
    frame();
    EXPECT_EQ(ui, std::vector<std::string>{"down"});
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Y1.down", "Y1.up"}));

    // A y of 10 is under the handler's limit of 100 and 500 is over it. Once the handler is
    // removed, even the first point finds nothing.
    EXPECT_EQ(Input::uiHitTest({10, 10}), std::vector<GameObject*>{&panel});
    EXPECT_TRUE(Input::uiHitTest({10, 500}).empty());
    Input::setUiHandler(*rt.scene(), {});
    EXPECT_TRUE(Input::uiHitTest({10, 10}).empty());
}

TEST_F(PointerRoutingTest, TouchReachesTheObjectAtOnceAndShowsNextFrame) {
    piece("diceY", {-1.5f, 0, 5});  // in front of Y1: a direct touch still reaches Y1
    EXPECT_TRUE(Input::touch(*left));
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Y1.down", "Y1.up"}));
    EXPECT_EQ(Input::pressedObject(), nullptr);
    frame();
    EXPECT_EQ(gEvents.size(), 2u) << "the echo in the pointer state is not routed again";
    EXPECT_TRUE(Input::pointerDownThisFrame());
    EXPECT_TRUE(Input::pointerUpThisFrame());
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_NEAR(Input::pointerPosition().x, over(*left).x, 1e-3);
    EXPECT_NEAR(Input::pointerPosition().y, over(*left).y, 1e-3);

    // press and release apart; the release over another object still goes to the pressed one.
    gEvents.clear();
    EXPECT_TRUE(Input::press(*right));
    EXPECT_EQ(Input::pressedObject(), right);
    // The result says whether anything was pressed, not whether the argument was: it is true for
    // Y1 here while B1 hears the release.
    EXPECT_TRUE(Input::release(*left));
    EXPECT_EQ(gEvents, (std::vector<std::string>{"B1.down", "B1.up"}));
    EXPECT_FALSE(Input::release(*left)) << "nothing is pressed";
}

TEST_F(PointerRoutingTest, TouchNeedsAnActiveObjectWithAnEnabledCollider) {
    // One object for each reason to refuse: a disabled collider, an inactive object and no
    // collider at all. Each carries a Recorder, so a touch that got through would show in gEvents.
    right->getComponent<Collider>()->setEnabled(false);
    left->setActive(false);
    auto& bare = rt.scene()->createObject("bare");
    bare.addComponent<Recorder>();
    EXPECT_FALSE(Input::touch(*right));
    EXPECT_FALSE(Input::touch(*left));
    EXPECT_FALSE(Input::touch(bare));
    EXPECT_TRUE(gEvents.empty());
}

TEST_F(PointerRoutingTest, ALostReleaseIsDeliveredBeforeTheNextPress) {
    Input::queuePointerDown(over(*left));
    // A second press with no release between them. Y1 gets its up first, so its press is closed
    // before B1 becomes the pressed object.
    Input::queuePointerDown(over(*right));
    frame();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Y1.down", "Y1.up", "B1.down"}));
    EXPECT_EQ(Input::pressedObject(), right);
}

TEST_F(PointerRoutingTest, PressedObjectThatGoesAwayGetsNoRelease) {
    Input::queuePointerDown(over(*left));
    frame();
    // left must not be used after this. The next frame finds the pressed object gone and forgets
    // it, so the later release has nobody to go to.
    rt.scene()->destroy(*left);
    frame();
    EXPECT_EQ(Input::pressedObject(), nullptr);
    Input::queuePointerUp(empty);
    frame();
    EXPECT_EQ(gEvents, std::vector<std::string>{"Y1.down"});

    // An object hidden by its own press handler does not hear the release.
    auto& shy = piece("G1", {0, 0, 10});
    // piece has already put a Recorder on this object, so G1.down is expected even though the
    // object turns inactive during the same press.
    shy.addComponent<HideOnPress>();
    Input::queuePointerDown(over(shy));
    Input::queuePointerUp(over(shy));
    frame();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Y1.down", "G1.down"}));
}

TEST_F(PointerRoutingTest, QueuedEventsAndTheHeldPointerOutliveASceneLoad) {
    Input::queuePointerDown(over(*left));
    frame();
    Input::queuePointerUp(empty);
    // left and right belong to the old scene and must not be used from here on. The release queued
    // before the load still ends the hold, but it reaches no object.
    rt.requestLoad("other");  // between frames: loads at once, the old objects are gone
    frame();
    EXPECT_TRUE(Input::pointerUpThisFrame());
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_EQ(gEvents, std::vector<std::string>{"Y1.down"});
}

}  // namespace
