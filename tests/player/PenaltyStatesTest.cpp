// The kicker and the keeper of a shoot-out kick, steered by a user: the kicker aims with the stick
// and shoots with Shoot/Tackle, the keeper goes the way the stick points as the kick is struck.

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

TEST(TakePenalty, TheKickerStandsBehindTheSpotFacingTheGoal) {
    PenaltyFixture f({});
    Entities::Player& kicker = f.m.Away(9);
    f.m.Enter<TakePenalty>(kicker);
    const Vec3 spot = PenaltySpot(f.goal);
    EXPECT_NEAR(host::Distance(spot, f.goal.Position().Flat()), 11.0f, 1e-3f);
    EXPECT_GT(host::Distance(kicker.Position(), f.goal.Position().Flat()), 11.0f) << "behind the ball";
    EXPECT_LT(host::Distance(kicker.Position(), spot), 2.0f);
    EXPECT_GT(host::Dot(kicker.GetNode().Forward(), (f.goal.Position() - spot).Flat().Normalized()), 0.99f);
}

TEST(TakePenalty, AUsersKickGoesWhereTheStickAimsWhenHePressesShoot) {
    for (const float aim : {-1.0f, 0.0f, 1.0f}) {
        SCOPED_TRACE(aim);
        PenaltyFixture f({.awayUser = true});
        Entities::Player& kicker = f.m.Away(9);
        kicker.accuracy = 1.0f;  // no error in the placement
        f.m.Enter<TakePenalty>(kicker);
        PushAlongTheLine(f.m, f.goal, aim);
        Latch(f.m);
        f.m.Frames(120);
        EXPECT_FALSE(StateObject<TakePenalty>(kicker).hasKicked) << "a user's kicker waits for his press";
        EXPECT_EQ(f.m.ball.RigidbodyComponent().Velocity().Magnitude(), 0.0f);

        f.m.scene.Input().PressButton("Shoot/Tackle");
        f.m.Frames(1);
        f.m.scene.Input().ReleaseButton("Shoot/Tackle");
        ASSERT_TRUE(StateObject<TakePenalty>(kicker).hasKicked);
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

TEST(TakePenalty, TheComputerShootsByItselfInsideTheGoal) {
    PenaltyFixture f({});
    Entities::Player& kicker = f.m.Away(9);
    kicker.accuracy = 1.0f;
    f.m.Enter<TakePenalty>(kicker);
    f.m.Frames(60 * 3);
    ASSERT_TRUE(StateObject<TakePenalty>(kicker).hasKicked);
    EXPECT_LT(std::fabs(Heading(f)), 1.0f);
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
