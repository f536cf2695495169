/*
 * Runs the keeper's, restart and after-goal states on a MatchFixture and checks what they do on
 * entry, while they wait and when they let the ball go. A test lays out the players, enters the
 * state, then drives it with single ticks for one decision or with whole frames when walking and
 * waiting matter. The restarts end in a request for KickBall, with the pass already in the
 * player's kick record. Where no good mate is found at first, time has to pass before the state
 * widens its choice, so those tests check both the wait and its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "host/animation/Animator.h"
#include "host/physics/RigidBody.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "player/states/Celebrate.h"
#include "player/states/ChaseBall.h"
#include "player/states/Idle.h"
#include "player/states/KickBall.h"
#include "player/states/PutBallBackIntoPlay.h"
#include "player/states/ReceiveBall.h"
#include "player/states/TakeSetPiece.h"
#include "player/states/TakeThrowIn.h"
#include "player/states/TendGoal.h"
#include "player/states/Weep.h"
#include "support/MatchFixture.h"
#include "team/Team.h"

namespace {

using host::Vec3;
using Others::Enums::BallKickType;
using Others::Enums::Decision;
using Others::Enums::MatchStatus;
using States::Player::ChaseBall;
using States::Player::KickBall;
using States::Player::PutBallBackIntoPlay;
using States::Player::TakeSetPiece;
using States::Player::TakeThrowIn;
using States::Player::TendGoal;

// Frames until `done`, at most `limit`; the game time they took.
double RunUntil(MatchFixture& m, const std::function<bool()>& done, int limit = 900) {
    // The time comes from the scene's clock, and the condition is tested before each frame, so one
    // that already holds costs nothing. Reaching the limit is not reported: a caller has to check
    // the condition again, as the tests do with ASSERT_TRUE(Kicking(...)).
    const double start = m.scene.GetTime().time;
    for (int i = 0; i < limit && !done(); ++i) m.Frames(1);
    return m.scene.GetTime().time - start;
}

// A request becomes the current state at a later step. Looking for both keeps RunUntil from
// running past the kick when the change happens within a single frame.
bool Kicking(const Entities::Player& p) { return Requested<KickBall>(p) || p.IsCurrentState<KickBall>(); }

// A kicker strong enough for a lofted pass of that length (the tuning's lofted range may begin
// where the league's strongest kick ends).
void StrongEnoughToLoft(Entities::Player& p, float reach) {
    p.power = reach / static_cast<float>(MatchFixture::Tuning().ballKickForce);
}

// The kick a chosen pass to `r` from the ball must be.
void ExpectChosenPass(const MatchFixture& m, const Entities::Player& kicker, const Entities::Player& r) {
    const auto& t = MatchFixture::Tuning();
    const Entities::KickData& kick = kicker.BallKickData();
    EXPECT_EQ(kicker.Decision(), Decision::pass);
    EXPECT_EQ(kick.receiver, &r);
    EXPECT_EQ(kick.destination, r.Position());
    // Everything is reckoned from the ball to the receiver's present place, so this has to be
    // called before either of them moves. A chosen pass goes to the man's own spot, without the
    // lead that CanPass may give, and FindPower gets no limit from the kicker's strength here.
    const float d = host::Distance(m.ball.Position(), r.Position());
    if (d > static_cast<float>(t.shortPassDistanceRange)) {
        EXPECT_EQ(kick.ballKickType, BallKickType::longBall);
        EXPECT_FLOAT_EQ(kick.power, kicker.power * static_cast<float>(t.ballKickForce));
        EXPECT_FLOAT_EQ(kick.time, d / (t.longBallVelocityScaleFactor * static_cast<float>(t.ballArriveVelocity)));
    } else {
        EXPECT_EQ(kick.ballKickType, BallKickType::shortBall);
        EXPECT_FLOAT_EQ(kick.power,
                        m.ball.FindPower(m.ball.Position(), r.Position(), static_cast<float>(t.ballArriveVelocity)));
    }
}

// ---- TendGoal --------------------------------------------------------------------------------

TEST(TendGoal, TheKeeperStandsBetweenBallAndGoalAThirdOfTheWayAcross) {
    const auto t = MatchFixture::FileTuning();
    const float out = static_cast<float>(t.keeperInterposeDist);
    struct Case {
        const char* name;
        Vec3 ball;  // from the home goal at (0, 0, -52.5), whose forward is +z
        bool moves;
    };
    const Case cases[] = {
        {"straight in front", {0, 0, 25}, true},
        {"level with a post, far out", {3.66f, 0, 60}, true},
        {"wide", {-30, 0, 14}, true},
        {"behind the goal line", {0, 0, -0.5f}, false},
        {"beyond the goal line beside the goal", {20, 0, -0.3f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        m.SetStatus(MatchStatus::on);
        Entities::Player& keeper = m.Keeper(m.home);
        const Vec3 g = MatchFixture::GoalOf(m.home);
        m.Place(keeper, g + Vec3{6, 0, 8}, {0, 0, 1});  // away from every point he may be sent to
        m.Enter<TendGoal>(keeper);
        EXPECT_TRUE(keeper.Animator()->GetBool("alert"));
        EXPECT_EQ(keeper.SteeringBehavioursController().MaxSpeed(), static_cast<float>(t.keeperTendGoalSpeed));
        // A target the keeper would not choose himself. It is set after the state is entered and
        // before the tick, so finding it unchanged shows that the tick wrote no new one.
        const Vec3 before{7, 0, -50};
        keeper.SteeringBehavioursController().SetSteeringTarget(before);
        const Vec3 b = g + c.ball;
        m.PlaceBall(b);
        m.Place(m.Home(3), b + Vec3{0.2f, 0, 0});  // a defender on the ball keeps the keeper at home
        // Only the keeper is ticked in this test, so the team's note of its nearest man has to be
        // set by hand.
        m.home.SetClosestPlayerToBall(&m.Home(3));

        keeper.Tick();

        const Vec3 target = keeper.SteeringBehavioursController().SteeringTarget();
        if (c.moves) {
            // The rear point lies on the goal line, a third of the way from the goal's centre to
            // the ball's x, and the keeper stands `out` metres from it towards the ball. For the
            // wide ball at (-30, 0, 14) it is 10 m to the side; with `out` at 3 the keeper would
            // go to (-12.46, 0, 1.72), counted from the goal.
            const Vec3 rear{g.x + (b.x - g.x) / 3.0f, 0.0f, g.z};
            EXPECT_NEAR(host::Distance(target, rear + (b - rear).Normalized() * out), 0.0f, 1e-4f);
            EXPECT_NEAR(host::Distance(target, rear), out, 1e-4f);
            EXPECT_TRUE(keeper.SteeringBehavioursController().CanArrive());
        } else {
            EXPECT_EQ(target, before) << "the last interposing point stands";
        }
        EXPECT_TRUE(NothingRequested(keeper));
    }
}

TEST(TendGoal, WithTheBallStraightInFrontTheKeeperStandsOnTheCentreLine) {
    MatchFixture m;
    m.SetStatus(MatchStatus::on);
    Entities::Player& keeper = m.Keeper(m.home);
    const Vec3 g = MatchFixture::GoalOf(m.home);
    m.Place(keeper, g + Vec3{2, 0, 1}, {0, 0, 1});
    m.PlaceBall(g + Vec3{0, 0, 30});
    m.home.SetClosestPlayerToBall(&m.Home(3));
    m.Place(m.Home(3), g + Vec3{0, 0, 31});
    m.Enter<TendGoal>(keeper);
    keeper.Tick();
    const float out = static_cast<float>(MatchFixture::Tuning().keeperInterposeDist);
    EXPECT_NEAR(host::Distance(keeper.SteeringBehavioursController().SteeringTarget(), g + Vec3{0, 0, out}), 0.0f,
                1e-5f);

    // Once there he stands set.
    keeper.SetPosition(g + Vec3{0, 0, out});
    // He has been put exactly on his target, so this second tick is the arrival: it must switch
    // arriving off and clear his velocity, or he would drift on past the spot.
    keeper.Tick();
    EXPECT_FALSE(keeper.SteeringBehavioursController().CanArrive());
    EXPECT_EQ(keeper.SteeringBehavioursController().Velocity(), Vec3::Zero());

    // Entering another state runs the exit of TendGoal, which has to reset the animator values it
    // used, or the keeper would stay in his alert pose.
    m.Enter<States::Player::Idle>(keeper);
    EXPECT_FALSE(keeper.Animator()->GetBool("alert"));
    EXPECT_EQ(keeper.Animator()->GetFloat("direction"), 0.0f);
}

TEST(TendGoal, TheKeeperComesOutOnlyForALooseBallNearHisGoalThatNobodyIsNearer) {
    const auto t = MatchFixture::FileTuning();
    // The range counts from the goal, not from the keeper: a ball at range + 1 is too far although
    // he is only range - 1 from it. Who is nearer counts from the ball. At range - 1 the keeper is
    // range - 3 away, so a mate at the same distance leaves the ball to him and one at range - 3.2
    // does not.
    const float range = static_cast<float>(t.ballRangeForKeeperChaseDown);
    struct Case {
        const char* name;
        float ballOut;       // the ball's distance out from the goal centre, straight ahead
        float mateFromBall;  // the nearest outfield man's distance from the ball; < 0: nobody counts
        bool teamInControl;
        MatchStatus status;
        bool comesOut;
    };
    const MatchStatus on = MatchStatus::on;
    // The keeper stands 2 m out, so a ball `ballOut` out is ballOut - 2 from him.
    const Case cases[] = {
        {"inside the range, nobody nearer", range - 1, 20, false, on, true},
        {"inside the range, a defender exactly as near", range - 1, range - 3, false, on, true},
        {"inside the range, a defender nearer", range - 1, range - 3.2f, false, on, false},
        {"outside the range", range + 1, 20, false, on, false},
        {"his team has the ball", range - 1, 20, true, on, false},
        {"the ball is out of play", range - 1, 20, false, MatchStatus::goalKick, false},
        {"every outfield man down", range - 1, -1, false, on, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        m.SetStatus(MatchStatus::on);
        Entities::Player& keeper = m.Keeper(m.home);
        const Vec3 g = MatchFixture::GoalOf(m.home);
        m.Place(keeper, g + Vec3{0, 0, 2}, {0, 0, 1});
        m.Enter<TendGoal>(keeper);
        const Vec3 b = g + Vec3{0, 0, c.ballOut};
        m.PlaceBall(b);
        // With a negative distance the team is never told of a nearest man, so the keeper has to
        // cope with there being none.
        if (c.mateFromBall >= 0) {
            m.Place(m.Home(3), b + Vec3{0, 0, c.mateFromBall});
            m.home.SetClosestPlayerToBall(&m.Home(3));
        }
        if (c.teamInControl) m.home.SetControllingPlayer(&m.Home(3));
        // Set last, after the state was entered with the match on, so that the goal kick case
        // tests the check made during the tick and not something done on entry.
        m.SetStatus(c.status);

        keeper.Tick();

        EXPECT_EQ(Requested<ChaseBall>(keeper), c.comesOut);
    }
}

// ---- PutBallBackIntoPlay ---------------------------------------------------------------------

TEST(PutBallBackIntoPlay, AfterACatchTheKeeperCarriesTheBallOutWaitsASecondThenPlaysItOut) {
    MatchFixture m;
    m.SetStatus(MatchStatus::on);
    Entities::Player& keeper = m.Keeper(m.home);
    const Vec3 g = MatchFixture::GoalOf(m.home);
    const Vec3 start = g + Vec3{0, 0, 4};
    m.Place(keeper, start, {0, 0, 1});
    m.PlaceBall(start + Vec3{0, 0, 0.5f});
    m.away.SetInControl(&m.Away(9));
    m.Place(m.Home(4), start + Vec3{10, 0, 30});  // 20 to 60 away
    m.Place(m.Home(5), start + Vec3{0, 0, 12});   // too near

    m.Enter<PutBallBackIntoPlay>(keeper);
    EXPECT_TRUE(m.stadium.KeeperHasBall());
    EXPECT_EQ(m.home.ControllingPlayer(), &keeper);
    EXPECT_EQ(m.away.ControllingPlayer(), nullptr);
    const auto& steering = keeper.SteeringBehavioursController();
    EXPECT_EQ(steering.SteeringTarget(), start + MatchFixture::GoalForward(m.home) * 3.0f) << "three metres out";
    EXPECT_EQ(steering.MaxSpeed(), MatchFixture::Tuning().playerMoveNormalSpeed);

    const double took = RunUntil(m, [&] { return Kicking(keeper); });
    ASSERT_TRUE(Kicking(keeper));
    // Time is counted in whole frames, so the one-second wait may show up as much as one frame
    // short.
    EXPECT_GE(took, 1.0 - MatchFixture::kFrame) << "not before a second in his hands";
    EXPECT_NEAR(host::Distance(keeper.Position(), start), 3.0f, 0.35f);
    Entities::Player* r = keeper.BallKickData().receiver;
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->IsGoalkeeper());
    const float d = host::Distance(r->Position(), keeper.Position());
    EXPECT_GT(d, 20.0f);
    EXPECT_LT(d, 60.0f);
    ExpectChosenPass(m, keeper, *r);

    // The request takes a frame or so to become the running state, and only then is the ball let
    // go. It must stop being kinematic as well, since physics forces do not move a kinematic body.
    m.Frames(2);
    EXPECT_FALSE(m.stadium.KeeperHasBall()) << "released once he is kicking";
    EXPECT_FALSE(m.ball.RigidbodyComponent().IsKinematic());
}

TEST(PutBallBackIntoPlay, AfterACatchAMateAHundredMetresAheadIsTheFirstChoice) {
    MatchFixture m;
    m.SetStatus(MatchStatus::on);
    Entities::Player& keeper = m.Keeper(m.home);
    const Vec3 start = MatchFixture::GoalOf(m.home) + Vec3{0, 0, 1.5f};
    m.Place(keeper, start, {0, 0, 1});
    m.PlaceBall(start + Vec3{0, 0, 0.5f});
    StrongEnoughToLoft(keeper, 110);
    Entities::Player& far = m.Home(10);
    // The keeper starts at z = -51 and carries the ball 3 m out to z = -48, which leaves 100.4 m
    // to this mate. The strength of 110 given above covers it.
    m.Place(far, {0, 0, 52.4f});  // a hundred metres on from where he stops
    m.Enter<PutBallBackIntoPlay>(keeper);
    RunUntil(m, [&] { return Kicking(keeper); });
    ASSERT_TRUE(Kicking(keeper));
    EXPECT_EQ(keeper.BallKickData().receiver, &far);
    EXPECT_EQ(keeper.BallKickData().ballKickType, BallKickType::longBall);
}

TEST(PutBallBackIntoPlay, AGoalKickWalksToTheBallAndPlaysItThirtyToSixtyMetresOrToAnyPassFound) {
    struct Case {
        const char* name;
        bool strong;  // the keeper can loft a pass to every mate
    };
    for (const Case c :
         {Case{"no pass found: a random mate thirty to sixty metres away", false}, Case{"the pass found", true}}) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        const auto& t = MatchFixture::Tuning();
        m.SetStatus(MatchStatus::goalKick);
        Entities::Player& keeper = m.Keeper(m.home);
        const Vec3 g = MatchFixture::GoalOf(m.home);
        const Vec3 at = g + Vec3{-4, 0, 3};
        m.Place(keeper, at, {0, 0, 1});
        m.PlaceBall(g + Vec3{-5.5f, 0, 5.5f});
        // The outfield men on an arc beyond any pass the keeper's own kick could find, inside the
        // band of the random choice.
        const float beyondPasses =
            std::max({30.0f, static_cast<float>(t.shortPassDistanceRange), static_cast<float>(t.ballKickForce)});
        // Halfway between the longest pass to be ruled out and the 60 m limit of the random
        // choice: 30 gives a radius of 45. The check below fails once beyondPasses reaches 56,
        // where radius and limit are both 58.
        const float radius = (beyondPasses + 60.0f) / 2.0f;
        ASSERT_LT(beyondPasses + 2.0f, radius) << "no room in the band for the arc";
        for (int slot = 1; slot < 11; ++slot) {
            // Spreads the ten outfield men evenly from -40 to 40 degrees, 8.9 degrees apart, with
            // 0 pointing straight up the pitch.
            const float angle = (-40.0f + 80.0f * static_cast<float>(slot - 1) / 9.0f) * host::kDegToRad;
            m.Place(m.Home(slot), at + Vec3{std::sin(angle), 0, std::cos(angle)} * radius);
        }
        if (c.strong) StrongEnoughToLoft(keeper, radius + 5);
        m.Enter<PutBallBackIntoPlay>(keeper);
        EXPECT_EQ(keeper.SteeringBehavioursController().SteeringTarget(), m.ball.Position()) << "he walks to the ball";

        RunUntil(m, [&] { return Kicking(keeper); });
        ASSERT_TRUE(Kicking(keeper));
        EXPECT_TRUE(keeper.BallWithinControlDistance());
        const Entities::KickData& kick = keeper.BallKickData();
        ASSERT_NE(kick.receiver, nullptr);
        EXPECT_EQ(keeper.Decision(), Decision::pass);
        if (c.strong) {
            const Vec3 theirGoal = MatchFixture::GoalOf(m.away);
            // Works out the expected receiver independently of CanPass, which prefers the target
            // nearest the opponents' goal. With a radius of 45 this is slot 6, at 4.4 degrees,
            // since the arc is centred 4 m to the side of the goal.
            Entities::Player* nearest = &m.Home(1);
            for (int slot = 2; slot < 11; ++slot) {
                if (host::Distance(m.Home(slot).Position(), theirGoal) <
                    host::Distance(nearest->Position(), theirGoal)) {
                    nearest = &m.Home(slot);
                }
            }
            EXPECT_EQ(kick.receiver, nearest) << "the pass nearest the opponents' goal";
            EXPECT_EQ(kick.ballKickType, BallKickType::longBall);
        } else {
            const float d = host::Distance(kick.receiver->Position(), keeper.Position());
            EXPECT_GT(d, 30.0f);
            EXPECT_LT(d, 60.0f);
            ExpectChosenPass(m, keeper, *kick.receiver);
        }
    }
}

TEST(PutBallBackIntoPlay, AGoalKickWithNobodyInTheBandGoesToAnyMateAfterAWhile) {
    MatchFixture m;
    m.SetStatus(MatchStatus::goalKick);
    Entities::Player& keeper = m.Keeper(m.home);
    const Vec3 g = MatchFixture::GoalOf(m.home);
    m.Place(keeper, g + Vec3{-4, 0, 3}, {0, 0, 1});
    m.PlaceBall(g + Vec3{-5.5f, 0, 5.5f});
    // Every outfield man within 30 m of the keeper.
    for (int slot = 1; slot < 11; ++slot) m.Place(m.Home(slot), g + Vec3{-20.0f + 4.0f * slot, 0, 18});

    // The farthest mate is slot 10, 24 m across and 15 m up the pitch from the keeper, so 28.3 m
    // away. Nobody is in the band from 30 to 60 m, and the state has to wait before it settles for
    // anyone.
    m.Enter<PutBallBackIntoPlay>(keeper);
    m.Frames(30);
    EXPECT_FALSE(StateObject<PutBallBackIntoPlay>(keeper).canPutBallBackIntoPlay) << "still looking in the band";
    EXPECT_FALSE(Kicking(keeper));
    const double took = RunUntil(m, [&] { return Kicking(keeper); });
    ASSERT_TRUE(Kicking(keeper)) << "a goal kick never waits for ever";
    // This second counts from after the thirty frames already run, so the whole wait is longer
    // still.
    EXPECT_GT(took, 1.0);
    Entities::Player* r = keeper.BallKickData().receiver;
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->IsGoalkeeper());
}

// ---- TakeSetPiece ----------------------------------------------------------------------------

// The home corner at the away goal's left: taker on his spot behind the ball, in play next.
struct Corner {
    explicit Corner(MatchFixture& m_) : m(m_), taker(m.Home(6)) {
        m.SetStatus(MatchStatus::cornerKick);
        m.Place(taker, {-34.8f, 0, 53.4f}, {1, 0, -1});
        m.PlaceBall({-33.6f, 0, 52.1f});
        m.away.SetInControl(&m.Away(3));
    }
    // The order of these two members matters: they are initialised as declared, and taker is bound
    // through m. Swapped, taker would be taken from a reference that is not yet set.
    MatchFixture& m;
    Entities::Player& taker;
};

TEST(TakeSetPiece, TheCornerGoesToTheFirstMateWhoCouldScoreElseToOneNearby) {
    struct Case {
        const char* name;
        // In the first case slot 7 is listed first and stands nearer the goal, 11.2 m against 13.1
        // m, but the lower slot is to win. In the second the mate is 15 m from the taker, inside
        // the band from 5 to 20 m.
        std::vector<std::pair<int, Vec3>> mates;
        int expected;
    };
    const Case cases[] = {
        {"two could score: the lower slot", {{7, {-4, 0, 42}}, {3, {4, 0, 40}}}, 3},
        {"nobody could score: a mate five to twenty metres away", {{9, {-28, 0, 40}}}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        Corner corner(m);
        for (const auto& [slot, at] : c.mates) m.Place(m.Home(slot), at);
        Entities::Player& expected = m.Home(c.expected);

        // The receiver is chosen on entry, before any tick, so the checks on the kick come
        // straight after it. They have to precede RunUntil, which lets the players move.
        m.Enter<TakeSetPiece>(corner.taker);

        EXPECT_EQ(m.home.ControllingPlayer(), &corner.taker);
        EXPECT_EQ(m.away.ControllingPlayer(), nullptr);
        auto& state = StateObject<TakeSetPiece>(corner.taker);
        EXPECT_TRUE(state.canPass);
        EXPECT_EQ(state.receiver, &expected);
        ExpectChosenPass(m, corner.taker, expected);
        EXPECT_EQ(corner.taker.SteeringBehavioursController().SteeringTarget(), m.ball.Position());

        RunUntil(m, [&] { return Kicking(corner.taker); });
        ASSERT_TRUE(Kicking(corner.taker));
        EXPECT_TRUE(corner.taker.BallWithinControlDistance());
    }
}

TEST(TakeSetPiece, WithNobodyNearTheTakerLooksFartherAfterAWhile) {
    MatchFixture m;
    Corner corner(m);
    Entities::Player& mate = m.Home(9);
    m.Place(mate, {-32, 0, 25});  // 28 m away, outside the first band, and out of shooting range

    m.Enter<TakeSetPiece>(corner.taker);
    EXPECT_FALSE(StateObject<TakeSetPiece>(corner.taker).canPass);
    m.Frames(30);
    EXPECT_FALSE(StateObject<TakeSetPiece>(corner.taker).canPass);
    EXPECT_EQ(corner.taker.Position(), Vec3(-34.8f, 0, 53.4f)) << "he waits on his spot";
    // Should the wider search never succeed, RunUntil gives up silently and the check of the
    // receiver below fails instead.
    RunUntil(m, [&] { return StateObject<TakeSetPiece>(corner.taker).canPass; });
    EXPECT_EQ(StateObject<TakeSetPiece>(corner.taker).receiver, &mate);
}

// ---- TakeThrowIn -----------------------------------------------------------------------------

// A home throw from the west touch line; the home goal's forward (+z) is up the pitch.
struct ThrowIn {
    explicit ThrowIn(MatchFixture& m_) : m(m_), thrower(m.Home(2)) {
        m.SetStatus(MatchStatus::throwIn);
        m.Place(thrower, {-34, 0, 0}, {1, 0, 0});
        m.PlaceBall({-33.4f, 0, 0});
        // The thrower already has control when the state is entered, unlike the corner, where the
        // other side holds it and entry has to take it over.
        m.home.SetInControl(&thrower);
    }
    MatchFixture& m;
    Entities::Player& thrower;
};

TEST(TakeThrowIn, TheThrowGoesToAMateAheadOnceThereIsOne) {
    MatchFixture m;
    ThrowIn th(m);
    Entities::Player& ahead = m.Home(8);
    m.Place(ahead, {-25, 0, 14});
    m.Enter<TakeThrowIn>(th.thrower);
    m.Tick(th.thrower);
    EXPECT_TRUE(Requested<KickBall>(th.thrower));
    // One tick does both: it finds the mate ahead and puts the match back on, so the kick itself
    // already runs with the ball in play.
    EXPECT_EQ(m.stadium.MatchStatus(), MatchStatus::on) << "the status turns on before the kick";
    EXPECT_EQ(th.thrower.Decision(), Decision::pass);
    EXPECT_EQ(th.thrower.BallKickData().receiver, &ahead);
}

TEST(TakeThrowIn, AThrowWithNobodyAheadWaitsThenTakesThePassFoundAndTheThrowerNeverMoves) {
    MatchFixture m;
    ThrowIn th(m);
    Entities::Player& behind = m.Home(8);
    m.Place(behind, {-25, 0, -14});
    m.Enter<TakeThrowIn>(th.thrower);
    // Turns a count of ticks into seconds. The loop stops at 100 ticks, so a thrower who never
    // throws fails the assertion after it instead of hanging the test.
    const float tick = th.thrower.AiUpdateFrequency();
    int ticks = 0;
    while (!Requested<KickBall>(th.thrower) && ticks < 100) {
        m.Tick(th.thrower);
        ++ticks;
        // After the first tick the pass to the man behind is known but held back. This is what
        // sets waiting for a better mate apart from having nobody to throw to.
        if (ticks == 1) {
            EXPECT_TRUE(StateObject<TakeThrowIn>(th.thrower).canPutBallBackIntoPlay) << "a pass exists";
            EXPECT_EQ(m.stadium.MatchStatus(), MatchStatus::throwIn) << "but none ahead";
        }
    }
    ASSERT_TRUE(Requested<KickBall>(th.thrower));
    EXPECT_GT(ticks * tick, 1.0f) << "the thrower waited for a mate to get ahead";
    EXPECT_EQ(th.thrower.BallKickData().receiver, &behind);
    EXPECT_EQ(m.stadium.MatchStatus(), MatchStatus::on);

    m.Frames(20);
    EXPECT_EQ(th.thrower.Position(), Vec3(-34, 0, 0));
}

TEST(TakeThrowIn, WithNobodyInReachTheBallIsThrownToSomeoneInTheEnd) {
    MatchFixture m;
    ThrowIn th(m);
    // No mate is placed, so the others stay where the fixture has them and no pass is found. The
    // throw must still name an outfield receiver, and not on the first tick.
    m.Enter<TakeThrowIn>(th.thrower);
    int ticks = 0;
    while (!Requested<KickBall>(th.thrower) && ticks < 200) {
        m.Tick(th.thrower);
        ++ticks;
    }
    ASSERT_TRUE(Requested<KickBall>(th.thrower)) << "a throw-in never waits for ever";
    ASSERT_NE(th.thrower.BallKickData().receiver, nullptr);
    EXPECT_FALSE(th.thrower.BallKickData().receiver->IsGoalkeeper());
    EXPECT_GT(ticks, 1);
}

// ---- After a goal ----------------------------------------------------------------------------

TEST(CelebrateAndWeep, StopThePlayerDeadAndLeaveItToTheTeam) {
    MatchFixture m;
    m.SetStatus(MatchStatus::goal);
    for (Entities::Player* p : {&m.Home(9), &m.Away(9)}) {
        m.Place(*p, {p == &m.Home(9) ? 5.0f : -5.0f, 0, 0});
        auto& steering = p->SteeringBehavioursController();
        // The player is set moving, with both steering modes on, so that the checks after entry
        // can tell a real stop from a player who was standing still anyway.
        steering.SetVelocity({4, 0, 0});
        steering.SetCanSeek(true);
        steering.SetCanArrive(true);
        if (p == &m.Home(9))
            m.Enter<States::Player::Celebrate>(*p);
        else
            m.Enter<States::Player::Weep>(*p);
        EXPECT_EQ(steering.Velocity(), Vec3::Zero());
        EXPECT_FALSE(steering.CanSeek());
        EXPECT_FALSE(steering.CanArrive());
        // A tick must not make the player ask for another state by himself; he stays as he is
        // until the team moves him on.
        m.Tick(*p);
        EXPECT_TRUE(NothingRequested(*p));
    }
}

}  // namespace
