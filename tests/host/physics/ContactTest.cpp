// Solid contacts between the dynamic ball and what it touches: enter, stay and exit on both
// nodes, each told about the other; nothing between kinematic and static bodies.

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, RunningFigureTouchingTheBallGivesOneEnterOnEachSide) {
    AddGround();
    host::Node& ball = AddBall({0.0f, kBallRadius, 0.0f}, 0.5f);
    // Sunk into the ground so that the ball meets the straight side, not the round foot.
    host::Node& figure = AddFigure("Runner", {-2.0f, -0.3f, 0.0f});
    figure.GetComponent<host::Collider>()->SetRestitution(0.5f);
    figure.AddComponent<KinematicMover>(Vec3{5.0f, 0.0f, 0.0f}, 30);
    EventLog& ballLog = LogOf(ball);
    EventLog& figureLog = LogOf(figure);

    Steps(60);

    ASSERT_EQ(ballLog.Count("ContactEnter", "Player"), 1);
    ASSERT_EQ(figureLog.Count("ContactEnter", "Ball"), 1);
    EXPECT_EQ(figureLog.Count("ContactEnter"), 1) << "the figure touches nothing else";

    const host::Contact& onBall = ballLog.First("ContactEnter", "Player")->contact;
    EXPECT_EQ(onBall.collider, figure.GetComponent<host::Collider>());
    EXPECT_EQ(onBall.node, &figure);
    EXPECT_GT(onBall.normal.x, 0.99f) << "from the figure towards the ball";
    EXPECT_NEAR(onBall.relativeVelocity.x, -5.0f, 1e-3f);

    const host::Contact& onFigure = figureLog.First("ContactEnter", "Ball")->contact;
    EXPECT_EQ(onFigure.collider, ball.GetComponent<host::Collider>());
    EXPECT_EQ(onFigure.node, &ball);
    EXPECT_LT(onFigure.normal.x, -0.99f) << "from the ball towards the figure";
    EXPECT_NEAR(onFigure.relativeVelocity.x, 5.0f, 1e-3f);
    EXPECT_NEAR(onFigure.point.x, onBall.point.x, 1e-5f);

    // Knocked on at (1 + e) times the runner's speed, and the touch is over.
    EXPECT_NEAR(BodyOf(ball).Velocity().x, 7.5f, 0.05f);
    EXPECT_EQ(ballLog.Count("ContactExit", "Player"), 1);
    EXPECT_EQ(figureLog.Count("ContactExit", "Ball"), 1);
}

// The figure's round foot meets the ball below its middle and presses it into the ground as
// well as forwards; held between the two, the ball goes along with the figure.
TEST_F(PhysicsTest, FigureWalkingIntoTheBallPushesItAlongTheGround) {
    AddGround();
    host::Node& ball = AddBall({0.0f, kBallRadius, 0.0f});
    host::Node& figure = AddFigure("Walker", {-1.0f, 0.0f, 0.0f});
    figure.AddComponent<KinematicMover>(Vec3{1.5f, 0.0f, 0.0f}, 100);
    EventLog& ballLog = LogOf(ball);

    Steps(100);
    EXPECT_EQ(ballLog.Sequence("Player"), (std::vector<std::string>{"ContactEnter", "ContactStay"}));
    const host::Collider& capsule = *figure.GetComponent<host::Collider>();
    EXPECT_NEAR(host::geometry::Closest(capsule.Shape(), ball.Position()).distance, kBallRadius, 0.003f)
        << "held against the figure";
    EXPECT_NEAR(ball.Position().y, kBallRadius, 0.003f) << "and on the ground";
    EXPECT_NEAR(BodyOf(ball).Velocity().x, 1.5f, 1e-3f);
}

// The ball lies still, so at the start of the step nothing but the ground is within its reach;
// the runner's knock sends it into the post before the step is over.
TEST_F(PhysicsTest, BallKnockedIntoAPostWithinOneStepStopsAtThePost) {
    AddGround();
    host::Node& ball = AddBall({0.0f, kBallRadius, 0.0f}, 0.5f);
    host::Node& runner = AddFigure("Runner", {-0.46f, -0.3f, 0.0f});
    runner.GetComponent<host::Collider>()->SetRestitution(0.5f);
    runner.AddComponent<KinematicMover>(Vec3{10.0f, 0.0f, 0.0f}, 1);
    host::Node& post = scene.CreateNode("Post");
    post.SetTag("Post");
    post.SetPosition({0.25f, 1.22f, 0.0f});
    post.AddComponent<host::CapsuleCollider>(0.06f, 2.56f);
    post.AddComponent<EventLog>();
    const float stop = post.Position().x - 0.06f - kBallRadius;

    Steps(1);
    EXPECT_EQ(LogOf(ball).Count("ContactEnter", "Player"), 1);
    EXPECT_EQ(LogOf(post).Count("ContactEnter", "Ball"), 1) << "hit in the same step";
    for (int i = 0; i < 20; ++i) {
        ASSERT_LE(ball.Position().x, stop + 1e-3f) << "through the post by step " << i;
        Steps(1);
    }
}

TEST_F(PhysicsTest, KinematicAndStaticPairsMakeNoContacts) {
    host::Node& wall = scene.CreateNode("Wall");
    wall.SetPosition({2.0f, 0.9f, 0.0f});
    wall.AddComponent<host::BoxCollider>(Vec3{0.2f, 1.0f, 2.0f});
    wall.AddComponent<EventLog>();
    host::Node& standing = AddFigure("Standing", {4.0f, 0.0f, 0.0f});
    host::Node& carried = AddBall({6.0f, 0.9f, 0.0f}, 0.0f, true);
    host::Node& runner = AddFigure("Runner", {0.0f, 0.0f, 0.0f});
    runner.AddComponent<KinematicMover>(Vec3{8.0f, 0.0f, 0.0f}, 50);

    Steps(60);
    ASSERT_GT(runner.Position().x, 7.0f) << "passes straight through";
    for (host::Node* n : {&wall, &standing, &carried, &runner}) {
        EXPECT_EQ(LogOf(*n).entries.size(), 0u) << n->Name();
    }
}

TEST_F(PhysicsTest, BounceEntersWithTheImpactVelocityAndExitsWhenTheBallLeaves) {
    host::Node& ground = AddGround(0.5f);
    host::Node& ball = AddBall({0.0f, 1.0f + kBallRadius, 0.0f}, 0.5f);
    EventLog& ballLog = LogOf(ball);
    EventLog& groundLog = LogOf(ground);

    Steps(30);
    const EventLog::Entry* enter = ballLog.First("ContactEnter", "Ground");
    ASSERT_NE(enter, nullptr);
    const float impact = std::sqrt(2.0f * 9.81f * 1.0f);
    EXPECT_NEAR(enter->contact.normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(enter->contact.relativeVelocity.y, -impact, 0.02f);
    EXPECT_NEAR(enter->contact.point.y, 0.0f, 1e-4f);
    EXPECT_EQ(ballLog.Sequence("Ground"), (std::vector<std::string>{"ContactEnter", "ContactExit"}));

    const EventLog::Entry* groundEnter = groundLog.First("ContactEnter", "Ball");
    ASSERT_NE(groundEnter, nullptr);
    EXPECT_NEAR(groundEnter->contact.normal.y, -1.0f, 1e-5f);
    EXPECT_NEAR(groundEnter->contact.relativeVelocity.y, impact, 0.02f);

    // Then it bounces a few more times and rests, touching the ground for good.
    Steps(200);
    const std::vector<std::string> seq = ballLog.Sequence("Ground");
    ASSERT_GE(seq.size(), 4u);
    EXPECT_EQ(seq.back(), "ContactStay");
    EXPECT_EQ(ballLog.entries.back().hook, "ContactStay");
}

TEST_F(PhysicsTest, MakingTheBallKinematicEndsItsContactsAndDynamicAgainRestartsThem) {
    AddGround();
    host::Node& ball = AddBall({0.0f, kBallRadius, 0.0f});
    EventLog& ballLog = LogOf(ball);
    Steps(3);
    ASSERT_EQ(ballLog.Sequence("Ground"), (std::vector<std::string>{"ContactEnter", "ContactStay"}));

    BodyOf(ball).SetKinematic(true);
    Steps(3);
    EXPECT_EQ(ballLog.Count("ContactExit", "Ground"), 1);
    EXPECT_EQ(ballLog.entries.back().hook, "ContactExit");

    BodyOf(ball).SetKinematic(false);
    Steps(1);
    EXPECT_EQ(ballLog.Count("ContactEnter", "Ground"), 2);
}

TEST_F(PhysicsTest, TeleportingAFigureOntoTheBallPushesTheBallOut) {
    AddGround();
    host::Node& ball = AddBall({0.0f, kBallRadius, 0.0f});
    host::Node& figure = AddFigure("Figure", {5.0f, 0.0f, 0.0f});
    EventLog& ballLog = LogOf(ball);
    Steps(2);
    figure.SetPosition({-0.2f, 0.0f, 0.0f});
    Steps(1);
    const host::Collider& capsule = *figure.GetComponent<host::Collider>();
    EXPECT_GE(host::geometry::Closest(capsule.Shape(), ball.Position()).distance, kBallRadius - 0.003f);
    EXPECT_GE(ball.Position().y, kBallRadius - 0.003f) << "not pushed into the ground";
    EXPECT_EQ(ballLog.Count("ContactEnter", "Player"), 1);
}

}  // namespace
}  // namespace physics_test
