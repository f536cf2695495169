// Bodies and colliders leave the world with their nodes, mid-match, without leaving anything that
// still points at them.

#include <memory>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, DestroyingTheBallMidMatchTakesItOutOfTheWorld) {
    host::Node& ground = AddGround();
    host::Node& zone = AddZone("Zone", {0.0f, 0.5f, 0.0f}, {3.0f, 0.5f, 3.0f}, "Ball");
    host::Node& figure = AddFigure("Figure", {-5.0f, 0.0f, 2.0f});
    figure.AddComponent<KinematicMover>(Vec3{4.0f, 0.0f, 0.0f}, 200);
    host::Node& ball = AddBall({0.0f, kBallRadius, 0.0f});
    BodyOf(ball).SetVelocity({0.5f, 0.0f, 0.0f});
    Steps(5);
    ASSERT_EQ(LogOf(zone).Count("ZoneEnter", "Ball"), 1);
    ASSERT_EQ(LogOf(ground).Count("ContactEnter", "Ball"), 1);
    ASSERT_EQ(World().BodyCount(), 2u);
    ASSERT_EQ(World().ColliderCount(), 4u);

    scene.Destroy(&ball);
    Steps(1);  // the ball is removed at the end of this frame
    EXPECT_EQ(World().BodyCount(), 1u);
    EXPECT_EQ(World().ColliderCount(), 3u);

    LogOf(zone).entries.clear();
    LogOf(ground).entries.clear();
    const Vec3 before = figure.Position();
    Steps(20);
    EXPECT_TRUE(LogOf(zone).entries.empty()) << "nothing about a ball that is gone";
    EXPECT_TRUE(LogOf(ground).entries.empty());
    EXPECT_NEAR(figure.Position().x - before.x, 20 * 4.0f * kStep, 1e-3f) << "the rest plays on";

    // A new ball takes its place and is seen as before.
    AddBall({0.0f, kBallRadius, 0.0f});
    Steps(1);
    EXPECT_EQ(LogOf(zone).Count("ZoneEnter", "Ball"), 1);
}

TEST_F(PhysicsTest, DestroyingAFigureTheBallLiesAgainstLetsTheBallRollOn) {
    AddGround();
    host::Node& ball = AddBall({0.0f, kBallRadius, 0.0f});
    host::Node& figure = AddFigure("Figure", {0.0f, -0.3f, 0.0f});
    figure.SetPosition({0.3f + kBallRadius, -0.3f, 0.0f});
    Steps(3);
    ASSERT_EQ(LogOf(ball).Count("ContactEnter", "Player"), 1);

    scene.Destroy(&figure);
    Steps(1);
    LogOf(ball).entries.clear();
    BodyOf(ball).SetVelocity({3.0f, 0.0f, 0.0f});
    Steps(30);
    EXPECT_GT(ball.Position().x, 1.0f) << "through where the figure stood";
    EXPECT_EQ(LogOf(ball).Count("ContactExit", "Player"), 0) << "no exit from a figure that is gone";
    EXPECT_EQ(LogOf(ball).Count("ContactEnter", "Player"), 0);
}

TEST_F(PhysicsTest, DestroyingAZoneWithTheBallInsideStopsItsEvents) {
    host::Node& zone = AddZone("Zone", {0.0f, 0.5f, 0.0f}, {3.0f, 0.5f, 3.0f}, "Ball");
    host::Node& ball = AddBall({0.0f, 0.5f, 0.0f}, 0.0f, true);
    Steps(2);
    ASSERT_EQ(LogOf(ball).Count("ZoneEnter", "Zone"), 1);
    scene.Destroy(&zone);
    Steps(1);
    LogOf(ball).entries.clear();
    Steps(5);
    EXPECT_TRUE(LogOf(ball).entries.empty());
    EXPECT_EQ(World().ColliderCount(), 1u);
}

TEST_F(PhysicsTest, DestroyingAParentTakesTheBodiesBelowItOut) {
    host::Node& team = scene.CreateNode("Team");
    host::Node& first = AddFigure("First", {0.0f, 0.0f, 0.0f});
    host::Node& second = AddFigure("Second", {2.0f, 0.0f, 0.0f});
    host::Node& carried = AddBall({0.5f, kBallRadius, 0.0f}, 0.0f, true);
    first.SetParent(&team);
    second.SetParent(&team);
    carried.SetParent(&first);
    Steps(2);
    ASSERT_EQ(World().BodyCount(), 3u);
    scene.Destroy(&team);
    Steps(1);
    EXPECT_EQ(World().BodyCount(), 0u);
    EXPECT_EQ(World().ColliderCount(), 0u);
    Steps(3);
}

// The fixture's own scene is torn down at the end of every test with everything still registered
// (the sanitizer build checks those for use after free). Here the body comes before its collider,
// so it is linked, and destroyed, first.
TEST(PhysicsTeardown, BodyMadeBeforeItsColliderOwnsItAndBothGoWithTheScene) {
    auto scene = std::make_unique<host::Scene>();
    host::Node& ball = scene->CreateNode("Ball");
    ball.AddComponent<host::RigidBody>();  // the body before its collider: it goes first
    ball.AddComponent<host::SphereCollider>(kBallRadius);
    host::Node& zone = scene->CreateNode("Zone");
    zone.AddComponent<host::BoxCollider>().SetTrigger(true);
    for (int i = 0; i < 5; ++i) scene->RunFrame(kStep);
    EXPECT_EQ(ball.GetComponent<host::Collider>()->Body(), ball.GetComponent<host::RigidBody>());
    EXPECT_EQ(scene->Physics().ColliderCount(), 2u);
    ball.GetComponent<host::RigidBody>()->SetVelocity({1.0f, 0.0f, 0.0f});
    scene->Physics().SetGravity(Vec3::Zero());
    scene->RunFrame(kStep);
    EXPECT_NEAR(ball.Position().x, kStep, 1e-6f) << "simulated as a dynamic body";
    scene.reset();
}

}  // namespace
}  // namespace physics_test
