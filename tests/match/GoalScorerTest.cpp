// Every goal has its scorer, as football credits it: the last player to play the ball (an own goal
// when he defends the goal it went into), unless it then only bounced off a player of the side that
// scored, whose goal it is; a keeper's fingertips on a shot leave it the shooter's.

#include <gtest/gtest.h>

#include "host/physics/RigidBody.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/Stadium.h"
#include "player/states/Idle.h"
#include "player/states/Tackle.h"
#include "support/MatchFixture.h"
#include "team/Team.h"

namespace {

using host::Vec3;
using Others::Enums::MatchStatus;

// The ball struck from `from` at `speed` towards `to`, as `kicker`'s kick leaves it, in play.
void Strike(MatchFixture& m, Entities::Player& kicker, Vec3 from, Vec3 to, float speed) {
    m.SetStatus(MatchStatus::on);
    m.PlaceBall(from);
    m.ball.SetLastTouch(&kicker);
    m.ball.RigidbodyComponent().SetVelocity((to - from).Flat().Normalized() * speed);
}

// Frames until a goal is recorded (and named at the frame's late tick), at most two seconds.
const Entities::GoalEvent* NextGoal(MatchFixture& m) {
    for (int i = 0; i < 120 && m.stadium.Goals().empty(); ++i) m.Frames(1);
    return m.stadium.Goals().empty() ? nullptr : &m.stadium.Goals().back();
}

std::string NameOf(const Entities::Player& p) { return p._name + " " + p.surname; }

TEST(GoalScorer, AShotIntoTheNetIsTheShootersGoal) {
    MatchFixture m;
    const Vec3 goal = MatchFixture::GoalOf(m.home);
    const Vec3 out = MatchFixture::GoalForward(m.home);
    Entities::Player& shooter = m.Away(9);
    Strike(m, shooter, goal + out * 12.0f + Vec3{1, 0, 0}, goal, 25.0f);
    const Entities::GoalEvent* scored = NextGoal(m);
    ASSERT_NE(scored, nullptr);
    EXPECT_EQ(scored->scoringTeam, &m.away);
    EXPECT_EQ(scored->scorer, NameOf(shooter));
    EXPECT_FALSE(scored->ownGoal);
}

// The keeper gets a touch to the shot but cannot keep it out: still the shooter's goal.
TEST(GoalScorer, AShotTheKeeperTouchesOnItsWayInIsStillTheShootersGoal) {
    MatchFixture m;
    const Vec3 goal = MatchFixture::GoalOf(m.home);
    const Vec3 out = MatchFixture::GoalForward(m.home);
    Entities::Player& shooter = m.Away(9);
    Entities::Player& keeper = m.Keeper(m.home);
    // On his line, a little to one side of the shot's path: the ball glances off him and goes in.
    m.Place(keeper, goal + out * 0.9f + Vec3{0.34f, 0, 0}, out);
    Strike(m, shooter, goal + out * 12.0f, goal, 25.0f);
    const Entities::GoalEvent* scored = NextGoal(m);
    ASSERT_NE(scored, nullptr) << "the ball went in";
    EXPECT_EQ(m.ball.LastTouch(), &shooter) << "a deflection is not playing the ball";
    EXPECT_EQ(scored->scoringTeam, &m.away) << "given to the side that attacked that goal";
    EXPECT_EQ(scored->scorer, NameOf(shooter));
    EXPECT_FALSE(scored->ownGoal);
}

// A defender who plays the ball into his own goal scores an own goal; a ball that bounces off an
// attacker on its way in is the attacker's.
TEST(GoalScorer, WhoPlayedTheBallLastAndWhoItBouncedOffDecideTheScorer) {
    MatchFixture m;
    Entities::Player& defender = m.Home(4);
    Entities::Player& attacker = m.Away(9);
    Entities::Player& teammate = m.Away(10);
    struct Case {
        Entities::Player* played;
        Entities::Player* bounced;
        Entities::Player* scorer;
        bool ownGoal;
    };
    for (const Case c : {Case{&defender, nullptr, &defender, true}, Case{&defender, &teammate, &teammate, false},
                         Case{&attacker, &defender, &attacker, false}, Case{&attacker, &teammate, &teammate, false}}) {
        m.ball.SetLastTouch(c.played);
        if (c.bounced) m.ball.SetDeflectedBy(c.bounced);
        EXPECT_EQ(m.ball.ScorerFor(m.away), c.scorer) << NameOf(*c.played);
        EXPECT_EQ(c.scorer->Team() != &m.away, c.ownGoal);
    }
}

TEST(GoalScorer, ABallLooseAfterATackleIsTheTacklersWhenItGoesIn) {
    MatchFixture m;
    Entities::Player& carrier = m.Home(9);
    Entities::Player& tackler = m.Away(4);
    m.SetStatus(MatchStatus::on);
    m.Place(carrier, {0, 0, 0}, {0, 0, 1});
    m.PlaceBall({0, 0, MatchFixture::Tuning().ballControlDist});
    m.home.SetInControl(&carrier);
    m.ball.SetOwner(&carrier);
    m.Place(tackler, {0.5f, 0, 0.8f}, {0, 0, -1});
    m.Enter<States::Player::Tackle>(tackler);
    ASSERT_EQ(m.ball.LastTouch(), &tackler) << "winning the ball is touching it";
    // The ball then runs loose into the home side's own goal.
    m.Enter<States::Player::Idle>(tackler);
    const Vec3 goal = MatchFixture::GoalOf(m.home);
    m.PlaceBall(goal + MatchFixture::GoalForward(m.home) * 5.0f);
    m.ball.RigidbodyComponent().SetVelocity(-MatchFixture::GoalForward(m.home) * 15.0f);
    const Entities::GoalEvent* scored = NextGoal(m);
    ASSERT_NE(scored, nullptr);
    EXPECT_EQ(scored->scorer, NameOf(tackler));
    EXPECT_FALSE(scored->ownGoal);
}

}  // namespace
