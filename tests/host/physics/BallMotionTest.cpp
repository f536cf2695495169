// A ball on the ground: rolling to rest under a braking force, bouncing by its restitution,
// settling without micro-bounces.

#include <cmath>
#include <ostream>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// With 50 steps to the second, one step of braking takes 0.1 off the speed, so the 0.05 case below
// stops within its first step.
constexpr float kRollingDeceleration = 5.0f;

// The name becomes part of the test's name, so it may hold just letters, digits and underscores.
struct RollCase {
    const char* name;
    Vec3 velocity;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the case as
// raw bytes.
void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

class RollingBall : public PhysicsTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollingBall, ComesToRestWhereConstantDecelerationSaysWithoutJitter) {
    AddGround();
    const Vec3 start{1.0f, kBallRadius, -2.0f};
    host::Node& ball = AddBall(start);
    ball.AddComponent<RollingResistance>(kRollingDeceleration);
    host::RigidBody& body = BodyOf(ball);
    body.SetVelocity(GetParam().velocity);

    const float v0 = GetParam().velocity.Magnitude();
    // For the pass, 10.82 / 5 / 0.02 = 108.2, rounded up to 109 steps. The 100 steps added in the
    // loop cover the time at rest.
    const int stepsToStop = static_cast<int>(std::ceil(v0 / kRollingDeceleration / kStep));
    float previousSpeed = v0;
    for (int i = 0; i < stepsToStop + 100; ++i) {
        Steps(1);
        const Vec3 p = ball.Position();
        const Vec3 v = body.Velocity();
        ASSERT_NEAR(p.y, kBallRadius, 1e-4f) << "left the ground at step " << i;
        ASSERT_EQ(v.y, 0.0f) << "vertical motion at step " << i;
        ASSERT_LE(v.Magnitude(), previousSpeed + 1e-5f) << "sped up at step " << i;
        previousSpeed = v.Magnitude();
    }
    // At rest, and still there: no rocking back and forth by one step of braking.
    EXPECT_EQ(body.Velocity(), Vec3::Zero());
    const Vec3 rest = ball.Position();
    Steps(50);
    EXPECT_EQ(ball.Position(), rest);
    EXPECT_EQ(body.Velocity(), Vec3::Zero());

    // Where it stopped: v0² / 2a along the direction it was sent.
    const Vec3 travelled = rest - start;
    const float expected = v0 * v0 / (2.0f * kRollingDeceleration);
    // Moving in steps can shift the stop by about half a step's travel, v0 * kStep / 2. For the
    // walking case that is 0.013 against a tolerance of 0.0134. The fixed 0.01 carries the slowest
    // case, whose expected distance is 0.00025.
    EXPECT_NEAR(travelled.Magnitude(), expected, 0.02f * expected + 0.01f);
    // The slowest case hardly moves, so its direction would say nothing.
    if (expected > 0.01f) {
        EXPECT_GT(Dot(travelled.Normalized(), GetParam().velocity.Normalized()), 0.9999f);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, RollingBall,
                         ::testing::Values(RollCase{"SlowerThanOneStepOfBraking", {0.05f, 0.0f, 0.0f}},
                                           RollCase{"Walking", {0.0f, 0.0f, 1.3f}},
                                           RollCase{"Pass", {9.0f, 0.0f, -6.0f}},
                                           RollCase{"HardKick", {-28.0f, 0.0f, 17.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BallAtRestOnTheGroundStaysExactlyStill) {
    // Gravity adds about 0.2 to the downward speed in a step; with this much restitution, a ball
    // that bounced off that speed would show it as small hops.
    AddGround(0.8f);
    host::Node& ball = AddBall({0.0f, kBallRadius, 0.0f}, 0.8f);
    Steps(200);
    EXPECT_EQ(ball.Position(), (Vec3{0.0f, kBallRadius, 0.0f}));
    EXPECT_EQ(BodyOf(ball).Velocity(), Vec3::Zero());
}

// The parameter is the restitution given to both the ball and the ground, so their mean is that
// same value.
class BouncingBall : public PhysicsTest, public ::testing::WithParamInterface<float> {
protected:
    // The heights above the ground of the apexes the ball reaches within `steps`.
    std::vector<float> ApexHeights(host::Node& ball, int steps) {
        std::vector<float> apexes;
        float before = ball.Position().y;
        bool rising = false;
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            const float y = ball.Position().y;
            if (y > before) rising = true;
            // An apex is the last height before the first drop after a rise, so the fall from the
            // starting height isn't counted, nor is lying still. The true peak may fall between
            // two steps, at most about 0.0005 higher.
            if (rising && y < before) {
                apexes.push_back(before - kBallRadius);
                rising = false;
            }
            before = y;
        }
        return apexes;
    }
};

TEST_P(BouncingBall, EachApexIsRestitutionSquaredOfTheOneBeforeThenItSettles) {
    const float e = GetParam();
    AddGround(e);
    const float dropHeight = 2.0f;
    host::Node& ball = AddBall({0.0f, dropHeight + kBallRadius, 0.0f}, e);
    host::RigidBody& body = BodyOf(ball);

    // The drop height stands as apex 0, so the first ratio covers the first bounce. With e = 0.5
    // the heights run 2, 0.5, 0.125, 0.031, and with e = 0.8 they run 2, 1.28, 0.82, 0.52.
    std::vector<float> apexes{dropHeight};
    const std::vector<float> more = ApexHeights(ball, 400);
    apexes.insert(apexes.end(), more.begin(), more.end());
    // The loop below reads up to index 3, so a short list has to end the test here.
    ASSERT_GE(apexes.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_NEAR(apexes[i] / apexes[i - 1], e * e, 0.01f) << "bounce " << i;
    }
    // Settled: resting on the ground, not hopping by a step of gravity.
    EXPECT_NEAR(ball.Position().y, kBallRadius, 1e-4f);
    EXPECT_EQ(body.Velocity(), Vec3::Zero());
    const Vec3 rest = ball.Position();
    Steps(50);
    EXPECT_EQ(ball.Position(), rest);
}

// Scaled by ten to give E5 and E8, as a test name can't hold a decimal point.
INSTANTIATE_TEST_SUITE_P(Restitutions, BouncingBall, ::testing::Values(0.5f, 0.8f),
                         [](const auto& info) { return "E" + std::to_string(static_cast<int>(info.param * 10)); });

TEST_F(PhysicsTest, ContactRestitutionIsTheMeanOfBothSurfaces) {
    AddGround(0.0f);
    host::Node& ball = AddBall({0.0f, 1.0f + kBallRadius, 0.0f}, 0.8f);
    float highest = 0.0f;
    bool bounced = false;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        if (BodyOf(ball).Velocity().y > 0.0f) bounced = true;
        // Tracked from the first upward motion on; otherwise the height it was dropped from would
        // win.
        if (bounced) highest = std::max(highest, ball.Position().y - kBallRadius);
    }
    // The mean of 0 and 0.8 is 0.4, so a drop of 1 comes back to 0.16. Taking the product would
    // give 0, and taking the larger value 0.64.
    EXPECT_NEAR(highest, 0.4f * 0.4f * 1.0f, 0.02f);
}

TEST_F(PhysicsTest, LandingSlowerThanTheBounceThresholdSettlesAtOnce) {
    AddGround(1.0f);
    // A fall of 0.004 lands at about sqrt(2 * 9.81 * 0.004) = 0.28, under the threshold of 0.5.
    // With a restitution of 1 on both sides, a bounce would plainly send it back up.
    host::Node& ball = AddBall({0.0f, kBallRadius + 0.004f, 0.0f}, 1.0f);
    World().SetBounceThreshold(0.5f);
    for (int i = 0; i < 30; ++i) {
        Steps(1);
        ASSERT_LE(BodyOf(ball).Velocity().y, 0.0f) << "bounced at step " << i;
    }
    EXPECT_NEAR(ball.Position().y, kBallRadius, 1e-4f);
}

TEST_F(PhysicsTest, ImpulseIsInstantAndMassDependentAccelerationIsNot) {
    host::Node& node = AddBall({0.0f, 10.0f, 0.0f});
    host::RigidBody& body = BodyOf(node);
    body.SetUseGravity(false);

    body.AddForce({0.86f, 0.0f, 0.0f}, host::ForceMode::Impulse);
    EXPECT_FLOAT_EQ(body.Velocity().x, 2.0f);  // 0.86 / 0.43, before any step

    body.AddForce({0.0f, 0.0f, 5.0f}, host::ForceMode::Acceleration);
    // Unlike the impulse, the acceleration waits for the next step, which uses it up.
    EXPECT_EQ(body.Velocity().z, 0.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(body.Velocity().z, 5.0f * kStep);
    Steps(1);
    EXPECT_FLOAT_EQ(body.Velocity().z, 5.0f * kStep) << "an acceleration lasts one step";

    body.SetKinematic(true);
    body.AddForce({1.0f, 1.0f, 1.0f}, host::ForceMode::Impulse);
    EXPECT_FLOAT_EQ(body.Velocity().x, 2.0f) << "kinematic bodies ignore forces";
}

TEST_F(PhysicsTest, FallsUnderGravityAndStopsFallingWhenKinematic) {
    host::Node& node = AddBall({0.0f, 10.0f, 0.0f});
    host::RigidBody& body = BodyOf(node);
    Steps(50);  // one second
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
    // The tolerance is tight enough to tell integration schemes apart: moving by the velocity at
    // the end of each step would fall 5.003 instead of 4.905 and fail.
    EXPECT_NEAR(node.Position().y, 10.0f - 0.5f * 9.81f, 1e-2f);

    body.SetKinematic(true);
    const Vec3 held = node.Position();
    Steps(10);
    EXPECT_EQ(node.Position(), held);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f) << "the velocity is kept for when it is dynamic again";
}

TEST_F(PhysicsTest, TeleportingADynamicBodyMovesItFromThere) {
    AddGround();
    host::Node& ball = AddBall({0.0f, kBallRadius, 0.0f});
    BodyOf(ball).SetVelocity({2.0f, 0.0f, 0.0f});
    Steps(5);
    ball.SetPosition({30.0f, kBallRadius, 10.0f});
    Steps(1);
    // The velocity survives the teleport, so one step adds 2 * 0.02 = 0.04. A body that went on
    // from a position of its own would land back near 0.2.
    EXPECT_NEAR(ball.Position().x, 30.0f + 2.0f * kStep, 1e-4f);
    EXPECT_NEAR(ball.Position().z, 10.0f, 1e-5f);
}

TEST_F(PhysicsTest, PointSizedSphereBouncesAndSlidesWithoutGoingNonFinite) {
    AddGround(0.5f);
    host::Node& ball = AddBall({0.0f, 1.0f, 0.0f}, 0.5f);
    // With a radius of 0, a rolling spin worked out as speed over radius would divide by zero,
    // hence the check on the angular velocity. The centre itself now comes down to ground level,
    // so the lower bound on y is just below 0.
    ball.GetComponent<host::SphereCollider>()->SetRadius(0.0f);
    BodyOf(ball).SetVelocity({3.0f, 0.0f, 0.0f});
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        ASSERT_TRUE(ball.Position().IsFinite()) << "step " << i;
        ASSERT_TRUE(BodyOf(ball).AngularVelocity().IsFinite()) << "step " << i;
        ASSERT_GE(ball.Position().y, -1e-3f) << "step " << i;
    }
}

}  // namespace
}  // namespace physics_test
