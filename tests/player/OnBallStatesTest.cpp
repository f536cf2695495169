/*
 * Drives single players through the states that deal with the ball (carrying, kicking, receiving,
 * chasing, intercepting) and checks what each state decides. A test builds a MatchFixture, sets
 * the match status, places players and ball, enters a state and ticks it, then reads the requested
 * state, the team slots, the ball and the steering. Entry itself claims slots and picks targets,
 * so a situation meant to disturb a state is set up after entering it. A tick leaves a change of
 * state as a request; a further tick on the player, or whole frames run by the fixture, makes it
 * current. Input for a user's side has to be set and then latched at a frame's start before the
 * player is ticked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/Utilities.h"
#include "host/input/InputSystem.h"
#include "host/physics/RigidBody.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "player/states/ChaseBall.h"
#include "player/states/ControlBall.h"
#include "player/states/Idle.h"
#include "player/states/InterceptBall.h"
#include "player/states/KickBall.h"
#include "player/states/PutBallBackIntoPlay.h"
#include "player/states/ReceiveBall.h"
#include "player/states/ReturnToHomePosition.h"
#include "player/states/Stumble.h"
#include "player/states/Tackle.h"
#include "player/states/TendGoal.h"
#include "presentation/InputController.h"
#include "support/MatchFixture.h"
#include "team/Team.h"

namespace {

using host::Vec3;
using Others::Enums::BallKickType;
using Others::Enums::Decision;
using Others::Enums::Difficulty;
using Others::Enums::MatchStatus;
using States::Player::ChaseBall;
using States::Player::ControlBall;
using States::Player::Idle;
using States::Player::InterceptBall;
using States::Player::KickBall;
using States::Player::PutBallBackIntoPlay;
using States::Player::ReceiveBall;
using States::Player::ReturnToHomePosition;
using States::Player::TendGoal;

// The home side attacks the goal at +z. Its man at `at`, facing `facing`, with the ball at his
// feet, in play.
Entities::Player& WithTheBall(MatchFixture& m, Entities::Player& p, Vec3 at, Vec3 facing = {0, 0, 1}) {
    // The status comes first and the ball last: the player needs his place and facing before the
    // ball can be put in front of him. A test that wants another status has to set it after this
    // call, because it is forced to on here.
    m.SetStatus(MatchStatus::on);
    m.Place(p, at, facing);
    m.PlaceBall(at);
    p.PlaceBallInFrontOfPlayer();
    return p;
}

// The carrier entered ControlBall with the ball at his feet and no pass wait left.
Entities::Player& Carrying(MatchFixture& m, int slot, Vec3 at, Vec3 facing = {0, 0, 1}) {
    Entities::Player& p = WithTheBall(m, m.Home(slot), at, facing);
    // Entering draws a new pass wait, so the wait can only be zeroed afterwards; the other way
    // round the entry would overwrite it and the carrier might hold on to the ball for a while.
    m.Enter<ControlBall>(p);
    StateObject<ControlBall>(p).canPassWaitTime = 0.0f;
    return p;
}

// Takes this frame's presses and axes as the input layer would at the start of a frame.
void Latch(MatchFixture& m) { m.StartFrame(); }

// ---- ControlBall, computer carrier -----------------------------------------------------------

TEST(ControlBall, OnEntryTheCarrierTakesTheBallAndWaitsBeforeHisFirstPass) {
    MatchFixture m;
    const auto& t = MatchFixture::Tuning();
    Entities::Player& p = WithTheBall(m, m.Home(9), {0, 0, -20});
    // Both slots are filled beforehand so that the entry has something to clear: the receiving
    // slot of his own team and the controlling slot of the opponents.
    m.home.SetReceivingPlayer(&p);
    m.away.SetInControl(&m.Away(3));
    m.Enter<ControlBall>(p);
    const auto& state = StateObject<ControlBall>(p);
    EXPECT_TRUE(state.inControlOfBall);
    EXPECT_EQ(m.home.ControllingPlayer(), &p);
    EXPECT_EQ(m.away.ControllingPlayer(), nullptr);
    EXPECT_EQ(m.home.ReceivingPlayer(), nullptr);
    EXPECT_EQ(m.ball.Owner(), &p);
    EXPECT_TRUE(m.ball.RigidbodyComponent().IsKinematic());
    EXPECT_EQ(p.SteeringBehavioursController().SteeringTarget(), MatchFixture::GoalOf(m.away)) << "he dribbles at goal";
    // The wait is a draw from the tuned range, so only its bounds can be checked, not a value.
    EXPECT_GE(state.canPassWaitTime, t.canPassWaitTimeRange.min);
    EXPECT_LE(state.canPassWaitTime, t.canPassWaitTimeRange.max);

    // Leaving lets the ball roll again.
    m.Enter<Idle>(p);
    EXPECT_FALSE(m.ball.RigidbodyComponent().IsKinematic());
}

TEST(ControlBall, ACarrierPassesWhenPressedOrToAFreeManNearerTheGoalAndOtherwiseDribblesOn) {
    // Read with FileTuning because no fixture exists yet; the tests that call Tuning do so while a
    // fixture is alive.
    const auto t = MatchFixture::FileTuning();
    // The tuning holds squared distances, hence the root. Taking off 0.2 puts the opponent just
    // inside the easy safety distance. The direction he is placed in below, (-0.6, 0, 0.8), has
    // length 1, so he stands exactly this far from the carrier.
    const float threatDistance = std::sqrt(t.minSafetyDistancesSq.easy) - 0.2f;
    // Where the possible receiver stands: free and marked are both 20 ahead and 5 aside, level is
    // only 5 ahead and 8 aside, and none leaves him where the fixture put him.
    enum class Mate { none, free, marked, level };
    // One row per reason to pass or to keep the ball. Neighbouring rows differ in little, for
    // instance the first two only in the wait left, so a failure points at the rule that changed.
    struct Case {
        const char* name;
        float carrierX;
        bool threatened;
        float waitLeft;
        Mate mate;
        bool passes;
    };
    const Case cases[] = {
        {"threatened, a mate ahead", 0, true, 0, Mate::free, true},
        {"threatened, but still waiting", 0, true, 0.5f, Mate::free, false},
        {"threatened, nobody to pass to", 0, true, 0, Mate::none, false},
        {"not threatened, a free mate nearer the goal", 0, false, 0, Mate::free, true},
        {"not threatened, the mate nearer the goal marked", 0, false, 0, Mate::marked, false},
        {"not threatened, the mate no nearer the goal", 0, false, 0, Mate::level, false},
        {"not threatened, out wide with nobody to pass to", 20, false, 0, Mate::none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;  // easy: his passes go to team-mates ahead only
        const Vec3 at{c.carrierX, 0, -20};
        Entities::Player& carrier = Carrying(m, 9, at);
        // Replaces the zero wait left by Carrying, so that a row can hold a threatened carrier
        // back with 0.5 still to run.
        StateObject<ControlBall>(carrier).canPassWaitTime = c.waitLeft;
        Entities::Player& mate = m.Home(10);
        // With the carrier at (0, 0, -20) the mate lands on (5, 0, 0), clearly nearer the goal at
        // +z.
        if (c.mate == Mate::free || c.mate == Mate::marked) m.Place(mate, at + Vec3{5, 0, 20});
        if (c.mate == Mate::level) m.Place(mate, at + Vec3{8, 0, 5});
        // Beside the mate, off the lane the pass takes.
        if (c.mate == Mate::marked) m.Place(m.Away(6), mate.Position() + Vec3{2.5f, 0, 0});
        // In front and a little aside, off the lane to the mate.
        if (c.threatened) m.Place(m.Away(4), at + Vec3{-0.6f, 0, 0.8f} * threatDistance);
        // Checks the setup before the decision: if the safety distance were tuned differently, the
        // row would stop here instead of failing later for a misleading reason.
        ASSERT_EQ(carrier.IsThreatened(), c.threatened);

        m.Tick(carrier);

        EXPECT_EQ(Requested<KickBall>(carrier), c.passes);
        if (c.passes) {
            EXPECT_EQ(carrier.Decision(), Decision::pass);
            EXPECT_EQ(carrier.BallKickData().receiver, &mate);
            // The pass is aimed at the spot where the mate stands, not ahead of him; the mate is
            // at rest here, so the two positions can be compared exactly.
            EXPECT_EQ(carrier.BallKickData().destination, mate.Position());
        } else {
            EXPECT_TRUE(NothingRequested(carrier));
            const Vec3 target = carrier.SteeringBehavioursController().SteeringTarget();
            // The exact comparison is sound because carrierX is a literal from the table, either 0
            // or 20.
            if (c.carrierX == 0) {
                EXPECT_EQ(target, MatchFixture::GoalOf(m.away)) << "in the middle he runs at the goal";
            } else {
                // On the wing only z may change: the target keeps the carrier's own x of 20 and
                // lies further up the pitch than he does.
                EXPECT_EQ(target.x, c.carrierX) << "out wide he runs down his wing";
                EXPECT_GT(target.z, at.z);
            }
        }
        const float wait = StateObject<ControlBall>(carrier).canPassWaitTime;
        // Rows that pass have left the search behind, and the row with 0.5 left never searched, so
        // neither has a new wait to check. The others searched in vain and drew again, from at
        // most a third of the longest entry wait, so the next try comes sooner than the first one
        // did.
        if (!c.passes && c.waitLeft <= 0) {
            EXPECT_GE(wait, 0.0f) << "a failed search waits a fresh draw";
            EXPECT_LE(wait, t.canPassWaitTimeRange.max / 3.0f);
        }
    }
}

TEST(ControlBall, ACarrierInRangeOfAnOpenGoalShoots) {
    MatchFixture m;
    // On the centre line, 15 short of the goal, with no opponent put in the way.
    Entities::Player& carrier = Carrying(m, 9, MatchFixture::GoalOf(m.away) - Vec3{0, 0, 15});
    m.Tick(carrier);
    EXPECT_TRUE(Requested<KickBall>(carrier));
    EXPECT_EQ(carrier.Decision(), Decision::shoot);
    EXPECT_EQ(carrier.BallKickData().ballKickType, BallKickType::shortBall);
    // A shot names the opposing keeper as its receiver. That is how KickBall later knows whom to
    // send to meet the ball.
    EXPECT_EQ(carrier.BallKickData().receiver, &m.Keeper(m.away));
}

TEST(ControlBall, TheCarrierLetsGoWhenTheBallIsNoLongerHis) {
    // Each row changes the match behind the carrier's back. A function is stored rather than flags
    // because the rows touch different objects: the stadium, the status or a team's controlling
    // slot.
    struct Case {
        const char* name;
        std::function<void(MatchFixture&)> situation;
        bool kinematicWithVelocity;
    };
    const Case cases[] = {
        {"a keeper holds the ball", [](MatchFixture& m) { m.stadium.SetKeeperHasBall(true); }, false},
        {"the ball went out", [](MatchFixture& m) { m.SetStatus(MatchStatus::prepareForThrowIn); }, true},
        {"the opponents took it", [](MatchFixture& m) { m.away.SetInControl(&m.Away(4)); }, false},
        {"a team-mate took it", [](MatchFixture& m) { m.home.SetInControl(&m.Home(4)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        Entities::Player& carrier = Carrying(m, 9, {0, 0, -20});
        // He has to be moving, or the row in which the ball goes out could not tell a velocity
        // handed to the ball from one that was zero anyway.
        carrier.SteeringBehavioursController().SetVelocity({0, 0, 3});
        // Applied after the entry, since entering ControlBall takes the controlling slot for
        // himself and empties the opponents' one; set earlier, the two rows that give the ball to
        // someone else would be undone.
        c.situation(m);
        m.Tick(carrier);
        EXPECT_TRUE(Requested<Idle>(carrier));
        // Only the row with the ball out of play expects the ball to stay kinematic and yet carry
        // a velocity; for the other rows nothing is claimed about the ball.
        if (c.kinematicWithVelocity) {
            EXPECT_TRUE(m.ball.RigidbodyComponent().IsKinematic());
            EXPECT_EQ(m.ball.RigidbodyComponent().Velocity(), Vec3(0, 0, 3)) << "the ball keeps the carrier's run";
        }
    }
}

TEST(ControlBall, AKeeperWithTheBallAtHisFeetRestartsPlay) {
    MatchFixture m;
    // The same start as for an outfield player, 10 in front of his own goal. The request for
    // PutBallBackIntoPlay therefore comes from his being the keeper, not from where the ball lies.
    Entities::Player& keeper = WithTheBall(m, m.Keeper(m.home), MatchFixture::GoalOf(m.home) + Vec3{0, 0, 10});
    m.Enter<ControlBall>(keeper);
    m.Tick(keeper);
    EXPECT_TRUE(Requested<PutBallBackIntoPlay>(keeper));
}

TEST(ControlBall, APlayerClosingDownALooseBallTakesItOnceWithinControlDistance) {
    MatchFixture m;
    const float control = MatchFixture::Tuning().ballControlDist;
    Entities::Player& p = m.Home(9);
    m.SetStatus(MatchStatus::on);
    m.Place(p, {0, 0, -20});
    // Three away, further than the control distance, so the state starts without the ball and runs
    // at it instead of at the goal. The assertion on inControlOfBall below guards that assumption.
    m.PlaceBall({0, 0, -17});
    m.Enter<ControlBall>(p);
    auto& state = StateObject<ControlBall>(p);
    ASSERT_FALSE(state.inControlOfBall);
    EXPECT_EQ(p.SteeringBehavioursController().SteeringTarget(), m.ball.Position());

    m.home.SetClosestPlayerToBall(&m.Home(3));
    m.Tick(p);
    EXPECT_TRUE(Requested<Idle>(p)) << "a team-mate is nearer the loose ball";

    // Enters afresh after the request for Idle, this time with him as the nearest. The first tick
    // must leave the ball loose, because it is still 3 away.
    m.Enter<ControlBall>(p);
    m.home.SetClosestPlayerToBall(&p);
    m.Tick(p);
    EXPECT_FALSE(StateObject<ControlBall>(p).inControlOfBall);
    // Puts the ball 0.05 inside the control distance, straight in front of him. The next tick has
    // to take it, and his target switches from the ball to the goal.
    m.PlaceBall({0, 0, -20 + control - 0.05f});
    m.Tick(p);
    EXPECT_TRUE(StateObject<ControlBall>(p).inControlOfBall);
    EXPECT_EQ(m.ball.Owner(), &p);
    EXPECT_EQ(p.SteeringBehavioursController().SteeringTarget(), MatchFixture::GoalOf(m.away));
    EXPECT_TRUE(NothingRequested(p));
}

// ---- ControlBall, the user's carrier ---------------------------------------------------------

TEST(ControlBall, AUserShotFromBeyondShootingRangeGoesAtTheCentreOfTheGoal) {
    MatchFixture m({.homeUser = true});
    const auto& t = MatchFixture::Tuning();
    const Vec3 goal = MatchFixture::GoalOf(m.away);
    // Ten beyond the longest shooting distance, where the computer's own rule would not shoot, so
    // the kick can only come from the button.
    Entities::Player& carrier = Carrying(m, 9, goal - Vec3{0, 0, static_cast<float>(t.maxShootDistance) + 10});
    m.Tick(carrier);
    EXPECT_TRUE(NothingRequested(carrier)) << "the user decides";

    // The press is seen only once Latch has started a frame. The carrier's handling of buttons and
    // stick is run through PhysicsTick; the chaser's tests further down use Tick instead.
    m.scene.Input().PressButton("Shoot/Tackle");
    Latch(m);
    carrier.PhysicsTick();

    ASSERT_TRUE(Requested<KickBall>(carrier));
    const Entities::KickData& kick = carrier.BallKickData();
    EXPECT_EQ(carrier.Decision(), Decision::shoot);
    EXPECT_EQ(kick.destination, goal);
    EXPECT_EQ(kick.ballKickType, BallKickType::shortBall);
    EXPECT_EQ(kick.receiver, &m.Keeper(m.away));
    // The expected power is the smaller of two: what the ball needs to reach the goal still moving
    // at the arrival speed times the shot multiplier, and the most this player can give, his power
    // times the kick force. From this far out the cap may be the one that decides, so both are
    // worked out.
    EXPECT_FLOAT_EQ(kick.power, std::min(m.ball.FindPower(
                                             m.ball.Position(), goal,
                                             static_cast<float>(t.ballArriveVelocity) * t.shotArriveVelocityMultiplier),
                                         carrier.power * static_cast<float>(t.ballKickForce)));

    // The shot is struck once the goal is in front: the keeper goes to meet it and it counts.
    m.scene.Input().ReleaseButton("Shoot/Tackle");
    // This tick only carries out the requested change to KickBall; the effects of the strike are
    // checked after the next one. He already faces the goal, so there is no turn to wait for.
    carrier.Tick();
    ASSERT_TRUE(carrier.IsCurrentState<KickBall>());
    m.Tick(carrier);
    EXPECT_TRUE(Requested<Idle>(carrier));
    EXPECT_TRUE(Requested<InterceptBall>(m.Keeper(m.away)));
    // Both hold the same destination, so the keeper runs to where the ball was really sent,
    // including any change the kick made to it.
    EXPECT_EQ(m.Keeper(m.away).BallKickData().destination, carrier.BallKickData().destination);
    EXPECT_EQ(m.home.Shots(), 1);
    EXPECT_GT(m.ball.RigidbodyComponent().Velocity().z, 0.0f);
}

TEST(ControlBall, AUserPassWithNobodyAheadTapsTheBallAMetreOn) {
    struct Case {
        const char* name;
        // The axes are turned on the pitch: Vertical runs along -x and Horizontal along +z,
        // towards the goal the home side attacks.
        float vertical, horizontal;
    };
    const Case cases[] = {
        {"no stick: straight ahead", 0, 0},
        {"the stick along the pitch", 0, 1},
        {"the stick across and up", 0.6f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m({.homeUser = true});
        const auto& t = MatchFixture::Tuning();
        Entities::Player& carrier = Carrying(m, 9, {0, 0, -20}, {0, 0, 1});
        m.scene.Input().SetAxis("Vertical", c.vertical);
        m.scene.Input().SetAxis("Horizontal", c.horizontal);
        m.scene.Input().PressButton("Pass/Press");
        Latch(m);
        // Kept from before the tick, as the destination is measured from where he stood when the
        // button was read.
        const Vec3 at = carrier.Position();

        carrier.PhysicsTick();

        ASSERT_TRUE(Requested<KickBall>(carrier));
        const Entities::KickData& kick = carrier.BallKickData();
        // The push is brought to length 1, so the tap goes one metre however far the stick is
        // held. The last row, (0.6, 0.8), gives (-0.6, 0, 0.8) and from (0, 0, -20) a destination
        // of (-0.6, 0, -19.2). A centred stick has no direction, so his facing, +z, is used.
        const Vec3 stick =
            (c.vertical != 0 || c.horizontal != 0) ? Vec3{-c.vertical, 0, c.horizontal}.Normalized() : Vec3{0, 0, 1};
        EXPECT_NEAR(host::Distance(kick.destination, at + stick), 0.0f, 1e-5f);
        // Nobody is named as receiver, so the destination comes from the stick alone.
        EXPECT_EQ(kick.receiver, nullptr);
        EXPECT_EQ(kick.ballKickType, BallKickType::shortBall);
        EXPECT_EQ(carrier.Decision(), Decision::pass);
        // The power follows from the one metre to go, at the plain arrival speed without the shot
        // multiplier, and is held between zero and what the player can give.
        EXPECT_FLOAT_EQ(kick.power, std::clamp(m.ball.FindPower(m.ball.Position(), kick.destination,
                                                                static_cast<float>(t.ballArriveVelocity)),
                                               0.0f, carrier.power * static_cast<float>(t.ballKickForce)));
    }
}

// The stick's push sets a user's pace, a small push walking and a full one running; Sprint held
// makes him sprint. The same for the carrier and for the chaser.
struct PaceCase {
    const char* name;
    // A Vertical of -1 is a run along +x, a Horizontal of 1 a run along +z.
    float vertical, horizontal;
    bool sprint;
    // The length of the push, capped at 1. A push of (-0.3, 0) gives 0.3, while the diagonal (-1,
    // 1) has a length of about 1.41 and still counts as 1.
    float shareOfTop;  // of the normal pace, or with Sprint of the sprint
};
const PaceCase kPaces[] = {
    {"a full push runs", -1.0f, 0.0f, false, 1.0f},
    {"a small push walks", -0.3f, 0.0f, false, 0.3f},
    {"a push across the pitch", 0.0f, 0.5f, false, 0.5f},
    {"a diagonal full push runs no faster", -1.0f, 1.0f, false, 1.0f},
    {"Sprint held sprints", -1.0f, 0.0f, true, 1.0f},
    {"Sprint with a half push", 0.0f, -0.5f, true, 0.5f},
};

// The push scales whichever top speed applies. Half a push with Sprint held gives half the
// player's own sprint speed, not half the normal pace that all players share from the tuning.
float ExpectedPace(const PaceCase& c, const Entities::Player& p) {
    const float top = c.sprint ? p.SprintSpeed() : MatchFixture::Tuning().playerMoveNormalSpeed;
    return top * c.shareOfTop;
}

// Sets both axes and the Sprint button each time, pressed or released, so nothing is left over
// from an earlier call in the same test. It latches as well, so the caller can tick the player
// straight away.
void HoldStick(MatchFixture& m, const PaceCase& c) {
    m.scene.Input().SetAxis("Vertical", c.vertical);
    m.scene.Input().SetAxis("Horizontal", c.horizontal);
    if (c.sprint)
        m.scene.Input().PressButton("Sprint");
    else
        m.scene.Input().ReleaseButton("Sprint");
    Latch(m);
}

TEST(ControlBall, TheUsersStickSteersTheCarrierAtThePaceOfItsPushAndLettingGoStopsHim) {
    for (const PaceCase& c : kPaces) {
        SCOPED_TRACE(c.name);
        MatchFixture m({.homeUser = true});
        const auto& t = MatchFixture::Tuning();
        Entities::Player& carrier = Carrying(m, 9, {0, 0, -20});
        // If sprinting were no faster than the normal pace, the rows with Sprint held would prove
        // nothing.
        ASSERT_GT(carrier.SprintSpeed(), t.playerMoveNormalSpeed);
        auto& steering = carrier.SteeringBehavioursController();
        HoldStick(m, c);
        carrier.PhysicsTick();
        EXPECT_TRUE(NothingRequested(carrier));
        EXPECT_TRUE(steering.CanSeek());
        // (-v, 0, h): the stick's direction on the pitch.
        const Vec3 ahead =
            carrier.Position() + Vec3{-c.vertical, 0, c.horizontal} * static_cast<float>(t.playerContainDistance);
        // The target lies along the raw push, not a normalised one. With the diagonal push it is
        // about 1.41 times the contain distance away, but the speed checked next is still capped.
        EXPECT_LT(host::Distance(steering.SteeringTarget(), ahead), 1e-4f);
        EXPECT_NEAR(steering.MaxSpeed(), ExpectedPace(c, carrier), 1e-4f);

        // Letting go means both axes at zero and a new latch. He must then stop seeking and have
        // his own position as target, or he would run on to the last point ahead of him.
        m.scene.Input().SetAxis("Vertical", 0);
        m.scene.Input().SetAxis("Horizontal", 0);
        Latch(m);
        carrier.PhysicsTick();
        EXPECT_FALSE(steering.CanSeek());
        EXPECT_EQ(steering.SteeringTarget(), carrier.Position());
    }
}

TEST(ChaseBall, TheUsersChaserRunsAtThePaceOfTheSticksPush) {
    for (const PaceCase& c : kPaces) {
        SCOPED_TRACE(c.name);
        MatchFixture m({.homeUser = true});
        m.SetStatus(MatchStatus::on);
        Entities::Player& chaser = m.Home(8);
        m.Place(chaser, {0, 0, 0}, {0, 0, 1});
        m.PlaceBall({5, 0, 5});
        // Entered with the stick centred, and steered only afterwards: the test is about the pace
        // once the user pushes, not about what the entry sets up.
        m.Enter<ChaseBall>(chaser);
        HoldStick(m, c);
        chaser.Tick();
        EXPECT_TRUE(chaser.SteeringBehavioursController().CanSeek());
        EXPECT_NEAR(chaser.SteeringBehavioursController().MaxSpeed(), ExpectedPace(c, chaser), 1e-4f);
        // Run for a second: he gets no faster than his pace.
        m.Frames(60);
        // Only an upper bound, with a little slack for rounding, as getting up to speed takes time
        // and he may still be below his pace.
        EXPECT_LE(chaser.SteeringBehavioursController().Velocity().Magnitude(), ExpectedPace(c, chaser) + 1e-3f);
    }
}

// Shoot/Tackle while the other side has the ball: the user's chaser makes the computer's tackle
// when the carrier is within reach, and nothing happens when he is not.
TEST(ChaseBall, TheUsersTackleButtonChallengesACarrierWithinReach) {
    for (const float gap : {0.8f, 2.5f}) {
        SCOPED_TRACE(gap);
        MatchFixture m({.homeUser = true});
        m.SetStatus(MatchStatus::on);
        Entities::Player& carrier = m.Away(9);
        m.Place(carrier, {0, 0, 10}, {0, 0, -1});
        // The carrier at z = 10 faces -z, so the ball lies on the far side of him from the chaser,
        // exactly at the control distance from his feet.
        m.PlaceBall({0, 0, 10 - MatchFixture::Tuning().ballControlDist});
        // The away side's hold on the ball is set before its carrier enters ControlBall, and the
        // chaser is made nearest before he enters ChaseBall. Otherwise he would give way to a
        // team-mate instead of challenging.
        m.away.SetInControl(&carrier);
        m.Enter<ControlBall>(carrier);
        // Behind the carrier, with the ball out of his own tackling reach in front of him.
        Entities::Player& chaser = m.Home(8);
        m.Place(chaser, {0, 0, 10 + gap}, {0, 0, -1});
        m.home.SetClosestPlayerToBall(&chaser);
        m.Enter<ChaseBall>(chaser);

        m.scene.Input().PressButton("Shoot/Tackle");
        Latch(m);
        chaser.Tick();
        // Released and latched again at once, so that the ticks below carry the tackle through
        // without a second press.
        m.scene.Input().ReleaseButton("Shoot/Tackle");
        Latch(m);
        // Worked out from the tuning instead of being written into the loop: the two gaps are
        // meant to lie on either side of the tackle distance.
        const bool inReach = gap <= MatchFixture::Tuning().ballTackleDistance;
        EXPECT_EQ(Requested<States::Player::Tackle>(chaser), inReach);
        if (!inReach) continue;
        chaser.Tick();  // the tackle is decided on entry
        // The carrier's own tick makes the stumble forced on him current. Only after that is the
        // ball without an owner, and the chaser's next tick takes it over.
        carrier.Tick();
        EXPECT_TRUE(carrier.IsCurrentState<States::Player::Stumble>()) << "the carrier goes down";
        EXPECT_EQ(m.ball.Owner(), nullptr);
        chaser.Tick();
        EXPECT_TRUE(chaser.IsCurrentState<ControlBall>());
        EXPECT_EQ(m.home.ControllingPlayer(), &chaser);
    }
}

// ---- KickBall --------------------------------------------------------------------------------

// A prepared pass from the home carrier at (0, 0, -20) to a mate at `to`.
void PreparePass(Entities::Player& passer, Entities::Player& receiver, Decision decision = Decision::pass) {
    Entities::KickData kick;
    // Taken from where the receiver stands at this moment, so he has to be placed before the call.
    // The power is a fixed number because these tests start at the kick and leave out the search
    // that normally fills in the data.
    kick.destination = receiver.Position();
    kick.receiver = &receiver;
    kick.power = 14.0f;
    kick.ballKickType = BallKickType::shortBall;
    passer.SetBallKickData(kick);
    passer.SetDecision(decision);
}

TEST(KickBall, AKickBehindThePlayerWaitsWithTheBallAtHisFeetUntilHeHasTurned) {
    MatchFixture m;
    // He faces -z while the mate will stand at +z, so the target is exactly behind him.
    Entities::Player& passer = WithTheBall(m, m.Home(9), {0, 0, -20}, {0, 0, -1});
    Entities::Player& mate = m.Home(10);
    m.Place(mate, {0, 0, 0});
    PreparePass(passer, mate);
    // Full accuracy takes the noise out, so the destination can later be compared with the mate's
    // position.
    passer.accuracy = 1.0f;
    m.ball.SetOwner(&passer);
    m.PlaceBall({3, 0, -20});  // knocked aside: the kicker keeps it at his feet

    m.Enter<KickBall>(passer);
    EXPECT_EQ(passer.SteeringBehavioursController().LookTarget(), mate.Position()) << "he turns towards the target";
    const float control = MatchFixture::Tuning().ballControlDist;
    EXPECT_NEAR(host::Distance(m.ball.Position(), {0, 0, -20 - control}), 0.0f, 1e-4f) << "held at his feet";
    m.Tick(passer);
    EXPECT_TRUE(NothingRequested(passer));
    // With the target behind him nothing may happen yet: the ball lies still, and the mate has not
    // been told to receive. Telling him early would send him off before the ball is played.
    EXPECT_EQ(m.ball.RigidbodyComponent().Velocity(), Vec3::Zero());
    EXPECT_TRUE(NothingRequested(mate));

    // Turned by hand rather than by running frames. (0.3, 0, 1) is about 17 degrees off the
    // target, which shows that he need not face it exactly before he kicks.
    passer.GetNode().SetRotation(host::Quat::LookRotation({0.3f, 0, 1}));
    m.Tick(passer);

    EXPECT_TRUE(Requested<Idle>(passer));
    EXPECT_TRUE(Requested<ReceiveBall>(mate));
    EXPECT_NEAR(host::Distance(mate.BallKickData().destination, mate.Position()), 0.0f, 1e-4f)
        << "a perfectly accurate passer passes exactly";
    EXPECT_EQ(mate.BallKickData().receiver, &mate);
    EXPECT_GT(m.ball.RigidbodyComponent().Velocity().z, 0.0f);
    EXPECT_EQ(m.home.Shots(), 0) << "a pass is no shot";
}

TEST(KickBall, AnInaccurateKickIsTurnedAsideAndTheReceiverRunsToWhereItGoes) {
    MatchFixture m;
    Entities::Player& passer = WithTheBall(m, m.Home(9), {0, 0, -20});
    Entities::Player& mate = m.Home(10);
    m.Place(mate, {0, 0, 10});  // the noise grows with the target's distance from the centre spot
    passer.accuracy = 0.5f;
    bool turned = false;
    // The noise is random and one draw may turn the kick too little to notice, so up to eight
    // kicks are tried and the loop ends at the first visible turn.
    for (int i = 0; i < 8 && !turned; ++i) {
        // Ball and kick data are both renewed for each try: the last kick set the ball moving, and
        // its noise was written into the passer's own destination.
        m.PlaceBall({0, 0, -19.3f});
        PreparePass(passer, mate);
        m.Enter<KickBall>(passer);
        m.Tick(passer);
        const Vec3 d = passer.BallKickData().destination;
        EXPECT_EQ(mate.BallKickData().destination, d) << "the receiver's copy is made after the noise";
        // Both distances are measured from the ball. They agree if the destination was only swung
        // round it, as a change in length would also alter how far the receiver has to run.
        EXPECT_NEAR(host::Distance(d, m.ball.Position()), host::Distance(mate.Position(), m.ball.Position()), 1e-3f)
            << "the noise turns the kick, it does not lengthen it";
        // Ball and mate both stand at x = 0, so a sideways part in the destination can only come
        // from the noise.
        turned = std::fabs(d.x) > 0.01f;
        // Leaves KickBall so that the next round enters it anew with fresh data.
        m.Enter<Idle>(passer);
    }
    EXPECT_TRUE(turned);
}

TEST(KickBall, AShotCountsAndSendsTheKeeperToMeetIt) {
    MatchFixture m;
    Entities::Player& shooter = WithTheBall(m, m.Home(9), MatchFixture::GoalOf(m.away) - Vec3{0, 0, 15});
    Entities::Player& keeper = m.Keeper(m.away);
    m.Place(keeper, MatchFixture::GoalOf(m.away) - Vec3{0, 0, 2});
    // Prepared like a pass, but with the decision to shoot. That decision is what makes the kick
    // count as a shot and sends its receiver to InterceptBall instead of ReceiveBall.
    PreparePass(shooter, keeper, Decision::shoot);
    m.Enter<KickBall>(shooter);
    m.Tick(shooter);
    EXPECT_EQ(m.home.Shots(), 1);
    EXPECT_TRUE(Requested<InterceptBall>(keeper));
    EXPECT_EQ(keeper.BallKickData().destination, shooter.BallKickData().destination);
}

TEST(KickBall, ARestartKickPutsTheBallInPlay) {
    for (const MatchStatus status : {MatchStatus::throwIn, MatchStatus::cornerKick, MatchStatus::goalKick}) {
        SCOPED_TRACE(Others::Enums::ToString(status));
        MatchFixture m;
        Entities::Player& taker = WithTheBall(m, m.Home(9), {0, 0, -20});
        m.Place(m.Home(10), {0, 0, 0});
        PreparePass(taker, m.Home(10));
        // Set only now because WithTheBall puts the status to on; set before it, the restart would
        // already be over when the kick is made.
        m.SetStatus(status);
        m.Enter<KickBall>(taker);
        m.Tick(taker);
        EXPECT_EQ(m.stadium.MatchStatus(), MatchStatus::on);
        EXPECT_TRUE(Requested<ReceiveBall>(m.Home(10)));
    }
}

TEST(KickBall, TheKickOffPassGoesAheadAtOnceWithoutNoiseOrIsTriedAgainLater) {
    MatchFixture m;
    Entities::Player& kicker = m.Home(10);
    // Beside and just past the ball on the centre spot, facing the goal he attacks. No kick data
    // are prepared: at the kick-off the state looks for the receiver itself.
    m.Place(kicker, {0.6f, 0, 0.25f}, {0, 0, 1});
    m.PlaceBall({0, 0, 0});
    m.SetStatus(MatchStatus::waitForGameOn);
    // Half accuracy on purpose. With a perfect passer, the check that the kick-off carries no
    // noise would pass for the wrong reason.
    kicker.accuracy = 0.5f;
    Entities::Player& behind = m.Home(6);
    // The one mate placed so far is 12 behind the centre spot and so is no receiver for the
    // kick-off.
    m.Place(behind, {0, 0, -12});

    m.Enter<KickBall>(kicker);
    EXPECT_TRUE(NothingRequested(kicker)) << "nobody ahead yet";
    EXPECT_EQ(m.stadium.MatchStatus(), MatchStatus::waitForGameOn);
    EXPECT_EQ(m.ball.RigidbodyComponent().Velocity(), Vec3::Zero());
    // The search is repeated on each tick rather than only on entry, so a kicker who finds nobody
    // stays in the state, with the ball at rest and the match still waiting.
    m.Tick(kicker);
    EXPECT_TRUE(NothingRequested(kicker));

    Entities::Player& ahead = m.Home(9);
    m.Place(ahead, {-6, 0, 9});
    // With a mate ahead this one tick does it all: the match is on, the pass is away, the kicker
    // asks for Idle and the mate for ReceiveBall.
    m.Tick(kicker);

    EXPECT_EQ(m.stadium.MatchStatus(), MatchStatus::on);
    EXPECT_TRUE(Requested<Idle>(kicker));
    EXPECT_TRUE(Requested<ReceiveBall>(ahead));
    EXPECT_EQ(ahead.BallKickData().destination, ahead.Position()) << "no noise on the kick-off";
    EXPECT_EQ(m.ball.Owner(), &kicker);
    EXPECT_GT(m.ball.RigidbodyComponent().Velocity().Magnitude(), 0.0f);
    EXPECT_EQ(m.home.Shots(), 0);
}

// ---- ReceiveBall -----------------------------------------------------------------------------

// The home man at the origin facing +z waits for a pass that ends at his feet.
Entities::Player& Receiving(MatchFixture& m, MatchStatus status = MatchStatus::on) {
    m.SetStatus(status);
    Entities::Player& r = m.Home(10);
    m.Place(r, {0, 0, 0}, {0, 0, 1});
    Entities::KickData kick;
    // He already stands where the pass ends, so he has no run to make and the ball has to come to
    // him. The status is set before he enters, which lets callers start him during a restart.
    kick.destination = {0, 0, 0};
    kick.receiver = &r;
    r.SetBallKickData(kick);
    m.Enter<ReceiveBall>(r);
    return r;
}

TEST(ReceiveBall, TheReceiverHoldsTheTeamsSlotsAndRunsToTheBallsEnd) {
    MatchFixture m;
    // The opponents start out in control so that the entry can be seen to take the ball's slot
    // from them.
    m.away.SetInControl(&m.Away(3));
    Entities::Player& r = m.Home(10);
    m.SetStatus(MatchStatus::on);
    m.Place(r, {0, 0, 0});
    Entities::KickData kick;
    kick.destination = {4, 0, 10};
    r.SetBallKickData(kick);
    m.Enter<ReceiveBall>(r);
    EXPECT_EQ(m.home.ControllingPlayer(), &r);
    EXPECT_EQ(m.home.ReceivingPlayer(), &r);
    EXPECT_EQ(m.away.ControllingPlayer(), nullptr);
    EXPECT_TRUE(r.SteeringBehavioursController().CanArrive());
    EXPECT_EQ(r.SteeringBehavioursController().SteeringTarget(), Vec3(4, 0, 10));
    m.Tick(r);
    EXPECT_TRUE(NothingRequested(r));

    // Moved to the spot by hand, so that arriving is tested without the time the run would take.
    r.SetPosition({4, 0, 10});
    m.Tick(r);
    EXPECT_FALSE(r.SteeringBehavioursController().CanArrive()) << "at the spot he waits for the ball";
    EXPECT_EQ(r.SteeringBehavioursController().LookTarget(), m.ball.Position());

    struct Case {
        const char* name;
        std::function<void(MatchFixture&)> situation;
    };
    const Case cases[] = {
        {"a team-mate took the ball", [](MatchFixture& f) { f.home.SetInControl(&f.Home(4)); }},
        {"the opponents cut it out", [](MatchFixture& f) { f.away.SetInControl(&f.Away(4)); }},
        {"a keeper holds the ball", [](MatchFixture& f) { f.stadium.SetKeeperHasBall(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture and one receiver. The slots are emptied and the state entered
        // again first, because the entry claims both slots of his team; the row's change comes
        // after it and takes them away.
        m.ClearSlots();
        m.Enter<ReceiveBall>(r);
        c.situation(m);
        m.Tick(r);
        EXPECT_TRUE(Requested<ReturnToHomePosition>(r));
    }
}

// A pass by the user's side: the receiver is the user's to steer at once, and goes to meet the
// ball until the stick is pushed.
TEST(ReceiveBall, TheUsersReceiverIsHisToSteerFromThePassOn) {
    MatchFixture m({.homeUser = true});
    m.SetStatus(MatchStatus::on);
    Entities::Player& r = m.Home(10);
    m.Place(r, {0, 0, 0}, {0, 0, 1});
    Entities::KickData kick;
    kick.destination = {4, 0, 10};
    r.SetBallKickData(kick);
    m.Enter<ReceiveBall>(r);
    const auto& steering = r.SteeringBehavioursController();
    EXPECT_TRUE(r.UserControlledIconRoot()->ActiveSelf()) << "the user sees whom he steers";
    // He goes to meet the ball by arriving, which slows him at the spot. The stick replaces that
    // with seeking, so at most one of the two may be on.
    r.Tick();
    EXPECT_TRUE(steering.CanArrive()) << "no input: he goes to meet the ball";
    EXPECT_EQ(steering.SteeringTarget(), Vec3(4, 0, 10));

    HoldStick(m, {"a full push", -1.0f, 0.0f, false, 1.0f});
    r.Tick();
    EXPECT_FALSE(steering.CanArrive());
    EXPECT_TRUE(steering.CanSeek());
    // A Vertical of -1 is a run along +x, hence (1, 0, 0); the destination of the pass no longer
    // plays a part.
    const Vec3 ahead = r.Position() + Vec3{1, 0, 0} * static_cast<float>(MatchFixture::Tuning().playerContainDistance);
    EXPECT_LT(host::Distance(steering.SteeringTarget(), ahead), 1e-4f);
    EXPECT_NEAR(steering.MaxSpeed(), MatchFixture::Tuning().playerMoveNormalSpeed, 1e-4f);
    EXPECT_TRUE(NothingRequested(r)) << "still the receiver: the ball's arrival is his";
}

TEST(ReceiveBall, APassArrivingFromBehindOrInFrontEndsInControlBall) {
    struct Case {
        const char* name;
        // From 5 away at a speed of 7 the ball needs about 0.7 seconds if it does not slow down,
        // some 43 frames.
        Vec3 ballFrom, velocity;
        MatchStatus status;
    };
    const Case cases[] = {
        {"from in front", {0, 0, 5}, {0, 0, -7}, MatchStatus::on},
        {"from behind", {0, 0, -5}, {0, 0, 7}, MatchStatus::on},
        {"from behind, the kick-off pass", {0, 0, -5}, {0, 0, 7}, MatchStatus::waitForGameOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        Entities::Player& r = Receiving(m, c.status);
        m.PlaceBall(c.ballFrom);
        m.ball.RigidbodyComponent().SetVelocity(c.velocity);
        int frames = 0;
        // Runs whole frames so that the ball really rolls and the requested state is entered. The
        // limit of 90 frames, a second and a half, makes a missed reception fail the check below
        // instead of looping without end.
        while (r.IsCurrentState<ReceiveBall>() && frames < 90) {
            m.Frames(1);
            ++frames;
        }
        EXPECT_TRUE(r.IsCurrentState<ControlBall>());
        EXPECT_EQ(m.stadium.MatchStatus(), MatchStatus::on) << "a received pass puts the ball in play";
        EXPECT_EQ(m.home.ControllingPlayer(), &r);
        // Taking the ball empties the receiving slot; left filled, the team would still be waiting
        // for a pass that has already arrived.
        EXPECT_EQ(m.home.ReceivingPlayer(), nullptr);
    }
}

// A reception puts the ball in play only from a restart: touched after a goal or at the end of a
// period, it must not start the clock again.
TEST(ReceiveBall, OnlyARestartIsPutBackInPlayByTheReception) {
    struct Case {
        MatchStatus status;
        MatchStatus after;
    };
    // The three restarts turn to on; ended, goal and the preparation of a throw-in have to stay as
    // they are.
    for (const Case c : {Case{MatchStatus::throwIn, MatchStatus::on}, Case{MatchStatus::cornerKick, MatchStatus::on},
                         Case{MatchStatus::goalKick, MatchStatus::on}, Case{MatchStatus::ended, MatchStatus::ended},
                         Case{MatchStatus::goal, MatchStatus::goal},
                         Case{MatchStatus::prepareForThrowIn, MatchStatus::prepareForThrowIn}}) {
        SCOPED_TRACE(Others::Enums::ToString(c.status));
        MatchFixture m;
        Entities::Player& r = Receiving(m, c.status);
        m.PlaceBall({0, 0, 5});
        m.ball.RigidbodyComponent().SetVelocity({0, 0, -7});
        // Stops at the first change of status. Where no change is due it runs the full 60 frames,
        // longer than the 43 or so the ball needs at constant speed, so the rows that expect
        // nothing still cover the ball's arrival.
        for (int frames = 0; frames < 60 && m.stadium.MatchStatus() == c.status; ++frames) m.Frames(1);
        EXPECT_EQ(m.stadium.MatchStatus(), c.after);
        (void)r;
    }
}

// ---- ChaseBall -------------------------------------------------------------------------------

TEST(ChaseBall, TheChaserGoesOnlyWhileHeIsNearestAndWinsOrChallengesForTheBallInReach) {
    const auto t = MatchFixture::FileTuning();
    struct Case {
        const char* name;
        Vec3 ball;  // the chaser stands at the origin facing +z
        bool nearest, ownTeamInControl, opponentCarrier;
        MatchStatus status;
        bool keeperHasBall;
        // The state he should ask for, with none meaning that he keeps running at the ball.
        enum { none, idle, control, tackle } expected;
    };
    // 0.2 inside the tackle distance. The rows that place the ball at plus and minus this reach
    // differ in nothing but the side, which shows that a ball behind him is not in reach.
    const float reach = t.ballTackleDistance - 0.2f;
    const Case cases[] = {
        {"the ball is out of play", {0, 0, 5}, true, false, false, MatchStatus::throwIn, false, Case::idle},
        {"a keeper holds it", {0, 0, 5}, true, false, false, MatchStatus::on, true, Case::idle},
        {"a team-mate is nearer", {0, 0, 5}, false, false, false, MatchStatus::on, false, Case::idle},
        {"his team has it", {0, 0, 5}, true, true, false, MatchStatus::on, false, Case::control},
        {"a loose ball in reach", {0, 0, reach}, true, false, false, MatchStatus::on, false, Case::control},
        {"a carried ball in reach", {0, 0, reach}, true, false, true, MatchStatus::on, false, Case::tackle},
        {"in reach but behind him", {0, 0, -reach}, true, false, true, MatchStatus::on, false, Case::none},
        {"still running", {0, 0, 5}, true, false, true, MatchStatus::on, false, Case::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        m.SetStatus(MatchStatus::on);
        Entities::Player& chaser = m.Home(8);
        m.Place(chaser, {0, 0, 0}, {0, 0, 1});
        m.PlaceBall(c.ball);
        m.Enter<ChaseBall>(chaser);
        // Everything from here on is set after the entry, made with the match on, so it is the
        // tick that has to notice the change.
        m.home.SetClosestPlayerToBall(c.nearest ? &chaser : &m.Home(3));
        if (c.ownTeamInControl) m.home.SetInControl(&m.Home(3));
        if (c.opponentCarrier) {
            // The opponent stands 0.7 beyond the ball, so the ball is between him and the chaser.
            m.Place(m.Away(9), c.ball + Vec3{0, 0, 0.7f});
            m.away.SetInControl(&m.Away(9));
        }
        m.SetStatus(c.status);
        m.stadium.SetKeeperHasBall(c.keeperHasBall);

        m.Tick(chaser);

        // Each of the three requests is compared in both directions, so a row also fails if he
        // asks for a state that is not expected.
        EXPECT_EQ(Requested<Idle>(chaser), c.expected == Case::idle);
        EXPECT_EQ(Requested<ControlBall>(chaser), c.expected == Case::control);
        EXPECT_EQ(Requested<States::Player::Tackle>(chaser), c.expected == Case::tackle);
        if (c.expected == Case::none) {
            EXPECT_EQ(chaser.SteeringBehavioursController().SteeringTarget(), m.ball.Position());
        }
    }
}

TEST(ChaseBall, TheComputerChasesBySeekOrPursuitByDifficulty) {
    for (const Difficulty difficulty : {Difficulty::easy, Difficulty::hard}) {
        SCOPED_TRACE(Others::Enums::ToString(difficulty));
        MatchFixture m({.difficulty = difficulty});
        m.SetStatus(MatchStatus::on);
        Entities::Player& chaser = m.Home(8);
        m.Place(chaser, {0, 0, 0});
        m.PlaceBall({5, 0, 5});
        m.Enter<ChaseBall>(chaser);
        const auto& steering = chaser.SteeringBehavioursController();
        EXPECT_EQ(steering.SteeringTarget(), m.ball.Position());
        // Exactly one of the two behaviours is on: easy seeks the ball's present position at the
        // normal pace, hard pursues it at a sprint.
        EXPECT_EQ(steering.CanSeek(), difficulty == Difficulty::easy);
        EXPECT_EQ(steering.CanPursuit(), difficulty == Difficulty::hard);
        EXPECT_EQ(steering.MaxSpeed(),
                  difficulty == Difficulty::easy ? MatchFixture::Tuning().playerMoveNormalSpeed : chaser.SprintSpeed());
    }
}

TEST(ChaseBall, TheUsersChaserStandsWithoutInputAndStillYieldsToANearerTeamMate) {
    MatchFixture m({.homeUser = true});
    m.SetStatus(MatchStatus::on);
    Entities::Player& chaser = m.Home(8);
    m.Place(chaser, {0, 0, 0}, {0, 0, 1});
    m.PlaceBall({5, 0, 5});
    m.Enter<ChaseBall>(chaser);
    const auto& steering = chaser.SteeringBehavioursController();
    // With neither behaviour on and his own position as target, he stays put although he was not
    // told to stop by any button.
    EXPECT_FALSE(steering.CanSeek());
    EXPECT_FALSE(steering.CanPursuit());
    EXPECT_EQ(steering.SteeringTarget(), chaser.Position());
    EXPECT_TRUE(chaser.UserControlledIconRoot()->ActiveSelf()) << "the user sees whom he steers";
    m.Frames(10);
    EXPECT_EQ(chaser.Position(), Vec3(0, 0, 0)) << "no input: he stands";

    m.scene.Input().PressButton("Pass/Press");
    Latch(m);
    chaser.Tick();
    // Without the stick, the held button alone makes him pursue the ball at a sprint, like the
    // computer's chaser on hard.
    EXPECT_TRUE(steering.CanPursuit()) << "the press button runs at the ball";
    EXPECT_EQ(steering.MaxSpeed(), chaser.SprintSpeed());
    m.scene.Input().ReleaseButton("Pass/Press");
    Latch(m);

    m.home.SetClosestPlayerToBall(&m.Home(3));
    // Steered by a user or not, he gives way to the nearer team-mate. The request alone leaves the
    // icon in place; it goes out with the next tick, when he leaves the state.
    m.Tick(chaser);
    EXPECT_TRUE(Requested<Idle>(chaser));
    chaser.Tick();
    EXPECT_FALSE(chaser.UserControlledIconRoot()->ActiveSelf());
}

// The selection comes to a team-mate who is running: he runs on as he was until the user steers;
// once the user has steered, a stick let go stops him as before.
TEST(ChaseBall, TheUsersChaserRunsOnAsHeWasUntilTheUserSteers) {
    MatchFixture m({.homeUser = true});
    m.SetStatus(MatchStatus::on);
    Entities::Player& chaser = m.Home(8);
    m.Place(chaser, {0, 0, 0}, {1, 0, 0});
    // Behind him and off to the side. Running at the ball would take him back along -x, so the
    // direction checks below can tell the two apart.
    m.PlaceBall({-10, 0, 10});
    auto& steering = chaser.SteeringBehavioursController();
    const Vec3 run{6.0f, 0, 0};
    // He must be moving before he enters, because the entry takes his present speed, 6, as the
    // limit and goes on in the direction of that run.
    steering.SetVelocity(run);
    m.Enter<ChaseBall>(chaser);
    EXPECT_TRUE(steering.CanSeek());
    EXPECT_NEAR(steering.MaxSpeed(), run.Magnitude(), 1e-4f);
    // Half a second at a speed of 6 covers about 3, so the check for more than 2.5 leaves a little
    // room. His z must stay near 0 while the ball lies at z = 10.
    m.Frames(30);
    EXPECT_NEAR(steering.Velocity().Magnitude(), run.Magnitude(), 0.3f) << "no input: he runs on";
    EXPECT_GT(chaser.Position().x, 2.5f) << "along the way he was running";
    EXPECT_NEAR(chaser.Position().z, 0.0f, 0.2f);

    // One tick of steering is enough to end the run he brought along. After it a centred stick
    // means stop, where before it meant carry on.
    HoldStick(m, {"a touch on the stick", 0.0f, 1.0f, false, 1.0f});
    chaser.Tick();
    HoldStick(m, {"let go", 0.0f, 0.0f, false, 0.0f});
    chaser.Tick();
    EXPECT_FALSE(steering.CanSeek()) << "steered once, a stick let go stops him";
    EXPECT_EQ(steering.SteeringTarget(), chaser.Position());
}

TEST(ChaseBall, AKeeperGathersABallInFrontInRangeAndLeavesOneHisTeamHasToTheOutfield) {
    const auto t = MatchFixture::FileTuning();
    struct Case {
        const char* name;
        Vec3 ball;  // from the keeper, who faces up the pitch
        bool teamInControl;
        Vec3 closestMate;
        enum { none, tend, gather } expected;
    };
    // Less 0.2 this puts the ball just within the keeper's range, either in front of him or
    // behind.
    const float range = static_cast<float>(t.ballKeeperRange);
    const Case cases[] = {
        {"in front, in range", {0, 0, range - 0.2f}, false, {0, 0, 20}, Case::gather},
        {"in front, in range, his team in control of it", {0, 0, range - 0.2f}, true, {0, 0, 20}, Case::gather},
        {"a mate nearer and his team in control", {0, 0, 8}, true, {0, 0, 9}, Case::tend},
        {"a mate nearer, the ball loose", {0, 0, 8}, false, {0, 0, 9}, Case::none},
        {"behind him, in range", {0, 0, -(range - 0.2f)}, false, {0, 0, 20}, Case::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        m.SetStatus(MatchStatus::on);
        Entities::Player& keeper = m.Keeper(m.home);
        // Six out from his goal line, which leaves room for the row that puts the ball behind him.
        // Ball and mate are given as offsets from here: with the ball at 8 and the mate at 9 the
        // mate is 1 away from it and the keeper 8.
        const Vec3 at = MatchFixture::GoalOf(m.home) + Vec3{0, 0, 6};
        m.Place(keeper, at, {0, 0, 1});
        m.PlaceBall(at + c.ball);
        m.Place(m.Home(4), at + c.closestMate);
        // The same mate is named as nearest in each row, even where he stands 20 off. The first
        // two rows therefore show that a keeper with the ball in front and in range gathers it
        // without yielding to him.
        m.home.SetClosestPlayerToBall(&m.Home(4));
        if (c.teamInControl) m.home.SetControllingPlayer(&m.Home(4));
        m.Enter<ChaseBall>(keeper);

        m.Tick(keeper);

        EXPECT_EQ(Requested<TendGoal>(keeper), c.expected == Case::tend);
        EXPECT_EQ(Requested<PutBallBackIntoPlay>(keeper), c.expected == Case::gather);
        // The flag on the stadium must rise together with the request for PutBallBackIntoPlay and
        // in no other row, since other players give up the ball when it is set.
        EXPECT_EQ(m.stadium.KeeperHasBall(), c.expected == Case::gather);
        if (c.expected == Case::gather) {
            EXPECT_TRUE(m.ball.RigidbodyComponent().IsKinematic());
            EXPECT_EQ(m.ball.RigidbodyComponent().Velocity(), Vec3::Zero());
        }
    }
}

// ---- InterceptBall ---------------------------------------------------------------------------

TEST(InterceptBall, TheKeeperMeetsTheShotOnItsLineAndGathersItThere) {
    MatchFixture m;
    m.SetStatus(MatchStatus::on);
    Entities::Player& keeper = m.Keeper(m.away);
    const Vec3 goal = MatchFixture::GoalOf(m.away);
    // Two to one side of the goal's centre and 3 out, while the shot goes 2 to the other side, so
    // he has to cross to reach its line.
    m.Place(keeper, goal + Vec3{2, 0, -3}, {0, 0, -1});
    m.PlaceBall(goal + Vec3{0, 0, -20});
    Entities::KickData shot;
    shot.destination = goal + Vec3{-2, 0, 0};
    keeper.SetBallKickData(shot);
    m.Enter<InterceptBall>(keeper);

    const Vec3 target = keeper.SteeringBehavioursController().SteeringTarget();
    const Vec3 foot = Others::Utilities::OrthPoint(m.ball.Position(), shot.destination, keeper.Position());
    // The foot of the perpendicular from the keeper to the shot's line. Measured from the goal,
    // the ball is at (0, 0, -20), the shot ends at (-2, 0, 0) and he stands at (2, 0, -3). The
    // foot lies 336/404, about 0.83, of the way along the shot, at roughly (-1.66, 0, -3.37).
    EXPECT_NEAR(host::Distance(target, foot), 0.0f, 1e-5f);
    const Vec3 line = (shot.destination - m.ball.Position()).Normalized();
    EXPECT_NEAR(host::Dot(target - keeper.Position(), line), 0.0f, 1e-3f) << "straight across to the line";
    EXPECT_TRUE(keeper.SteeringBehavioursController().CanArrive());

    m.Tick(keeper);
    EXPECT_TRUE(NothingRequested(keeper)) << "the ball is still coming";
    // Put on the line by hand; the ball has not moved, so what is left for him is to wait.
    keeper.SetPosition(target);
    m.Tick(keeper);
    EXPECT_FALSE(keeper.SteeringBehavioursController().CanArrive()) << "on the line he waits";

    // One in front of him on the side the shot comes from, near enough to be gathered on the next
    // tick.
    m.PlaceBall(target + Vec3{0, 0, -1});
    m.Tick(keeper);
    EXPECT_TRUE(Requested<PutBallBackIntoPlay>(keeper));
    EXPECT_TRUE(m.stadium.KeeperHasBall());
    EXPECT_TRUE(m.ball.RigidbodyComponent().IsKinematic());

    struct Case {
        const char* name;
        std::function<void(MatchFixture&)> situation;
        // True if he should go after the ball, false if his work is done and he asks for Idle.
        // Only a ball that is past him and still in play is worth a chase.
        bool chase;
    };
    const Case cases[] = {
        {"the ball got behind him",
         [](MatchFixture& f) {
             f.PlaceBall(MatchFixture::GoalOf(f.away) + Vec3{0, 0, -1});
         },
         true},
        {"his team has the ball", [](MatchFixture& f) { f.away.SetInControl(&f.Away(4)); }, false},
        {"the ball went out", [](MatchFixture& f) { f.SetStatus(MatchStatus::prepareForGoalKick); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows reuse the keeper who has just gathered the ball, so slots, status, ball and
        // state are set back first, and the row's change comes after the entry.
        m.ClearSlots();
        m.SetStatus(MatchStatus::on);
        m.PlaceBall(goal + Vec3{0, 0, -20});
        m.Enter<InterceptBall>(keeper);
        c.situation(m);
        m.Tick(keeper);
        EXPECT_EQ(Requested<ChaseBall>(keeper), c.chase);
        EXPECT_EQ(Requested<Idle>(keeper), !c.chase);
    }
}

}  // namespace

namespace {

// ---- Commands: whose, and a side handed over -----------------------------------------------------

// The carrier follows the command of the user who steers his side, whatever the other user does
// and however the command came.
TEST(UserCommands, TheCarrierFollowsTheCommandOfTheUserWhoSteersHisSide) {
    MatchFixture m({.homeUser = true});
    Others::InputController& input = Checked(Others::InputController::Instance());
    // One set of commands for each user, with nothing pressed to begin with. The source below
    // refers to this variable, so a change made here is picked up when the next frame starts.
    Others::InputController::UserCommands given{};
    input.SetSource([&](std::uint64_t) { return std::optional(given); });
    Entities::Player& carrier = Carrying(m, 9, {0, 0, -20});
    // Ties the home side to index 0 in the commands; the two halves of the test depend on it.
    ASSERT_EQ(m.home.User(), 0) << "user one steers the home side";

    given[1].passDown = true;  // user two's pass: not his side
    m.StartFrame();
    carrier.PhysicsTick();
    EXPECT_TRUE(NothingRequested(carrier));

    // User two's press is cleared first, so that the pass in the second half can only be owed to
    // user one.
    given[1] = {};
    given[0].passDown = true;
    m.StartFrame();
    carrier.PhysicsTick();
    EXPECT_TRUE(Requested<KickBall>(carrier));
    // The source refers to a local variable, so it is taken out before that variable goes out of
    // scope; left in place, a later frame would read through a dangling reference.
    input.SetSource({});
}

// A side handed to the computer at a frame's start is the computer's from its next AI tick: the
// carrier in reach of goal, left alone by his user, shoots.
TEST(UserCommands, ASideHandedToTheComputerPlaysOnByItself) {
    MatchFixture m({.homeUser = true});
    // Within shooting range and on the centre line. Nothing is pressed during the whole test, so
    // the two ticks differ only in who controls the side.
    Entities::Player& carrier = Carrying(m, 9, {0, 0, 38});
    m.StartFrame();
    m.Tick(carrier);
    EXPECT_TRUE(NothingRequested(carrier)) << "a user's carrier waits for his user";

    // The change is made between frames, followed by a frame's start and one tick. The carrier
    // does not enter ControlBall again: the state he is already in has to ask who steers him each
    // time it is ticked.
    m.home.SetIsUserControlled(false);
    m.StartFrame();
    m.Tick(carrier);
    EXPECT_TRUE(Requested<KickBall>(carrier));
    EXPECT_EQ(carrier.Decision(), Decision::shoot);
}

}  // namespace
