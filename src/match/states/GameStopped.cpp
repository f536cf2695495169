#include "match/states/GameStopped.h"

#include "host/physics/RigidBody.h"
#include "match/GoalKickCornerKickTrigger.h"
#include "match/states/GameOn.h"
#include "team/states/Attack.h"
#include "team/states/AttackCornerKick.h"
#include "team/states/AttackGoalKick.h"
#include "team/states/AttackThrowIn.h"
#include "team/states/Defend.h"
#include "team/states/DefendCornerKick.h"
#include "team/states/DefendGoalKick.h"
#include "team/states/DefendThrowIn.h"
#include "team/states/PrepareForKickOff.h"

namespace States::Stadium {

using Others::Enums::MatchHalf;
using Others::Enums::TimeInPlay;

namespace {

// The team that had the ball last concedes: it is the one in Attack (or, for a goal kick, the
// one whose opponents are in Defend). The team states follow possession on their AI ticks, so
// just after the ball changed hands they may still disagree with the zone that gave the
// restart; the zone's choice, recorded on the awarded side, then decides.
template <class Conceding, class Awarded, class TestState, class HoldsZone>
Entities::Team* StartRestart(Entities::Team& away, Entities::Team& home, bool awardedIsTested, HoldsZone holdsZone) {
    Entities::Team* tested = nullptr;
    Entities::Team* other = nullptr;
    if (away.IsCurrentState<TestState>())
        tested = &away, other = &home;
    else if (home.IsCurrentState<TestState>())
        tested = &home, other = &away;
    else
        return nullptr;
    Entities::Team* awarded = awardedIsTested ? tested : other;
    Entities::Team* conceding = awardedIsTested ? other : tested;
    if (!holdsZone(*awarded) && holdsZone(*conceding)) std::swap(awarded, conceding);
    conceding->ChangeState<Conceding>();
    awarded->ChangeState<Awarded>();
    return awarded;
}

host::Vec3 SpotOf(const host::Node* node) { return node ? node->Position() : host::Vec3::Zero(); }

bool HoldsGoalLine(const Entities::Team& t) { return t.TriggeredCornerKickGoalKickTrigger() != nullptr; }
bool HoldsTouchLine(const Entities::Team& t) { return t.TriggeredThrowInTrigger() != nullptr; }

}  // namespace

void GameStopped::Enter() {
    Entities::Stadium& stadium = Owner();
    stadium.EnterPhase(Entities::MatchPhase::stopped);
    waitTime = 3.0f;
    // Play has stopped: no goalkeeper holds the ball into the restart. (A catch whose state change
    // was overtaken by the stoppage would otherwise leave every player keeping clear of the ball.)
    if (stadium.KeeperHasBall() && stadium.MatchStatus() != MatchStatus::ended) {
        stadium.SetKeeperHasBall(false);
        Checked(Entities::Ball::Instance()).RigidbodyComponent().SetKinematic(false);
    }
    Entities::Team& home = Home();
    Entities::Team& away = Away();
    switch (stadium.MatchStatus()) {
        case MatchStatus::prepareforkickoff: {
            away.ChangeState<States::Team::PrepareForKickOff>();
            home.ChangeState<States::Team::PrepareForKickOff>();
            Entities::Ball& ball = Checked(Entities::Ball::Instance());
            ball.Trap();
            ball.SetLastTouch(nullptr);
            ball.SetPosition(Checked(stadium.PitchPoints().centerSpot).Position());
            stadium.Publish(Entities::Event::Restart{Entities::RestartKind::kickOff, home.HasKickOff() ? &home : &away,
                                                     ball.Position()});
            break;
        }
        case MatchStatus::cornerKick:
            if (Entities::Team* awarded =
                    StartRestart<States::Team::DefendCornerKick, States::Team::AttackCornerKick, States::Team::Attack>(
                        away, home, false, HoldsGoalLine)) {
                const auto* zone = awarded->TriggeredCornerKickGoalKickTrigger();
                stadium.Publish(Entities::Event::Restart{Entities::RestartKind::cornerKick, awarded,
                                                         SpotOf(zone ? zone->cornerKickSpot : nullptr)});
            }
            break;
        case MatchStatus::goalKick:
            if (Entities::Team* awarded =
                    StartRestart<States::Team::DefendGoalKick, States::Team::AttackGoalKick, States::Team::Defend>(
                        away, home, true, HoldsGoalLine)) {
                const auto* zone = awarded->TriggeredCornerKickGoalKickTrigger();
                stadium.Publish(Entities::Event::Restart{Entities::RestartKind::goalKick, awarded,
                                                         SpotOf(zone ? zone->goalKickSpot : nullptr)});
            }
            break;
        case MatchStatus::throwIn:
            if (Entities::Team* awarded =
                    StartRestart<States::Team::DefendThrowIn, States::Team::AttackThrowIn, States::Team::Attack>(
                        away, home, false, HoldsTouchLine)) {
                stadium.Publish(Entities::Event::Restart{Entities::RestartKind::throwIn, awarded,
                                                         Checked(Entities::Ball::Instance()).OldPosition()});
            }
            break;
        default:
            break;
    }
}

void GameStopped::Execute() {
    Entities::Stadium& stadium = Owner();
    if (waitTime > 0.0f) waitTime -= host::GameTime().frameDuration;
    // User one's pass cuts the wait short.
    const bool go = stadium.Command(0).passDown || waitTime <= 0.0f;
    switch (stadium.MatchStatus()) {
        case MatchStatus::goal:
            if (go) {
                stadium.SetMatchStatus(MatchStatus::prepareforkickoff);
                stadium.ChangeState<GameStopped>();
            }
            break;
        case MatchStatus::prepareForCornerKick:
            if (go) {
                stadium.SetMatchStatus(MatchStatus::cornerKick);
                stadium.ChangeState<GameStopped>();
            }
            break;
        case MatchStatus::prepareForGoalKick:
            if (go) {
                stadium.SetMatchStatus(MatchStatus::goalKick);
                stadium.ChangeState<GameStopped>();
            }
            break;
        case MatchStatus::prepareforkickoff:
            if (go) {
                waitTime = 3.0f;
                stadium.SetMatchStatus(MatchStatus::waitForGameOn);
            }
            break;
        case MatchStatus::prepareForThrowIn:
            if (go) {
                waitTime = 3.0f;
                stadium.SetMatchStatus(MatchStatus::throwIn);
                stadium.ChangeState<GameStopped>();
            }
            break;
        case MatchStatus::on:
            stadium.ChangeState<GameOn>();
            break;
        default:
            break;
    }
}

void GameStopped::Exit() {}

}  // namespace States::Stadium
