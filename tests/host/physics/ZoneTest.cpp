// Trigger zones: one enter per entry, stays while inside, one exit per leaving, on both nodes; tag
// filters; kinematic and teleported bodies; bodies switched off inside a zone.

#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Runs whole scenes step by step and reads back, from the event logs on both nodes, which zone
// hooks fired and how often. Bodies reach the zone in different ways: rolling, driven, carried by
// a parent, teleported or placed inside from the start. The tests share one zone box and depend on
// the fixture running exactly one physics step per frame, since several of them count events per
// step. Expected positions are worked out from the speed, the step length and the radius of the
// body.
constexpr Vec3 kZoneCentre{5.0f, 0.5f, 0.0f};
// Half extents, so the zone spans x 4 to 6, y 0 to 1 and z -2 to 2.
constexpr Vec3 kZoneHalf{1.0f, 0.5f, 2.0f};

TEST_F(PhysicsTest, BallRollingThroughAZoneEntersOnceStaysAndExitsOncePerPassage) {
    AddGround();
    host::Node& zone = AddZone("Zone", kZoneCentre, kZoneHalf, "Ball");
    host::Node& ball = AddBall({0.0f, kBallRadius, 0.0f});
    host::RigidBody& body = BodyOf(ball);
    EventLog& zoneLog = LogOf(zone);
    EventLog& ballLog = LogOf(ball);
    const float zoneNear = kZoneCentre.x - kZoneHalf.x;

    body.SetVelocity({5.0f, 0.0f, 0.0f});
    // The front of the ball touches the zone first, so progress is measured at its centre plus the
    // radius; the near face is at x = 4.
    float leadingEdgeBefore = ball.Position().x + kBallRadius;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        const float leadingEdge = ball.Position().x + kBallRadius;
        // True only while the previous step still ended short of the zone, so an enter logged too
        // early fails the check inside. Once the front has passed x = 4 the condition stays false
        // for the rest of the loop.
        if (zoneLog.Count("ZoneEnter") == 1 && leadingEdgeBefore < zoneNear) {
            // Reported in the very step in which the ball reached the zone.
            EXPECT_GE(leadingEdge, zoneNear);
        }
        leadingEdgeBefore = leadingEdge;
    }
    // The whole ball has to be past the far face, with its centre beyond 6.11, or the way back
    // would not count as a second entry.
    ASSERT_GT(ball.Position().x, kZoneCentre.x + kZoneHalf.x + kBallRadius);
    body.SetVelocity({-5.0f, 0.0f, 0.0f});
    Steps(100);
    ASSERT_LT(ball.Position().x, zoneNear - kBallRadius);

    // Sequence drops repeats of the same hook in a row, so the many stays of one passage show up
    // as a single entry.
    const std::vector<std::string> twice{"ZoneEnter", "ZoneStay", "ZoneExit", "ZoneEnter", "ZoneStay", "ZoneExit"};
    EXPECT_EQ(zoneLog.Sequence("Ball"), twice);
    EXPECT_EQ(ballLog.Sequence("Zone"), twice);
    // Inside for (2 + 2r) / 5 s each way: about 22 steps, the first of them the enter.
    EXPECT_NEAR(zoneLog.Count("ZoneStay"), 2 * 21, 4);
    // Each side is handed the other's collider.
    for (const auto& e : zoneLog.entries) EXPECT_EQ(e.other, ball.GetComponent<host::Collider>());
    for (const auto& e : ballLog.entries) {
        // The ball's log also holds its contacts with the ground, so only hooks whose name begins
        // with "Zone" are compared.
        if (e.hook.rfind("Zone", 0) == 0) {
            EXPECT_EQ(e.other, zone.GetComponent<host::Collider>());
        }
    }
}

// Two zones fill the same space and differ only in the filter, so any difference between their
// logs comes from the tag. The figure and the ball travel at z = 1 and z = -1, far enough apart
// not to touch, yet both within the zone's width.
TEST_F(PhysicsTest, ZoneFilteredToATagSeesOnlyThatTag) {
    AddGround();
    host::Node& filtered = AddZone("Filtered", kZoneCentre, kZoneHalf, "Ball");
    host::Node& open = AddZone("Open", kZoneCentre, kZoneHalf);
    host::Node& figure = AddFigure("Figure", {2.0f, 0.0f, 1.0f});
    figure.AddComponent<KinematicMover>(Vec3{6.0f, 0.0f, 0.0f}, 60);
    host::Node& ball = AddBall({0.0f, kBallRadius, -1.0f});
    BodyOf(ball).SetVelocity({6.0f, 0.0f, 0.0f});
    EventLog& filteredLog = LogOf(filtered);
    EventLog& openLog = LogOf(open);
    EventLog& figureLog = LogOf(figure);

    // The mover works for 60 steps of 0.12 each, which takes the figure from x = 2 to 9.2; the
    // remaining steps leave the ball time to clear the zone too.
    Steps(80);
    ASSERT_GT(figure.Position().x, kZoneCentre.x + kZoneHalf.x + 0.3f);

    EXPECT_EQ(filteredLog.Count("ZoneEnter", "Ball"), 1);
    EXPECT_EQ(filteredLog.Count("ZoneExit", "Ball"), 1);
    EXPECT_EQ(filteredLog.Sequence("Player"), std::vector<std::string>{});
    // The same zone without the filter does see the figure.
    EXPECT_EQ(openLog.Count("ZoneEnter", "Player"), 1);
    EXPECT_EQ(openLog.Count("ZoneExit", "Player"), 1);
    EXPECT_EQ(openLog.Count("ZoneEnter", "Ball"), 1);
    // And the figure hears only of the open one.
    EXPECT_EQ(figureLog.Count("ZoneEnter"), 1);
    // Both zones carry the tag "Zone", so only the collider pointer tells which of them the figure
    // heard from.
    EXPECT_EQ(figureLog.First("ZoneEnter")->other, open.GetComponent<host::Collider>());
}

TEST_F(PhysicsTest, TeleportedKinematicBallFiresEnterAndExit) {
    host::Node& zone = AddZone("Zone", kZoneCentre, kZoneHalf, "Ball");
    host::Node& ball = AddBall({-20.0f, 3.0f, 0.0f}, 0.0f, true);
    EventLog& zoneLog = LogOf(zone);
    EventLog& ballLog = LogOf(ball);
    Steps(3);
    ASSERT_EQ(zoneLog.entries.size(), 0u);

    // The ball jumps straight inside without crossing a face, so the enter has to come from the
    // overlap found in the step and not from a path through the boundary.
    ball.SetPosition(kZoneCentre);
    Steps(1);
    EXPECT_EQ(zoneLog.Count("ZoneEnter", "Ball"), 1);
    EXPECT_EQ(ballLog.Count("ZoneEnter", "Zone"), 1);
    Steps(3);
    // Four steps were spent inside but only three stays are expected: the step that reports the
    // enter does not report a stay as well.
    EXPECT_EQ(zoneLog.Count("ZoneStay", "Ball"), 3);
    EXPECT_EQ(ball.Position(), kZoneCentre) << "a kinematic ball stays where it was put";

    // Leaves in one jump to the far side; the exit must follow in the next step without a second
    // enter.
    ball.SetPosition({20.0f, 0.5f, 0.0f});
    Steps(1);
    EXPECT_EQ(zoneLog.Count("ZoneExit", "Ball"), 1);
    EXPECT_EQ(zoneLog.Count("ZoneEnter", "Ball"), 1);
}

// The ball has no mover of its own and advances only because its parent does. The filter keeps the
// carrier, whose body enters as well, out of the zone's log.
TEST_F(PhysicsTest, CarriedBallEntersAZoneWithItsCarrier) {
    host::Node& zone = AddZone("Zone", kZoneCentre, kZoneHalf, "Ball");
    host::Node& figure = AddFigure("Carrier", {0.0f, 0.0f, 0.0f});
    figure.AddComponent<KinematicMover>(Vec3{8.0f, 0.0f, 0.0f}, 100);
    host::Node& ball = AddBall({0.6f, kBallRadius, 0.0f}, 0.0f, true);
    ball.SetParent(&figure);
    EventLog& zoneLog = LogOf(zone);

    int enteredAtStep = -1;
    // The front of the ball starts at 0.71 and gains 8 * 0.02 = 0.16 a step, so it needs about 21
    // steps to reach x = 4; 60 leaves ample room and still ends the loop if no enter comes.
    for (int i = 0; i < 60 && enteredAtStep < 0; ++i) {
        Steps(1);
        if (zoneLog.Count("ZoneEnter", "Ball") > 0) enteredAtStep = i;
    }
    ASSERT_GE(enteredAtStep, 0);
    EXPECT_GE(ball.Position().x + kBallRadius, kZoneCentre.x - kZoneHalf.x);
    // Together with the line above this pins the enter to one step: the front is in the zone now
    // and was still outside one step of travel earlier.
    EXPECT_LT(ball.Position().x + kBallRadius - 8.0f * kStep, kZoneCentre.x - kZoneHalf.x);
}

TEST_F(PhysicsTest, SwitchingOffABodyInsideAZoneReportsExitToTheZone) {
    host::Node& zone = AddZone("Zone", kZoneCentre, kZoneHalf);
    host::Node& ball = AddBall(kZoneCentre, 0.0f, true);
    EventLog& zoneLog = LogOf(zone);
    EventLog& ballLog = LogOf(ball);
    Steps(2);
    ASSERT_EQ(zoneLog.Count("ZoneEnter", "Ball"), 1);

    ball.SetActive(false);
    // The second step shows that the exit is reported once and not again while the ball stays
    // switched off.
    Steps(2);
    EXPECT_EQ(zoneLog.Count("ZoneExit", "Ball"), 1);
    EXPECT_EQ(ballLog.Count("ZoneExit"), 0) << "an inactive node hears nothing";

    ball.SetActive(true);
    Steps(1);
    // Switched on again in the same place, the ball counts as a new arrival and not as a continued
    // stay.
    EXPECT_EQ(zoneLog.Count("ZoneEnter", "Ball"), 2);
}

// None of the three nodes has a RigidBody, and all overlap from the first step; such pairs must
// stay silent, both zone against wall and zone against zone.
TEST_F(PhysicsTest, StaticCollidersAndZonesDoNotReportEachOther) {
    host::Node& zone = AddZone("Zone", kZoneCentre, kZoneHalf);
    host::Node& wall = scene.CreateNode("Wall");
    wall.SetPosition(kZoneCentre);
    wall.AddComponent<host::BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    // The wall is not made by a fixture helper, so it needs its own log for LogOf to find.
    wall.AddComponent<EventLog>();
    host::Node& otherZone = AddZone("Other", kZoneCentre, kZoneHalf);
    Steps(3);
    EXPECT_TRUE(LogOf(zone).entries.empty());
    EXPECT_TRUE(LogOf(wall).entries.empty());
    EXPECT_TRUE(LogOf(otherZone).entries.empty());
}

TEST_F(PhysicsTest, ChangingTheTagFilterTakesEffectAtTheNextStep) {
    host::Node& zone = AddZone("Zone", kZoneCentre, kZoneHalf, "Ball");
    host::Node& figure = AddFigure("Figure", {kZoneCentre.x, 0.0f, kZoneCentre.z});
    EventLog& zoneLog = LogOf(zone);
    Steps(2);
    ASSERT_EQ(zoneLog.Count("ZoneEnter"), 0);
    // Nobody moves in this test, so the enter and the later exit can only come from the filter
    // being looked at again for a pair that already overlaps.
    zone.GetComponent<host::Collider>()->SetOnlyTag("Player");
    Steps(1);
    EXPECT_EQ(zoneLog.Count("ZoneEnter", "Player"), 1);
    figure.SetTag("Referee");
    Steps(1);
    // The log reads the tag when the event arrives, so the exit is filed under the new tag
    // "Referee" although the enter was filed under "Player".
    EXPECT_EQ(zoneLog.Count("ZoneExit", "Referee"), 1) << "the figure no longer passes the filter";
}

}  // namespace
}  // namespace physics_test
