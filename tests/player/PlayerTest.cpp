/*
 * Checks a player's animation values, spatial queries, ball contact and data refresh against a
 * match fixture built afresh for each test. A test places players and the ball, sets team control
 * or match status where it matters, then calls the player directly and reads back the answer, the
 * animator's floats, the teams' controlling players or the requested state. Many limits are read
 * from the tuning data, so those expectations move with it and rest on its values keeping a
 * certain order. Setup has to come before the call, because the queries answer from the positions
 * and control held at that moment.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/MatchTemplates.h"
#include "game/DataManager.h"
#include "host/Contact.h"
#include "host/animation/Animator.h"
#include "host/physics/Collider.h"
#include "host/physics/SphereCollider.h"
#include "host/render/Renderer.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "player/states/ControlBall.h"
#include "player/states/Idle.h"
#include "player/states/TendGoal.h"
#include "support/MatchFixture.h"
#include "team/Team.h"

namespace {

using host::Vec3;
using Others::Enums::MatchStatus;

// ---- Animation parameters --------------------------------------------------------------------

TEST(PlayerTick, SetsTheLocomotionBlendForNormalAndSprintTopSpeeds) {
    MatchFixture m;
    Entities::Player& p = m.Home(5);
    m.Place(p, {0, 0, -10});
    const float n = MatchFixture::Tuning().playerMoveNormalSpeed;
    const float s = p.SprintSpeed();
    // The sprint rows divide up the gap between the two speeds, so the gap must be positive; the
    // assertion ends the test here if it is not.
    ASSERT_GT(s, n);
    struct Case {
        const char* name;
        float top, speed, blend;
    };
    // At the normal top speed the expected blend is half of speed / n, so n / 2 gives 0.25. The
    // sprint rows fit twice the fraction of the way from n to s, held between 0.5 and 1: three
    // eighths gives 0.75, half way already gives 1, and standing still stays at 0.5.
    const Case cases[] = {
        {"normal pace, standing", n, 0, 0},
        {"normal pace, at half of it", n, n / 2, 0.25f},
        {"normal pace, at it", n, n, 0.5f},
        {"sprint allowed, standing", s, 0, 0.5f},
        {"sprint allowed, at normal pace", s, n, 0.5f},
        {"sprint allowed, three eighths of the way up", s, n + (s - n) * 0.375f, 0.75f},
        {"sprint allowed, half way up", s, (n + s) / 2, 1},
        {"sprint allowed, at full sprint", s, s, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& steering = p.SteeringBehavioursController();
        steering.SetMaxSpeed(c.top);
        // The direction has length 1 (0.36 + 0.64), so the velocity's magnitude is the row's
        // speed, which is what the "velocity" float is compared with.
        steering.SetVelocity(Vec3{0.6f, 0, 0.8f} * c.speed);
        p.Tick();
        EXPECT_NEAR(p.Animator()->GetFloat("velocity"), c.speed, 1e-4f);
        EXPECT_NEAR(p.Animator()->GetFloat("speed"), c.blend, 1e-4f);
    }
}

// ---- Spatial queries -------------------------------------------------------------------------

TEST(PlayerQueries, AtTargetWithinATenthOfASquareMetre) {
    MatchFixture m;
    Entities::Player& p = m.Home(4);
    m.Place(p, {10, 0, 10});
    struct Case {
        Vec3 offset;
        bool at;
    };
    // The squared offsets straddle 0.1: 0.3 gives 0.09 and the diagonal 0.25, 0.1875 gives about
    // 0.098, both inside; 0.32 gives 0.1024 and 0.25, 0.25 gives 0.125, both outside.
    for (const Case c : {Case{{0, 0, 0}, true}, Case{{0.3f, 0, 0}, true}, Case{{0.25f, 0, 0.1875f}, true},
                         Case{{0, 0, -0.32f}, false}, Case{{0.25f, 0, 0.25f}, false}}) {
        p.SteeringBehavioursController().SetSteeringTarget(Vec3{10, 0, 10} + c.offset);
        EXPECT_EQ(p.AtTarget(), c.at) << c.offset.x << " " << c.offset.z;
    }
}

TEST(PlayerQueries, BallDistancesMeasureOnTheGroundAndTheFeetIgnoreAHighBall) {
    MatchFixture m;
    Entities::Player& p = m.Home(4);
    m.Place(p, {0, 0, 0}, {0, 0, 1});
    const auto& t = MatchFixture::Tuning();
    const float control = t.ballControlDist;
    const float tackle = t.ballTackleDistance;
    const float keeper = static_cast<float>(t.ballKeeperRange);
    struct Case {
        float distance, height;
        bool control, tackle, keeper;
    };
    // Each limit is probed a hundredth to either side. Control and tackle also stop between
    // heights 0.5 and 0.51, while the keeper's range still holds with the ball 3 up. The rows need
    // the tackle distance to exceed the control distance by at least that hundredth; where tackle
    // lies against the keeper's range is left to the tuning, hence the computed expectation.
    for (const Case c :
         {Case{control - 0.01f, 0, true, true, true}, Case{control - 0.01f, 0.5f, true, true, true},
          Case{control - 0.01f, 0.51f, false, false, true}, Case{control + 0.01f, 0, false, true, true},
          Case{tackle + 0.01f, 0, false, false, tackle + 0.01f <= keeper},
          Case{keeper - 0.01f, 3.0f, false, false, true}, Case{keeper + 0.01f, 0, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << "ball " << c.distance << " away, " << c.height << " up");
        m.ball.SetPosition({0, c.height, c.distance});
        EXPECT_EQ(p.BallWithinControlDistance(), c.control);
        EXPECT_EQ(p.BallWithinTackleDistance(), c.tackle);
        EXPECT_EQ(p.BallWithinKeeperRange(), c.keeper);
    }
}

TEST(PlayerQueries, ABallPlacedAtHisFeetIsWithinHisControlDistance) {
    MatchFixture m;
    Entities::Player& p = m.Home(4);
    int outside = 0;
    // The ball is put down at the control distance itself, so the query is tested right at its
    // limit, where rounding can tip it over. Positions far from the origin and slanted facings
    // bring that rounding in; all five facings have unit length.
    for (const Vec3 at : {Vec3{0, 0, 0}, Vec3{0, 0, -20}, Vec3{13.7f, 0, 31.1f}, Vec3{-33.3f, 0, -51.9f}}) {
        for (const Vec3 facing :
             {Vec3{0, 0, 1}, Vec3{0, 0, -1}, Vec3{1, 0, 0}, Vec3{0.6f, 0, 0.8f}, Vec3{-0.28f, 0, 0.96f}}) {
            m.Place(p, at, facing);
            p.PlaceBallInFrontOfPlayer();
            if (!p.BallWithinControlDistance()) ++outside;
            EXPECT_TRUE(p.BallWithinControlDistance())
                << at.x << " " << at.z << " facing " << facing.x << " " << facing.z;
        }
    }
    EXPECT_EQ(outside, 0);
}

TEST(PlayerQueries, GoalSideDistancesAreMeasuredFromTheOwnGoal) {
    MatchFixture m;
    Entities::Player& keeper = m.Keeper(m.home);
    const Vec3 goal = MatchFixture::GoalOf(m.home);
    const auto& t = MatchFixture::Tuning();
    struct Case {
        float fromGoal;
        bool chaseDown, tend;
    };
    const float chase = static_cast<float>(t.ballRangeForKeeperChaseDown);
    const float tend = static_cast<float>(t.ballTendGoalDistance);
    // The distances run from the goal centre into the pitch along +z. The second row expects
    // tending without chasing down, so the tuning must keep the tending distance at least half a
    // unit beyond the chase-down one.
    for (const Case c : {Case{chase - 0.5f, true, true}, Case{chase + 0.5f, false, true},
                         Case{tend - 0.5f, false, true}, Case{tend + 0.5f, false, false}}) {
        m.PlaceBall(goal + Vec3{0, 0, c.fromGoal});
        EXPECT_EQ(keeper.BallWithinRangeForKeeperToChaseDown(), c.chaseDown) << c.fromGoal;
        EXPECT_EQ(keeper.BallWithinTendGoalDistance(), c.tend) << c.fromGoal;
    }
    // The chaser's cover stands between the ball and the own goal.
    m.PlaceBall({12, 0, 0});
    // The spot is checked by two properties instead of coordinates: its distance from the ball,
    // and being nearer the own goal than the ball is.
    const Vec3 cover = m.Home(3).FindSupportSpotForChasingPlayer();
    EXPECT_NEAR(host::Distance(cover, {12, 0, 0}), static_cast<float>(t.playerContainDistance), 1e-4f);
    EXPECT_LT(host::Distance(cover, goal), host::Distance({12, 0, 0}, goal));
}

TEST(PlayerQueries, TheRearInterposePointIsAThirdOfTheWayAcrossTheGoalLine) {
    MatchFixture m;
    const Vec3 goal = MatchFixture::GoalOf(m.home);
    struct Case {
        Vec3 ball;
        float x;
    };
    // The expected x is a third of the ball's x, with y at zero and z on the goal line: 3.66 gives
    // 1.22. The result is not limited sideways, so -30 gives -10.
    for (const Case c : {Case{{0, 0, -30}, 0}, Case{{3.66f, 0, -20}, 1.22f}, Case{{-30, 0, 10}, -10}}) {
        m.PlaceBall(c.ball);
        const Vec3 rear = m.Keeper(m.home).GetRearInterPoseTarget();
        EXPECT_NEAR(rear.x, c.x, 1e-4f);
        EXPECT_EQ(rear.y, 0.0f);
        EXPECT_EQ(rear.z, goal.z);
    }
}

TEST(PlayerQueries, AheadOfTheAttackerNeedsAnAttacker) {
    MatchFixture m;
    Entities::Player& p = m.Home(8);
    m.Place(p, {0, 0, 30});
    m.Place(m.Home(10), {0, 0, 10});
    // Asked before control is set, with both players already in the places that give true two
    // lines later, so only the missing carrier can account for the false.
    EXPECT_FALSE(p.IsAheadOfAttacker()) << "no carrier: nobody to be ahead of";
    m.home.SetInControl(&m.Home(10));
    EXPECT_TRUE(p.IsAheadOfAttacker()) << "nearer the opponents' goal at +z";
    m.Place(p, {0, 0, -5});
    EXPECT_FALSE(p.IsAheadOfAttacker());
    m.Place(p, {20, 0, 10});
    EXPECT_FALSE(p.IsAheadOfAttacker()) << "level is not ahead";
}

TEST(PlayerQueries, OpponentsWithinASquaredRadiusAndPointsInFront) {
    MatchFixture m;
    Entities::Player& p = m.Home(8);
    m.Place(p, {0, 0, 0}, {0, 0, 1});
    m.Place(m.Away(3), {3, 0, 0});
    // The opponent stands 3 away, and 3 squared is 9, so a limit of exactly 9 counts as within
    // while 8.9 does not.
    EXPECT_TRUE(p.IsOpponentWithinRadius(9.0f)) << "the radius is squared";
    EXPECT_FALSE(p.IsOpponentWithinRadius(8.9f));
    // At a squared distance of 1 he is far inside 8.9, so the answer would turn true if his own
    // side were counted.
    m.Place(m.Home(2), {1, 0, 0});
    EXPECT_FALSE(p.IsOpponentWithinRadius(8.9f)) << "team-mates do not count";

    // With the facing along +z only the sign of the forward part matters: 0.1 forward is enough
    // even 9 to the side, and exactly 0 is not in front.
    EXPECT_TRUE(p.PositionInFrontOfPlayer({0.1f, 0, 5}));
    EXPECT_TRUE(p.PositionInFrontOfPlayer({-9, 0, 0.1f}));
    EXPECT_FALSE(p.PositionInFrontOfPlayer({5, 0, 0})) << "beside is not in front";
    EXPECT_FALSE(p.PositionInFrontOfPlayer({0, 0, -1}));

    m.PlaceBall({0, 0, 0});
    p.PlaceBallInFrontOfPlayer();
    EXPECT_NEAR(m.ball.Position().z, MatchFixture::Tuning().ballControlDist, 1e-5f);
}

// ---- Touching the ball -----------------------------------------------------------------------

host::Contact BallContact(Entities::Ball& ball) {
    // Node and collider are both set to the ball's; the row for another body has to replace both,
    // or the contact would describe two bodies at once.
    host::Contact c;
    c.node = &ball.GetNode();
    c.collider = &ball.SphereCollider();
    return c;
}

TEST(PlayerContact, AnOutfieldPlayerTouchingTheBallInPlayTakesIt) {
    struct Case {
        const char* name;
        MatchStatus status;
        bool keeperHasBall;
        bool keeper;       // the toucher is the home keeper
        bool ballTag;      // the other body is the ball
        bool takes;        // becomes the controlling player
        bool controlBall;  // and is sent to ControlBall
    };
    const Case cases[] = {
        {"outfield, in play", MatchStatus::on, false, false, true, true, true},
        {"the keeper, in play: his state stays", MatchStatus::on, false, true, true, true, false},
        {"a keeper holds the ball", MatchStatus::on, true, false, true, false, false},
        {"before the kick-off", MatchStatus::waitForGameOn, false, false, true, false, false},
        {"during a throw-in", MatchStatus::throwIn, false, false, true, false, false},
        {"something else", MatchStatus::on, false, false, false, false, false},
    };
    // A new fixture for each row keeps control and requested states from one contact out of the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        m.SetStatus(c.status);
        m.stadium.SetKeeperHasBall(c.keeperHasBall);
        // The opponents start in control, so a take shows on both sides: the toucher becomes his
        // team's controlling player and the other team's is cleared. When nothing is taken, the
        // away player must still be there.
        m.away.SetInControl(&m.Away(9));
        Entities::Player& p = c.keeper ? m.Keeper(m.home) : m.Home(6);
        host::Contact contact = BallContact(m.ball);
        if (!c.ballTag) {
            contact.node = &m.Away(2).GetNode();
            contact.collider = m.Away(2).GetNode().GetComponent<host::Collider>();
        }

        p.OnContactEnter(contact);

        EXPECT_EQ(m.home.ControllingPlayer(), c.takes ? &p : nullptr);
        EXPECT_EQ(m.away.ControllingPlayer(), c.takes ? nullptr : &m.Away(9));
        EXPECT_EQ(Requested<States::Player::ControlBall>(p), c.controlBall);
        // Covers the keeper's row too: he gains control of the ball, yet no state change of any
        // kind may be requested for him.
        if (!c.controlBall) {
            EXPECT_TRUE(NothingRequested(p));
        }
    }
}

// ---- A substitution --------------------------------------------------------------------------

TEST(PlayerRefresh, EachRefreshMultipliesTheSteeringForceAgainAndKeepsTheRole) {
    MatchFixture m;
    Entities::Player& p = m.Home(0);
    const float initial = p.SteeringBehavioursController().SteeringForce();
    EXPECT_NEAR(initial, Content::LoadPlayer().steeringForce * p.speed, 1e-5f)
        << "the template's force times the speed";
    Managers::DataManager::Player incoming;
    incoming.name = "Sub";
    incoming.surname = "Stitute";
    incoming.speed = 0.5f;
    incoming.power = 0.9f;
    incoming.kitNumber = 12;
    const auto role = p.matchRole;

    p.RefreshData(incoming);
    // Read between the two refreshes, since the second one scales the force already scaled: a
    // force of 10 would go to 5 and then to 2.5 at a speed of 0.5.
    const float once = p.SteeringBehavioursController().SteeringForce();
    EXPECT_NEAR(once, initial * 0.5f, 1e-5f);
    p.RefreshData(incoming);
    EXPECT_NEAR(p.SteeringBehavioursController().SteeringForce(), once * 0.5f, 1e-4f) << "the factors accumulate";

    EXPECT_EQ(p.matchRole, role);
    EXPECT_EQ(p.surname, "Stitute");
    EXPECT_EQ(p.kitNumber, 12);
    EXPECT_EQ(p.power, 0.9f);
    const auto& t = MatchFixture::Tuning();
    // Unlike the steering force, the sprint speed does not build up: after two refreshes it is
    // still half way from the normal to the fast speed, worked out from the incoming speed of 0.5.
    EXPECT_NEAR(p.SprintSpeed(), t.playerMoveNormalSpeed + (t.playerMoveFastSpeed - t.playerMoveNormalSpeed) * 0.5f,
                1e-4f);
    EXPECT_TRUE(p.gloves->Enabled()) << "the keeper keeps his gloves";
}

}  // namespace
