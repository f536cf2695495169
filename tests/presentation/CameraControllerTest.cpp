/*
 * Checks where a camera that follows a ball stands and looks, frame by frame. The fixture builds a
 * ball and a camera with a box of allowed positions, and each test moves the ball or changes the
 * wanted height and then runs frames. The first frame starts the camera. Later frames bring it
 * closer to a goal that is clamped to the box, by a share that depends on the time passed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/Scene.h"
#include "presentation/CameraController.h"
#include "statemachine/Errors.h"

namespace {

using host::Node;
using host::Scene;
using host::Vec3;

class CameraTest : public ::testing::Test {
protected:
    // The limits and the follow flag are set before any frame runs, because the first frame starts
    // the component and places the camera.
    CameraTest() {
        ball.SetTag("Ball");
        ball.SetPosition({3.0f, 0.11f, 10.0f});
        cameraNode.SetTag("MainCamera");
        cameraNode.SetPosition({0.0f, 12.0f, 0.0f});
        camera.autoFollowTarget = true;
        camera.minXpos = 10.0f;
        camera.maxXPos = 30.0f;
        camera.minZpos = -35.0f;
        camera.maxZPos = 35.0f;
    }

    void Frames(int n, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) scene.RunFrame(seconds);
    }

    // The references below are initialised from the scene, so it has to stay the first member.
    Scene scene;
    Node& ball = scene.CreateNode("Ball");
    Node& cameraNode = scene.CreateNode("MatchCamera");
    CameraController& camera = cameraNode.AddComponent<CameraController>();
};

TEST_F(CameraTest, StartsBesideTheBallAtItsOwnHeightLookingAtTheBallsSpot) {
    scene.RunFrame(0.0);  // starts it; no time passes, so the follow step does not move it
    EXPECT_EQ(camera.target, &ball);
    EXPECT_EQ(cameraNode.Position(), (Vec3{20.0f, 12.0f, 10.0f}));
    EXPECT_EQ(camera.startPos, (Vec3{20.0f, 12.0f, 10.0f}));
    // The point looked at is the ball's spot on the ground: x and z are taken over, and the height
    // 0.11 becomes 0.
    EXPECT_EQ(camera.toTargert, (Vec3{3.0f, 0.0f, 10.0f}));
    const Vec3 forward = cameraNode.Forward();
    const Vec3 toSpot = (camera.toTargert - cameraNode.Position()).Normalized();
    EXPECT_NEAR(forward.x, toSpot.x, 1e-4f);
    EXPECT_NEAR(forward.y, toSpot.y, 1e-4f);
    EXPECT_NEAR(forward.z, toSpot.z, 1e-4f);
    // Only the goal is 15 so far. The camera still stands at its own height of 12 and climbs in
    // later frames.
    EXPECT_FLOAT_EQ(camera.wantedHeight, 15.0f);
}

// The places push the goal past both ends of the box. A ball at x 60 and z 80 gives the goal 30
// and 35, and one at -60 and -90 gives 10 and -35.
TEST_F(CameraTest, StaysInsideItsBoxWhereverTheBallGoes) {
    scene.RunFrame(0.0);
    const Vec3 places[] = {{60.0f, 0.1f, 80.0f}, {-60.0f, 0.1f, -90.0f}, {0.0f, 20.0f, 0.0f}, {-8.0f, 0.1f, 34.9f}};
    for (const Vec3& p : places) {
        ball.SetPosition(p);
        // Four seconds of frames per place, with the box checked in each, so the way to the goal
        // is covered and not just the arrival.
        for (int i = 0; i < 240; ++i) {
            scene.RunFrame(1.0 / 60.0);
            const Vec3 c = cameraNode.Position();
            ASSERT_GE(c.x, camera.minXpos - 1e-4f);
            ASSERT_LE(c.x, camera.maxXPos + 1e-4f);
            ASSERT_GE(c.z, camera.minZpos - 1e-4f);
            ASSERT_LE(c.z, camera.maxZPos + 1e-4f);
        }
        EXPECT_NEAR(camera.transformXPos, std::clamp(p.x + camera.distance, camera.minXpos, camera.maxXPos), 1e-4f);
        EXPECT_NEAR(camera.transformZPos, std::clamp(p.z, camera.minZpos, camera.maxZPos), 1e-4f);
    }
    // Long enough to have arrived at the last goal.
    EXPECT_NEAR(cameraNode.Position().z, 34.9f, 0.05f);
    // The follow distance is 20, so a ball at x -8 puts the goal at 12, inside the limits 10 and
    // 30.
    EXPECT_NEAR(cameraNode.Position().x, 12.0f, 0.05f);
}

TEST_F(CameraTest, ApproachesTheWantedHeightSmoothlyAfterAReset) {
    scene.RunFrame(0.0);
    Frames(600);
    EXPECT_NEAR(cameraNode.Position().y, 15.0f, 1e-3f);
    camera.ResetCameraHeight(25.0f);
    float previous = cameraNode.Position().y;
    scene.RunFrame(1.0 / 60.0);
    // One frame covers frame duration x speed of the remaining way.
    EXPECT_NEAR(cameraNode.Position().y, 15.0f + 10.0f * (2.0f / 60.0f), 1e-3f);
    // Strict growth holds for this many frames: about 0.0004 of the way is left at the end and the
    // last step is about 0.00001, still more than a float can resolve near 25.
    for (int i = 0; i < 300; ++i) {
        scene.RunFrame(1.0 / 60.0);
        const float y = cameraNode.Position().y;
        ASSERT_GT(y, previous);
        ASSERT_LE(y, 25.0f + 1e-4f);
        previous = y;
    }
    EXPECT_NEAR(previous, 25.0f, 0.01f);
}

TEST_F(CameraTest, ALongFrameDoesNotOvershootAndAPauseStopsIt) {
    scene.RunFrame(0.0);
    camera.ResetCameraHeight(30.0f);
    scene.RunFrame(2.0);  // factor 4, clamped to 1: straight to the goal
    EXPECT_NEAR(cameraNode.Position().y, 30.0f, 1e-4f);
    camera.ResetCameraHeight(10.0f);
    // With a time scale of 0 the frames still run but no time passes, so the new goal of 10 is not
    // approached.
    scene.SetTimeScale(0.0f);
    Frames(10);
    EXPECT_NEAR(cameraNode.Position().y, 30.0f, 1e-4f);
}

TEST_F(CameraTest, FollowsOnlyWhenAskedAndCanFollowAnotherNode) {
    camera.autoFollowTarget = false;
    scene.RunFrame(0.0);
    const Vec3 start = cameraNode.Position();
    ball.SetPosition({0.0f, 0.1f, -30.0f});
    Frames(60);
    EXPECT_EQ(cameraNode.Position(), start);

    Node& player = scene.CreateNode("Player");
    player.SetPosition({-5.0f, 0.0f, 20.0f});
    // The ball stays at z -30, so arriving at z 20 and x -5 + 20 = 15 shows that the new target is
    // followed.
    camera.SetTarget(&player);
    camera.autoFollowTarget = true;
    Frames(600);
    EXPECT_NEAR(cameraNode.Position().z, 20.0f, 0.01f);
    EXPECT_NEAR(cameraNode.Position().x, 15.0f, 0.01f);
}

TEST(CameraController, WithoutABallStartingFailsAsANullReference) {
    Scene scene;
    auto& camera = scene.CreateNode("MatchCamera").AddComponent<CameraController>();
    // Called directly, without a frame, so the exception comes straight from the search for the
    // missing ball.
    EXPECT_THROW(camera.InitilizeCam(), NullReferenceError);
}

}  // namespace
