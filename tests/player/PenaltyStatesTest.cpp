// The kicker and the keeper of a shoot-out kick: a user's kicker starts his run-up with
// Shoot/Tackle and aims with the stick until he strikes the ball, the computer's gives the keeper
// two seconds and more before it runs; a user's keeper goes the way the stick points as the kick
// is struck.

#include <gtest/gtest.h>

#include <cmath>

#include "host/input/InputSystem.h"
#include "host/physics/RigidBody.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/Stadium.h"
#include "player/states/SavePenalty.h"
#include "player/states/TakePenalty.h"
#include "support/MatchFixture.h"
#include "team/Team.h"

namespace {

using host::Vec3;
using Others::Enums::MatchStatus;
using States::Player::AcrossGoal;
using States::Player::PenaltySpot;
using States::Player::SavePenalty;
using States::Player::TakePenalty;

void Latch(MatchFixture& m) { m.StartFrame(); }

// The stick pushed towards one end of the goal line: the sign along AcrossGoal.
void PushAlongTheLine(MatchFixture& m, const Entities::Goal& goal, float along) {
    // The stick's direction on the pitch is (-Vertical, 0, Horizontal); the line runs along x.
    const Vec3 across = AcrossGoal(goal);
    m.scene.Input().SetAxis("Vertical", -along * (across.x > 0.0f ? 1.0f : -1.0f));
    m.scene.Input().SetAxis("Horizontal", 0.0f);
}

// A kick set up as the shoot-out sets it: play stopped, the ball on the spot of the home goal.
struct PenaltyFixture {
    explicit PenaltyFixture(const FixtureOptions& options) : m(options), goal(*m.home.Goal()) {
        m.SetStatus(MatchStatus::ended);
        m.stadium.SetShootOutGoal(&goal);
        m.PlaceBall(PenaltySpot(goal));
    }
    MatchFixture m;
    Entities::Goal& goal;
};

// Where across the goal the ball is heading, as a share of half the goal's width.
float Heading(const PenaltyFixture& f) {
    const Vec3 v = f.m.ball.RigidbodyComponent().Velocity().Flat();
    const Vec3 forward = f.goal.Forward().Flat().Normalized();
    const Vec3 offset = f.m.ball.Position() - f.goal.Position().Flat();
    const float time = host::Dot(offset, forward) / -host::Dot(v, forward);
    return (host::Dot(offset, AcrossGoal(f.goal)) + host::Dot(v, AcrossGoal(f.goal)) * time) / (f.goal.Width() * 0.5f);
}

TEST(TakePenalty, TheKickerWaitsAFewStepsBackAndToTheSideFacingTheBall) {
    PenaltyFixture f({});
    Entities::Player& kicker = f.m.Away(9);
    f.m.Enter<TakePenalty>(kicker);
    const Vec3 spot = PenaltySpot(f.goal);
    EXPECT_NEAR(host::Distance(spot, f.goal.Position().Flat()), 11.0f, 1e-3f);
    EXPECT_GT(host::Distance(kicker.Position(), f.goal.Position().Flat()), 13.0f) << "a run-up behind the ball";
    EXPECT_LT(host::Distance(kicker.Position(), spot), 4.0f);
    EXPECT_GT(std::fabs(host::Dot(kicker.Position() - spot, AcrossGoal(f.goal))), 0.8f) << "off to one side";
    EXPECT_GT(host::Dot(kicker.GetNode().Forward(), (spot - kicker.Position()).Flat().Normalized()), 0.99f);
}

// Frames played until the kicker strikes the ball (at most `limit`): how many, and how far he
// stood from the ball then.
struct Strike {
    int frames = -1;
    float fromBall = 0.0f;
    float runSpeed = 0.0f;  // his pace a tenth of a second before
};

Strike PlayToTheKick(PenaltyFixture& f, Entities::Player& kicker, int limit) {
    Strike strike;
    Vec3 before = kicker.Position();
    for (int i = 1; i <= limit; ++i) {
        if (i % 6 == 0) before = kicker.Position();
        f.m.Frames(1);
        if (StateObject<TakePenalty>(kicker).hasKicked) {
            strike.frames = i;
            strike.fromBall = host::Distance(kicker.Position().Flat(), PenaltySpot(f.goal));
            strike.runSpeed =
                host::Distance(kicker.Position().Flat(), before.Flat()) * 60.0f / static_cast<float>(i % 6 + 1);
            return strike;
        }
    }
    return strike;
}

TEST(TakePenalty, AUsersPressStartsTheRunAndTheKickGoesWhereTheStickAims) {
    for (const float aim : {-1.0f, 0.0f, 1.0f}) {
        SCOPED_TRACE(aim);
        PenaltyFixture f({.awayUser = true});
        Entities::Player& kicker = f.m.Away(9);
        kicker.accuracy = 1.0f;  // no error in the placement
        f.m.Enter<TakePenalty>(kicker);
        Latch(f.m);
        f.m.Frames(600);
        EXPECT_FALSE(StateObject<TakePenalty>(kicker).running) << "a shoot-out waits for his press, however long";
        EXPECT_EQ(f.m.ball.RigidbodyComponent().Velocity().Magnitude(), 0.0f);

        f.m.scene.Input().PressButton("Shoot/Tackle");
        f.m.Frames(1);
        f.m.scene.Input().ReleaseButton("Shoot/Tackle");
        ASSERT_TRUE(StateObject<TakePenalty>(kicker).running);
        EXPECT_FALSE(StateObject<TakePenalty>(kicker).hasKicked) << "he runs at the ball first";
        // The stick aims on the way, up to the strike.
        PushAlongTheLine(f.m, f.goal, aim);
        const Strike strike = PlayToTheKick(f, kicker, 120);
        ASSERT_GT(strike.frames, 20) << "a run-up of some strides";
        EXPECT_LT(strike.fromBall, 1.0f) << "struck from his feet";
        EXPECT_GT(strike.runSpeed, 2.5f) << "at a run";
        EXPECT_EQ(f.m.ball.LastTouch(), &kicker);
        EXPECT_GT(f.m.ball.RigidbodyComponent().Velocity().Magnitude(), 10.0f);
        // On the line: just inside the post at a full push, the middle without one.
        const float heading = Heading(f);
        if (aim == 0.0f) {
            EXPECT_LT(std::fabs(heading), 0.05f);
        } else {
            EXPECT_GT(heading * aim, 0.6f);
            EXPECT_LT(heading * aim, 1.0f);
        }
    }
}

TEST(TakePenalty, TheComputerGivesTheKeeperTwoSecondsThenRunsAndShootsInsideTheGoal) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        PenaltyFixture f({.seed = seed, .homeUser = true});
        Entities::Player& keeper = f.m.Keeper(f.m.home);
        Entities::Player& kicker = f.m.Away(9);
        kicker.accuracy = 1.0f;
        f.m.Enter<SavePenalty>(keeper);
        f.m.Enter<TakePenalty>(kicker);
        f.m.Frames(120);
        EXPECT_FALSE(StateObject<TakePenalty>(kicker).running) << "still waiting two seconds after the keeper is set";
        const Strike strike = PlayToTheKick(f, kicker, 60 * 3);
        ASSERT_GT(strike.frames, 0);
        EXPECT_LT(strike.fromBall, 1.0f);
        EXPECT_LT(std::fabs(Heading(f)), 1.0f);
    }
}

// A kick struck towards `aim` with the user's keeper pushing the stick `dive` along the line.
bool Saved(float aim, float dive) {
    PenaltyFixture f({.homeUser = true});
    Entities::Player& keeper = f.m.Keeper(f.m.home);
    Entities::Player& kicker = f.m.Away(9);
    kicker.accuracy = 1.0f;
    f.m.Enter<SavePenalty>(keeper);
    f.m.Enter<TakePenalty>(kicker);
    EXPECT_LT(host::Distance(keeper.Position(), f.goal.Position().Flat()), 0.5f) << "the keeper on his line";
    PushAlongTheLine(f.m, f.goal, dive);
    Latch(f.m);
    // The kick, as the user's kicker would strike it, towards `aim`.
    f.m.ball.RigidbodyComponent().SetVelocity(
        ((f.goal.Position() + AcrossGoal(f.goal) * (aim * f.goal.Width() * 0.5f)).Flat() - f.m.ball.Position())
            .Normalized() *
        20.0f);
    StateObject<TakePenalty>(kicker).hasKicked = true;
    f.m.Frames(60);
    return f.m.stadium.KeeperHasBall();
}

TEST(SavePenalty, TheUsersKeeperGoesTheWayTheStickPointsAsTheKickIsStruck) {
    struct Case {
        float aim, dive;
        bool saved;
    };
    for (const Case c : {Case{0.7f, 1.0f, true}, Case{-0.7f, -1.0f, true}, Case{0.7f, -1.0f, false},
                         Case{-0.7f, 0.0f, false}, Case{0.0f, 0.0f, true}, Case{0.0f, 1.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "kick to " << c.aim << ", stick " << c.dive);
        EXPECT_EQ(Saved(c.aim, c.dive), c.saved);
    }
}

}  // namespace
