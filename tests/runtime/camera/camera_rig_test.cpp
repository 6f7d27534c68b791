/*
 * Checks how CameraBrain drives the main camera from the virtual cameras in the scene, and how
 * Camera turns world points into NDC. The fixture builds one main camera and two virtual cameras
 * with different poses and lenses. Tests switch these on and off, run frames, and compare the main
 * camera's transform and lens with the virtual camera that should be live. The brain moves the
 * view only when a frame runs, whereas Camera::main, activeVirtualCamera and a virtual camera's
 * state are also asked between frames and must already reflect the latest change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/camera_rig.h"
#include "platform/scene.h"
#include "runtime/core/runtime.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The main camera starts at a height neither virtual camera has, so reaching one of their poses
// shows that the brain moved it. Pose, field of view and orthographic size all differ between camA
// and camB, which lets each blended quantity be checked by itself.
class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.registerScene("s", [this](Scene& s) {
            main = &s.createObject("Camera");
            main->setTag("MainCamera");
            main->transform().setPosition({0, 50, 0});
            cam = &main->addComponent<Camera>();
            brain = &main->addComponent<CameraBrain>();
            a = &makeVcam(s, "camA", {0, 5, -10}, {30, 0, 0}, 40, 3);
            b = &makeVcam(s, "camB", {10, 8, 0}, {45, 270, 0}, 20, 6);
            // Only camA is live when the scene opens; most tests rely on that as their starting
            // view.
            b->gameObject().setActive(false);
        });
        rt.requestLoad("s");
    }

    VirtualCamera& makeVcam(Scene& s, const std::string& name, Vec3 pos, Vec3 euler, float fov, float ortho) {
        auto& o = s.createObject(name);
        o.transform().setPosition(pos);
        o.transform().setEulerAngles(euler);
        auto& v = o.addComponent<VirtualCamera>();
        v.fieldOfView = fov;
        v.orthographicSize = ortho;
        return v;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    // Makes `to` the only live camera, as the camera director does.
    void select(VirtualCamera* to) {
        // Both go off before the chosen one comes on, so it counts as freshly activated even if it
        // was live already. With null, no camera is live.
        a->gameObject().setActive(false);
        b->gameObject().setActive(false);
        if (to) to->gameObject().setActive(true);
    }

    Runtime rt;
    // These point at things the scene owns. A test that destroys one of the objects must not use
    // its pointer once the frame has ended.
    GameObject* main = nullptr;
    Camera* cam = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
};

// The view jumps within one frame although the default blend takes time, as the later tests show:
// there is no earlier live view to blend from.
TEST_F(CameraRigTest, FirstLiveCameraIsACut) {
    frames(1);
    EXPECT_FALSE(brain->isBlending());
    expectNear(main->transform().position(), {0, 5, -10});
    EXPECT_LT(angleBetween(main->transform().rotation(), Quat::euler(30, 0, 0)), 0.01f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    EXPECT_EQ(Camera::main(), cam);
}

// The main camera follows the scene as it changes: a camera made later, one whose tag or activity changes, one
// added to an object already there, one destroyed, and the object "Camera" when none is tagged.
TEST_F(CameraRigTest, TheMainCameraFollowsTheScene) {
    frames(1);
    Scene& s = *rt.scene();
    ASSERT_EQ(Camera::main(), cam);
    // No frame runs between most of these changes and their checks, so an answer remembered from
    // an earlier call would be wrong here.
    main->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "an inactive camera is no main camera";
    GameObject& other = s.createObject("Second");
    other.setTag("MainCamera");
    Camera& second = other.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &second) << "a camera made after the first look";
    main->setActive(true);
    EXPECT_EQ(Camera::main(), cam) << "the first in creation order wins";
    main->setTag("Untagged");
    EXPECT_EQ(Camera::main(), &second) << "a tag taken away";
    s.destroy(other);
    EXPECT_EQ(Camera::main(), cam) << "a camera being destroyed is passed over; \"Camera\" stands in untagged";
    frames(1);
    EXPECT_EQ(Camera::main(), cam);
    // A tagged object without a Camera must not hide the untagged "Camera" object; it takes over
    // only when it gets the component below.
    GameObject& bare = s.createObject("Bare");
    bare.setTag("MainCamera");
    frames(1);
    EXPECT_EQ(Camera::main(), cam);
    Camera& late = bare.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &late) << "a camera added to an object already in the scene";
}

TEST_F(CameraRigTest, BlendReachesTheLiveCameraInItsTime) {
    struct Case {
        BlendStyle style;
        float seconds;
        int framesToFinish;  // frames after the one that sees the change
    };
    // The frame counts are seconds times 60. A cut ignores its seconds and is done in the frame
    // that sees the change.
    const Case cases[] = {
        {BlendStyle::EaseInOut, 1.0f, 60},
        {BlendStyle::EaseInOut, 0.5f, 30},
        {BlendStyle::Cut, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        select(a);
        // After the first round the view stands at camB. Cutting back to camA makes every case
        // start from exactly the same pose and lens, with no blend left running.
        brain->setDefaultBlend(BlendStyle::Cut);
        frames(2);
        brain->setDefaultBlend(c.style, c.seconds);
        Vec3 from = main->transform().position();
        Quat fromRot = main->transform().rotation();

        select(b);
        // This frame sees the change and starts the blend with the view still at its old place, so
        // it is not part of framesToFinish.
        frames(1);
        EXPECT_EQ(brain->activeVirtualCamera(), b);
        if (c.framesToFinish > 0) {
            EXPECT_TRUE(brain->isBlending());
            // Ease-in: a tenth of the time in, the view has covered well under a tenth of the way.
            frames(c.framesToFinish / 10);
            Vec3 to = b->transform().position();
            // The share of the way covered so far. After 6 of 60 frames, or 3 of 30, a linear
            // blend would stand at 0.1 and fail the limit of 0.06.
            float early = (main->transform().position() - from).magnitude() / (to - from).magnitude();
            EXPECT_GT(early, 0.0f);
            EXPECT_LT(early, 0.06f);
            // Brings the total to half: 6 + 24 = 30 of 60 frames, or 3 + 12 = 15 of 30.
            frames(c.framesToFinish / 2 - c.framesToFinish / 10);
            // Midway: strictly between on every blended quantity.
            Vec3 p = main->transform().position();
            EXPECT_GT((p - from).magnitude(), 0.1f);
            EXPECT_GT((to - p).magnitude(), 0.1f);
            // The distances to both ends add up to the whole only for a point on the straight line
            // between them.
            EXPECT_NEAR((p - from).magnitude() + (to - p).magnitude(), (to - from).magnitude(), 1e-3f);
            EXPECT_GT(angleBetween(main->transform().rotation(), fromRot), 1.0f);
            EXPECT_GT(angleBetween(main->transform().rotation(), b->transform().rotation()), 1.0f);
            EXPECT_GT(cam->fieldOfView, 20);
            EXPECT_LT(cam->fieldOfView, 40);
            EXPECT_GT(cam->orthographicSize, 3);
            EXPECT_LT(cam->orthographicSize, 6);
            EXPECT_TRUE(brain->isBlending());
            // Stops one frame short of the end: 30 + 29 = 59 of 60, or 15 + 14 = 29 of 30.
            frames(c.framesToFinish - c.framesToFinish / 2 - 1);
            EXPECT_TRUE(brain->isBlending()) << "finished a frame early";
            frames(1);
        }
        EXPECT_FALSE(brain->isBlending());
        expectNear(main->transform().position(), b->transform().position());
        EXPECT_LT(angleBetween(main->transform().rotation(), b->transform().rotation()), 0.01f);
        EXPECT_FLOAT_EQ(cam->fieldOfView, 20);
        EXPECT_FLOAT_EQ(cam->orthographicSize, 6);
    }
}

TEST_F(CameraRigTest, MostRecentlyActivatedCameraWins) {
    b->gameObject().setActive(true);  // a and b both active, b later
    frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), b);
    // Going off and on again renews the activation, which puts camA ahead of camB.
    a->gameObject().setActive(false);
    a->gameObject().setActive(true);
    EXPECT_EQ(brain->activeVirtualCamera(), a);
    a->gameObject().setActive(false);  // the other active one takes over
    EXPECT_EQ(brain->activeVirtualCamera(), b);
    // A disabled component on an active object is not live either, and with camA's object off
    // nothing is left.
    b->setEnabled(false);
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
}

TEST_F(CameraRigTest, WithoutALiveCameraTheViewStaysAndTheNextOneBlendsFromThere) {
    frames(1);
    select(nullptr);
    main->transform().setPosition({3, 3, 3});  // the game may move the camera while nothing is live
    frames(10);
    expectNear(main->transform().position(), {3, 3, 3});
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    EXPECT_FALSE(brain->isBlending());

    select(b);
    frames(1);
    EXPECT_TRUE(brain->isBlending());
    // The blend starts from where the game left the camera, not from camA's pose, and its first
    // frame has not moved yet.
    expectNear(main->transform().position(), {3, 3, 3});
    frames(60);
    expectNear(main->transform().position(), {10, 8, 0});
}

TEST_F(CameraRigTest, ProjectionFollowsTheGameWhileTheLensFollowsTheCamera) {
    cam->orthographic = true;
    // Set to a value other than camA's 3, so that the check below shows the brain overwriting the
    // size while it leaves the projection flag alone.
    cam->orthographicSize = 6;
    frames(1);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3);
    cam->orthographic = false;
    frames(1);
    EXPECT_FALSE(cam->orthographic);
}

TEST_F(CameraRigTest, FollowAndLookAtTrackTheirTargets) {
    Scene& s = *rt.scene();
    auto& die = s.createObject("diceR");
    die.transform().setPosition({2, 0, 2});
    a->follow = &die;
    a->followOffset = {0, 4, -3};
    a->lookAt = &die;
    frames(1);
    // Target plus offset: {2, 0, 2} + {0, 4, -3}.
    expectNear(main->transform().position(), {2, 4, -1});
    die.transform().setPosition({-1, 0.5f, 4});
    frames(1);
    expectNear(main->transform().position(), {-1, 4.5f, 1});
    // From {-1, 4.5, 1} to the die at {-1, 0.5, 4} is {0, -4, 3}, and the view must point that
    // way.
    expectNear(main->transform().forward(), Vec3{0, -4, 3}.normalized());

    // Straight above its target, the camera keeps the heading it was turned to.
    a->followOffset = {0, 6, 0};
    a->transform().setEulerAngles({90, 90, 0});
    frames(1);
    expectNear(main->transform().forward(), {0, -1, 0});
    expectNear(main->transform().up(), a->transform().up());

    // A target that goes away is dropped; the camera falls back to its own pose.
    s.destroy(die);
    frames(2);  // objects go at the end of the frame, after the rig has moved
    EXPECT_EQ(a->follow, nullptr);
    EXPECT_EQ(a->lookAt, nullptr);
    expectNear(main->transform().position(), a->transform().position());
}

TEST_F(CameraRigTest, AnOffsetThatFollowsTheTargetsHeadingStaysBehindIt) {
    auto& target = rt.scene()->createObject("token");
    target.transform().setPosition({1, 0, 2});
    a->follow = &target;
    a->followOffset = {0, 3, -4};   // behind and above a target facing heading 0
    a->offsetFollowsTargetHeading = true;
    struct Case { float heading; Vec3 at; };
    // The offset turns about the vertical axis with the target. At heading 90 its -4 along z
    // becomes -4 along x, so {1, 0, 2} gives {-3, 3, 2}; at 180 it becomes +4 along z, giving {1,
    // 3, 6}.
    const Case cases[] = {{0, {1, 3, -2}}, {90, {-3, 3, 2}}, {180, {1, 3, 6}}, {270, {5, 3, 2}}};
    for (const Case& c : cases) {
        target.transform().setEulerAngles({0, c.heading, 0});
        expectNear(a->state().position, c.at);
    }
    // The target still has heading 270 from the last case, so getting the heading 0 result shows
    // that the heading is ignored.
    a->offsetFollowsTargetHeading = false;   // world axes, whatever the target's heading
    expectNear(a->state().position, {1, 3, -2});
}

TEST_F(CameraRigTest, DestroyedLiveCameraLeavesTheViewInPlace) {
    frames(1);
    Vec3 p = main->transform().position();
    rt.scene()->destroy(a->gameObject());
    // The object goes at the end of the first frame; the second runs with no live camera at all.
    frames(2);
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    expectNear(main->transform().position(), p);
    b->gameObject().setActive(true);
    frames(1);
    // Only the very first live camera is a cut; a later one blends from the view left behind, even
    // when its predecessor no longer exists.
    EXPECT_TRUE(brain->isBlending());
}

// A camera somewhere, turned somewhere; a point at (right, up, ahead) in its frame lands at the NDC its lens says.
TEST(CameraMatrixTest, WorldPointsLandAtTheirNdc) {
    Runtime rt;
    rt.registerScene("s", [](Scene&) {});
    rt.requestLoad("s");
    auto& o = rt.scene()->createObject("Camera");
    o.transform().setPosition({1, 2, 3});
    o.transform().setEulerAngles({30, 120, 0});
    auto& cam = o.addComponent<Camera>();
    cam.fieldOfView = 50;
    cam.orthographicSize = 4;
    const float aspect = 16.0f / 9.0f;
    // Half of the 50 degrees set above, which makes fieldOfView the full vertical angle.
    const float tanHalf = std::tan(25.0f * kDegToRad);

    struct Case {
        bool ortho;
        float right, up, ahead;
    };
    const Case cases[] = {
        {false, 0, 0, 10}, {false, 2, 1, 10}, {false, -3, -2, 7},
        {true, 0, 0, 10},  {true, 2, 1, 10},  {true, -3, -2, 7},
    };
    for (const Case& c : cases) {
        cam.orthographic = c.ortho;
        const Transform& t = o.transform();
        // Built from the camera's own axes, so the expected NDC depends only on the lens and not
        // on the pose.
        Vec3 world = t.position() + t.right() * c.right + t.up() * c.up + t.forward() * c.ahead;
        Vec3 ndc = cam.viewProjection(aspect).transformPoint(world);
        // For right 2, up 1, ahead 10, perspective gives x = 2 / (10 * 0.466 * 1.778) = 0.241 and
        // y = 1 / 4.66 = 0.214. Orthographic gives 2 / 7.11 = 0.281 and 1 / 4 = 0.25 whatever the
        // distance, since orthographicSize is half the view's height.
        float wantX = c.ortho ? c.right / (4 * aspect) : c.right / (c.ahead * tanHalf * aspect);
        float wantY = c.ortho ? c.up / 4 : c.up / (c.ahead * tanHalf);
        EXPECT_NEAR(ndc.x, wantX, 1e-4f) << c.ortho << " " << c.right;
        EXPECT_NEAR(ndc.y, wantY, 1e-4f) << c.ortho << " " << c.up;
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
    // Behind the camera is outside the depth range.
    cam.orthographic = false;
    Vec3 behind = cam.viewProjection(aspect).transformPoint(o.transform().position() - o.transform().forward() * 5);
    EXPECT_FALSE(behind.z > -1.0f && behind.z < 1.0f);
}

}  // namespace
