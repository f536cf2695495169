/*
 * Runs the shoot-out as a cycle of four phases, moving on by at most one phase a frame. When the
 * line-up wait runs out the next kick is set up, the kicker's touch starts its timer, and the ball
 * is then judged each frame until there is an outcome to record and show. The tally and the chosen
 * goal belong to the stadium, so they outlast this state, while the kicker, the keeper and the
 * wait are set afresh on each entry.
 */
#include "match/states/PenaltyShootOut.h"

#include "host/Random.h"
#include "host/physics/RigidBody.h"
#include "host/physics/SphereCollider.h"
#include "match/Goal.h"
#include "match/states/FullTime.h"
#include "player/states/SavePenalty.h"
#include "player/states/TakePenalty.h"
#include "team/states/LineUpForPenalties.h"

namespace States::Stadium {

using Entities::PenaltyOutcome;
using Others::Enums::Side;

namespace {

// How long the sides take to line up before a kick, the first and every later one.
constexpr float kFirstLineUpSeconds = 1.5f;
constexpr float kLineUpSeconds = 0.5f;
// How long the outcome of a kick is shown.
constexpr float kResultSeconds = 1.5f;
// A kick that has not gone in by then, or whose ball has come to rest, has failed.
constexpr float kLongestKickSeconds = 4.0f;
constexpr float kRestingSpeed = 0.5f;

// Without a player marked as goalkeeper the first listed one stands in; an empty team hands null
// to the check.
Entities::Player& KeeperOf(const Entities::Team& team) {
    for (Entities::Player* p : team.Players()) {
        if (p->IsGoalkeeper()) return *p;
    }
    return Checked(team.Players().empty() ? nullptr : team.Players().front());
}

}  // namespace

// Counts back from the end of the list and wraps round: with 11 players, 0 kicks taken gives index
// 10, 10 gives index 0, and 11 gives index 10 again. The empty case is tested first because the
// remainder by zero is undefined.
Entities::Player& PenaltyTaker(const Entities::Team& team, int kicksTaken) {
    const auto& players = team.Players();
    const std::size_t n = players.size();
    return Checked(n == 0 ? nullptr : players[n - 1 - static_cast<std::size_t>(kicksTaken) % n]);
}

void PenaltyShootOut::Enter() {
    Entities::Stadium& stadium = Owner();
    stadium.EnterPhase(Entities::MatchPhase::shootOut);
    stadium.SetMatchStatus(MatchStatus::ended);
    stadium.SetKeeperHasBall(false);
    Entities::ShootOutTally& tally = stadium.ShootOut();
    // Only the first entry draws the starting side and picks the goal; a later one keeps the
    // score, the order and the goal already in use.
    if (!tally.Started()) {
        tally.Start(host::GameRandom().Value() <= 0.5f ? Side::away : Side::home);
        stadium.SetShootOutGoal(Home().Goal());
    }
    // Resumed after a pause, a kick not yet judged is taken again.
    Home().ChangeState<States::Team::LineUpForPenalties>();
    Away().ChangeState<States::Team::LineUpForPenalties>();
    Entities::Ball& ball = Checked(Entities::Ball::Instance());
    ball.RigidbodyComponent().SetKinematic(false);
    ball.Trap();
    ball.SetPosition(States::Player::PenaltySpot(Checked(stadium.ShootOutGoal())));
    phase = Phase::lineUp;
    waitTime = tally.Kicks().empty() ? kFirstLineUpSeconds : kLineUpSeconds;
    // Both stay null until the kick is set up, so they may only be dereferenced in the phases
    // after the line-up.
    kicker = keeper = nullptr;
}

void PenaltyShootOut::SetUpKick() {
    Entities::Stadium& stadium = Owner();
    const Entities::ShootOutTally& tally = stadium.ShootOut();
    const Side side = tally.NextSide();
    Entities::Team& kicking = side == Side::home ? Home() : Away();
    Entities::Team& saving = side == Side::home ? Away() : Home();
    kicker = &PenaltyTaker(kicking, tally.Taken(side));
    keeper = &KeeperOf(saving);
    stadium.SetKeeperHasBall(false);
    Entities::Ball& ball = Checked(Entities::Ball::Instance());
    ball.RigidbodyComponent().SetKinematic(false);
    ball.Trap();
    ball.SetPosition(States::Player::PenaltySpot(Checked(stadium.ShootOutGoal())));
    ball.SetOwner(nullptr);
    // The wait for the kick ends when the last touch is the kicker's, and a save is told by the
    // keeper's. A touch left over from earlier could trigger either, so it is cleared before the
    // two players change state.
    ball.SetLastTouch(nullptr);
    kicker->ChangeState<States::Player::TakePenalty>();
    keeper->ChangeState<States::Player::SavePenalty>();
}

std::optional<PenaltyOutcome> PenaltyShootOut::Judge() const {
    const Entities::Stadium& stadium = Owner();
    // A ball in the keeper's hands settles the kick first, wherever he holds it.
    if (stadium.KeeperHasBall()) return PenaltyOutcome::saved;
    const Entities::Ball& ball = Checked(Entities::Ball::Instance());
    const Entities::Goal& goal = Checked(stadium.ShootOutGoal());
    const bool keeperTouched = ball.LastTouch() == keeper;
    const host::Vec3 offset = ball.Centre() - goal.Position();
    // Signed distance from the goal's position along its forward direction, with height left out;
    // negative means behind it.
    const float infield = host::Dot(offset.Flat(), goal.Forward().Flat().Normalized());
    // The whole ball must be past the line: with a radius of 0.1, a centre 0.08 behind is still in
    // play and one 0.12 behind is over.
    if (infield < -ball.SphereCollider().Radius()) {
        const float across = host::Dot(offset, States::Player::AcrossGoal(goal));
        // The offset is measured from the middle of the goal, so half the width counts to either
        // side: a width of 7 allows just under 3.5.
        const bool inTheMouth = std::fabs(across) < goal.Width() * 0.5f && ball.Height() < goal.Height();
        if (inTheMouth) return PenaltyOutcome::scored;
        return keeperTouched ? PenaltyOutcome::saved : PenaltyOutcome::missed;
    }
    // The first 0.3 seconds are exempt, or a ball that has barely begun to move would count as at
    // rest.
    const bool resting = sinceKick > 0.3f && ball.RigidbodyComponent().Velocity().Magnitude() < kRestingSpeed;
    if (resting || sinceKick > kLongestKickSeconds)
        return keeperTouched ? PenaltyOutcome::saved : PenaltyOutcome::missed;
    return std::nullopt;
}

void PenaltyShootOut::Execute() {
    Entities::Stadium& stadium = Owner();
    const float dt = host::GameTime().frameDuration;
    switch (phase) {
        case Phase::lineUp:
            waitTime -= dt;
            if (waitTime > 0.0f) break;
            // Asked only after the wait, so the last result has been shown and the players sent
            // back before the full-time screen takes over.
            if (stadium.ShootOut().Decided()) {
                stadium.ChangeState<FullTime>();
                break;
            }
            SetUpKick();
            phase = Phase::waitForKick;
            break;
        case Phase::waitForKick:
            if (Checked(Entities::Ball::Instance()).LastTouch() == kicker) {
                phase = Phase::ballInPlay;
                sinceKick = 0.0f;
            }
            break;
        case Phase::ballInPlay:
            sinceKick += dt;
            if (const auto outcome = Judge()) {
                const Side side = kicker->Team() == &Home() ? Side::home : Side::away;
                // Recorded before the event is published, so the stadium's tally already includes
                // this kick when the news goes out.
                stadium.ShootOut().Record({side, kicker->_name + " " + kicker->surname, *outcome});
                stadium.Publish(Entities::Event::ShootOutKick{kicker->Team(), kicker, *outcome});
                phase = Phase::result;
                waitTime = kResultSeconds;
            }
            break;
        case Phase::result:
            waitTime -= dt;
            if (waitTime > 0.0f) break;
            States::Team::ReturnToWaitingSpot(*kicker);
            States::Team::ReturnToWaitingSpot(*keeper);
            // A save may have left the ball marked as held, which would make the next kick count
            // as saved at once.
            stadium.SetKeeperHasBall(false);
            phase = Phase::lineUp;
            waitTime = kLineUpSeconds;
            break;
    }
}

// The state can be left in any phase, so the keeper's hold and the ball's kinematic mode are
// undone here for whatever follows.
void PenaltyShootOut::Exit() {
    Owner().SetKeeperHasBall(false);
    Checked(Entities::Ball::Instance()).RigidbodyComponent().SetKinematic(false);
}

}  // namespace States::Stadium
