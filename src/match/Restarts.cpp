/*
 * Puts both teams into the states for a restart and reports which side takes it and from where.
 * The kRestarts table ties each kind to the status that calls it, the status in which it waits to
 * be taken, and the function that stages it; the lookups at the end search that table by status.
 * Corners, goal kicks and throw-ins work out the awarded side from team states and zones, while
 * free kicks and penalties take it from the referee's award. A staging function returns nothing
 * when it cannot name a side.
 */
#include "match/Restarts.h"

#include <iterator>

#include "host/Node.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/GoalKickCornerKickTrigger.h"
#include "match/Referee.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "player/states/TakePenalty.h"
#include "team/Team.h"
#include "team/states/Attack.h"
#include "team/states/AttackCornerKick.h"
#include "team/states/AttackGoalKick.h"
#include "team/states/AttackThrowIn.h"
#include "team/states/Defend.h"
#include "team/states/DefendCornerKick.h"
#include "team/states/DefendGoalKick.h"
#include "team/states/DefendThrowIn.h"
#include "team/states/FreeKick.h"
#include "team/states/PrepareForKickOff.h"

namespace Entities {
namespace {

using Others::Enums::MatchStatus;

// The team that had the ball last concedes: it is the one in `TestState` (Attack; or, for a goal
// kick, Defend, whose opponents are awarded it). The team states follow possession on their AI
// ticks, so just after the ball changed hands they may still disagree with the zone that gave the
// restart; the zone's choice, recorded on the awarded side, then decides.
template <class Conceding, class Awarded, class TestState>
Team* GiveRestart(Stadium& stadium, bool awardedIsTested, bool (*holdsZone)(const Team&)) {
    Team& away = Checked(stadium.AwayTeam());
    Team& home = Checked(stadium.HomeTeam());
    Team* tested = nullptr;
    Team* other = nullptr;
    // Away is looked at first, so it is the one tested if both teams are in TestState. If neither
    // is, no team changes state and the caller stages nothing.
    if (away.IsCurrentState<TestState>())
        tested = &away, other = &home;
    else if (home.IsCurrentState<TestState>())
        tested = &home, other = &away;
    else
        return nullptr;
    // For a corner or throw-in the tested side is attacking and concedes, so the other is awarded.
    // For a goal kick the tested side is defending and is awarded itself: with home in Defend,
    // home takes the kick.
    Team* awarded = awardedIsTested ? tested : other;
    Team* conceding = awardedIsTested ? other : tested;
    // Swaps only when the zone plainly contradicts the states. If both sides hold a zone, or
    // neither does, the choice made from the states stands.
    if (!holdsZone(*awarded) && holdsZone(*conceding)) std::swap(awarded, conceding);
    conceding->ChangeState<Conceding>();
    awarded->ChangeState<Awarded>();
    return awarded;
}

bool HoldsGoalLine(const Team& t) { return t.TriggeredCornerKickGoalKickTrigger() != nullptr; }
bool HoldsTouchLine(const Team& t) { return t.TriggeredThrowInTrigger() != nullptr; }

// Without a node the spot is the origin, so a restart event always carries a position.
host::Vec3 SpotOf(const host::Node* node) { return node ? node->Position() : host::Vec3::Zero(); }

std::optional<Event::Restart> StageKickOff(Stadium& stadium) {
    Team& home = Checked(stadium.HomeTeam());
    Team& away = Checked(stadium.AwayTeam());
    away.ChangeState<States::Team::PrepareForKickOff>();
    home.ChangeState<States::Team::PrepareForKickOff>();
    Ball& ball = Checked(Ball::Instance());
    ball.Trap();
    // Forgets who touched the ball before the kick-off, so an earlier touch cannot decide a later
    // call through LastToTouch().
    ball.SetLastTouch(nullptr);
    ball.SetPosition(Checked(stadium.PitchPoints().centerSpot).Position());
    // The position is read back after the ball has been moved, so the event carries the centre
    // spot. Away takes the kick whenever home does not have it.
    return Event::Restart{RestartKind::kickOff, home.HasKickOff() ? &home : &away, ball.Position()};
}

std::optional<Event::Restart> StageCornerKick(Stadium& stadium) {
    Team* awarded = GiveRestart<States::Team::DefendCornerKick, States::Team::AttackCornerKick, States::Team::Attack>(
        stadium, false, HoldsGoalLine);
    if (!awarded) return std::nullopt;
    // Read from the awarded side, the one on which the zone is recorded, after GiveRestart has
    // settled any disagreement.
    const auto* zone = awarded->TriggeredCornerKickGoalKickTrigger();
    return Event::Restart{RestartKind::cornerKick, awarded, SpotOf(zone ? zone->cornerKickSpot : nullptr)};
}

std::optional<Event::Restart> StageGoalKick(Stadium& stadium) {
    // The flag and the tested state differ from the corner's: here the side found in Defend is the
    // one that gets the ball.
    Team* awarded = GiveRestart<States::Team::DefendGoalKick, States::Team::AttackGoalKick, States::Team::Defend>(
        stadium, true, HoldsGoalLine);
    if (!awarded) return std::nullopt;
    const auto* zone = awarded->TriggeredCornerKickGoalKickTrigger();
    return Event::Restart{RestartKind::goalKick, awarded, SpotOf(zone ? zone->goalKickSpot : nullptr)};
}

std::optional<Event::Restart> StageThrowIn(Stadium& stadium) {
    Team* awarded = GiveRestart<States::Team::DefendThrowIn, States::Team::AttackThrowIn, States::Team::Attack>(
        stadium, false, HoldsTouchLine);
    if (!awarded) return std::nullopt;
    return Event::Restart{RestartKind::throwIn, awarded, Checked(Ball::Instance()).OldPosition()};
}

// The referee's award: the side it names takes the kick; the other defends it. A player sent off
// in the foul that led to it has left by now.
template <class Attacking, class Defending>
std::optional<Event::Restart> StageAward(Stadium& stadium, RestartKind kind) {
    // The award must be in place before this runs; Referee::Call stores it before setting the
    // status that leads here. After a Reset it names no team, and nothing is staged.
    const Referee::Award& award = stadium.TheReferee().PendingAward();
    if (!award.team || !award.team->Opponents()) return std::nullopt;
    // The opponents get the defending state first, then the named side the attacking one, the same
    // order as in GiveRestart.
    award.team->Opponents()->ChangeState<Defending>();
    award.team->ChangeState<Attacking>();
    // The free kick from where the foul was; a penalty from the spot (the states place the ball
    // as they begin, at the next frame's tick).
    const host::Vec3 spot = kind == RestartKind::penaltyKick
                                ? States::Player::PenaltySpot(Checked(Checked(award.team->Opponents()).Goal()))
                                : award.spot;
    return Event::Restart{kind, award.team, spot};
}

std::optional<Event::Restart> StageFreeKick(Stadium& stadium) {
    return StageAward<States::Team::AttackFreeKick, States::Team::DefendFreeKick>(stadium, RestartKind::freeKick);
}

std::optional<Event::Restart> StagePenaltyKick(Stadium& stadium) {
    return StageAward<States::Team::AttackPenaltyKick, States::Team::DefendPenaltyKick>(stadium,
                                                                                        RestartKind::penaltyKick);
}

// Each row gives the kind, the calling status, the waiting status, whether staging happens already
// at the call, and the staging function. Only the kick-off is staged at the call. A new kind of
// restart needs a row here, or none of the lookups below will find it.
const RestartRule kRestarts[] = {
    {RestartKind::kickOff, MatchStatus::prepareforkickoff, MatchStatus::waitForGameOn, true, &StageKickOff},
    {RestartKind::cornerKick, MatchStatus::prepareForCornerKick, MatchStatus::cornerKick, false, &StageCornerKick},
    {RestartKind::goalKick, MatchStatus::prepareForGoalKick, MatchStatus::goalKick, false, &StageGoalKick},
    {RestartKind::throwIn, MatchStatus::prepareForThrowIn, MatchStatus::throwIn, false, &StageThrowIn},
    {RestartKind::freeKick, MatchStatus::prepareForFreeKick, MatchStatus::freeKick, false, &StageFreeKick},
    {RestartKind::penaltyKick, MatchStatus::prepareForPenaltyKick, MatchStatus::penaltyKick, false, &StagePenaltyKick},
};

}  // namespace

// The pointer leads into the static table, so it stays valid and must not be freed. Null means the
// status does not call a restart.
const RestartRule* RestartCalledBy(MatchStatus status) {
    for (const RestartRule& rule : kRestarts) {
        if (rule.called == status) return &rule;
    }
    return nullptr;
}

const RestartRule* RestartStagedOnEntry(MatchStatus status) {
    for (const RestartRule& rule : kRestarts) {
        // Picks the one status per row on which staging is due. Entering prepareforkickoff finds
        // the kick-off and waitForGameOn finds nothing, while prepareForCornerKick finds nothing
        // and cornerKick finds the corner.
        if ((rule.stagedAtCall ? rule.called : rule.staged) == status) return &rule;
    }
    return nullptr;
}

// Looks at the waiting status alone, so waitForGameOn counts as a restart waiting to be taken
// although its staging was done earlier, at the call.
bool IsRestartWaitingToBeTaken(MatchStatus status) {
    for (const RestartRule& rule : kRestarts) {
        if (rule.staged == status) return true;
    }
    return false;
}

// Names the side that should get the ball, trying three clues in order of weight: the last player
// to touch it, then which side is in control, then the nearer goal.
Team& AgainstLastToTouch(const Ball& ball, Team& one, Team& other) {
    if (const Player* last = ball.LastToTouch()) return last->Team() == &one ? other : one;
    // Control decides only when exactly one side has it; if both or neither claim it, the distance
    // has to settle the matter.
    if (one.InControl() != other.InControl()) return one.InControl() ? other : one;
    // Squared distances are enough for a comparison. The side whose own goal is nearer gets the
    // ball, and a tie goes to one, so there is always an answer.
    const float toOne = host::SqrDistance(ball.Position(), Checked(one.Goal()).Position());
    const float toOther = host::SqrDistance(ball.Position(), Checked(other.Goal()).Position());
    return toOne <= toOther ? one : other;
}

}  // namespace Entities
