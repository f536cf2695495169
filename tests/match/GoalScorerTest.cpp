// Every goal has its scorer, as football credits it: the attacker whose kick or touch sent the ball
// on its way, through any block, deflection or parry that still lets it in; an own goal only where
// a defender turned a ball that would have missed into his own net, or his own side played it there
// with no attacker on it since.

#include <gtest/gtest.h>

#include <vector>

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

// The away side scores in the home side's goal after each sequence of touches: who is credited.
TEST(GoalScorer, TheTouchesBeforeAGoalDecideItsScorer) {
    MatchFixture m;
    Entities::Player& shooter = m.Away(9);
    Entities::Player& mate = m.Away(10);
    Entities::Player& defender = m.Home(4);
    Entities::Player& other = m.Home(5);
    Entities::Player& keeper = m.Keeper(m.home);
    // A touch: played (kicked, taken, won, gathered) or a bounce off him, and for a bounce whether
    // the ball was then on its way into the goal his side defends.
    struct Touch {
        Entities::Player* player;
        bool bounce = false;
        bool goingIn = false;
    };
    struct Case {
        const char* what;
        std::vector<Touch> touches;
        Entities::Player* scorer;
    };
    const std::vector<Case> cases = {
        {"a shot straight in", {{&shooter}}, &shooter},
        {"a shot a defender blocks on its way in", {{&shooter}, {&defender, true, true}}, &shooter},
        {"a shot the keeper parries on its way in", {{&shooter}, {&keeper, true, true}}, &shooter},
        {"a parry, then a defender's touch, both of a ball going in",
         {{&shooter}, {&keeper, true, true}, {&defender, true, true}},
         &shooter},
        {"a shot going wide that a defender turns in", {{&shooter}, {&defender, true, false}}, &defender},
        {"a cross going wide that the keeper palms in", {{&shooter}, {&keeper, true, false}}, &keeper},
        {"a block going in that a second defender turns in after it was missing",
         {{&shooter}, {&defender, true, true}, {&other, true, false}},
         &other},
        {"a shot a defender blocks and a team-mate of the shooter turns in",
         {{&shooter}, {&defender, true, true}, {&mate, true, false}},
         &mate},
        {"a shot that bounces off a team-mate on its way in", {{&shooter}, {&mate, true, true}}, &mate},
        {"a defender's pass into his own net", {{&defender}}, &defender},
        {"a defender's pass that bounces off a team-mate into the net", {{&defender}, {&other, true, true}}, &other},
        {"a defender's pass an attacker touches in", {{&defender}, {&shooter, true, false}}, &shooter},
        {"a shot a defender takes and then plays into his own net", {{&shooter}, {&defender}}, &defender},
        {"a shot the keeper gathers and then drops in", {{&shooter}, {&keeper}}, &keeper},
        {"nobody played it", {}, nullptr},
    };
    for (const Case& c : cases) {
        m.ball.SetLastTouch(nullptr);
        for (const Touch& t : c.touches) {
            if (t.bounce) {
                m.ball.SetDeflectedBy(t.player, t.goingIn);
            } else {
                m.ball.SetLastTouch(t.player);
            }
        }
        EXPECT_EQ(m.ball.ScorerFor(m.away), c.scorer) << c.what;
    }
}

// Whether a ball is on its way into a goal, as it comes into a physics step.
TEST(GoalScorer, ABallIsOnItsWayInWhenItsFlightCrossesTheLineBetweenThePostsUnderTheBar) {
    MatchFixture m;
    const Entities::Goal& goal = Checked(m.home.Goal());
    const Vec3 line = MatchFixture::GoalOf(m.home);
    const Vec3 out = MatchFixture::GoalForward(m.home);
    const Vec3 across = host::Cross(Vec3::Up(), out).Normalized();
    struct Case {
        const char* what;
        Vec3 from;  // from the goal's centre on its line
        Vec3 velocity;
        bool goingIn;
    };
    const float w = goal.Width() * 0.5f;
    const std::vector<Case> cases = {
        {"straight at the middle", out * 15.0f, -out * 20.0f, true},
        {"at the inside of a post", out * 15.0f + across * 2.0f, -out * 20.0f + across * (w - 2.0f) * (20.0f / 15.0f),
         true},
        {"a metre wide of a post", out * 15.0f, -out * 20.0f + across * (w + 1.0f) * (20.0f / 15.0f), false},
        {"away from the goal", out * 15.0f, out * 20.0f, false},
        {"along the line", out * 15.0f, across * 20.0f, false},
        {"over the bar", out * 15.0f + Vec3{0, 1.0f, 0}, -out * 20.0f + Vec3{0, 8.0f, 0}, false},
        {"dipping under the bar", out * 15.0f + Vec3{0, 1.0f, 0}, -out * 20.0f + Vec3{0, 3.0f, 0}, true},
        {"behind the line already", -out * 1.0f, -out * 20.0f, false},
    };
    for (const Case& c : cases) {
        m.SetStatus(MatchStatus::on);
        m.ball.SetPosition(line + c.from);
        m.ball.RigidbodyComponent().SetVelocity(c.velocity);
        m.ball.PhysicsTick();
        EXPECT_EQ(m.ball.OnItsWayInto(goal), c.goingIn) << c.what;
    }
}

// A defender who comes in once the shot has gone has no ball to win: the shot stays the shooter's.
TEST(GoalScorer, ATackleAfterTheShotHasGoneWinsNothing) {
    MatchFixture m;
    Entities::Player& shooter = m.Home(9);
    Entities::Player& tackler = m.Away(4);
    m.SetStatus(MatchStatus::on);
    m.Place(shooter, {0, 0, 0}, {0, 0, 1});
    m.home.SetInControl(&shooter);
    // The ball has just left his foot.
    m.PlaceBall({0, 0, 2.5f});
    m.ball.SetLastTouch(&shooter);
    m.ball.RigidbodyComponent().SetKinematic(false);
    m.ball.RigidbodyComponent().SetVelocity({0, 0, 30.0f});
    m.Place(tackler, {0.5f, 0, 0.8f}, {0, 0, -1});
    m.Enter<States::Player::Tackle>(tackler);
    EXPECT_EQ(m.ball.LastTouch(), &shooter);
    EXPECT_EQ(m.ball.ScorerFor(m.home), &shooter);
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
    // Carried: held at his feet, as he keeps it while he has it.
    m.ball.RigidbodyComponent().SetKinematic(true);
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
