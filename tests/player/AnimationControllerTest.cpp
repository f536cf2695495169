/*
 * Checks what a footballer's animation events do to the match: a kick, a tackle's lunge and the
 * return to idle. The tests fire the events by name on the player's animation controller and then
 * read the result from the ball, the kick data, the steering, the animator's triggers and the
 * states requested. The kick tests share one prepared scene and vary the match status, the ball's
 * owner and the decision, which must be set before the event is fired. The last test also drives a
 * mark on an animation state by hand, through its enter and update calls.
 */
#include <gtest/gtest.h>

#include "host/animation/Animator.h"
#include "host/physics/RigidBody.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "player/AnimationController.h"
#include "player/states/Idle.h"
#include "player/states/InterceptBall.h"
#include "player/states/ReceiveBall.h"
#include "support/MatchFixture.h"
#include "team/Team.h"

namespace {

using host::Vec3;
using Others::Enums::Decision;
using Others::Enums::MatchStatus;

// The home kicker at (0, 0, -20) facing up the pitch, the ball at his feet, his kick prepared
// for a mate at (0, 0, 10).
struct KickFrame {
    // Leaves the ball's owner for each test to set, since that decides whether a kick in open play
    // goes ahead. The accuracy of 0.5 is low enough for noise to turn a pass aside, so a test that
    // expects an exact kick has something to rule out.
    explicit KickFrame(MatchFixture& m_, MatchStatus status) : m(m_), kicker(m.Home(9)), mate(m.Home(10)) {
        m.SetStatus(status);
        m.Place(kicker, {0, 0, -20}, {0, 0, 1});
        m.PlaceBall({0, 0, -19.4f});
        m.Place(mate, {0, 0, 10});
        Entities::KickData kick;
        kick.destination = mate.Position();
        kick.receiver = &mate;
        kick.power = 15;
        kicker.SetBallKickData(kick);
        kicker.SetDecision(Decision::pass);
        kicker.accuracy = 0.5f;
    }
    void Event(const char* name) { kicker.AnimController()->OnAnimationEvent(name); }
    float BallSpeed() const { return m.ball.RigidbodyComponent().Velocity().Magnitude(); }

    // Must stay declared ahead of the two players: members are initialised in the order of
    // declaration, and both are looked up through it.
    MatchFixture& m;
    Entities::Player& kicker;
    Entities::Player& mate;
};

TEST(AnimationKick, TheKickOffKickNeedsNoOwnerAndPutsTheBallInPlay) {
    MatchFixture m;
    KickFrame k(m, MatchStatus::waitForGameOn);
    // An opponent owns the ball, which in open play would stop the kick, as the next test shows.
    // Here the match is still waiting to start, and the kick goes through.
    m.ball.SetOwner(&m.Away(3));
    k.Event("KickBall");
    EXPECT_EQ(m.stadium.MatchStatus(), MatchStatus::on);
    EXPECT_TRUE(Requested<States::Player::ReceiveBall>(k.mate));
    EXPECT_EQ(k.mate.BallKickData().destination, k.mate.Position()) << "no noise on the kick-off";
    EXPECT_GT(k.BallSpeed(), 0.0f);
}

TEST(AnimationKick, APlayerWhoHasLostTheBallDoesNotKick) {
    MatchFixture m;
    KickFrame k(m, MatchStatus::on);
    m.ball.SetOwner(&m.Away(3));
    k.Event("KickBall");
    // Nothing at all may happen: the ball stays still, the mate is asked for nothing and the
    // prepared kick keeps its destination.
    EXPECT_EQ(k.BallSpeed(), 0.0f);
    EXPECT_TRUE(NothingRequested(k.mate));
    EXPECT_EQ(k.kicker.BallKickData().destination, k.mate.Position());
}

TEST(AnimationKick, APassGetsNoiseByAccuracyAndAShotNone) {
    struct Case {
        const char* name;
        Decision decision;
        float accuracy;
        bool exact;
    };
    const Case cases[] = {
        {"a pass, perfectly accurate", Decision::pass, 1.0f, true},
        {"a pass, half accurate", Decision::pass, 0.5f, false},
        {"a shot, half accurate", Decision::shoot, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        KickFrame k(m, MatchStatus::on);
        k.kicker.SetDecision(c.decision);
        k.kicker.accuracy = c.accuracy;
        m.ball.SetOwner(&k.kicker);
        // An exact kick has to stay exact through all eight tries, while the noisy pass ends the
        // loop at the first try that moves its destination.
        bool moved = false;
        // A half accurate pass is turned aside by a random angle: a few tries show it.
        for (int attempt = 0; attempt < 8 && !moved; ++attempt) {
            // Each try starts afresh, aimed at the mate again and with the ball back at the
            // kicker's feet and in his possession, because a kick sends the ball away and noise
            // rewrites the stored destination.
            Entities::KickData kick = k.kicker.BallKickData();
            kick.destination = k.mate.Position();
            k.kicker.SetBallKickData(kick);
            m.PlaceBall({0, 0, -19.4f});
            m.ball.SetOwner(&k.kicker);
            k.Event("KickBall");
            moved = host::Distance(k.kicker.BallKickData().destination, k.mate.Position()) > 1e-3f;
        }
        EXPECT_EQ(moved, !c.exact);
        EXPECT_GT(k.BallSpeed(), 0.0f);
        EXPECT_EQ(k.mate.BallKickData().destination, k.kicker.BallKickData().destination)
            << "the receiver has the kick's copy";
        EXPECT_EQ(Requested<States::Player::ReceiveBall>(k.mate), c.decision == Decision::pass)
            << "the keeper facing a shot is told but not moved";
    }
}

// For each kind of tackle, the same event should set the matching trigger and steer the player
// towards the ball by that kind's distance.
TEST(AnimationTackle, TheLungeFollowsTheTackleKindAndNoneDoesNothing) {
    struct Case {
        const char* name;
        Others::Enums::Tackle kind;
        const char* trigger;
        float lunge;
    };
    const Case cases[] = {
        {"none", Others::Enums::Tackle::none, nullptr, 0},
        {"standing", Others::Enums::Tackle::standingTackle, "standTackle", 1.5f},
        {"sliding", Others::Enums::Tackle::slidingTackle, "slidingTackle", 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        Entities::Player& p = m.Home(4);
        m.Place(p, {0, 0, 0}, {0, 0, 1});
        // The ball is 5 from the player, so the direction to it is (0.6, 0, 0.8).
        m.PlaceBall({3, 0, 4});
        p.SetTackle(c.kind);
        const auto& steering = p.SteeringBehavioursController();
        // Read before the event, because `steering` is a reference and shows the new speed
        // afterwards.
        const float speedBefore = steering.MaxSpeed();
        p.AnimController()->OnAnimationEvent("StartTackle");
        host::Animator& animator = *p.Animator();
        // Without a tackle the event must leave both the animator and the steering as they were.
        if (!c.trigger) {
            EXPECT_FALSE(animator.IsTriggerSet("tackle"));
            EXPECT_FALSE(animator.IsTriggerSet("standTackle"));
            EXPECT_FALSE(animator.IsTriggerSet("slidingTackle"));
            EXPECT_EQ(steering.SteeringTarget(), Vec3(0, 0, 0));
            EXPECT_EQ(steering.MaxSpeed(), speedBefore);
            EXPECT_FALSE(steering.CanArrive());
            continue;
        }
        EXPECT_TRUE(animator.IsTriggerSet("tackle"));
        EXPECT_TRUE(animator.IsTriggerSet(c.trigger));
        // The player stands at the origin, so the target equals the lunge itself: (0.9, 0, 1.2)
        // for a standing tackle and (1.8, 0, 2.4) for a sliding one. The small tolerance below
        // allows for float rounding.
        const Vec3 lunge = Vec3{0.6f, 0, 0.8f} * c.lunge;
        EXPECT_NEAR(host::Distance(steering.SteeringTarget(), lunge), 0.0f, 1e-5f);
        EXPECT_EQ(steering.LookTarget(), steering.SteeringTarget());
        EXPECT_EQ(steering.MaxSpeed(), MatchFixture::Tuning().playerMoveFastSpeed);
        EXPECT_TRUE(steering.CanArrive());
    }
}

TEST(AnimationEvents, GoToIdleAsksForIdleAndTheShortPassMarkOnlyFlags) {
    MatchFixture m;
    Entities::Player& p = m.Home(4);
    // This event asks for no state here, which also shows that the request found below comes from
    // GoToIdle.
    p.AnimController()->OnAnimationEvent("DecideNextStateFromTackle");
    EXPECT_TRUE(NothingRequested(p));
    p.AnimController()->OnAnimationEvent("GoToIdle");
    EXPECT_TRUE(Requested<States::Player::Idle>(p));

    Others::ShortPass mark;
    mark.point = 0.4f;
    host::AnimatorStateInfo info;
    mark.OnAnimStateEnter(*p.Animator(), info, 0);
    info.normalizedTime = 0.3f;
    mark.OnAnimStateUpdate(*p.Animator(), info, 0);
    EXPECT_FALSE(mark.hasKickedTheBall);
    // Reaching the point exactly is enough: 0.3 leaves the flag down, and 0.4 raises it.
    info.normalizedTime = 0.4f;
    mark.OnAnimStateUpdate(*p.Animator(), info, 0);
    EXPECT_TRUE(mark.hasKickedTheBall);
    // The time passed in is still 0.4, so it is the entering itself that clears the flag.
    mark.OnAnimStateEnter(*p.Animator(), info, 0);
    EXPECT_FALSE(mark.hasKickedTheBall) << "each play of the state starts unmarked";
}

}  // namespace
