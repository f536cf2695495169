/*
 * Checks which state an off-ball footballer asks for next when the match changes around him. The
 * pattern is to build a match fixture, place men and ball by hand, enter the state under test,
 * alter the situation and tick that one player, then compare his request with the expected one.
 * The alteration has to come after entry, because entering sets up targets, timers and team slots
 * that the tick then works from. The tackle is the exception, judged straight after entry, while
 * the timing of a fall is measured by running whole frames against the animator. Table rows that
 * share a fixture must be reset between runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "host/animation/Animator.h"
#include "host/physics/RigidBody.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "player/states/ChaseBall.h"
#include "player/states/ControlBall.h"
#include "player/states/Idle.h"
#include "player/states/PickOutMan.h"
#include "player/states/ReturnToHomePosition.h"
#include "player/states/Stumble.h"
#include "player/states/SupportChasingPlayer.h"
#include "player/states/SupportControllingPlayer.h"
#include "player/states/Tackle.h"
#include "player/states/TendGoal.h"
#include "support/MatchFixture.h"
#include "team/Team.h"

namespace {

using host::Vec3;
using Others::Enums::MatchStatus;
using States::Player::ChaseBall;
using States::Player::ControlBall;
using States::Player::Idle;
using States::Player::PickOutMan;
using States::Player::ReturnToHomePosition;
using States::Player::Stumble;
using States::Player::SupportChasingPlayer;
using States::Player::SupportControllingPlayer;
using States::Player::TendGoal;

// The state a case expects the player to request; none means he must stay as he is.
enum class Next { none, tendGoal, controlBall, chaseBall, returnHome, idle };

// Compares five possible requests with the expected one, as equalities, so a request for a wrong
// state fails just as a missing one does. With Next::chaseBall, for instance, the ChaseBall line
// must be true and the other four false.
void ExpectNext(const Entities::Player& p, Next next) {
    EXPECT_EQ(Requested<TendGoal>(p), next == Next::tendGoal);
    EXPECT_EQ(Requested<ControlBall>(p), next == Next::controlBall);
    EXPECT_EQ(Requested<ChaseBall>(p), next == Next::chaseBall);
    EXPECT_EQ(Requested<ReturnToHomePosition>(p), next == Next::returnHome);
    EXPECT_EQ(Requested<Idle>(p), next == Next::idle);
    // The five checks above say nothing of states outside the enum, such as Stumble, so a case
    // that expects no request asks for that outright.
    if (next == Next::none) {
        EXPECT_TRUE(NothingRequested(p));
    }
}

// A change in the match and the state it must send the player on to.
struct SituationCase {
    const char* name;
    // Run after the state is entered and before the tick. It receives the fixture as an argument,
    // so the lambdas in the tables capture nothing.
    std::function<void(MatchFixture&)> situation;
    Next next;
};

// ---- Idle ------------------------------------------------------------------------------------

TEST(Idle, SendsThePlayerOnByWhoHasTheBallAndWhoIsNearest) {
    struct Case {
        const char* name;
        bool keeper;        // the idle man is the home keeper (else an outfield player)
        Vec3 ballFromGoal;  // the ball's place, from the home goal
        // When nearest is false, Home(3) is named nearest instead. The team's controller is
        // Home(3) and the receiver Home(4), so the idle outfield man, Home(5), is neither of them.
        bool nearest, teamInControl, receiver, keeperHasBall, moved;
        MatchStatus status;
        Next next;
    };
    const MatchStatus on = MatchStatus::on;
    // The flags read nearest, teamInControl, receiver, keeperHasBall, moved. The first two rows
    // differ in the ball's distance alone: 30 from the goal rouses the keeper and 60 does not, so
    // the limit lies somewhere between and is not pinned down here. The third row repeats the near
    // ball with an outfield man, to show that tending goal belongs to the keeper. The last row
    // would give him two reasons to leave, being nearest and off his spot, yet a throw-in holds
    // him still.
    const Case cases[] = {
        {"a keeper, the ball coming near", true, {0, 0, 30}, false, false, false, false, false, on, Next::tendGoal},
        {"a keeper, the ball far", true, {0, 0, 60}, false, false, false, false, false, on, Next::none},
        {"an outfield man, the ball near his goal",
         false,
         {0, 0, 30},
         false,
         false,
         false,
         false,
         false,
         on,
         Next::none},
        {"his team has it, nobody receiving, he is nearest",
         false,
         {0, 0, 60},
         true,
         true,
         false,
         false,
         false,
         on,
         Next::controlBall},
        {"his team has it, a pass on its way", false, {0, 0, 60}, true, true, true, false, false, on, Next::none},
        {"his team has it, a keeper holds it", false, {0, 0, 60}, true, true, false, true, false, on, Next::none},
        {"a loose ball, he is nearest", false, {0, 0, 60}, true, false, false, false, false, on, Next::chaseBall},
        {"a loose ball, but a keeper holds it", false, {0, 0, 60}, true, false, false, true, false, on, Next::none},
        {"not nearest, moved off his spot", false, {0, 0, 60}, false, false, false, false, true, on, Next::returnHome},
        {"his team has it, a pass on its way, moved",
         false,
         {0, 0, 60},
         true,
         true,
         true,
         false,
         true,
         on,
         Next::returnHome},
        {"out of play, nearest and moved",
         false,
         {0, 0, 60},
         true,
         false,
         false,
         false,
         true,
         MatchStatus::throwIn,
         Next::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row, so no slot or flag carries over from the row before.
        MatchFixture m;
        // He enters Idle with play on whatever the row says; the row's own status is set just
        // before the tick, so it is the tick that has to notice it.
        m.SetStatus(MatchStatus::on);
        const Vec3 goal = MatchFixture::GoalOf(m.home);
        Entities::Player& p = c.keeper ? m.Keeper(m.home) : m.Home(5);
        // Offsets run up the pitch from the home goal: the keeper stands 3 out, which leaves a
        // ball at 30 still 27 away from him, and the outfield man stands 20 out.
        m.Place(p, goal + Vec3{0, 0, c.keeper ? 3.0f : 20.0f});
        m.PlaceBall(goal + c.ballFromGoal);
        m.Enter<Idle>(p);
        // The moved rows rest on this: he must start on his target, or the shift of 2 further down
        // would not be what takes him off it.
        ASSERT_TRUE(p.AtTarget()) << "an idle player stands where he stopped";
        // Nearness is set by hand and not worked out from the positions, so a row can call him
        // nearest wherever the ball lies.
        m.home.SetClosestPlayerToBall(c.nearest ? &p : &m.Home(3));
        if (c.teamInControl) m.home.SetControllingPlayer(&m.Home(3));
        if (c.receiver) m.home.SetReceivingPlayer(&m.Home(4));
        m.stadium.SetKeeperHasBall(c.keeperHasBall);
        // Shifted after entry, so the target taken when he stopped stays behind and he is now 2
        // units away from it.
        if (c.moved) p.SetPosition(p.Position() + Vec3{2, 0, 0});
        m.SetStatus(c.status);

        m.Tick(p);

        ExpectNext(p, c.next);
    }
}

// ---- ReturnToHomePosition --------------------------------------------------------------------

TEST(ReturnToHomePosition, RunsHomeAtSprintAndBreaksOffOnlyForALooseBallHeIsNearest) {
    struct Case {
        const char* name;
        bool keeper, nearest, teamInControl, receiver, keeperHasBall, atHome;
        MatchStatus status;
        Next next;
    };
    const MatchStatus on = MatchStatus::on;
    // The flags read keeper, nearest, teamInControl, receiver, keeperHasBall, atHome. Unlike in
    // Idle, his team having the ball does not turn the request into controlBall: a nearest man
    // chases either way, and it takes a pass under way, a keeper holding the ball or being the
    // keeper himself to stop him.
    const Case cases[] = {
        {"on his way", false, false, false, false, false, false, on, Next::none},
        {"home", false, false, false, false, false, true, on, Next::idle},
        {"nearest the ball", false, true, false, false, false, false, on, Next::chaseBall},
        {"nearest, his team has it", false, true, true, false, false, false, on, Next::chaseBall},
        {"nearest, a pass on its way to a team-mate", false, true, true, true, false, false, on, Next::none},
        {"nearest, a keeper holds it", false, true, false, false, true, false, on, Next::none},
        {"the keeper, nearest", true, true, false, false, false, false, on, Next::none},
        {"out of play", false, true, false, false, false, false, MatchStatus::goalKick, Next::idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        m.SetStatus(MatchStatus::on);
        Entities::Player& p = c.keeper ? m.Keeper(m.home) : m.Home(5);
        m.Place(p, {0, 0, -30});
        // Home is either the very spot he stands on, so he has arrived at once, or 8 across and 10
        // up from it, about 12.8 away, so that one tick cannot bring him there.
        p.SetHomePosition(c.atHome ? Vec3{0, 0, -30} : Vec3{8, 0, -20});
        m.PlaceBall({0, 0, 0});
        m.Enter<ReturnToHomePosition>(p);
        // A reference, so the target check after the tick reads the live controller and not the
        // values from entry.
        const auto& steering = p.SteeringBehavioursController();
        EXPECT_TRUE(steering.CanArrive());
        EXPECT_TRUE(steering.CanSeperate());
        EXPECT_EQ(steering.MaxSpeed(), p.SprintSpeed());
        m.home.SetClosestPlayerToBall(c.nearest ? &p : &m.Home(3));
        if (c.teamInControl) m.home.SetControllingPlayer(&m.Home(3));
        if (c.receiver) m.home.SetReceivingPlayer(&m.Home(4));
        m.stadium.SetKeeperHasBall(c.keeperHasBall);
        m.SetStatus(c.status);

        m.Tick(p);

        ExpectNext(p, c.next);
        // Checked for rows in play only. The row that starts at home is among them: he asks for
        // Idle, but his target is still his home position.
        if (c.status == on) {
            EXPECT_EQ(steering.SteeringTarget(), p.HomePosition());
        }
    }
}

// ---- The support states ----------------------------------------------------------------------

TEST(SupportControllingPlayer, RunsToASupportSpotRecomputedEveryHalfSecondWhileHisTeamHasTheBall) {
    MatchFixture m;
    m.SetStatus(MatchStatus::on);
    m.Place(m.Home(10), {0, 0, -10}, {0, 0, 1});
    // 0.6 in front of the carrier, who stands at z = -10 and faces +z.
    m.PlaceBall({0, 0, -9.4f});
    m.home.SetInControl(&m.Home(10));
    Entities::Player& s = m.Home(7);
    m.Place(s, {0, 0, 0});
    m.Enter<SupportControllingPlayer>(s);
    auto& state = StateObject<SupportControllingPlayer>(s);
    auto& steering = s.SteeringBehavioursController();
    EXPECT_EQ(m.home.SupportingPlayer(), &s);
    EXPECT_EQ(state.waitTime, 0.5f);
    EXPECT_TRUE(steering.CanArrive());
    EXPECT_TRUE(steering.CanSeperate());
    EXPECT_EQ(steering.SteeringTarget(), s.FindSupportSpotForAttackingPlayer());
    // A copy of the spot chosen on entry, to tell later whether the steering target has changed.
    const Vec3 first = steering.SteeringTarget();

    // Within the half second the spot stands even when he has run elsewhere.
    s.SetPosition({-20, 0, 20});
    // Without this the next check could pass for the wrong reason: if the best spot were the same
    // from both places, a target recomputed too early would go unnoticed.
    ASSERT_NE(s.FindSupportSpotForAttackingPlayer(), first) << "from there another spot is best";
    m.Tick(s);
    EXPECT_EQ(steering.SteeringTarget(), first);
    // Runs the timer out by hand instead of ticking through half a second. The next tick must both
    // restart it at 0.5 and choose a spot from where he now stands.
    state.waitTime = -0.01f;
    m.Tick(s);
    EXPECT_EQ(state.waitTime, 0.5f);
    EXPECT_EQ(steering.SteeringTarget(), s.FindSupportSpotForAttackingPlayer());

    // Puts him exactly on his target, so the next tick finds him arrived and has to switch
    // arriving off.
    s.SetPosition(steering.SteeringTarget());
    m.Tick(s);
    EXPECT_FALSE(steering.CanArrive()) << "at the spot he waits, facing the ball";
    EXPECT_EQ(steering.LookTarget(), m.ball.Position());
    EXPECT_TRUE(NothingRequested(s));

    // Play stopping or a keeper holding the ball sends him to Idle; losing his purpose, because
    // the opponents have the ball or another man took the support slot, sends him home.
    const SituationCase cases[] = {
        {"the ball went out", [](MatchFixture& f) { f.SetStatus(MatchStatus::throwIn); }, Next::idle},
        {"a keeper holds it", [](MatchFixture& f) { f.stadium.SetKeeperHasBall(true); }, Next::idle},
        {"the opponents won it", [](MatchFixture& f) { f.away.SetInControl(&f.Away(2)); }, Next::returnHome},
        {"another man supports", [](MatchFixture& f) { f.home.SetSupportingPlayer(&f.Home(6)); }, Next::returnHome},
    };
    for (const SituationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture and their effects linger: the first leaves a throw-in, the
        // third leaves the opponents in control. The match is therefore cleared and rebuilt before
        // he enters again, or a row would be judged on what the last one left.
        m.ClearSlots();
        m.SetStatus(MatchStatus::on);
        m.home.SetInControl(&m.Home(10));
        m.Enter<SupportControllingPlayer>(s);
        // Must follow the entry, which claims the support slot for him. Set earlier, the other
        // supporter in the last row would simply be overwritten.
        c.situation(m);
        m.Tick(s);
        ExpectNext(s, c.next);
    }
}

TEST(SupportChasingPlayer, CoversGoalSideOfTheBallAndTakesOverTheChaseWhenNearest) {
    MatchFixture m;
    const float contain = static_cast<float>(MatchFixture::Tuning().playerContainDistance);
    m.SetStatus(MatchStatus::on);
    m.PlaceBall({10, 0, 0});
    Entities::Player& s = m.Home(4);
    m.Place(s, {0, 0, -10});
    // Names another man nearest, as being nearest would send him off to chase the ball himself.
    m.home.SetClosestPlayerToBall(&m.Home(9));
    m.Enter<SupportChasingPlayer>(s);
    auto& state = StateObject<SupportChasingPlayer>(s);
    auto& steering = s.SteeringBehavioursController();
    EXPECT_EQ(m.home.SupportingPlayer(), &s);
    // The cover point is checked by two properties: it lies the contain distance from the ball,
    // and it is nearer the home goal than the ball is.
    const Vec3 cover = steering.SteeringTarget();
    EXPECT_NEAR(host::Distance(cover, {10, 0, 0}), contain, 1e-4f);
    EXPECT_LT(host::Distance(cover, MatchFixture::GoalOf(m.home)),
              host::Distance({10, 0, 0}, MatchFixture::GoalOf(m.home)));

    // Sends the ball to the other flank, so the old cover point is out of date, and then expires
    // the timer so that the next tick must choose again.
    m.PlaceBall({-10, 0, 0});
    state.waitTime = -0.01f;
    m.Tick(s);
    EXPECT_EQ(steering.SteeringTarget(), s.FindSupportSpotForChasingPlayer());
    s.SetPosition(steering.SteeringTarget());
    m.Tick(s);
    EXPECT_FALSE(steering.CanArrive());
    EXPECT_EQ(steering.ArriveWeight(), 0.0f);
    EXPECT_TRUE(NothingRequested(s));

    // The last row names Home(4), which is the same man as s; the lambda sees only the fixture and
    // so has to look him up by index.
    const SituationCase cases[] = {
        {"the ball went out", [](MatchFixture& f) { f.SetStatus(MatchStatus::cornerKick); }, Next::idle},
        {"a keeper holds it", [](MatchFixture& f) { f.stadium.SetKeeperHasBall(true); }, Next::idle},
        {"his team won it", [](MatchFixture& f) { f.home.SetInControl(&f.Home(9)); }, Next::returnHome},
        {"another man covers", [](MatchFixture& f) { f.home.SetSupportingPlayer(&f.Home(6)); }, Next::returnHome},
        {"he is nearest now", [](MatchFixture& f) { f.home.SetClosestPlayerToBall(&f.Home(4)); }, Next::chaseBall},
    };
    for (const SituationCase& c : cases) {
        SCOPED_TRACE(c.name);
        m.ClearSlots();
        m.SetStatus(MatchStatus::on);
        m.home.SetClosestPlayerToBall(&m.Home(9));
        m.Enter<SupportChasingPlayer>(s);
        c.situation(m);
        m.Tick(s);
        ExpectNext(s, c.next);
    }
    // Enters once more so that he surely holds the slot before he leaves; the check then shows
    // what leaving does to it. Since the slot outlives the state, SupportingPlayer() may name a
    // man who is no longer supporting.
    m.Enter<SupportChasingPlayer>(s);
    m.Enter<Idle>(s);
    EXPECT_EQ(m.home.SupportingPlayer(), &s) << "leaving does not give up the slot";
}

// ---- PickOutMan ------------------------------------------------------------------------------

// Away attacks the home goal at -z; its man ahead of the carrier is marked from his goal side.
struct Marking {
    // The man to mark is set before PickOutMan is entered, because entry already tags both men and
    // aims at a point in front of him. The marker starts at z = -26, 11 nearer the home goal line
    // than his man at -15, and Home(9) is named nearest so that the ball does not call the marker
    // away.
    explicit Marking(MatchFixture& m_) : m(m_), marker(m.Home(4)), man(m.Away(7)) {
        m.SetStatus(MatchStatus::on);
        m.Place(m.Away(10), {0, 0, 0}, {0, 0, -1});
        m.PlaceBall({0, 0, -0.6f});
        m.away.SetInControl(&m.Away(10));
        m.Place(man, {6, 0, -15});
        man.power = 1.0f;
        m.Place(marker, {6, 0, -26});
        marker.SetManToMark(&man);
        m.home.SetClosestPlayerToBall(&m.Home(9));
        m.Enter<PickOutMan>(marker);
    }
    // The point `r` in front of the man on his way to the home goal.
    Vec3 Point(float r) const {
        // Measured along the line from the man to the goal, not straight down the pitch: the unit
        // direction times r gives a point r from him on his goal side.
        const Vec3 g = MatchFixture::GoalOf(m.home);
        return man.Position() + (g - man.Position()).Normalized() * r;
    }
    // References into the fixture, which must therefore outlive this object; the tests declare the
    // fixture first.
    MatchFixture& m;
    Entities::Player& marker;
    Entities::Player& man;
};

TEST(PickOutMan, MarksGoalSideAtContainDistanceThenClosesToTackleDistance) {
    MatchFixture m;
    Marking k(m);
    const auto& t = MatchFixture::Tuning();
    auto& steering = k.marker.SteeringBehavioursController();
    EXPECT_TRUE(k.marker.Tagged());
    EXPECT_TRUE(k.man.Tagged());
    // On entry the marker keeps the wider contain distance; the single tick below is enough to
    // bring his target in to the tackle distance. Points are compared by the distance between
    // them, to leave room for rounding.
    EXPECT_NEAR(host::Distance(steering.SteeringTarget(), k.Point(static_cast<float>(t.playerContainDistance))), 0.0f,
                1e-4f);

    m.Tick(k.marker);
    EXPECT_TRUE(NothingRequested(k.marker));
    EXPECT_NEAR(host::Distance(steering.SteeringTarget(), k.Point(t.ballTackleDistance)), 0.0f, 1e-4f);
    EXPECT_TRUE(steering.CanArrive());

    k.marker.SetPosition(steering.SteeringTarget());
    m.Tick(k.marker);
    EXPECT_FALSE(steering.CanArrive()) << "in place he waits, watching the ball";
    EXPECT_EQ(steering.LookTarget(), m.ball.Position());

    // Leaving must undo what entry did: both tags come off and the link to the man is dropped. The
    // man is still reached through k.man, as the marker no longer knows him.
    m.Enter<Idle>(k.marker);
    EXPECT_FALSE(k.marker.Tagged());
    EXPECT_FALSE(k.man.Tagged());
    EXPECT_EQ(k.marker.ManToMark(), nullptr);
}

TEST(PickOutMan, LetsGoWhenTheManNoLongerNeedsMarkingOrTheBallCallsHim) {
    struct Case {
        const char* name;
        // Takes the whole Marking and not just the fixture, since some rows act on the marker or
        // on his man.
        std::function<void(Marking&)> situation;
        Next next;
    };
    const Case cases[] = {
        {"the ball went out", [](Marking& k) { k.m.SetStatus(MatchStatus::throwIn); }, Next::idle},
        {"a keeper holds it", [](Marking& k) { k.m.stadium.SetKeeperHasBall(true); }, Next::idle},
        {"his team won the ball", [](Marking& k) { k.m.home.SetInControl(&k.m.Home(9)); }, Next::returnHome},
        {"the man fell back behind the carrier",
         [](Marking& k) {
             // From 15 ahead of the carrier to 10 behind him, as the away team attacks towards -z
             // and the carrier stands at z = 0.
             k.m.Place(k.man, {6, 0, 10});
         },
         Next::returnHome},
        {"the man went down", [](Marking& k) { k.m.Enter<Stumble>(k.man); }, Next::returnHome},
        {"he is nearest the ball", [](Marking& k) { k.m.home.SetClosestPlayerToBall(&k.marker); }, Next::chaseBall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        Marking k(m);
        // He has to be a threat to begin with; otherwise the marker might let go for that reason
        // and the row would prove nothing about its own situation.
        ASSERT_TRUE(k.man.IsStillAThreat());
        c.situation(k);
        m.Tick(k.marker);
        ExpectNext(k.marker, c.next);
    }
}

// ---- Tackle ----------------------------------------------------------------------------------

TEST(Tackle, WinsTheBallFromACarrierInReachAndOtherwiseGoesOnForIt) {
    const auto t = MatchFixture::FileTuning();
    const float reach = t.ballTackleDistance;
    const float control = t.ballControlDist;
    struct Case {
        const char* name;
        float carrierAt, ballAt;  // ahead of the tackler
        bool carried;             // held at the carrier's feet, not yet played on
        bool won;
        Next next;
    };
    // Distances are built from the tuning values, so the rows stay on the intended side of the
    // limit when those change. In the third row the ball is 0.2 inside the reach but the carrier
    // 1.0 beyond it, and the tackle fails: the carrier's distance counts as well as the ball's. In
    // the last row both are in reach, but the ball has left his feet, so there is nothing to win
    // from him.
    const Case cases[] = {
        {"the carrier in reach", reach - 0.1f, reach - 0.3f, true, true, Next::controlBall},
        // A beaten tackler takes nothing, not even a ball within his control distance: he gets
        // up and goes after it once his moment on the ground is over.
        {"the carrier just out of reach, the ball at his feet", reach + 0.1f, control - 0.1f, true, false, Next::none},
        {"the carrier out of reach, the ball too", reach + 1.0f, reach - 0.2f, true, false, Next::none},
        {"the carrier in reach, the ball just played on", reach - 0.1f, reach - 0.3f, false, false, Next::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        m.SetStatus(MatchStatus::on);
        Entities::Player& tackler = m.Home(8);
        Entities::Player& carrier = m.Away(9);
        m.Place(tackler, {0, 0, 0}, {0, 0, 1});
        m.Place(carrier, {0, 0, c.carrierAt}, {0, 0, -1});
        m.PlaceBall({0, 0, c.ballAt});
        m.ball.SetOwner(&carrier);
        // A kinematic body stands for the ball held at the carrier's feet. In the row where it was
        // just played on he is still its owner, and this flag alone tells the two cases apart.
        m.ball.RigidbodyComponent().SetKinematic(c.carried);
        m.away.SetInControl(&carrier);

        // The ball, its owner and the team in control are set up beforehand because the tackle is
        // decided on entry: the requests are checked next, with no tick between.
        m.Enter<States::Player::Tackle>(tackler);

        ExpectNext(tackler, c.next);
        EXPECT_EQ(Requested<Stumble>(carrier), c.won);
        // A won tackle leaves the ball with no owner for the moment; the tackler has only asked
        // for ControlBall and does not have it yet.
        EXPECT_EQ(m.ball.Owner(), c.won ? nullptr : &carrier);
        // The tackler's own tick carries out his request. With it control passes over in one go:
        // his team names him and the carrier's team names nobody.
        if (c.next == Next::controlBall && c.carried) {
            tackler.Tick();
            EXPECT_EQ(m.home.ControllingPlayer(), &tackler);
            EXPECT_EQ(m.away.ControllingPlayer(), nullptr);
        } else {
            EXPECT_EQ(m.away.ControllingPlayer(), &carrier) << "he keeps the ball";
            EXPECT_EQ(m.home.ControllingPlayer(), nullptr);
        }
        // The loop stops after 45 frames at the latest, so a man stuck on the ground fails the
        // check below instead of hanging the test.
        if (!c.won) {
            // Half a second after the lunge he is on his way again.
            for (int i = 0; i < 45 && tackler.IsCurrentState<States::Player::Tackle>(); ++i) m.Frames(1);
            EXPECT_FALSE(tackler.IsCurrentState<States::Player::Tackle>());
        }
    }
}

// ---- Stumble ---------------------------------------------------------------------------------

// Frames until `done`, at most `limit`; the game time it took.
double RunUntil(MatchFixture& m, const std::function<bool()>& done, int limit = 600) {
    // Measured on the game clock, not the wall clock, so the result does not depend on how fast
    // the test runs.
    const double start = m.scene.GetTime().time;
    // The condition is tested before each frame, so one that already holds costs no time and gives
    // 0. Running into the limit is not reported, so callers have to check the condition again
    // themselves.
    for (int i = 0; i < limit && !done(); ++i) m.Frames(1);
    return m.scene.GetTime().time - start;
}

TEST(Stumble, TheFallLastsItsTimeInTheFallClipThenTheIdleClipHalfPlaysBeforeHeIsUp) {
    MatchFixture m;
    m.SetStatus(MatchStatus::on);
    const double frame = MatchFixture::kFrame;
    bool sawStumble = false;
    bool sawRoll = false;
    // Which fall he gets is not up to the test, so it tries again until both have been seen. Were
    // the two equally likely, one would still be missing after 12 tries about once in 2048 runs.
    // The index wraps at 11, so the twelfth try uses the first man again.
    for (int attempt = 0; attempt < 12 && !(sawStumble && sawRoll); ++attempt) {
        SCOPED_TRACE(attempt);
        Entities::Player& p = m.Away(attempt % 11);
        m.Place(p, {0, 0, 10.0f + attempt});
        host::Animator& animator = *p.Animator();
        RunUntil(m, [&] {
            const auto info = animator.GetCurrentStateInfo(0);
            return info.IsName("Idle") && info.normalizedTime >= 0.5f;
        });
        // RunUntil may have given up at its limit, so the starting point is confirmed before
        // anything is built on it.
        ASSERT_TRUE(animator.GetCurrentStateInfo(0).IsName("Idle"));
        ASSERT_GE(animator.GetCurrentStateInfo(0).normalizedTime, 0.5f) << "standing in the Idle clip half way through";

        // Tackled where he stands: the Idle clip already past half way does not count.
        p.ChangeState<Stumble>();
        // One frame lets the requested change take place; before that the state's waiting time
        // cannot be read.
        m.Frames(1);
        ASSERT_TRUE(p.IsCurrentState<Stumble>());
        auto& state = StateObject<Stumble>(p);
        const float wait = state.waitTime;
        ASSERT_TRUE(wait == 2.0f || wait == 3.0f);

        const double toFall = RunUntil(m, [&] {
            const auto info = animator.GetCurrentStateInfo(0);
            return info.IsName("Stumble") || info.IsName("Roll");
        });
        EXPECT_LE(toFall, 2 * frame);
        EXPECT_TRUE(p.IsCurrentState<Stumble>());
        // Read now, while the fall clip is showing; later the animator is back in Idle and no
        // longer tells which fall it was.
        const bool rolled = animator.GetCurrentStateInfo(0).IsName("Roll");
        EXPECT_EQ(wait, rolled ? 3.0f : 2.0f) << "a roll lasts three seconds, a stumble two";
        (rolled ? sawRoll : sawStumble) = true;

        // Timed from the frame in which the fall clip appeared, so a roll should give about 3
        // seconds and a stumble about 2, each within two frames.
        const double down = RunUntil(m, [&] { return state.hasExited; });
        EXPECT_NEAR(down, wait, 2 * frame) << "the fall's time runs while its clip plays";
        EXPECT_TRUE(p.IsCurrentState<Stumble>());

        const double up = RunUntil(m, [&] { return p.IsCurrentState<Idle>(); });
        const auto idle = animator.GetCurrentStateInfo(0);
        ASSERT_TRUE(idle.IsName("Idle"));
        // Half the clip's length, adjusted for playing speed: a clip of 4 seconds at speed 2 would
        // give 0.5 * 4 / 2 = 1 second.
        const double halfIdle = 0.5 * idle.length / idle.speed;
        EXPECT_GE(up, halfIdle - frame) << "up once the Idle clip has played half its cycle";
        EXPECT_LE(up, halfIdle + 3 * frame);
    }
    // If one kind of fall did not come up, its timing was not tested at all, so that counts as a
    // failure too.
    EXPECT_TRUE(sawStumble);
    EXPECT_TRUE(sawRoll);
}

TEST(Stumble, TheFallenManStandsStillAndCountsForNobody) {
    MatchFixture m;
    m.SetStatus(MatchStatus::on);
    Entities::Player& p = m.Home(6);
    m.Place(p, {0, 0, 0});
    // He is given speed before the fall, so the zero velocity checked afterwards must come from
    // entering Stumble.
    p.SteeringBehavioursController().SetVelocity({3, 0, 0});
    m.PlaceBall({0, 0, 0.5f});
    m.Enter<Stumble>(p);
    EXPECT_EQ(p.SteeringBehavioursController().Velocity(), Vec3::Zero());
    EXPECT_FALSE(p.SteeringBehavioursController().CanArrive());
    // The ball lies half a unit from him, so distance is no reason to pass him over; he has to be
    // left out because he is down.
    m.home.CalculateClosestPlayerToBall();
    EXPECT_NE(m.home.ClosestPlayerToBall(), &p);
    EXPECT_FALSE(p.IsAThreat());
}

}  // namespace
