// The match ball: its rolling friction and bounce on the real pitch surface, the kicks, the
// planning formulas the AI passes and shoots with, and the goal frames and figures it must never
// pass through.

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "BallFixture.h"
#include "content/TuningData.h"
#include "host/Random.h"
#include "match/Goal.h"

namespace ball_test {
namespace {

using Others::Enums::BallKickType;

Vec3 Horizontal(float degrees) {
    const float a = degrees * host::kDegToRad;
    return {std::sin(a), 0.0f, std::cos(a)};
}

Entities::KickData GroundKick(Vec3 destination, float power) {
    Entities::KickData kick;
    kick.ballKickType = BallKickType::shortBall;
    kick.destination = destination;
    kick.power = power;
    return kick;
}

// ---------------------------------------------------------------------------------------------
// Rolling

// What is left of a roll after the last whole step of friction can be far slower than a vector
// can be normalised; it still stops, rather than creeping on for ever.
TEST_F(BallScene, ACrawlLeftOverFromBrakingStopsAtOnce) {
    AddGround();
    Entities::Ball& ball = AddBall({0.0f, 0.0f, 0.0f});
    ball.RigidbodyComponent().SetVelocity({0.0f, 0.0f, 5e-6f});
    Steps(1);
    EXPECT_EQ(ball.RigidbodyComponent().Velocity(), Vec3::Zero());
}

struct RollCase {
    const char* name;
    float speed;
    float heading;   // degrees
    float friction;  // the ball's configured rolling deceleration
};

void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

class MatchBallRolling : public BallScene, public ::testing::WithParamInterface<RollCase> {};

// A kicked ball rolls on the ground, loses |friction| m/s every second, stops after v/|f| seconds
// and v²/2|f| metres, and then lies still: no creeping, no rocking by a step of braking.
TEST_P(MatchBallRolling, SlowsByItsFrictionAndComesToRestWithoutJitter) {
    const RollCase& c = GetParam();
    AddGround();
    const Vec3 start{3.0f, 0.0f, -4.0f};
    Entities::Ball& ball = AddBall(start);
    ball.SetFriction(c.friction);
    const Vec3 dir = Horizontal(c.heading);
    ball.Kick(GroundKick(start + dir * 20.0f, c.speed));
    host::RigidBody& body = ball.RigidbodyComponent();

    const float a = -c.friction;
    const float stopTime = c.speed / a;
    const int stopStep = static_cast<int>(std::ceil(stopTime / kStep - 1e-3f));
    float speed = c.speed;
    for (int i = 1; i <= stopStep + 100; ++i) {
        Steps(1);
        const Vec3 v = body.Velocity();
        ASSERT_NEAR(CentreOf(ball).y, pitch.ballRadius, 1e-4f) << "left the ground at step " << i;
        ASSERT_EQ(v.y, 0.0f) << "step " << i;
        // Every step but the one in which it stops takes off exactly one step of deceleration.
        const float expected = std::max(0.0f, c.speed - a * kStep * static_cast<float>(i));
        ASSERT_NEAR(v.Magnitude(), expected, 2e-3f) << "step " << i;
        ASSERT_LE(v.Magnitude(), speed) << "sped up at step " << i;
        speed = v.Magnitude();
    }
    EXPECT_EQ(body.Velocity(), Vec3::Zero());
    const Vec3 rest = ball.Position();
    const Vec3 restCentre = CentreOf(ball);
    Steps(100);
    EXPECT_EQ(ball.Position(), rest);
    EXPECT_EQ(CentreOf(ball), restCentre);
    EXPECT_EQ(body.Velocity(), Vec3::Zero());

    const Vec3 travelled = rest - start;
    const float distance = c.speed * c.speed / (2.0f * a);
    EXPECT_NEAR(travelled.Magnitude(), distance, 0.002f * distance + 0.005f);
    if (distance > 0.01f) {
        EXPECT_GT(Dot(travelled.Normalized(), dir), 0.9999f);
    }
    EXPECT_EQ(rest.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Kicks, MatchBallRolling,
                         ::testing::Values(RollCase{"TapSlowerThanOneStepOfFriction", 0.07f, 10.0f, -5.0f},
                                           RollCase{"ShortPass", 8.0f, 0.0f, -5.0f},
                                           RollCase{"LongGroundPass", 19.0f, 137.0f, -5.0f},
                                           RollCase{"HardestKick", 30.0f, -71.0f, -5.0f},
                                           RollCase{"SofterPitch", 12.0f, 250.0f, -2.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rolling turns the ball's node about the sphere's centre: where the ball is, and where it is
// put, go by the centre, not by the turned node.
TEST_F(BallScene, PlacingARolledBallPutsItOnTheSpot) {
    AddGround();
    Entities::Ball& ball = AddBall({0.0f, 0.0f, 0.0f});
    ball.Kick(GroundKick({0.0f, 0.0f, 10.0f}, 6.0f));
    Steps(3);  // about half a turn
    ASSERT_LT(Dot(ball.GetNode().Rotation().Rotate(Vec3::Up()), Vec3::Up()), 0.0f) << "the node has not turned over";
    EXPECT_NEAR(ball.Position().z, CentreOf(ball).z, 1e-5f);

    ball.Trap();
    const Vec3 spot{-5.5f, 0.0f, 47.0f};
    ball.SetPosition(spot);
    EXPECT_NEAR(Distance(CentreOf(ball), spot + Vec3::Up() * pitch.ballRadius), 0.0f, 1e-5f);
    EXPECT_EQ(ball.Position(), spot);
    Steps(20);
    EXPECT_NEAR(Distance(CentreOf(ball), spot + Vec3::Up() * pitch.ballRadius), 0.0f, 1e-5f) << "moved off the spot";
}

// The planning formulas assume the deceleration the ball really has: a pass kicked with
// FindPower arrives with the speed asked for, as long after the kick as TimeToCoverDistance says,
// and the ball stops where FuturePosition says.
struct PlanCase {
    const char* name;
    float distance;
    float arriveVelocity;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class MatchBallPlanning : public BallScene, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(MatchBallPlanning, APassArrivesWhenAndAsFastAsPlanned) {
    const PlanCase& c = GetParam();
    AddGround();
    const Vec3 start{-10.0f, 0.0f, 5.0f};
    const Vec3 dir = Horizontal(30.0f);
    const Vec3 dest = start + dir * c.distance;
    Entities::Ball& ball = AddBall(start);
    const float power = ball.FindPower(start, dest, c.arriveVelocity);
    const float planned = ball.TimeToCoverDistance(start, dest, power);
    ASSERT_GT(planned, 0.0f);
    ball.Kick(GroundKick(dest, power));

    // The step in which the ball passes the destination, and its speed there by interpolation.
    float before = 0.0f;
    float speedBefore = power;
    int step = 0;
    for (; step < 1000; ++step) {
        Steps(1);
        const float along = Dot(ball.Position() - start, dir);
        const float speed = ball.RigidbodyComponent().Velocity().Magnitude();
        if (along >= c.distance) {
            const float t = (c.distance - before) / (along - before);
            const float arrival = (static_cast<float>(step) + t) * kStep;
            EXPECT_NEAR(arrival, planned, 0.5f * kStep);
            EXPECT_NEAR(speedBefore + (speed - speedBefore) * t, c.arriveVelocity, 0.01f);
            break;
        }
        before = along;
        speedBefore = speed;
    }
    ASSERT_LT(step, 1000) << "never arrived";
    Steps(500);
    const Vec3 stop = ball.FuturePosition(start, dir, power, 0.0f);
    EXPECT_NEAR(Distance(ball.Position(), stop), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Passes, MatchBallPlanning,
                         ::testing::Values(PlanCase{"Short", 10.0f, 8.0f}, PlanCase{"Long", 30.0f, 8.0f},
                                           PlanCase{"ToAStandstill", 12.0f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Friction acts along the whole velocity's direction with the vertical part dropped afterwards,
// so a ball leaving the ground at an angle is braked by less than the configured 5 m/s².
TEST_F(BallScene, ABallRisingOffTheGroundIsBrakedLessThanARollingOne) {
    AddGround();
    Entities::Ball& ball = AddBall({0.0f, 0.0f, 0.0f});
    ball.RigidbodyComponent().SetVelocity({3.0f, 4.0f, 0.0f});
    Steps(1);
    const float braking = (3.0f - ball.RigidbodyComponent().Velocity().x) / kStep;
    const float full = std::fabs(ball.Friction());
    EXPECT_NEAR(braking, full * 3.0f / 5.0f, 0.01f);
    EXPECT_LT(braking, full);
    // Off the ground there is no friction at all.
    const float vx = ball.RigidbodyComponent().Velocity().x;
    Steps(5);
    ASSERT_GT(CentreOf(ball).y, pitch.ballRadius + 0.05f);
    EXPECT_EQ(ball.RigidbodyComponent().Velocity().x, vx);
}

TEST_F(BallScene, AFrictionOutsideItsRangeIsClamped) {
    Entities::Ball& ball = AddBall({});
    EXPECT_EQ(ball.Friction(), pitch.ballFriction);
    ball.SetFriction(-8.0f);
    EXPECT_EQ(ball.Friction(), -5.0f);
    ball.SetFriction(2.0f);
    EXPECT_EQ(ball.Friction(), 0.0f);
    ball.SetFriction(-1.5f);
    EXPECT_EQ(ball.Friction(), -1.5f);
}

// ---------------------------------------------------------------------------------------------
// Bouncing

// Dropped onto the pitch, each apex is e² of the one before, e being the mean of the ball's and
// the ground's restitution; then the ball settles and lies still.
TEST_F(BallScene, ADroppedBallBouncesLowerEachTimeByItsRestitution) {
    AddGround();
    const float drop = 2.0f;
    Entities::Ball& ball = AddBall({0.0f, drop, 0.0f});
    const float e = 0.5f * (pitch.ballRestitution + pitch.groundRestitution);

    std::vector<float> apexes{drop};
    float before = CentreOf(ball).y;
    bool rising = false;
    for (int i = 0; i < 500; ++i) {
        Steps(1);
        const float y = CentreOf(ball).y;
        if (y > before) rising = true;
        if (rising && y < before) {
            apexes.push_back(before - pitch.ballRadius);
            rising = false;
        }
        before = y;
    }
    ASSERT_GE(apexes.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) {
        // An apex is sampled at a step, up to half a step of fall below the true one.
        EXPECT_NEAR(apexes[i] / apexes[i - 1], e * e, 0.02f) << "bounce " << i;
        EXPECT_LT(apexes[i], apexes[i - 1]);
    }
    EXPECT_EQ(ball.RigidbodyComponent().Velocity(), Vec3::Zero());
    EXPECT_NEAR(CentreOf(ball).y, pitch.ballRadius, 1e-4f);
    const Vec3 rest = CentreOf(ball);
    Steps(50);
    EXPECT_EQ(CentreOf(ball), rest);
    EXPECT_EQ(ball.Position(), (Vec3{0.0f, 0.0f, 0.0f}));
}

// ---------------------------------------------------------------------------------------------
// Kicks and positions

TEST_F(BallScene, PositionInTheAirIsTheGroundPointBelow) {
    Entities::Ball& ball = AddBall({4.0f, 3.5f, -7.0f});
    EXPECT_EQ(ball.Position(), (Vec3{4.0f, 0.0f, -7.0f}));
}

// A ground pass goes along the ground even from a ball in the air or aimed at a point in the
// air: the kick starts from the ground point under the ball.
TEST_F(BallScene, AGroundKickGoesAlongTheGroundAtItsPower) {
    AddGround();
    Entities::Ball& ball = AddBall({1.0f, 0.0f, 2.0f});
    ball.Kick(GroundKick({7.0f, 0.0f, 10.0f}, 12.0f));
    EXPECT_EQ(ball.RigidbodyComponent().Velocity(), (Vec3{6.0f, 0.0f, 8.0f}) * 1.2f);
    Steps(20);
    EXPECT_NEAR(CentreOf(ball).y, pitch.ballRadius, 1e-4f);
    EXPECT_NEAR(Dot(ball.Position() - Vec3{1.0f, 0.0f, 2.0f}, Vec3{-0.8f, 0.0f, 0.6f}), 0.0f, 1e-4f) << "off its line";

    Entities::Ball& high = AddBall({0.0f, 1.5f, 0.0f});
    high.Kick(GroundKick({0.0f, 0.0f, 10.0f}, 10.0f));
    EXPECT_EQ(high.RigidbodyComponent().Velocity(), (Vec3{0.0f, 0.0f, 10.0f}));
}

TEST_F(BallScene, AnImpulseKickDependsOnTheMassAndATrapStopsTheBallDead) {
    Entities::Ball& ball = AddBall({0.0f, 5.0f, 0.0f});
    host::RigidBody& body = ball.RigidbodyComponent();
    ball.Kick({0.0f, 0.0f, 2.0f}, 4.3f);
    EXPECT_NEAR(Distance(body.Velocity(), Vec3{0.0f, 0.0f, 4.3f / pitch.ballMass}), 0.0f, 1e-4f);
    body.SetAngularVelocity({3.0f, 0.0f, 1.0f});
    ball.Trap();
    EXPECT_EQ(body.Velocity(), Vec3::Zero());
    EXPECT_EQ(body.AngularVelocity(), Vec3::Zero());
}

// A lofted pass lands at its destination after its flight time. Allowance: on the kick's first
// step the ball still sits on the ground, so the probe finds it and one step of rolling friction
// takes 5 × 0.02 = 0.1 m/s off the horizontal speed, which leaves the ball 0.1 m short per second
// of flight.
struct LoftCase {
    const char* name;
    float distance;
    float time;
    float height;  // of the destination
};

void PrintTo(const LoftCase& c, std::ostream* os) { *os << c.name; }

class MatchBallLoftedPass : public BallScene, public ::testing::WithParamInterface<LoftCase> {};

TEST_P(MatchBallLoftedPass, LandsAtItsDestinationAfterItsTime) {
    const LoftCase& c = GetParam();
    AddGround();
    const Vec3 start{0.0f, 0.0f, -20.0f};
    const Vec3 dir = Horizontal(-20.0f);
    Entities::KickData kick;
    kick.ballKickType = BallKickType::longBall;
    kick.destination = start + dir * c.distance + Vec3::Up() * c.height;
    kick.time = c.time;
    kick.power = static_cast<float>(Content::LoadTuning().matchParameters.ballKickForce);
    Entities::Ball& ball = AddBall(start);
    ball.Kick(kick);
    ASSERT_GT(ball.RigidbodyComponent().Velocity().y, 0.0f);

    const int steps = static_cast<int>(std::lround(c.time / kStep));
    float highest = 0.0f;
    for (int i = 0; i < steps; ++i) {
        Steps(1);
        highest = std::max(highest, CentreOf(ball).y);
    }
    // Its lowest point is at the destination's height after the flight time.
    EXPECT_NEAR(CentreOf(ball).y - pitch.ballRadius, c.height, 0.01f);
    EXPECT_GT(highest, c.height + 1.0f) << "not lofted";
    const Vec3 landed = ball.Position();
    const float allowance = 0.1f * c.time + 0.02f;
    EXPECT_NEAR(Distance(landed, kick.destination.Flat()), 0.0f, allowance);
    EXPECT_NEAR(Dot(landed - start, Vec3{dir.z, 0.0f, -dir.x}), 0.0f, 1e-3f) << "off its line";
}

INSTANTIATE_TEST_SUITE_P(Passes, MatchBallLoftedPass,
                         // Flight times as the passing decision sets them: distance / (2.5 x 8 m/s).
                         ::testing::Values(LoftCase{"Crossfield", 35.0f, 1.76f, 0.0f},
                                           LoftCase{"LongClearance", 55.0f, 2.76f, 0.0f},
                                           LoftCase{"ToAHeader", 30.0f, 1.5f, 1.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The launch velocity of a lofted pass: the horizontal part along the flat line to the target at
// the speed that covers it in the time, capped at the maximum power with its direction kept; the
// vertical part is always the full ballistic term.
struct LaunchCase {
    const char* name;
    Vec3 start;
    Vec3 dest;
    float maxPower;
    float time;
    float horizontalSpeed;
};

void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class MatchBallLaunch : public BallScene, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(MatchBallLaunch, CapsTheHorizontalSpeedAndKeepsTheVerticalTerm) {
    const LaunchCase& c = GetParam();
    Entities::Ball& ball = AddBall({});
    const Vec3 v = ball.FindLaunchPassVector(c.start, c.dest, c.maxPower, c.time);
    const Vec3 flat = (c.dest - c.start).Flat();
    EXPECT_NEAR(v.Flat().Magnitude(), c.horizontalSpeed, 1e-3f);
    EXPECT_GT(Dot(v.Flat().Normalized(), flat.Normalized()), 0.99999f);
    const float g = 9.81f;
    EXPECT_NEAR(v.y, (c.dest.y - c.start.y) / c.time + 0.5f * g * c.time, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Targets, MatchBallLaunch,
                         ::testing::Values(LaunchCase{"WithinReach", {0, 0, 0}, {12, 0, 16}, 30.0f, 2.0f, 10.0f},
                                           LaunchCase{"TooFarForTheTime", {0, 0, 0}, {-48, 0, 64}, 30.0f, 2.0f, 30.0f},
                                           LaunchCase{"TooFarAndUphill", {5, 0, 5}, {5, 2, 65}, 20.0f, 1.5f, 20.0f},
                                           LaunchCase{
                                               "FromAboveTheGround", {0, 1, 0}, {0, 0, -10}, 30.0f, 1.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The planning formulas' edge cases

struct TimeCase {
    const char* name;
    float friction;
    float distance;
    float initialVel;
    float expected;
};

void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class MatchBallTimeToCover : public BallScene, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(MatchBallTimeToCover, IsTheRollingTimeOrMinusOneWhenTheBallStopsFirst) {
    const TimeCase& c = GetParam();
    Entities::Ball& ball = AddBall({});
    ball.SetFriction(c.friction);
    const Vec3 from{2.0f, 0.0f, -3.0f};
    const Vec3 to = from + Horizontal(75.0f) * c.distance;
    EXPECT_NEAR(ball.TimeToCoverDistance(from, to, c.initialVel), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchBallTimeToCover,
                         ::testing::Values(TimeCase{"SamePoint", -5.0f, 0.0f, 10.0f, 0.0f},
                                           TimeCase{"StandingBall", -5.0f, 1.0f, 0.0f, -1.0f},
                                           TimeCase{"StopsShort", -5.0f, 20.0f, 10.0f, -1.0f},
                                           TimeCase{"StopsExactlyThere", -5.0f, 10.0f, 10.0f, -1.0f},
                                           TimeCase{"Arrives", -5.0f, 7.5f, 10.0f, 1.0f},
                                           TimeCase{"NoFriction", 0.0f, 25.0f, 10.0f, 2.5f},
                                           TimeCase{"SofterFriction", -2.0f, 24.0f, 10.0f, 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallScene, FindPowerOfNoDistanceIsTheArrivalSpeedAndTheCappedFormNeverExceedsItsMaximum) {
    Entities::Ball& ball = AddBall({});
    const Vec3 p{3.0f, 0.0f, 4.0f};
    EXPECT_FLOAT_EQ(ball.FindPower(p, p, 8.0f), 8.0f);
    EXPECT_FLOAT_EQ(ball.FindPower(p, p, -8.0f), 8.0f);
    ball.SetFriction(-5.0f);
    EXPECT_FLOAT_EQ(ball.FindPower(p, p + Vec3{0, 0, 10}, 8.0f), std::sqrt(164.0f));

    host::Random random(11);
    for (int i = 0; i < 500; ++i) {
        const Vec3 dest{random.Range(-60.0f, 60.0f), 0.0f, random.Range(-60.0f, 60.0f)};
        const float arrive = random.Range(0.0f, 20.0f);
        const float maxPower = random.Range(0.0f, 35.0f);
        const float capped = ball.FindPower(p, dest, arrive, maxPower);
        ASSERT_LE(capped, maxPower);
        ASSERT_GE(capped, 0.0f);
        ASSERT_FLOAT_EQ(capped, std::min(ball.FindPower(p, dest, arrive), maxPower));
    }
}

// The noise turns the flat line to the destination about the kicker by at most
// (1 - accuracy) x |destination| degrees (the destination's distance from the world's origin, as
// the formula has it), keeps its length, and puts the result at the kicker's height.
struct NoiseCase {
    const char* name;
    Vec3 origin;
    Vec3 destination;
    float accuracy;
};

void PrintTo(const NoiseCase& c, std::ostream* os) { *os << c.name; }

class MatchBallNoise : public BallScene, public ::testing::WithParamInterface<NoiseCase> {};

TEST_P(MatchBallNoise, TurnsTheKickWithinItsBoundAtTheKickersHeight) {
    const NoiseCase& c = GetParam();
    Entities::Ball& ball = AddBall({});
    host::GameRandom().Seed(5);
    const Vec3 line = (c.destination - c.origin).Flat();
    const float bound = (1.0f - c.accuracy) * c.destination.Magnitude();
    float left = 0.0f;
    float right = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        const Vec3 noisy = ball.AddNoiseToKick(c.origin, c.destination, c.accuracy);
        ASSERT_EQ(noisy.y, c.origin.y);
        const Vec3 kicked = noisy - c.origin;
        ASSERT_NEAR(kicked.Magnitude(), line.Magnitude(), 1e-3f);
        const float angle = host::AngleDegrees(line, kicked);
        ASSERT_LE(angle, bound + 0.05f);
        if (Cross(line, kicked).y > 0.0f)
            left = std::max(left, angle);
        else
            right = std::max(right, angle);
    }
    if (bound > 0.0f) {
        // Spread over the whole range, both ways.
        EXPECT_GT(left, 0.9f * bound);
        EXPECT_GT(right, 0.9f * bound);
    } else {
        EXPECT_EQ(ball.AddNoiseToKick(c.origin, c.destination, c.accuracy),
                  (Vec3{c.destination.x, c.origin.y, c.destination.z}));
    }
}

INSTANTIATE_TEST_SUITE_P(Kicks, MatchBallNoise,
                         ::testing::Values(NoiseCase{"PerfectKicker", {1, 0.4f, 2}, {10, 2.0f, 30}, 1.0f},
                                           NoiseCase{"GoodKicker", {1, 0, 2}, {10, 0, 20}, 0.8f},
                                           NoiseCase{"PoorKickerFarUpfield", {0, 0, 10}, {3, 0, 40}, 0.5f},
                                           NoiseCase{"AimedAtTheCentreSpot", {5, 0, 5}, {0, 0, 0}, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallScene, AChildBallMovesWithItsParentAndIsLetGoWhereItIs) {
    Entities::Ball& ball = AddBall({1.0f, 0.0f, 1.0f});
    host::Node& hands = scene.CreateNode("Hands");
    hands.SetPosition({0.0f, 2.0f, 0.0f});
    ball.ChildBallToTransform(hands);
    EXPECT_EQ(ball.GetNode().Parent(), &hands);
    EXPECT_NEAR(host::Distance(ball.Centre(), Vec3{1.0f, pitch.ballRadius, 1.0f}), 0.0f, 1e-5f) << "where it was";
    hands.SetPosition({0.0f, 2.0f, 10.0f});
    EXPECT_EQ(ball.Position(), (Vec3{1.0f, 0.0f, 11.0f}));
    ball.DetachBallFromParent();
    EXPECT_EQ(ball.GetNode().Parent(), &scene.Root());
    EXPECT_EQ(ball.Position(), (Vec3{1.0f, 0.0f, 11.0f}));
}

// ---------------------------------------------------------------------------------------------
// The hardest kick against the real goal frames and a player's body

// At the hardest kick the tuning allows the ball covers 0.6 m a step, several times a post, a net
// or a player's body. Each case aims dead at the obstacle, so that the ball must come back; it
// must never be found beyond the plane through the obstacle (`wallNormal` points back towards
// the kicker; zero means straight back along the kick).
struct TunnelCase {
    const char* name;
    Vec3 start;           // the ball's centre at the kick
    Vec3 aim;             // on the obstacle's axis or mid-plane
    bool alongTheGround;  // a ground kick; else launched straight at `aim`
    Vec3 wallNormal;
    bool figure = false;         // a player's body stands at `aim`
    float figureRunning = 0.0f;  // and runs at the ball at this speed
};

void PrintTo(const TunnelCase& c, std::ostream* os) { *os << c.name; }

class MatchBallHardestKick : public BallScene, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(MatchBallHardestKick, NeverPassesThroughAFrameANetOrAPlayer) {
    const TunnelCase& c = GetParam();
    const float power = static_cast<float>(Content::LoadTuning().matchParameters.ballKickForce);
    ASSERT_GE(power, 25.0f);
    Entities::Ball& ball = AddStadium();
    SteeringBehavioursController* figure = nullptr;
    if (c.figure) {
        figure = &AddFigure("Defender", c.aim.Flat(), 9.0f);
        figure->SetVelocity((c.start - c.aim).Flat().Normalized() * c.figureRunning);
    }
    Steps(1);
    const Vec3 up = Vec3::Up() * pitch.ballRadius;
    ball.SetPosition(c.start - up);
    const Vec3 dir = (c.aim - c.start).Normalized();
    if (c.alongTheGround) {
        ball.Kick(GroundKick(c.aim.Flat(), power));
    } else {
        ball.RigidbodyComponent().SetVelocity(dir * power);
    }
    const Vec3 normal = c.wallNormal == Vec3::Zero() ? -dir : c.wallNormal;

    bool rebounded = false;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        const Vec3 wall = figure ? figure->Position() + Vec3::Up() * c.aim.y : c.aim;
        ASSERT_GT(Dot(CentreOf(ball) - wall, normal), 0.0f) << "through at step " << i;
        if (Dot(ball.RigidbodyComponent().Velocity(), normal) > 0.0f) rebounded = true;
    }
    EXPECT_TRUE(rebounded);
    EXPECT_EQ(scene.ErrorCount(), 0);
}

constexpr float kR = 0.11f;          // the ball's radius
constexpr float kLine = 52.5f;       // the north goal line
constexpr float kPost = 3.72f;       // the posts' axes, either side of the centre
constexpr float kBar = 2.5f;         // the crossbar's axis
constexpr float kBackNet = 54.525f;  // the back net's mid-plane
constexpr float kSideNet = 3.805f;
constexpr float kRoof = 2.585f;

INSTANTIATE_TEST_SUITE_P(
    Obstacles, MatchBallHardestKick,
    ::testing::Values(TunnelCase{"PostFromThePitch", {kPost, kR, 46.1f}, {kPost, kR, kLine}, true, {}},
                      TunnelCase{"PostAlongTheGoalLine", {-12.0f, kR, kLine}, {-kPost, kR, kLine}, true, {}},
                      TunnelCase{"PostAtAnAngle", {-9.0f, kR, 45.5f}, {-kPost, kR, kLine}, true, {}},
                      TunnelCase{"PostFromInsideTheGoal", {1.5f, kR, 54.2f}, {kPost, kR, kLine}, true, {}},
                      TunnelCase{"CrossbarHeadOn", {0.5f, kBar, 50.3f}, {0.5f, kBar, kLine}, false, {}},
                      TunnelCase{"CrossbarFromAbove", {-1.0f, 6.0f, kLine}, {-1.0f, kBar, kLine}, false, {}},
                      TunnelCase{"CrossbarFromInsideTheGoal", {0.0f, 1.0f, 53.5f}, {0.0f, kBar, kLine}, false, {}},
                      TunnelCase{"BackNetLowShot", {0.0f, kR, 41.5f}, {0.0f, kR, kBackNet}, true, {0, 0, -1}},
                      TunnelCase{"BackNetTopCorner", {-2.0f, kR, 41.0f}, {-3.0f, 2.0f, kBackNet}, false, {0, 0, -1}},
                      TunnelCase{"SideNetFromOutside", {12.0f, kR, 53.5f}, {kSideNet, kR, 53.5f}, true, {1, 0, 0}},
                      TunnelCase{"SideNetFromInside", {0.0f, kR, 53.8f}, {-kSideNet, kR, 53.8f}, true, {1, 0, 0}},
                      TunnelCase{"RoofNetFromAbove", {0.0f, 9.0f, 53.5f}, {0.0f, kRoof, 53.5f}, false, {0, 1, 0}},
                      TunnelCase{"SouthGoalBackNet", {0.5f, kR, -40.0f}, {0.5f, kR, -kBackNet}, true, {0, 0, 1}},
                      TunnelCase{"PlayerHeadOn", {10.0f, kR, -6.0f}, {10.0f, kR, 0.0f}, true, {}, true},
                      TunnelCase{"PlayerFromTheSide", {3.0f, kR, 0.0f}, {10.0f, kR, 0.0f}, true, {}, true},
                      TunnelCase{"PlayerDiagonally", {14.0f, kR, 4.0f}, {10.0f, kR, 0.0f}, true, {}, true},
                      TunnelCase{"PlayerChestHigh", {10.0f, 1.3f, 5.0f}, {10.0f, 1.3f, 0.0f}, false, {}, true},
                      TunnelCase{
                          "PlayerSprintingAtTheBall", {10.0f, kR, -6.0f}, {10.0f, kR, 0.0f}, true, {}, true, 9.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Zones and contacts

// Whether the ball's sphere overlaps an axis-aligned box.
bool Overlaps(Vec3 centre, float radius, Vec3 min, Vec3 max) {
    const Vec3 nearest{std::clamp(centre.x, min.x, max.x), std::clamp(centre.y, min.y, max.y),
                       std::clamp(centre.z, min.z, max.z)};
    return SqrDistance(centre, nearest) <= radius * radius;
}

struct GoalShot {
    const char* name;
    Vec3 start;  // the ball's centre
    Vec3 velocity;
};

void PrintTo(const GoalShot& c, std::ostream* os) { *os << c.name; }

class MatchBallInTheGoal : public BallScene, public ::testing::WithParamInterface<GoalShot> {};

// The goal's zone sees the ball come in once for every time it really comes in, however it
// rattles about in the net, and never for a shot that stays out.
TEST_P(MatchBallInTheGoal, TheGoalZoneReportsOneEnterPerEntry) {
    const GoalShot& c = GetParam();
    Entities::Ball& ball = AddStadium();
    host::Node& goal = Entities::Stadium::Instance()->AwayTeam()->Goal()->GetNode();
    ASSERT_NEAR(goal.Position().z, kLine, 1e-4f);
    Recorder& zone = goal.AddComponent<Recorder>();
    Steps(1);
    ball.SetPosition(c.start - Vec3::Up() * pitch.ballRadius);
    ball.RigidbodyComponent().SetVelocity(c.velocity);

    // The zone fills the goal behind the line, from a ball's width behind it to the back net.
    const Vec3 min{-pitch.goalWidth * 0.5f, 0.0f, kLine + 2.0f * pitch.ballRadius};
    const Vec3 max{pitch.goalWidth * 0.5f, pitch.goalHeight, kLine + pitch.goalDepth};
    int entries = 0;
    int exits = 0;
    bool inside = false;
    for (int i = 0; i < 250; ++i) {
        Steps(1);
        const bool now = Overlaps(CentreOf(ball), pitch.ballRadius, min, max);
        entries += (now && !inside) ? 1 : 0;
        exits += (!now && inside) ? 1 : 0;
        inside = now;
    }
    EXPECT_EQ(zone.Count("ZoneEnter", "Ball"), entries);
    EXPECT_EQ(zone.Count("ZoneExit", "Ball"), exits);
    EXPECT_EQ(zone.Count("ZoneEnter"), entries) << "something other than the ball counted";
    if (std::string(c.name).find("Wide") == std::string::npos) {
        EXPECT_GE(entries, 1) << "the shot missed";
    } else {
        EXPECT_EQ(entries, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, MatchBallInTheGoal,
                         ::testing::Values(GoalShot{"HardLowShot", {0.5f, kR, 41.5f}, {0.0f, 0.0f, 30.0f}},
                                           GoalShot{"ShotIntoTheTopCorner", {-1.0f, kR, 36.0f}, {-4.5f, 6.5f, 29.0f}},
                                           GoalShot{"LobDroppingIn", {1.0f, kR, 30.0f}, {0.0f, 9.0f, 12.0f}},
                                           GoalShot{"WideOfThePost", {6.0f, kR, 45.0f}, {0.0f, 0.0f, 25.0f}},
                                           GoalShot{"WideOffThePost", {kPost + 0.1f, kR, 45.0f}, {0.0f, 0.0f, 25.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ball that rolls into a zone and stops there is in it once; leaving and coming back is a
// second entry.
TEST_F(BallScene, AZoneReportsOneEnterPerEntryOfTheBall) {
    AddGround();
    host::Node& zoneNode = scene.CreateNode("Zone");
    zoneNode.SetPosition({0.0f, 1.0f, 10.0f});
    zoneNode.AddComponent<host::BoxCollider>(Vec3{2.0f, 1.0f, 2.0f}).SetTrigger(true);
    Recorder& zone = zoneNode.AddComponent<Recorder>();
    Entities::Ball& ball = AddBall({0.0f, 0.0f, 0.0f});
    ball.Kick(GroundKick({0.0f, 0.0f, 10.0f}, std::sqrt(2.0f * std::fabs(ball.Friction()) * 10.0f)));  // stops 10 m on
    Steps(150);
    ASSERT_NEAR(ball.Position().z, 10.0f, 0.05f);
    EXPECT_EQ(zone.Count("ZoneEnter", "Ball"), 1);
    EXPECT_EQ(zone.Count("ZoneExit", "Ball"), 0);

    ball.Kick(GroundKick({0.0f, 0.0f, 20.0f}, 12.0f));
    Steps(150);
    EXPECT_EQ(zone.Count("ZoneExit", "Ball"), 1);
    ball.Kick(GroundKick({0.0f, 0.0f, 0.0f}, 14.0f));
    Steps(150);
    EXPECT_EQ(zone.Count("ZoneEnter", "Ball"), 2);
    EXPECT_EQ(zone.Count("ZoneExit", "Ball"), 2);
    EXPECT_EQ(zone.Count("ZoneEnter"), 2);
}

// A player running onto a still ball: one contact, seen from each side with the other's tag.
TEST_F(BallScene, APlayerRunningIntoTheBallMakesOneContactWithTheRightTags) {
    AddGround();
    Entities::Ball& ball = AddBall({2.0f, 0.0f, 0.0f});
    Recorder& ballLog = ball.GetNode().AddComponent<Recorder>();
    SteeringBehavioursController& runner = AddFigure("Runner", {2.0f, 0.0f, -6.0f}, 6.0f);
    Recorder& runnerLog = runner.GetNode().AddComponent<Recorder>();
    runner.SetSteeringTarget({2.0f, 0.0f, 1.0f});
    runner.SetLookTarget({2.0f, 0.0f, 1.0f});
    runner.SetCanArrive(true);
    runner.SetArriveWeight(1.0f);
    Steps(100);

    EXPECT_EQ(ballLog.Count("ContactEnter", "Player"), 1);
    EXPECT_EQ(ballLog.Count("ContactExit", "Player"), 1);
    EXPECT_EQ(runnerLog.Count("ContactEnter", "Ball"), 1);
    EXPECT_EQ(runnerLog.Count("ContactExit", "Ball"), 1);
    EXPECT_GT(ball.Position().z, 2.0f) << "the ball was not knocked on";
}

}  // namespace
}  // namespace ball_test
