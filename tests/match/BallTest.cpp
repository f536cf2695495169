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

}  // namespace
}  // namespace ball_test
