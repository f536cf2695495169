// What is drawn of the ball: the mesh rolls with the ground the ball covers, sits where it is held
// and glides back when let go, and is left alone in a scene nobody draws.

#include <gtest/gtest.h>

#include "host/Node.h"
#include "host/Scene.h"
#include "presentation/BallAppearance.h"

namespace {

using host::Vec3;

constexpr float kRadius = 0.11f;
constexpr float kPi = 3.14159265f;

class BallAppearanceTest : public ::testing::Test {
protected:
    BallAppearanceTest() {
        ball.SetPosition({0.0f, kRadius, 0.0f});
        appearance = &mesh.AddComponent<Others::BallAppearance>(kRadius);
        scene.RequestPoses(true);
        scene.RunFrame(kFrame);
    }
    // The world point of the ball's surface that started at its top.
    Vec3 TopPoint() const { return mesh.TransformPoint({0.0f, kRadius, 0.0f}); }

    static constexpr float kFrame = 1.0f / 60.0f;
    host::Scene scene;
    host::Node& ball = scene.CreateNode("Ball");
    host::Node& mesh = ball.AddChild("BallMesh");
    Others::BallAppearance* appearance = nullptr;
};

TEST_F(BallAppearanceTest, RollingAQuarterTurnBringsTheTopToTheFront) {
    // A quarter of the circumference along +z, in 30 frames.
    const float step = kPi * kRadius * 0.5f / 30.0f;
    for (int i = 0; i < 30; ++i) {
        ball.SetPosition(ball.Position() + Vec3{0.0f, 0.0f, step});
        scene.RunFrame(kFrame);
    }
    const Vec3 top = TopPoint() - ball.Position();
    EXPECT_NEAR(top.z, kRadius, 1e-3f);
    EXPECT_NEAR(top.y, 0.0f, 1e-3f);
    EXPECT_NEAR(top.x, 0.0f, 1e-4f);
}

TEST_F(BallAppearanceTest, ABallInTheAirKeepsItsSpin) {
    const float step = 0.05f;
    ball.SetPosition(ball.Position() + Vec3{step, 0.0f, 0.0f});
    scene.RunFrame(kFrame);
    const Vec3 before = TopPoint() - ball.Position();
    ball.SetPosition(ball.Position() + Vec3{0.0f, 2.0f, 0.0f});  // up and away, not rolled
    scene.RunFrame(kFrame);
    const Vec3 after = TopPoint() - ball.Position();
    EXPECT_GT(host::Distance(before, after), 0.02f);
}

TEST_F(BallAppearanceTest, AHeldBallIsDrawnInTheHandsAndGlidesBackWhenLetGo) {
    const Vec3 hands{0.3f, 2.0f, 0.5f};
    for (int i = 0; i < 5; ++i) {
        scene.RunFrame(kFrame);
        appearance->Hold(hands);  // as a holder does, after the ball's own update
        EXPECT_NEAR(host::Distance(mesh.Position(), hands), 0.0f, 1e-5f);
    }
    scene.RunFrame(kFrame);  // let go: still where it was for this frame
    EXPECT_NEAR(host::Distance(mesh.Position(), hands), 0.0f, 1e-5f);
    for (int i = 0; i < 30; ++i) scene.RunFrame(kFrame);
    EXPECT_LT(host::Distance(mesh.Position(), ball.Position()), 0.01f);
}

TEST_F(BallAppearanceTest, NothingMovesInASceneNobodyDraws) {
    scene.RequestPoses(false);
    for (int i = 0; i < 10; ++i) {
        ball.SetPosition(ball.Position() + Vec3{0.0f, 0.0f, 0.1f});
        scene.RunFrame(kFrame);
    }
    EXPECT_EQ(mesh.LocalRotation(), host::Quat::Identity());
}

}  // namespace
