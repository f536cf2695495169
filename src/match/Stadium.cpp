/*
 * Carries a match from period to period and holds what its states share: clock, status, phase,
 * goals, events and shoot-out tally. Each late tick publishes the opponents' contacts, lets the
 * referee watch, runs the state machine and then names new scorers. A resume goes through
 * ChangeStateToGameOn, which either returns to what was paused or, from GameStopped, reads the
 * clock and the score to choose full time, another period or penalties. Events are stamped with
 * the clock as it stands when they are published, so the order of clock changes and publishing
 * matters.
 */
#include "match/Stadium.h"

#include <cctype>
#include <string>

#include "host/Node.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "match/Ball.h"
#include "match/MatchSetup.h"
#include "match/states/FullTime.h"
#include "match/states/GameOn.h"
#include "match/states/GamePaused.h"
#include "match/states/GameStopped.h"
#include "match/states/Load.h"
#include "match/states/PenaltyShootOut.h"
#include "player/Player.h"
#include "team/Team.h"

namespace Entities {

using Others::Enums::MatchHalf;
using Others::Enums::MatchStatus;
using Others::Enums::MatchType;
using Others::Enums::Side;
using Others::Enums::TimeInPlay;

// Gives up the scene's single slot, which Instance reads, and does nothing when there is no scene.
Stadium::~Stadium() {
    if (host::Scene* scene = SceneOrNull()) scene->ClearSingle(this);
}

namespace {

// Room for the goals of any match, so that recording one does not allocate.
constexpr std::size_t kGoalsReserved = 64;

}  // namespace

void Stadium::OnCreate() {
    GetScene().SetSingle<Stadium>(this);
    goals.reserve(kGoalsReserved);
}

void Stadium::AddStates() {
    AddState<States::Stadium::Load>();
    AddState<States::Stadium::GameOn>();
    AddState<States::Stadium::GamePaused>();
    AddState<States::Stadium::GameStopped>();
    AddState<States::Stadium::PenaltyShootOut>();
    AddState<States::Stadium::FullTime>();
    SetInitialState<States::Stadium::Load>();
}

void Stadium::LateTick() {
    PublishContacts();
    // The referee's calls of the frame come first, so that the stoppage they call begins now.
    referee.Watch(*this, GetScene().GetTime().frameDuration);
    MachineBehaviour::LateTick();
    // goalsNamed marks how far the list has been handled, so a goal is visited once: with three
    // goals and goalsNamed at 2, only the third is named. A goal nobody touched keeps an empty
    // scorer.
    for (; goalsNamed < goals.size(); ++goalsNamed) {
        GoalEvent& goal = goals[goalsNamed];
        if (goal.scoredBy) goal.scorer = goal.scoredBy->_name + " " + goal.scoredBy->surname;
    }
}

void Stadium::PublishContacts() {
    // Contacts belong to open play between two sides; in any other status the tracker is emptied.
    if (matchStatus != MatchStatus::on || !homeTeam || !awayTeam) {
        contacts.Clear();
        return;
    }
    for (auto [team, bodies] : {std::pair{homeTeam, &homeBodies}, std::pair{awayTeam, &awayBodies}}) {
        bodies->clear();
        // The bodies must keep the order of Players(), since the indices that Meet returns are
        // used below to look the players up in those same lists. Leaving a player out here would
        // pair the wrong men.
        for (const Player* p : team->Players()) bodies->push_back(PlayerContacts::Body{p, p->Position()});
    }
    const auto body = [](const Player& p) {
        return Event::BodyContact::Body{&p, p.Position(), p.SteeringBehavioursController().Velocity(),
                                        p.GetNode().Forward()};
    };
    const float reach = Managers::Configuration::Tuning().referee.contactDistance;
    for (const auto& [h, a] : contacts.Meet(homeBodies, awayBodies, reach)) {
        const Player& home = *homeTeam->Players()[static_cast<std::size_t>(h)];
        const Player& away = *awayTeam->Players()[static_cast<std::size_t>(a)];
        Publish(Event::BodyContact{body(home), body(away)});
    }
}

void Stadium::IncrementGameTime() { clock.Step(homeTeam, awayTeam, host::GameRandom()); }

void Stadium::StartClock() {
    StartRoutine(
        "IncrementGameTime", [this] { return clock.timeUpdateFreq; }, [this] { IncrementGameTime(); });
}

// The name must match the one StartClock gives, or the routine goes on running.
void Stadium::StopClock() { StopRoutine("IncrementGameTime"); }

void Stadium::ChangeStateToGamePause() {
    // Play is over: there is nothing left to pause.
    if (IsCurrentState<States::Stadium::FullTime>()) return;
    ChangeState<States::Stadium::GamePaused>();
}

// The half-turn is added to the present rotation while the sides are set outright, so call this
// once for each change of ends; a second call would turn the teams back but leave their sides as
// they are.
void Stadium::TurnTeams(Side homeSide, Side awaySide) {
    for (Team* team : {homeTeam, awayTeam}) {
        if (team) team->GetNode().RotateYaw(180.0f);
    }
    if (homeTeam) homeTeam->SetSide(homeSide);
    if (awayTeam) awayTeam->SetSide(awaySide);
}

// False too when a team is missing, which EndsTheMatch takes as a score that is not level.
bool Stadium::IsLevel() const { return homeTeam && awayTeam && homeTeam->Scores() == awayTeam->Scores(); }

bool Stadium::EndsTheMatch() const {
    if (referee.Abandoned()) return true;
    // A first half ends nothing by itself. After a second half, 2-1 ends the match, while 1-1 in
    // normal time ends it only under normalTimeOnly.
    if (clock.matchHalf != MatchHalf::secondHalf) return false;
    switch (clock.timeInPlay) {
        case TimeInPlay::normalTime:
            return !IsLevel() || matchType == MatchType::normalTimeOnly;
        case TimeInPlay::extraTime:
            return !IsLevel();
        case TimeInPlay::penaltiesTime:
            return false;
    }
    return false;
}

// The order is the precedence: a forfeit beats an abandonment, which beats the goals, and the
// shoot-out counts only when the goals are level. An undecided shoot-out gives none.
Side Stadium::Winner() const {
    if (!homeTeam || !awayTeam) return Side::none;
    if (forfeitedBy != Side::none) return forfeitedBy == Side::home ? Side::away : Side::home;
    // A side left with too few players loses, whatever the score.
    if (const Team* out = referee.Abandoned()) return out == homeTeam ? Side::away : Side::home;
    if (homeTeam->Scores() != awayTeam->Scores())
        return homeTeam->Scores() > awayTeam->Scores() ? Side::home : Side::away;
    return shootOut.Winner();
}

bool Stadium::IsOver() const { return IsCurrentState<States::Stadium::FullTime>(); }

void Stadium::Forfeit(Side side) {
    if (IsOver()) return;
    // Set before the change of state, because FullTime asks Winner as it is entered.
    forfeitedBy = side;
    endedEarly = true;
    Publish(Event::Resume{true});
    ChangeState<States::Stadium::FullTime>();
}

void Stadium::ChangeStateToGameOn() {
    if (IsCurrentState<States::Stadium::FullTime>()) return;
    // In GameStopped the call is taken to mean that the period is over and moves the match on, so
    // it must not come during an ordinary stoppage. In other states the clock and the ends stay
    // untouched.
    if (!IsCurrentState<States::Stadium::GameStopped>()) {
        Publish(Event::Resume{false});
        // Back to what the pause interrupted: a shoot-out goes on from the kick it stood at.
        if (clock.timeInPlay == TimeInPlay::penaltiesTime)
            ChangeState<States::Stadium::PenaltyShootOut>();
        else
            ChangeState<States::Stadium::GameOn>();
        return;
    }
    // The pause menu that showed the end of the period goes.
    const auto hidePausePanel = [this] { Publish(Event::Resume{true}); };
    // Asked before the clock is changed, since the answer rests on the half and the time of the
    // period just ended.
    if (EndsTheMatch()) {
        hidePausePanel();
        ChangeState<States::Stadium::FullTime>();
        return;
    }
    if (clock.timeInPlay == TimeInPlay::normalTime) {
        if (clock.matchHalf == MatchHalf::firstHalf) {
            clock.StartPeriod(45, 90, MatchHalf::secondHalf);
            TurnTeams(Side::away, Side::home);
        } else {
            clock.timeInPlay = TimeInPlay::extraTime;
            clock.StartPeriod(90, 105, MatchHalf::firstHalf);
            // The sides alternate: swapped for the second half, back for the first half of extra
            // time, swapped again for its second.
            TurnTeams(Side::home, Side::away);
        }
    } else if (clock.timeInPlay == TimeInPlay::extraTime) {
        if (clock.matchHalf == MatchHalf::firstHalf) {
            clock.StartPeriod(105, 120, MatchHalf::secondHalf);
            TurnTeams(Side::away, Side::home);
        } else {
            // Any added minutes are dropped, so the events that follow are stamped from 120:00.
            clock.minutes = 120;
            clock.seconds = 0;
            clock.timeInPlay = TimeInPlay::penaltiesTime;
            hidePausePanel();
            ChangeState<States::Stadium::PenaltyShootOut>();
            return;
        }
    } else {
        // The shoot-out stages itself.
        return;
    }
    // The status goes first, because the restart staged as a stoppage begins is looked up by it.
    matchStatus = MatchStatus::prepareforkickoff;
    ChangeState<States::Stadium::GameStopped>();
    hidePausePanel();
}

void Stadium::Reset() {
    clock.minutes = 0;
    clock.seconds = 0;
    shootOut = ShootOutTally{};
    for (Team* team : {homeTeam, awayTeam}) {
        // Rotations are set outright here, which cancels whatever half-turns TurnTeams has added.
        if (team) team->GetNode().SetRotation(host::Quat::Identity());
    }
    if (homeTeam) homeTeam->GetNode().SetRotation(host::Quat::Yaw(180.0f));
    if (awayTeam) awayTeam->GetNode().SetRotation(host::Quat::Yaw(0.0f));
}

// A null team gets the chosen difficulty.
Others::Enums::Difficulty Stadium::DifficultyFor(const Team* team) const {
    return team && team->IsUserControlled() ? Others::Enums::Difficulty::normal : difficulty;
}

void Stadium::RecordGoal(Team& scoringTeam, const Player* lastTouch) {
    GoalEvent goal;
    goal.minute = clock.minutes;
    goal.second = clock.seconds;
    goal.scoringSide = scoringTeam.Side();
    goal.scoringTeam = &scoringTeam;
    // With no last touch the goal has no scorer and is not an own goal.
    if (lastTouch) {
        goal.scoredBy = lastTouch;
        goal.ownGoal = lastTouch->Team() != &scoringTeam;
    }
    goals.push_back(goal);
}

void Stadium::Publish(const EventRecord& what) {
    const host::Time& time = GetScene().GetTime();
    events.Publish(time.frameCount, time.inPhysicsStep, clock.minutes, clock.seconds, what);
}

const std::vector<MatchEvent>& Stadium::Events() const { return events.Of(GetScene().GetTime().frameCount); }

int Stadium::KeepSnapshot() {
    Snapshot snapshot;
    for (auto [team, side] : {std::pair{homeTeam, &snapshot.home}, std::pair{awayTeam, &snapshot.away}}) {
        if (!team) continue;
        for (const Player* p : team->Players()) {
            // Players beyond kMaxPlayers are left out, so the fixed array is not overrun.
            if (side->count == Snapshot::kMaxPlayers) break;
            side->players[static_cast<std::size_t>(side->count++)] = p->Position();
        }
    }
    if (const Ball* ball = Ball::Instance()) snapshot.ball = ball->Centre();
    return events.Keep(GetScene().GetTime().frameCount, snapshot);
}

void Stadium::EnterPhase(MatchPhase next) {
    const MatchPhase from = phase;
    phase = next;
    // The event carries the match status of this moment; one set after the call is not in it.
    Publish(Event::Phase{from, next, matchStatus});
}

void Stadium::SetCommands(const UserCommands& next) {
    // Call this once a frame: a second call would make this frame's commands the previous ones.
    // Both sets are in place before the pause acts, and two users asking together pause once.
    previousCommands = commands;
    commands = next;
    for (const Others::UserCommand& c : commands) {
        if (c.pause) {
            ChangeStateToGamePause();
            break;
        }
    }
}

namespace {

const Others::UserCommand& Of(const Stadium::UserCommands& commands, int user) {
    // Static, so the reference returned for an index out of range, such as -1 or 2, stays valid.
    static const Others::UserCommand kNobody;
    return user >= 0 && user < static_cast<int>(commands.size()) ? commands[static_cast<std::size_t>(user)] : kNobody;
}

}  // namespace

const Others::UserCommand& Stadium::Command(int user) const { return Of(commands, user); }
const Others::UserCommand& Stadium::PreviousCommand(int user) const { return Of(previousCommands, user); }

void Stadium::EndPeriod() {
    matchStatus = MatchStatus::ended;
    // Cleared so that the next kick-off publishes a PeriodStart.
    periodUnderWay = false;
    Publish(Event::Whistle{WhistleFor::endOfPeriod});
    Publish(Event::PeriodEnd{CurrentPeriod()});
}

void Stadium::PutBallInPlay() {
    // Later restarts in the same period find periodUnderWay set and only turn the status on.
    if (matchStatus == MatchStatus::waitForGameOn && !periodUnderWay) {
        periodUnderWay = true;
        matchStatus = MatchStatus::on;
        Publish(Event::PeriodStart{CurrentPeriod()});
        return;
    }
    matchStatus = MatchStatus::on;
}

// A point exactly on a line is outside. The test compares x and z alone, so the pitch must lie
// along the axes, and three corners are enough.
bool Stadium::InsideArea(host::Vec3 pos) const {
    const host::Vec3 topLeft = Checked(pitchPoints.topLeft).Position();
    const host::Vec3 topRight = Checked(pitchPoints.topRight).Position();
    const host::Vec3 bottomLeft = Checked(pitchPoints.bottomLeft).Position();
    return topLeft.x < pos.x && pos.x < topRight.x && bottomLeft.z < pos.z && pos.z < topLeft.z;
}

}  // namespace Entities
