/*
 * Checks how a player decides: whom to pass to, whether to shoot, where to give support, and when
 * an opponent is a danger. The tests lay out a MatchFixture by hand, often through Carrier, call
 * one query directly and read what it returns. Passing and shooting queries also write their
 * choice into the player's kick record, so a success is checked there field by field, and a
 * refusal by finding the marker Carrier stored. The searches for a supporting mate leave a state
 * request with him instead, which takes effect at his next tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "host/Node.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "player/states/ChaseBall.h"
#include "player/states/PutBallBackIntoPlay.h"
#include "player/states/Stumble.h"
#include "player/states/SupportChasingPlayer.h"
#include "player/states/SupportControllingPlayer.h"
#include "player/states/Tackle.h"
#include "support/MatchFixture.h"
#include "team/Team.h"

namespace {

using host::Vec3;
using Others::Enums::BallKickType;
using Others::Enums::Difficulty;
using Others::Enums::MatchStatus;

constexpr float kUntouched = 123.0f;  // a kick time no query writes

// The home side attacks the goal at +z. Its carrier stands at `at` facing up the pitch with the
// ball at his feet, and his kick record holds a marker that shows whether a query wrote it.
Entities::Player& Carrier(MatchFixture& m, int slot, Vec3 at, Vec3 facing = {0, 0, 1}) {
    Entities::Player& p = m.Home(slot);
    m.Place(p, at, facing);
    // The ball lies ballControlDist ahead of the player, so a distance taken from the ball is not
    // the same as one taken from his position. Normalizing lets a test hand in a facing such as
    // {1, 0, -1} without moving the ball farther out.
    m.PlaceBall(at + facing.Normalized() * MatchFixture::Tuning().ballControlDist);
    m.home.SetInControl(&p);
    Entities::KickData marker;
    marker.time = kUntouched;
    marker.destination = {99, 0, 99};
    p.SetBallKickData(marker);
    return p;
}

// Both fields are compared because a ground pass writes the destination but leaves the time alone,
// so the time by itself would miss one. The marker's x of 99 is far outside the pitch and cannot
// be a real target.
bool Untouched(const Entities::Player& p) {
    return p.BallKickData().time == kUntouched && p.BallKickData().destination == Vec3(99, 0, 99);
}

// A kicker strong enough for a lofted pass: with the tuning as it stands the lofted range may
// begin where the strongest kick of the league ends.
void StrongEnoughToLoft(Entities::Player& p, float reach) {
    // A lofted pass is struck with power times ballKickForce, and that product has to cover the
    // distance in metres. Dividing by the force makes it equal to reach: asking for 40 gives a
    // full kick of 40, whatever the force is.
    p.power = reach / static_cast<float>(MatchFixture::Tuning().ballKickForce);
}

// The home outfield players a test does not use, out of any kick's reach from the home half: in
// the far corner by the away goal.
void SendTheRestAway(MatchFixture& m, std::initializer_list<int> used) {
    // Slots 1 to 10 go to z = 32 up to 50, 2 m apart, so no two share a place; slot 0 is left
    // alone. The list must name the passer's slot too, or he would be moved away from his ball.
    for (int slot = 1; slot < 11; ++slot) {
        if (std::find(used.begin(), used.end(), slot) == used.end())
            m.Place(m.Home(slot), {32, 0, 30.0f + 2.0f * slot});
    }
}

// ---- Passes ----------------------------------------------------------------------------------

TEST(CanPass, TheBestGroundPassCompetesWithTheBestLoftedPassOnDistanceToGoal) {
    const auto t = MatchFixture::FileTuning();
    const float shortRange = static_cast<float>(t.shortPassDistanceRange);
    struct Case {
        const char* name;
        // In the second case the lofted mate goes out diagonally: 0.75 of the range on both axes
        // is 1.06 times the range away, just enough to need a lofted pass, yet he gains less
        // ground. With a range of 24, say, he stands at z = -2 and the ground mate at z = 2.
        Vec3 ground, lofted;
        bool loftedWins;
    };
    // The passer stands at (0, 0, -20); the ground mate within the short range, the lofted one beyond.
    const Case cases[] = {
        {"the lofted mate is nearer the goal", {12, 0, -12}, {0, 0, -20 + shortRange + 6}, true},
        {"the ground mate is nearer the goal",
         {0, 0, -20 + shortRange - 2},
         {shortRange * 0.75f, 0, -20 + shortRange * 0.75f},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m({.difficulty = Difficulty::hard});
        Entities::Player& passer = Carrier(m, 6, {0, 0, -20});
        StrongEnoughToLoft(passer, shortRange + 10);
        SendTheRestAway(m, {3, 6, 9});
        Entities::Player& ground = m.Home(3);
        Entities::Player& lofted = m.Home(9);
        m.Place(ground, c.ground);
        m.Place(lofted, c.lofted);
        // Guards the layout against a change of tuning. The ground mate of the first case is
        // sqrt(144 + 64) = 14.4 m away, so with a shorter range than that both passes would be
        // lofted and the comparison would lose its point.
        ASSERT_LE(host::Distance(c.ground, passer.Position()), shortRange);
        ASSERT_GT(host::Distance(c.lofted, passer.Position()), shortRange);

        ASSERT_TRUE(passer.CanPass(static_cast<float>(t.minPassDistance), {0, 0, 1}, false));

        const Entities::KickData& kick = passer.BallKickData();
        if (c.loftedWins) {
            EXPECT_EQ(kick.receiver, &lofted);
            EXPECT_EQ(kick.ballKickType, BallKickType::longBall);
            EXPECT_EQ(kick.destination, lofted.Position());
            // The lofted kick is expected at the passer's full strength, with no call to
            // FindPower, and its flight time is reckoned from his own position, not from the ball
            // in front of him.
            EXPECT_FLOAT_EQ(kick.power, passer.power * static_cast<float>(t.ballKickForce));
            EXPECT_FLOAT_EQ(kick.time, host::Distance(lofted.Position(), passer.Position()) /
                                           (t.longBallVelocityScaleFactor * static_cast<float>(t.ballArriveVelocity)));
        } else {
            EXPECT_EQ(kick.receiver, &ground);
            EXPECT_EQ(kick.ballKickType, BallKickType::shortBall);
            EXPECT_EQ(kick.destination, ground.Position()) << "his own spot is nearer the goal than his tangent points";
            EXPECT_FLOAT_EQ(kick.power, m.ball.FindPower(m.ball.Position(), ground.Position(),
                                                         static_cast<float>(t.ballArriveVelocity),
                                                         passer.power * static_cast<float>(t.ballKickForce)));
            EXPECT_EQ(kick.time, kUntouched) << "a ground pass leaves the time as it was";
        }
    }
}

TEST(CanPass, AGroundPassMayLeadTheReceiverToATangentPointOfHisReach) {
    MatchFixture m({.difficulty = Difficulty::hard});
    const auto& t = MatchFixture::Tuning();
    Entities::Player& passer = Carrier(m, 6, {0, 0, -20});
    Entities::Player& mate = m.Home(4);
    // A line from the passer touches the circle of the mate's reach at two points. With the mate
    // 20 m to the side and a reach of 4 m, say, they lie 19.2 m across and 3.92 m up or down the
    // pitch, at z = -16.08 and z = -23.92. The first is nearest the goal and beats his own place
    // at z = -20.
    m.Place(mate, {20, 0, -20});  // square of the passer: a lead up the pitch scores better

    ASSERT_TRUE(passer.CanPass(static_cast<float>(t.minPassDistance), {1, 0, 0}, false));

    const Entities::KickData& kick = passer.BallKickData();
    EXPECT_EQ(kick.receiver, &mate);
    const Vec3 d = kick.destination;
    EXPECT_GT(d.z, mate.Position().z) << "the tangent point up the pitch";
    // The point lies on the circle the mate covers in half the ball's flight, where the line from
    // the passer touches it.
    const float power = m.ball.FindPower(m.ball.Position(), mate.Position(), static_cast<float>(t.ballArriveVelocity),
                                         passer.power * static_cast<float>(t.ballKickForce));
    const float reach =
        m.ball.TimeToCoverDistance(m.ball.Position(), mate.Position(), power) * t.playerMoveNormalSpeed * 0.5f;
    EXPECT_NEAR(host::Distance(d.Flat(), mate.Position()), reach, 1e-3f);
    // A radius meets its tangent at a right angle, so the dot product of the two directions must
    // be zero. The tangent is drawn from the passer's position, although power and flight time are
    // reckoned from the ball.
    EXPECT_NEAR(host::Dot((d - mate.Position()).Flat().Normalized(), (d - passer.Position()).Flat().Normalized()), 0.0f,
                1e-3f);
    EXPECT_TRUE(m.stadium.InsideArea(d));

    // Passes limited to team-mates ahead offer the mates' own places only.
    ASSERT_TRUE(passer.CanPass(static_cast<float>(t.minPassDistance), {1, 0, 0}, true));
    EXPECT_EQ(passer.BallKickData().destination, mate.Position());
}

TEST(CanPass, ABlockedLaneIsPassedOverAndNoSafeLaneMeansNoPass) {
    MatchFixture m({.difficulty = Difficulty::easy});
    const auto& t = MatchFixture::Tuning();
    Entities::Player& passer = Carrier(m, 6, {0, 0, -20});
    Entities::Player& upfield = m.Home(9);
    Entities::Player& wide = m.Home(3);
    // Both within ground-pass range, so that both passes go along a lane.
    const float upfieldZ = -20.0f + 0.9f * static_cast<float>(t.shortPassDistanceRange);
    ASSERT_GT(upfieldZ, -10.0f) << "the upfield mate must be nearer the goal than the wide one";
    m.Place(upfield, {0, 0, upfieldZ});
    m.Place(wide, {-15, 0, -10});
    const float minPass = static_cast<float>(t.minPassDistance);

    ASSERT_TRUE(passer.CanPass(minPass, {0, 0, 1}, true));
    EXPECT_EQ(passer.BallKickData().receiver, &upfield) << "open lanes: the one nearest the goal";

    // The mean of -20 and upfieldZ is the middle of the lane: with upfieldZ at -2 the opponent
    // stands at z = -11. The upfield mate is still the one nearest the goal, so the choice can
    // change only because his lane is refused.
    m.Place(m.Away(5), {0, 0, (upfieldZ - 20.0f) * 0.5f});  // on the lane up the pitch
    ASSERT_TRUE(passer.CanPass(minPass, {0, 0, 1}, true));
    EXPECT_EQ(passer.BallKickData().receiver, &wide);

    // At x = -7 the line from the passer to the wide mate runs through z = -20 + 10 * 7 / 15 =
    // -15.3, which leaves this opponent about 0.6 m from it.
    m.Place(m.Away(7), {-7, 0, -14.6f});  // and on the wide one
    Entities::KickData before = passer.BallKickData();
    // The last successful pass left the wide mate in the record. Marking the time afresh lets the
    // checks below see that the refused query wrote neither the receiver nor the time.
    before.time = kUntouched;
    passer.SetBallKickData(before);
    EXPECT_FALSE(passer.CanPass(minPass, {0, 0, 1}, true));
    EXPECT_EQ(passer.BallKickData().receiver, &wide) << "the record is left as it was";
    EXPECT_EQ(passer.BallKickData().time, kUntouched);
}

TEST(CanPass, NobodyToPassTo) {
    MatchFixture m({.difficulty = Difficulty::easy});
    const auto& t = MatchFixture::Tuning();
    const float minPass = static_cast<float>(t.minPassDistance);
    Entities::Player& passer = Carrier(m, 6, {0, 0, -20});
    m.Place(m.Home(2), {3, 0, -15});        // closer than the minimum pass distance
    m.Place(m.Keeper(m.home), {0, 0, -5});  // the keeper is never passed to
    // These two stand 15.6 m from the passer, nearer than the wide mate who gets the ball in the
    // test above, so distance does not rule them out. The states they enter below do.
    m.Place(m.Home(4), {10, 0, -8});
    m.Place(m.Home(5), {-10, 0, -8});
    m.away.SetInControl(&m.Away(10));  // somebody for the tackler to go at
    m.Enter<States::Player::Tackle>(m.Home(4));
    m.Enter<States::Player::Stumble>(m.Home(5));
    ASSERT_TRUE(m.Home(4).IsCurrentState<States::Player::Tackle>());

    EXPECT_FALSE(passer.CanPass(minPass, {0, 0, 1}, false));
    EXPECT_TRUE(Untouched(passer));
}

TEST(CanPass, APlaceOffThePitchIsNeverATarget) {
    MatchFixture m({.difficulty = Difficulty::easy});
    const float minPass = static_cast<float>(MatchFixture::Tuning().minPassDistance);
    Entities::Player& passer = Carrier(m, 6, {20, 0, -20}, {1, 0, 0});
    Entities::Player& mate = m.Home(8);
    m.Place(mate, {34.2f, 0, -20});  // beyond the touch line
    EXPECT_FALSE(passer.CanPass(minPass, {1, 0, 0}, true)) << "only his own place, which is off the pitch";
    EXPECT_TRUE(Untouched(passer));
    ASSERT_TRUE(passer.CanPass(minPass, {1, 0, 0}, false)) << "a tangent point of his reach is on the pitch";
    EXPECT_EQ(passer.BallKickData().receiver, &mate);
    // With a reach of r the tangent points lie r * r / 14.2 m nearer the passer than the mate
    // does: a reach of 2 m brings x back from 34.2 to 33.9.
    EXPECT_TRUE(m.stadium.InsideArea(passer.BallKickData().destination));
}

TEST(CanPass, OnlyAheadMeansWithinTheConeForGroundAndLoftedPassesAlike) {
    const auto t = MatchFixture::FileTuning();
    const float shortRange = static_cast<float>(t.shortPassDistanceRange);
    const float minPass = static_cast<float>(t.minPassDistance);
    struct Case {
        const char* name;
        float distance;  // from the ball
        // The limit of the cone lies between the two cosines used, 0.31 and 0.29, which are angles
        // of about 72 and 73 degrees. The mate is laid out from the ball, since measuring from the
        // passer would shift both angles.
        float cosine;    // of the angle between the direction and the way to the mate
        bool passes;
    };
    const Case cases[] = {
        {"ground, just inside the cone", 15, 0.31f, true},
        {"ground, just outside", 15, 0.29f, false},
        {"lofted, just inside", shortRange + 5, 0.31f, true},
        {"lofted, just outside", shortRange + 5, 0.29f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m({.difficulty = Difficulty::easy});
        Entities::Player& passer = Carrier(m, 6, {0, 0, -20});
        StrongEnoughToLoft(passer, shortRange + 10);
        SendTheRestAway(m, {6, 8});
        // Turns the cosine into a unit vector on the ground: 0.31 gives a sine of 0.951, so at 15
        // m the mate stands 14.3 m across and 4.65 m up the pitch from the ball.
        const float sine = std::sqrt(1.0f - c.cosine * c.cosine);
        m.Place(m.Home(8), m.ball.Position() + Vec3{sine, 0, c.cosine} * c.distance);
        EXPECT_EQ(passer.CanPass(minPass, {0, 0, 1}, true), c.passes);
        // Without the limit every direction is open.
        EXPECT_TRUE(passer.CanPass(minPass, {0, 0, 1}, false));
    }
}

TEST(CanPass, ALoftedPassNeedsTheReachAndAnUnmarkedReceiver) {
    const auto t = MatchFixture::FileTuning();
    const float shortRange = static_cast<float>(t.shortPassDistanceRange);
    const float minPass = static_cast<float>(t.minPassDistance);
    const float marked = std::sqrt(t.minSafetyDistancesSq.normal);
    struct Case {
        const char* name;
        float reach;
        float markerDistance;  // of the nearest opponent from the receiver; 0 for none
        bool passes;
    };
    const Case cases[] = {
        {"in reach, free", shortRange + 10, 0, true},
        {"beyond the kicker's reach", shortRange + 4, 0, false},
        {"an opponent within the normal safety distance", shortRange + 10, marked - 0.1f, false},
        {"an opponent just outside it", shortRange + 10, marked + 0.1f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On easy the safety distance would be shorter; the lofted test uses the normal one.
        MatchFixture m({.difficulty = Difficulty::easy});
        Entities::Player& passer = Carrier(m, 6, {0, 0, -20});
        StrongEnoughToLoft(passer, c.reach);
        SendTheRestAway(m, {6, 8});
        // The receiver is the short range plus 6 m from the passer and so needs a lofted pass. A
        // reach of the range plus 4 falls short of him; one of the range plus 10 does not.
        const Vec3 at{0, 0, -20 + shortRange + 6};
        m.Place(m.Home(8), at);
        if (c.markerDistance > 0) m.Place(m.Away(4), at + Vec3{c.markerDistance, 0, 0});
        EXPECT_EQ(passer.CanPass(minPass, {0, 0, 1}, false), c.passes);
        if (!c.passes) {
            EXPECT_TRUE(Untouched(passer));
        }
    }
}

// ---- Shots -----------------------------------------------------------------------------------

TEST(CanScore, ARangedShooterPicksAnOpenSpotInTheGoalMouth) {
    MatchFixture m({.difficulty = Difficulty::easy});
    const auto& t = MatchFixture::Tuning();
    const Vec3 goal = MatchFixture::GoalOf(m.away);
    Entities::Player& shooter = Carrier(m, 9, goal - Vec3{0, 0, static_cast<float>(t.maxShootDistance) - 1});
    std::set<float> spots;
    // Spots are drawn at random and two shots may share one, so the test takes twenty and asks
    // only for more than one different x. The set drops the repeats.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(shooter.CanScore());
        const Entities::KickData& kick = shooter.BallKickData();
        EXPECT_LE(std::fabs(kick.destination.x), 3.0f);
        EXPECT_EQ(kick.destination.y, goal.y);
        EXPECT_EQ(kick.destination.z, goal.z);
        EXPECT_EQ(kick.receiver, &m.Keeper(m.away));
        EXPECT_EQ(kick.ballKickType, BallKickType::shortBall);
        // A shot sets the time to zero, whereas a ground pass leaves it alone, although both are
        // recorded as shortBall.
        EXPECT_EQ(kick.time, 0.0f);
        EXPECT_FLOAT_EQ(kick.power,
                        m.ball.FindPower(m.ball.Position(), kick.destination,
                                         t.shotArriveVelocityMultiplier * static_cast<float>(t.ballArriveVelocity)));
        spots.insert(kick.destination.x);
    }
    EXPECT_GT(spots.size(), 1u) << "the spot is drawn afresh";
}

TEST(CanScore, RefusesFromMaxShootDistanceOnAndAtACoveredGoal) {
    const auto t = MatchFixture::FileTuning();
    const float maxShoot = static_cast<float>(t.maxShootDistance);
    struct Case {
        const char* name;
        float fromGoal;
        bool covered;
        bool scores;
    };
    // The limit itself is refused: a shot needs a distance below maxShootDistance. The shooter's
    // own distance counts, for the ball at his feet is ballControlDist nearer the goal and would
    // still be in range in the second case.
    const Case cases[] = {
        {"just inside the shooting distance", maxShoot - 0.05f, false, true},
        {"exactly at it", maxShoot, false, false},
        {"beyond it", maxShoot + 5, false, false},
        {"a covered goal", 22, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m({.difficulty = Difficulty::easy});
        const Vec3 goal = MatchFixture::GoalOf(m.away);
        Entities::Player& shooter = Carrier(m, 9, goal - Vec3{0, 0, c.fromGoal});
        // Away slots 2 to 8 stand at x = -3, -2 and so on up to 3, the span from which spots are
        // drawn. Wherever a spot falls, a man is within half a metre of it sideways.
        if (c.covered) {
            // A wall a metre in front of the line, a man every metre from post to post.
            for (int i = 0; i < 7; ++i) m.Place(m.Away(i + 2), goal + Vec3{-3.0f + i, 0, -1});
        }
        for (int attempt = 0; attempt < 10; ++attempt) {
            EXPECT_EQ(shooter.CanScore(), c.scores);
        }
        if (!c.scores) {
            EXPECT_TRUE(Untouched(shooter));
        }
        // The covered goal is left out because FindRandomShot does not ask about cover: from 22 m
        // it could succeed and overwrite the marker.
        if (c.fromGoal >= maxShoot) {
            EXPECT_FALSE(shooter.FindRandomShot()) << "no random shot from there either";
            EXPECT_TRUE(Untouched(shooter));
        }
    }
}

TEST(CanScore, AgainstASideWithoutAKeeperTheShotHasNoReceiver) {
    MatchFixture m({.difficulty = Difficulty::easy});
    const Vec3 goal = MatchFixture::GoalOf(m.away);
    Entities::Player& shooter = Carrier(m, 9, goal - Vec3{0, 0, 15});
    Entities::Player& keeper = m.Keeper(m.away);
    // The man stays on the pitch and only his role changes, so it is the role that makes him the
    // receiver of a shot. Users of the record must expect a null receiver even after a successful
    // query.
    keeper.matchRole = Others::Enums::Role::cb;
    ASSERT_TRUE(shooter.CanScore());
    EXPECT_EQ(shooter.BallKickData().receiver, nullptr);
    ASSERT_TRUE(shooter.FindRandomShot());
    EXPECT_EQ(shooter.BallKickData().receiver, nullptr);
    keeper.matchRole = Others::Enums::Role::gk;
}

TEST(FindRandomShot, ShootsAtTheMouthWithoutAskingWhetherItIsCovered) {
    MatchFixture m({.difficulty = Difficulty::easy});
    const auto& t = MatchFixture::Tuning();
    const Vec3 goal = MatchFixture::GoalOf(m.away);
    Entities::Player& shooter = Carrier(m, 9, goal - Vec3{0, 0, 20});
    for (int i = 0; i < 7; ++i) m.Place(m.Away(i + 2), goal + Vec3{-3.0f + i, 0, -1});
    ASSERT_FALSE(shooter.CanScore());
    ASSERT_TRUE(shooter.FindRandomShot());
    const Entities::KickData& kick = shooter.BallKickData();
    EXPECT_LE(std::fabs(kick.destination.x), 3.0f);
    EXPECT_EQ(kick.destination.z, goal.z);
    EXPECT_EQ(kick.receiver, &m.Keeper(m.away));
    // The arrival velocity is raised by a fixed 1.5 here, while CanScore's shot takes its factor
    // from shotArriveVelocityMultiplier. A change to that tuning value must leave random shots as
    // they are.
    EXPECT_FLOAT_EQ(kick.power, m.ball.FindPower(m.ball.Position(), kick.destination,
                                                 static_cast<float>(t.ballArriveVelocity) * 1.5f));
}

TEST(FindPlayerWhoCanScore, TheFirstInSlotOrderAndTheSearchStopsThere) {
    MatchFixture m({.difficulty = Difficulty::easy});
    const Vec3 goal = MatchFixture::GoalOf(m.away);
    // At the corner, beyond shooting range himself.
    const float beyond = static_cast<float>(MatchFixture::Tuning().maxShootDistance) + 1.0f;
    ASSERT_LT(beyond, 34.0f) << "the corner must be out of shooting range for this test";
    Entities::Player& taker = Carrier(m, 6, goal + Vec3{-beyond, 0, -0.5f});
    EXPECT_EQ(taker.FindPlayerWhoCanScore(), nullptr) << "nobody in range";
    // Slot 7 is the better placed, 12.6 m from the goal centre against 14.6 m for slot 3. That
    // must not count: the search goes by slot number and takes the first mate who can score.
    m.Place(m.Home(7), goal - Vec3{4, 0, 12});
    m.Place(m.Home(3), goal - Vec3{-4, 0, 14});
    Entities::KickData marker;
    marker.time = kUntouched;
    // CanScore writes the shot it finds into the record of the man it is asked about, so slot 7's
    // marker tells whether the search went on past slot 3.
    m.Home(7).SetBallKickData(marker);
    EXPECT_EQ(taker.FindPlayerWhoCanScore(), &m.Home(3));
    EXPECT_EQ(m.Home(7).BallKickData().time, kUntouched) << "the later slot never tried";
}

// ---- A random team-mate ----------------------------------------------------------------------

TEST(FindRandomPlayer, DrawsOnlyOutfieldMatesStrictlyInsideTheBandAndEndsWithoutOne) {
    MatchFixture m;
    Entities::Player& from = m.Home(6);
    m.Place(from, {0, 0, 0});
    m.Place(m.Keeper(m.home), {0, 0, -15});  // in the band, but the keeper
    m.Place(m.Home(2), {0, 0, 10});          // on the lower bound
    m.Place(m.Home(3), {0, 0, 30});          // on the upper bound
    // The keeper is ruled out by his role at 15 m, the other two because distances of exactly 10
    // and 30 lie outside the open band. With nobody left the draw must come back with null instead
    // of trying for ever.
    EXPECT_EQ(from.FindRandomPlayer(10, 30), nullptr);

    m.Place(m.Home(4), {12, 0, 0});
    m.Place(m.Home(5), {0, 0, -20});
    std::set<Entities::Player*> drawn;
    for (int i = 0; i < 40; ++i) {
        Entities::Player* r = from.FindRandomPlayer(10, 30);
        ASSERT_TRUE(r == &m.Home(4) || r == &m.Home(5));
        drawn.insert(r);
    }
    EXPECT_EQ(drawn.size(), 2u) << "either may be drawn";
    for (int i = 0; i < 20; ++i) EXPECT_NE(from.FindRandomPlayer(0, 200), &from);
}

// ---- Support ---------------------------------------------------------------------------------

// The home team's support spots replaced by the ones a test lays out.
void Spots(MatchFixture& m, const std::vector<Vec3>& at) {
    // The spots become children of the new root in the order given, and that order matters because
    // the earlier of two equal spots is to win. The root is not moved, so local positions serve as
    // pitch positions.
    host::Node& root = m.scene.CreateNode("TestSpots");
    for (const Vec3 p : at) root.AddChild("Spot").SetLocalPosition(p);
    m.home.SetHotSpotsRoot(&root);
}

TEST(SupportSpot, ScoresTheSpotsAndKeepsTheEarlierOfTwoEqualOnes) {
    const float maxFromHere = static_cast<float>(MatchFixture::FileTuning().maxDistanceFromHomePosition);
    struct Case {
        const char* name;
        std::vector<Vec3> spots;
        std::vector<Vec3> mates;      // home team-mates placed
        std::vector<Vec3> opponents;  // away players placed
        int expected;                 // index of the spot, -1 for the home position
    };
    // In the third case nearer means nearer the goal: the taken spot is 18 m from the supporter,
    // the winner only 13.4 m. In the fourth the opponent stands midway between the carrier and the
    // left spot. The last shows that reach counts from where the supporter stands: with a limit of
    // 20, the spot at z = 21 is only 16.8 m from his home position, yet it is refused.
    const Case cases[] = {
        {"equal spots: the earlier", {{-10, 0, 10}, {10, 0, 10}}, {}, {}, 0},
        {"equal spots, the other order", {{10, 0, 10}, {-10, 0, 10}}, {}, {}, 0},
        {"a free spot beats a nearer one that is taken", {{0, 0, 18}, {12, 0, 6}}, {{0.5f, 0, 18}}, {}, 1},
        {"a safe pass beats a blocked one", {{-10, 0, 10}, {10, 0, 10}}, {}, {{-5, 0, 0}}, 1},
        {"an advanced spot beats one behind the ball", {{8, 0, -14}, {8, 0, 4}}, {}, {}, 1},
        {"every spot out of reach: home", {{0, 0, maxFromHere + 1}, {-maxFromHere - 1, 0, 0}}, {}, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m({.difficulty = Difficulty::easy});
        Carrier(m, 10, {0, 0, -10});
        Entities::Player& supporter = m.Home(7);
        m.Place(supporter, {0, 0, 0});
        supporter.SetHomePosition({5, 0, 5});
        supporter.power = 1.0f;  // every spot within his pass
        Spots(m, c.spots);
        // Both lists fill the slots from 2 upwards. A case can hold five mates at most, as a sixth
        // would be slot 7, the supporter himself.
        for (std::size_t i = 0; i < c.mates.size(); ++i) m.Place(m.Home(static_cast<int>(i) + 2), c.mates[i]);
        for (std::size_t i = 0; i < c.opponents.size(); ++i) m.Place(m.Away(static_cast<int>(i) + 2), c.opponents[i]);

        const Vec3 spot = supporter.FindSupportSpotForAttackingPlayer();

        EXPECT_EQ(spot, c.expected < 0 ? Vec3(5, 0, 5) : c.spots[static_cast<std::size_t>(c.expected)]);
    }
}

TEST(SupportingPlayer, TheCarrierIsSupportedByHisNearestStandingOutfieldMate) {
    MatchFixture m;
    m.SetStatus(MatchStatus::on);
    Entities::Player& carrier = Carrier(m, 10, {0, 0, 0});
    m.Place(m.Keeper(m.home), {0, 0, -2});  // never the keeper
    m.Place(m.Home(2), {1, 0, 0});          // down
    m.Enter<States::Player::Stumble>(m.Home(2));
    m.Place(m.Home(5), {0, 0, 6});
    m.Place(m.Home(4), {6, 0, 0});  // as near as slot 5: the lower slot

    // Slot 2 is nearest at 1 m but down, and the keeper at 2 m is ruled out by his role. Slots 4
    // and 5 tie at 6 m, and slot 4 wins although he was placed later.
    carrier.FindSupportingPlayerForAttack();
    EXPECT_TRUE(Requested<States::Player::SupportControllingPlayer>(m.Home(4)));
    EXPECT_TRUE(NothingRequested(m.Home(5)));
    EXPECT_TRUE(NothingRequested(m.Keeper(m.home)));

    // The search only leaves a request, which the mate's own tick turns into his current state.
    // Without this tick the second call would not meet a mate who is already supporting.
    m.Home(4).Tick();  // he is on his way
    ASSERT_TRUE(m.Home(4).IsCurrentState<States::Player::SupportControllingPlayer>());
    carrier.FindSupportingPlayerForAttack();
    EXPECT_TRUE(NothingRequested(m.Home(4))) << "already supporting";
    EXPECT_TRUE(NothingRequested(m.Home(5)));
}

TEST(SupportingPlayer, TheChaserIsCoveredFromTheGoalSideOfTheBall) {
    MatchFixture m;
    m.SetStatus(MatchStatus::on);
    m.PlaceBall({0, 0, 0});
    Entities::Player& chaser = m.Home(9);
    m.Place(chaser, {0, 0, 3});
    m.Place(m.Home(3), {0, 0, 2});    // nearer, but on the far side of the ball from the own goal
    m.Place(m.Home(4), {3, 0, 0});    // level with the ball
    m.Place(m.Home(5), {-2, 0, -2});  // down
    m.Enter<States::Player::Stumble>(m.Home(5));
    m.Place(m.Home(6), {2, 0, -2});  // restarting play
    m.Enter<States::Player::PutBallBackIntoPlay>(m.Home(6));
    // Entering PutBallBackIntoPlay marks the ball as held and picks it up, so the flag and the
    // ball's place have to be put back after it, not before.
    m.stadium.SetKeeperHasBall(false);
    m.PlaceBall({0, 0, 0});  // he picked it up
    m.Place(m.Home(7), {0, 0, -6});
    m.Place(m.Home(8), {5, 0, -8});

    chaser.FindSupportingPlayerForChasingPlayer();

    EXPECT_TRUE(Requested<States::Player::SupportChasingPlayer>(m.Home(7)));
    for (int slot : {3, 4, 5, 6, 8}) {
        EXPECT_FALSE(Requested<States::Player::SupportChasingPlayer>(m.Home(slot))) << slot;
    }
}

// ---- Threats ---------------------------------------------------------------------------------

TEST(IsThreatened, AnOpponentInFrontCountsWithinTheDifficultysComfortZoneOneBehindOnlyInTackleReach) {
    const auto t = MatchFixture::FileTuning();
    // The table puts opponents halfway between two zones so that the difficulty decides. With
    // zones of 2, 3 and 4 m, for example, a man 2.5 m ahead is a threat on normal and hard but not
    // on easy.
    const float rEasy = std::sqrt(t.minSafetyDistancesSq.easy);
    const float rNormal = std::sqrt(t.minSafetyDistancesSq.normal);
    const float rHard = std::sqrt(t.minSafetyDistancesSq.hard);
    const float tackle = t.ballTackleDistance;
    struct Case {
        const char* name;
        Vec3 opponent;  // relative to the carrier, who faces +z
        bool inFront;
    };
    const Case cases[] = {
        {"in front, between the easy and normal zones", {0, 0, (rEasy + rNormal) / 2}, true},
        {"in front, between the normal and hard zones", {0.5f, 0, (rNormal + rHard) / 2}, true},
        {"in front, beyond the hard zone", {0, 0, rHard + 0.5f}, true},
        {"in front, close", {0, 0, 1}, true},
        {"behind, within tackle reach", {0, 0, -(tackle - 0.1f)}, false},
        {"behind, beyond tackle reach", {0, 0, -(tackle + 0.1f)}, false},
        {"beside, beyond tackle reach", {tackle + 0.3f, 0, 0}, false},
    };
    for (const Difficulty difficulty : {Difficulty::easy, Difficulty::normal, Difficulty::hard}) {
        MatchFixture m({.difficulty = difficulty});
        const float r2 = t.minSafetyDistancesSq.For(difficulty);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << Others::Enums::ToString(difficulty) << ": " << c.name);
            Entities::Player& carrier = Carrier(m, 9, {0, 0, 0});
            // Parking clears away the opponent of the previous case, but it moves the carrier as
            // well. He has to be placed again afterwards, with his facing, since that decides who
            // is in front of him.
            m.ParkEveryone();
            m.Place(carrier, {0, 0, 0}, {0, 0, 1});
            m.Place(m.Away(5), c.opponent);
            const float d = c.opponent.Magnitude();
            // Two rules meet here. In front, the squared distance is held against the squared zone
            // of the difficulty; behind or beside him only tackle reach counts, which is the same
            // on all three difficulties.
            const bool expected = c.inFront ? d * d <= r2 : d <= tackle;
            EXPECT_EQ(carrier.IsThreatened(), expected);
        }
    }
}

// Away attacks the home goal at -z from a carrier on the centre spot.
TEST(IsAThreat, AMarkableManIsAheadOfTheCarrierWithAnOpenLaneOrInShootingRange) {
    struct Case {
        const char* name;
        Vec3 at;
        bool tagged, fallen, blocked;
        // The two answers part only in the tagged case: IsAThreat passes over a man who already
        // has a marker, while IsStillAThreat ignores the tag, so the marker who set it does not
        // lose his man through it.
        bool threat, stillThreat;
    };
    const Case cases[] = {
        {"ahead with an open lane", {6, 0, -15}, false, false, false, true, true},
        {"ahead, tagged by a marker", {6, 0, -15}, true, false, false, false, true},
        {"ahead, but on the ground", {6, 0, -15}, false, true, false, false, false},
        {"ahead, the lane cut, out of shooting range", {6, 0, -15}, false, false, true, false, false},
        {"behind the carrier, out of range", {6, 0, 10}, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m({.difficulty = Difficulty::easy});
        m.SetStatus(MatchStatus::on);
        m.PlaceBall({0, 0, -0.7f});
        m.Place(m.Away(10), {0, 0, 0}, {0, 0, -1});
        m.away.SetInControl(&m.Away(10));
        Entities::Player& man = m.Away(7);
        m.Place(man, c.at);
        man.power = 1.0f;
        if (c.tagged) man.Tag();
        if (c.fallen) m.Enter<States::Player::Stumble>(man);
        // With the carrier on the origin, half the man's position is the middle of the lane, (3,
        // 0, -7.5). The man is 38 m from the goal, too far to shoot, so an open lane is all that
        // could make him a threat.
        if (c.blocked) m.Place(m.Home(4), c.at * 0.5f);
        EXPECT_EQ(man.IsAThreat(), c.threat);
        EXPECT_EQ(man.IsStillAThreat(), c.stillThreat);
    }
}

TEST(IsAThreat, AManInShootingRangeIsAThreatFromBehindTheCarrierToo) {
    MatchFixture m({.difficulty = Difficulty::easy});
    m.SetStatus(MatchStatus::on);
    const Vec3 goal = MatchFixture::GoalOf(m.home);
    // The carrier is through on goal; the man trails him but stands within shooting range.
    m.Place(m.Away(10), goal + Vec3{0, 0, 10}, {0, 0, -1});
    m.PlaceBall(goal + Vec3{0, 0, 9.3f});
    m.away.SetInControl(&m.Away(10));
    Entities::Player& man = m.Away(7);
    m.Place(man, goal + Vec3{5, 0, 14});
    EXPECT_FALSE(man.IsAheadOfAttacker());
    EXPECT_TRUE(man.IsAThreat());
    // IsAThreat is more than a question: when it finds a shot it overwrites the man's kick record.
    // A caller who still needs the old record has to read it first.
    EXPECT_LE(std::fabs(man.BallKickData().destination.x), 3.0f) << "the shot found is kept in his record";
}

}  // namespace
