// Steering: the behaviour formulas, how the controller weights and sums them once per physics
// step, caps the speed, moves the player's body and turns it towards its look target.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "content/LayerData.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "host/physics/CapsuleCollider.h"
#include "host/physics/LayerMask.h"
#include "host/physics/RigidBody.h"
#include "player/SteeringBehaviours.h"
#include "player/SteeringBehavioursController.h"

namespace steering_test {
namespace {

using host::Quat;
using host::Vec3;

constexpr float kStep = host::Time::kFixedStep;
// As a player is set up on normal difficulty: the tuning's look-ahead entry is used as the
// squared distance, so obstacles count up to 3 m ahead.
constexpr float kLookAheadSq = 9.0f;
constexpr float kAvoidanceForce = 2.0f;
constexpr float kSeperationDistance = 3.0f;
constexpr float kMaxSpeed = 6.0f;

bool Finite(Vec3 v) { return v.IsFinite(); }

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(Distance(actual, expected), 0.0f, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

class Steering : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Content::LoadLayers(); }

    // A player's body as the player template builds it: a kinematic capsule with both steering
    // components, set up as a player sets them up.
    SteeringBehavioursController& AddPlayer(std::string name, Vec3 at, float maxSpeed = kMaxSpeed) {
        host::Node& node = scene.CreateNode(std::move(name));
        node.SetTag("Player");
        node.SetLayer(host::LayerMask::NameToLayer("Players"));
        node.SetPosition(at);
        auto& body = node.AddComponent<host::RigidBody>();
        body.SetKinematic(true);
        body.SetUseGravity(false);
        node.AddComponent<host::CapsuleCollider>(0.35f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
        node.AddComponent<SteeringBehaviours>();
        auto& controller = node.AddComponent<SteeringBehavioursController>();
        controller.Init(maxSpeed, kSeperationDistance);
        controller.SetCollisionAvoidanceForce(kAvoidanceForce);
        controller.SetLookAheadSq(kLookAheadSq);
        return controller;
    }

    // Another player, as far as a neighbour list is concerned: a node somewhere.
    host::Node& AddNeighbour(Vec3 at) {
        host::Node& node = scene.CreateNode("Neighbour");
        node.SetPosition(at);
        return node;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(kStep);
    }

    host::Scene scene;
};

// ---------------------------------------------------------------------------------------------
// The controller's step

// With nothing switched on the velocity persists: the player drifts on, capped at his top speed,
// and still turns towards his look target.
TEST_F(Steering, WithNoBehaviourThePlayerDriftsCappedAndKeepsTurning) {
    SteeringBehavioursController& player = AddPlayer("Drifter", {1.0f, 0.0f, 2.0f});
    player.SetVelocity({8.0f, 0.0f, 6.0f});
    player.SetLookTarget({20.0f, 0.0f, 2.0f});
    const Vec3 capped{4.8f, 0.0f, 3.6f};
    float angle = host::AngleDegrees(player.GetNode().Forward(), Vec3::Right());
    for (int i = 1; i <= 10; ++i) {
        Steps(1);
        ExpectNear(player.Velocity(), capped);
        ExpectNear(player.Position(), Vec3{1.0f, 0.0f, 2.0f} + capped * (kStep * static_cast<float>(i)));
        const float now = host::AngleDegrees(player.GetNode().Forward(), (player.LookTarget() - player.Position()));
        EXPECT_LT(now, angle) << "not turning at step " << i;
        angle = now;
    }
}

// A turn covers step × 6 of the remaining angle each step.
TEST_F(Steering, TurnsTowardsTheLookTargetBySixPerSecondOfTheAngleLeft) {
    SteeringBehavioursController& player = AddPlayer("Turner", {});
    player.SetLookTarget({10.0f, 0.0f, 0.0f});
    const float share = 1.0f - 6.0f * kStep;
    Steps(1);
    EXPECT_NEAR(host::AngleDegrees(player.GetNode().Forward(), Vec3::Right()), 90.0f * share, 0.01f);
    Steps(1);
    EXPECT_NEAR(host::AngleDegrees(player.GetNode().Forward(), Vec3::Right()), 90.0f * share * share, 0.01f);
}

struct LookCase {
    const char* name;
    Vec3 target;  // relative to the player
    bool turns;
};

void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class SteeringLook : public Steering, public ::testing::WithParamInterface<LookCase> {};

// A look target with (almost) no horizontal direction from the player leaves him as he faces.
TEST_P(SteeringLook, ATargetWithoutAFlatDirectionLeavesTheOrientationAlone) {
    const LookCase& c = GetParam();
    const Vec3 at{3.0f, 0.0f, -4.0f};
    SteeringBehavioursController& player = AddPlayer("Looker", at);
    player.GetNode().SetRotation(Quat::Yaw(40.0f));
    const Quat facing = player.GetNode().Rotation();
    player.SetLookTarget(at + c.target);
    Steps(5);
    if (c.turns) {
        EXPECT_GT(host::AngleDegrees(player.GetNode().Forward(), facing.Forward()), 1.0f);
    } else {
        EXPECT_EQ(player.GetNode().Rotation(), facing);
    }
    EXPECT_TRUE(Finite(player.GetNode().Forward()));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SteeringLook,
    // The flat part of the unit direction must be over 0.001 squared: 0.03 of a metre in one
    // above is not, 0.04 is.
    ::testing::Values(LookCase{"AtThePlayer", {0, 0, 0}, false}, LookCase{"StraightAbove", {0, 5, 0}, false},
                      LookCase{"StraightBelow", {0, -2, 0}, false}, LookCase{"AlmostAbove", {0.03f, 1, 0}, false},
                      LookCase{"JustOffAbove", {0.04f, 1, 0}, true}, LookCase{"Beside", {-3, 0, 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Steering stays in the ground plane, but a vertical velocity that a state sets is kept (within
// the cap) until a state takes it away.
TEST_F(Steering, TheVerticalPartOfTheSumIsDroppedButAVerticalVelocityIsKept) {
    SteeringBehavioursController& player = AddPlayer("Jumper", {});
    player.SetSteeringTarget({0.5f, 20.0f, 0.0f});
    player.SetCanSeek(true);
    player.SetSeekWeight(1.0f);
    Steps(1);
    EXPECT_EQ(player.Behaviours().Acceleration().y, 0.0f);
    EXPECT_EQ(player.Velocity().y, 0.0f);
    EXPECT_GT(player.Velocity().x, 0.0f);
    EXPECT_EQ(player.Position().y, 0.0f);

    player.SetCanSeek(false);
    player.SetVelocity({0.0f, 2.0f, 3.0f});
    Steps(10);
    ExpectNear(player.Velocity(), {0.0f, 2.0f, 3.0f});
    EXPECT_NEAR(player.Position().y, 2.0f * 10.0f * kStep, 1e-4f);
    player.SetVelocity({0.0f, 8.0f, 0.0f});
    Steps(1);
    ExpectNear(player.Velocity(), {0.0f, kMaxSpeed, 0.0f});
}

// However hard the behaviours pull, the speed never exceeds the top speed. (The pull is a
// velocity change per step, so weights summing to more than 2 overshoot: the direction then
// wanders, which is why the states use weights of 1.)
TEST_F(Steering, TheSpeedIsCappedAtTheTopSpeed) {
    SteeringBehavioursController& player = AddPlayer("Sprinter", {}, 9.0f);
    player.SetSteeringTarget({30.0f, 0.0f, 40.0f});
    player.SetCanArrive(true);
    player.SetArriveWeight(50.0f);
    player.SetCanSeek(true);
    player.SetSeekWeight(20.0f);
    Steps(1);
    ExpectNear(player.Velocity(), Vec3{0.6f, 0.0f, 0.8f} * 9.0f);
    Vec3 before = player.Position();
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        ASSERT_LE(player.Velocity().Magnitude(), 9.0f + 1e-4f);
        EXPECT_NEAR(Distance(player.Position(), before), 9.0f * kStep, 1e-4f);
        before = player.Position();
    }
}

// Arrive with the player template's zero slowing radius: he runs at the target at full speed and
// then stays within a step's run of it; a new target takes him there in distance / speed.
TEST_F(Steering, ArriveReachesEachNewTargetAndStaysByIt) {
    SteeringBehavioursController& player = AddPlayer("Runner", {});
    player.SetCanArrive(true);
    player.SetArriveWeight(1.0f);
    for (const Vec3 target : {Vec3{6.0f, 0.0f, 8.0f}, Vec3{-6.0f, 0.0f, 8.0f}, Vec3{0.0f, 0.0f, -4.0f}}) {
        const float distance = Distance(player.Position(), target);
        player.SetSteeringTarget(target);
        player.SetLookTarget(target);
        const int steps = static_cast<int>(std::ceil(distance / (kMaxSpeed * kStep)));
        Steps(steps);
        EXPECT_LE(Distance(player.Position(), target), kMaxSpeed * kStep + 1e-3f);
        for (int i = 0; i < 30; ++i) {
            Steps(1);
            ASSERT_LE(Distance(player.Position(), target), kMaxSpeed * kStep + 1e-3f) << "wandered off";
        }
    }
}

TEST_F(Steering, StopAllSteeringBehavioursSwitchesOffAndStopsButKeepsTheTargets) {
    SteeringBehavioursController& player = AddPlayer("Stopper", {});
    player.SetCanArrive(true);
    player.SetCanAvoidCollisions(true);
    player.SetCanPursuit(true);
    player.SetCanSeek(true);
    player.SetCanSeperate(true);
    player.SetCanTrackTarget(true);
    player.SetArriveWeight(1.0f);
    player.SetAvoidCollisionsWeight(2.0f);
    player.SetPursuitWeight(3.0f);
    player.SetSeekWeight(4.0f);
    player.SetSeperationWeight(5.0f);
    player.SetAvoidWeight(6.0f);
    player.SetSteeringForce(7.0f);
    player.SetSteeringTarget({1, 2, 3});
    player.SetLookTarget({4, 5, 6});
    player.SetTargetVelocity({7, 8, 9});
    player.SetVelocity({3.0f, 0.0f, 1.0f});

    player.StopAllSteeringBehaviours();
    EXPECT_FALSE(player.CanArrive() || player.CanAvoidCollisions() || player.CanPursuit() || player.CanSeek() ||
                 player.CanSeperate());
    EXPECT_EQ(player.ArriveWeight() + player.AvoidCollisionsWeight() + player.PursuitWeight() + player.SeekWeight() +
                  player.SeperationWeight(),
              0.0f);
    EXPECT_EQ(player.Velocity(), Vec3::Zero());
    EXPECT_TRUE(player.CanTrackTarget());
    EXPECT_EQ(player.AvoidWeight(), 6.0f);
    EXPECT_EQ(player.SteeringForce(), 7.0f);
    EXPECT_EQ(player.SteeringTarget(), (Vec3{1, 2, 3}));
    EXPECT_EQ(player.LookTarget(), (Vec3{4, 5, 6}));
    EXPECT_EQ(player.TargetVelocity(), (Vec3{7, 8, 9}));
    Steps(5);
    EXPECT_EQ(player.Position(), Vec3::Zero());
}

TEST_F(Steering, InitSetsTheTopSpeedAndSeparationAndPositionTeleports) {
    SteeringBehavioursController& player = AddPlayer("Setup", {});
    player.Init(7.5f, 2.5f);
    EXPECT_EQ(player.MaxSpeed(), 7.5f);
    EXPECT_EQ(player.Behaviours().MaxSpeed(), 7.5f);
    EXPECT_EQ(player.SeperationDistance(), 2.5f);
    player.SetPosition({0.25f, 0.0f, 0.6f});
    EXPECT_EQ(player.GetNode().Position(), (Vec3{0.25f, 0.0f, 0.6f}));
    Steps(1);
    EXPECT_EQ(player.Position(), (Vec3{0.25f, 0.0f, 0.6f}));
}

// ---------------------------------------------------------------------------------------------
// The sum

struct SumCase {
    const char* name;
    bool arrive, avoid, seek, seperate, pursuit;
};

void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }

class SteeringSum : public Steering, public ::testing::WithParamInterface<SumCase> {};

// Each switched-on behaviour adds its own result times its weight; separation is added as it is,
// whatever its weight says; arrive uses the slowing radius, seek and pursuit none.
TEST_P(SteeringSum, AddsEachSwitchedOnBehaviourTimesItsWeight) {
    const SumCase& c = GetParam();
    SteeringBehavioursController& player = AddPlayer("Summed", {1.0f, 0.0f, 1.0f});
    player.slowingRadius = 8.0f;
    player.SeperationEntities().push_back(&AddNeighbour({0.0f, 0.0f, 0.0f}));
    player.CollisionAvoidanceEntities().push_back(&AddNeighbour({1.8f, 0.0f, 2.5f}));
    player.SetVelocity({1.0f, 0.0f, 2.0f});
    player.SetSteeringTarget({11.0f, 0.0f, 16.0f});
    player.SetTargetVelocity({-3.0f, 0.0f, 0.0f});
    player.SetCanArrive(c.arrive);
    player.SetCanAvoidCollisions(c.avoid);
    player.SetCanSeek(c.seek);
    player.SetCanSeperate(c.seperate);
    player.SetCanPursuit(c.pursuit);
    player.SetArriveWeight(0.5f);
    player.SetAvoidCollisionsWeight(1.5f);
    player.SetSeekWeight(2.0f);
    player.SetSeperationWeight(10.0f);
    player.SetPursuitWeight(0.25f);

    SteeringBehaviours& s = player.Behaviours();
    const Vec3 p = player.Position();
    const Vec3 t = player.SteeringTarget();
    Vec3 expected;
    if (c.arrive) expected += s.Arrive(p, t, 8.0f) * 0.5f;
    if (c.avoid) expected += s.AvoidCollision(p, kAvoidanceForce, kLookAheadSq) * 1.5f;
    if (c.seek) expected += s.Seek(p, t, 0.0f) * 2.0f;
    if (c.seperate) expected += s.Seperation(kSeperationDistance);
    if (c.pursuit) expected += s.Pursuit(p, t, player.TargetVelocity(), 0.0f) * 0.25f;

    s.SetAcceleration(Vec3::Zero());
    player.SumForces();
    ExpectNear(s.Acceleration(), expected);
    EXPECT_GT(s.Acceleration().Magnitude(), 0.1f);
    // Summing again adds again: the step starts from zero, not the sum.
    player.SumForces();
    ExpectNear(s.Acceleration(), expected * 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Behaviours, SteeringSum,
                         ::testing::Values(SumCase{"ArriveAlone", true, false, false, false, false},
                                           SumCase{"AvoidAlone", false, true, false, false, false},
                                           SumCase{"SeekAlone", false, false, true, false, false},
                                           SumCase{"SeparationAloneIsUnweighted", false, false, false, true, false},
                                           SumCase{"PursuitAlone", false, false, false, false, true},
                                           SumCase{"AsAChasingPlayer", true, true, false, true, false},
                                           SumCase{"Everything", true, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Steering, NothingSwitchedOnSumsToZero) {
    SteeringBehavioursController& player = AddPlayer("Idle", {});
    player.SetVelocity({1.0f, 0.0f, 0.0f});
    player.SetSteeringTarget({5.0f, 0.0f, 5.0f});
    player.SetArriveWeight(1.0f);
    player.SetSeekWeight(1.0f);
    player.Behaviours().SetAcceleration(Vec3::Zero());
    player.SumForces();
    EXPECT_EQ(player.Behaviours().Acceleration(), Vec3::Zero());
}

// ---------------------------------------------------------------------------------------------
// Seek, arrive and pursuit

struct SlowingCase {
    const char* name;
    float slowingRadius;
    float distance;
    float desiredSpeed;
};

void PrintTo(const SlowingCase& c, std::ostream* os) { *os << c.name; }

class SteeringSlowing : public Steering, public ::testing::WithParamInterface<SlowingCase> {};

// The slowing test compares the desired speed, not the distance, with the radius: below the top
// speed a radius never slows the player; at or above it, it always does, to top² / radius.
TEST_P(SteeringSlowing, TheSlowingRadiusIsComparedWithTheDesiredSpeed) {
    const SlowingCase& c = GetParam();
    SteeringBehavioursController& player = AddPlayer("Arriver", {});
    SteeringBehaviours& s = player.Behaviours();
    const Vec3 dir{0.6f, 0.0f, -0.8f};
    player.SetVelocity({1.0f, 0.0f, 0.0f});
    const Vec3 force = s.Arrive({}, dir * c.distance, c.slowingRadius);
    ExpectNear(s.DesiredVelocity(), dir * c.desiredSpeed);
    ExpectNear(force, dir * c.desiredSpeed - Vec3{1.0f, 0.0f, 0.0f});
}

INSTANTIATE_TEST_SUITE_P(Radii, SteeringSlowing,
                         ::testing::Values(SlowingCase{"NoRadiusFar", 0.0f, 30.0f, kMaxSpeed},
                                           SlowingCase{"NoRadiusClose", 0.0f, 0.2f, kMaxSpeed},
                                           SlowingCase{"SmallRadiusNeverSlowsEvenClose", 4.0f, 0.5f, kMaxSpeed},
                                           SlowingCase{"RadiusOfTheTopSpeed", kMaxSpeed, 30.0f, kMaxSpeed},
                                           SlowingCase{"LargeRadiusSlowsEvenFar", 12.0f, 50.0f, 3.0f},
                                           SlowingCase{"LargeRadiusClose", 12.0f, 0.5f, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Seeking the point the player stands on asks for no speed at all, never for 0/0.
TEST_F(Steering, SeekingThePlayersOwnPositionGivesNoDesiredSpeedNotNaN) {
    SteeringBehavioursController& player = AddPlayer("Still", {2.0f, 0.0f, 2.0f});
    SteeringBehaviours& s = player.Behaviours();
    for (const float radius : {0.0f, 5.0f}) {
        player.SetVelocity(Vec3::Zero());
        EXPECT_EQ(s.Seek(player.Position(), player.Position(), radius), Vec3::Zero());
        EXPECT_EQ(s.DesiredVelocity(), Vec3::Zero());
        player.SetVelocity({1.0f, 0.0f, -2.0f});
        EXPECT_EQ(s.Seek(player.Position(), player.Position(), radius), (Vec3{-1.0f, 0.0f, 2.0f}));
    }
    player.SetVelocity(Vec3::Zero());
    player.SetSteeringTarget(player.Position());
    player.SetCanArrive(true);
    player.SetArriveWeight(1.0f);
    player.SetCanSeek(true);
    player.SetSeekWeight(1.0f);
    player.SetCanPursuit(true);
    player.SetPursuitWeight(1.0f);
    Steps(3);
    EXPECT_TRUE(Finite(player.Velocity()));
    EXPECT_EQ(player.Position(), (Vec3{2.0f, 0.0f, 2.0f}));
}

// Pursuit seeks the target from a point ahead of the player along the target's heading, as far
// as the player runs in the time he needs to reach the target.
TEST_F(Steering, PursuitSeeksFromAPointAlongTheTargetsHeading) {
    SteeringBehavioursController& player = AddPlayer("Chaser", {});
    SteeringBehaviours& s = player.Behaviours();
    player.SetVelocity({0.0f, 0.0f, 1.0f});
    const Vec3 target{0.0f, 0.0f, 12.0f};
    const Vec3 q = Vec3{1.0f, 0.0f, 0.0f} * (12.0f / kMaxSpeed);
    ExpectNear(s.Pursuit({}, target, {5.0f, 0.0f, 0.0f}, 0.0f),
               (target - q).Normalized() * kMaxSpeed - Vec3{0.0f, 0.0f, 1.0f});
    ExpectNear(s.Pursuit({}, target, Vec3::Zero(), 0.0f), s.Seek({}, target, 0.0f));
}

// ---------------------------------------------------------------------------------------------
// Separation

struct SeparationCase {
    const char* name;
    std::vector<Vec3> neighbours;  // relative to the player
    Vec3 expected;
};

void PrintTo(const SeparationCase& c, std::ostream* os) { *os << c.name; }

class SteeringSeparation : public Steering, public ::testing::WithParamInterface<SeparationCase> {};

// Every team-mate within the separation distance pushes the player straight away from him, by the
// distance over how far apart they are.
TEST_P(SteeringSeparation, PushesAwayHarderTheCloserTheNeighbour) {
    const SeparationCase& c = GetParam();
    const Vec3 at{5.0f, 0.0f, -5.0f};
    SteeringBehavioursController& player = AddPlayer("Separated", at);
    for (const Vec3 n : c.neighbours) player.SeperationEntities().push_back(&AddNeighbour(at + n));
    const Vec3 push = player.Behaviours().Seperation(kSeperationDistance);
    EXPECT_TRUE(Finite(push));
    ExpectNear(push, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Neighbours, SteeringSeparation,
                         ::testing::Values(SeparationCase{"Nobody", {}, {}},
                                           SeparationCase{"OnTopOfThePlayer", {{0, 0, 0}}, {}},
                                           SeparationCase{"Close", {{1.5f, 0, 0}}, {-2.0f, 0, 0}},
                                           SeparationCase{"AtTheDistance", {{0, 0, -3.0f}}, {0, 0, 1.0f}},
                                           SeparationCase{"BeyondIt", {{0, 0, 3.5f}}, {}},
                                           SeparationCase{"EitherSideCancel", {{1, 0, 0}, {-1, 0, 0}}, {}},
                                           SeparationCase{"TwoAddUp", {{1, 0, 0}, {0, 0, 2}}, {-3.0f, 0, -1.5f}},
                                           SeparationCase{"OnTopAndClose", {{0, 0, 0}, {0, 0, 1}}, {0, 0, -3.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Collision avoidance

struct AvoidCase {
    const char* name;
    std::vector<Vec3> obstacles;  // relative to a player running along +z
    Vec3 expected;                // zero: no force
};

void PrintTo(const AvoidCase& c, std::ostream* os) { *os << c.name; }

class SteeringAvoidance : public Steering, public ::testing::WithParamInterface<AvoidCase> {};

// Away from ahead - obstacle, where `ahead` is the look-ahead point or, for an obstacle nearly
// straight ahead, the obstacle turned 30 degrees away from its side.
Vec3 Away(Vec3 ahead, Vec3 obstacle) { return (ahead - obstacle).Normalized() * kAvoidanceForce; }

const float kReach = std::sqrt(kLookAheadSq);

Vec3 TurnedAway(Vec3 obstacle, float yaw) { return Away(Quat::Yaw(yaw).Rotate(obstacle), obstacle); }

TEST_P(SteeringAvoidance, AvoidsTheNearestObstacleAheadWithinReach) {
    const AvoidCase& c = GetParam();
    const Vec3 at{-2.0f, 0.0f, 3.0f};
    SteeringBehavioursController& player = AddPlayer("Avoider", at);
    player.SetVelocity({0.0f, 0.0f, 5.0f});
    for (const Vec3 o : c.obstacles) player.CollisionAvoidanceEntities().push_back(&AddNeighbour(at + o));
    const Vec3 force = player.Behaviours().AvoidCollision(at, kAvoidanceForce, kLookAheadSq);
    ExpectNear(force, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, SteeringAvoidance,
    ::testing::Values(
        AvoidCase{"Nobody", {}, {}}, AvoidCase{"Behind", {{0, 0, -1.5f}}, {}},
        AvoidCase{"AbreastOfThePlayer", {{2, 0, 0}}, {}},
        AvoidCase{"BeyondTheLookAhead", {{0.2f, 0, kReach + 0.1f}}, {}},
        AvoidCase{"AheadToTheRight", {{0.1f, 0, 2}}, TurnedAway({0.1f, 0, 2}, -30.0f)},
        AvoidCase{"AheadToTheLeft", {{-0.1f, 0, 2}}, TurnedAway({-0.1f, 0, 2}, 30.0f)},
        AvoidCase{"WellToOneSide", {{1.5f, 0, 1.5f}}, Away({0, 0, kReach}, {1.5f, 0, 1.5f})},
        AvoidCase{"NearestOfSeveral", {{-1, 0, 2.5f}, {0.1f, 0, -0.5f}, {1, 0, 1}}, Away({0, 0, kReach}, {1, 0, 1})},
        AvoidCase{"EqualDistancesTakeTheFirstListed", {{1, 0, 1}, {-1, 0, 1}}, Away({0, 0, kReach}, {1, 0, 1})}),
    [](const auto& info) { return std::string(info.param.name); });

// An obstacle exactly ahead is on neither side: it is passed on the left or the right with equal
// chance.
TEST_F(Steering, AnObstacleExactlyAheadIsPassedOnEitherSideEvenly) {
    const Vec3 at{4.0f, 0.0f, 0.0f};
    SteeringBehavioursController& player = AddPlayer("Avoider", at);
    player.SetVelocity({0.0f, 0.0f, 5.0f});
    const Vec3 obstacle{0.0f, 0.0f, 2.0f};
    player.CollisionAvoidanceEntities().push_back(&AddNeighbour(at + obstacle));
    const Vec3 right = TurnedAway(obstacle, 30.0f);
    const Vec3 left = TurnedAway(obstacle, -30.0f);
    ASSERT_GT(right.x, 0.0f);
    ASSERT_LT(left.x, 0.0f);
    host::GameRandom().Seed(17);
    int rights = 0;
    const int trials = 4000;
    for (int i = 0; i < trials; ++i) {
        const Vec3 force = player.Behaviours().AvoidCollision(at, kAvoidanceForce, kLookAheadSq);
        const bool isRight = Distance(force, right) < 1e-4f;
        ASSERT_TRUE(isRight || Distance(force, left) < 1e-4f) << "neither side at trial " << i;
        rights += isRight ? 1 : 0;
    }
    // Binomial with p = 1/2: the standard deviation is about 32; allow five.
    EXPECT_NEAR(rights, trials / 2, 160);
}

}  // namespace
}  // namespace steering_test
