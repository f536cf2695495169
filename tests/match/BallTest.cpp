// The match ball: its rolling friction and bounce on the real pitch surface, the kicks, the
// planning formulas the AI passes and shoots with, and the goal frames and figures it must never
// pass through.

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "BallFixture.h"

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

INSTANTIATE_TEST_SUITE_P(
    Kicks, MatchBallRolling,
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

}  // namespace
}  // namespace ball_test
