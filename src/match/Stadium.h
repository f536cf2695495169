#pragma once
// The match controller: owns the two teams and the pitch landmarks, keeps the clock, the half and
// period and the match status every other controller consults, and stages each restart through
// its states.

#include <string>
#include <vector>

#include "common/Enums.h"
#include "common/Range.h"
#include "common/UserCommand.h"
#include "host/Math.h"
#include "host/Scene.h"
#include "match/MatchClock.h"
#include "match/MatchEvents.h"
#include "match/PlayerContacts.h"
#include "match/Referee.h"
#include "match/ShootOutTally.h"
#include "statemachine/MachineBehaviour.h"

namespace host {
class Node;
}

namespace Entities {

class Goal;
class Team;
class Player;

// A goal as the match report tells it.
struct GoalEvent {
    int minute = 0;
    int second = 0;
    Others::Enums::Side scoringSide = Others::Enums::Side::none;  // the side that was given the goal
    Team* scoringTeam = nullptr;
    // The last player of either side to touch the ball, and his name ("First Surname"), written at
    // the late tick of the frame (the goal itself is seen in a physics step, which allocates nothing).
    const Player* scoredBy = nullptr;
    std::string scorer;
    bool ownGoal = false;  // that player defends the goal the ball went into
};

// Pitch landmarks, all scene nodes.
struct Points {
    host::Node* centerSpot = nullptr;
    host::Node* topLeft = nullptr;     // smallest x, largest z
    host::Node* topRight = nullptr;    // largest x
    host::Node* bottomLeft = nullptr;  // smallest z
    host::Node* bottomRight = nullptr;
};

class Stadium : public MachineBehaviour {
public:
    static Stadium* Instance() { return host::Scene::CurrentSingle<Stadium>(); }
    ~Stadium() override;

    void OnCreate() override;
    void AddStates() override;
    void LateTick() override;

    // The user resumes: the next period after the end of one (extra time only after a level
    // score, then the shoot-out), else straight back to whatever was paused.
    void ChangeStateToGameOn();
    void ChangeStateToGamePause();
    // A side gives the match up: play ends at once and the other side wins, whatever the score
    // (none ends it with the score as it stands). Nothing once play is over.
    void Forfeit(Others::Enums::Side side);
    // The side that gave the match up; none when nobody did.
    Others::Enums::Side Forfeited() const { return forfeitedBy; }
    // Play was ended by a forfeit, before its time.
    bool EndedEarly() const { return endedEarly; }
    // The clock routine: one step of the match clock.
    void IncrementGameTime();
    void StartClock();
    void StopClock();
    void Reset();
    // Strictly inside the four lines (height ignored).
    bool InsideArea(host::Vec3 pos) const;

    // Properties.
    bool UseExternalMatchSettings() const { return useExternalMatchSettings; }
    void SetUseExternalMatchSettings(bool v) { useExternalMatchSettings = v; }
    int HalfLength() const { return clock.halfLength; }
    void SetHalfLength(int v) { clock.halfLength = v; }
    Others::Range AdditionalTimeRange() const { return clock.additionalTimeRange; }
    void SetAdditionalTimeRange(Others::Range v) { clock.additionalTimeRange = v; }
    Others::Enums::Difficulty Difficulty() const { return difficulty; }
    // The difficulty a side plays at: the one chosen, for a side the computer plays; a person's own
    // side plays at normal whatever is chosen, so that the choice makes the computer harder or
    // easier against him rather than his own team-mates too.
    Others::Enums::Difficulty DifficultyFor(const Team* team) const;
    void SetDifficulty(Others::Enums::Difficulty v) { difficulty = v; }
    Others::Enums::MatchType MatchType() const { return matchType; }
    void SetMatchType(Others::Enums::MatchType v) { matchType = v; }
    Team* AwayTeam() const { return awayTeam; }
    void SetAwayTeam(Team* v) { awayTeam = v; }
    Team* HomeTeam() const { return homeTeam; }
    void SetHomeTeam(Team* v) { homeTeam = v; }
    const Points& PitchPoints() const { return pitchPoints; }
    void SetPitchPoints(const Points& v) { pitchPoints = v; }
    bool KeeperHasBall() const { return keeperHasBall; }
    void SetKeeperHasBall(bool v) { keeperHasBall = v; }
    bool HasAddedAdditionalTime() const { return clock.hasAddedAdditionalTime; }
    void SetHasAddedAdditionalTime(bool v) { clock.hasAddedAdditionalTime = v; }
    float MinComfortZoneSq() const { return minComfortZoneSq; }
    void SetMinComfortZoneSq(float v) { minComfortZoneSq = v; }
    float TimeUpdateFreq() const { return clock.timeUpdateFreq; }
    void SetTimeUpdateFreq(float v) { clock.timeUpdateFreq = v; }
    int AdditionalTime() const { return clock.additionalTime; }
    void SetAdditionalTime(int v) { clock.additionalTime = v; }
    int Minutes() const { return clock.minutes; }
    void SetMinutes(int v) { clock.minutes = v; }
    int NextStopTime() const { return clock.nextStopTime; }
    void SetNextStopTime(int v) { clock.nextStopTime = v; }
    int Seconds() const { return clock.seconds; }
    void SetSeconds(int v) { clock.seconds = v; }
    Others::Enums::MatchHalf MatchHalf() const { return clock.matchHalf; }
    void SetMatchHalf(Others::Enums::MatchHalf v) { clock.matchHalf = v; }
    Others::Enums::MatchStatus MatchStatus() const { return matchStatus; }
    void SetMatchStatus(Others::Enums::MatchStatus v) { matchStatus = v; }
    Others::Enums::TimeInPlay TimeInPlay() const { return clock.timeInPlay; }
    void SetTimeInPlay(Others::Enums::TimeInPlay v) { clock.timeInPlay = v; }

    // The goals of the match so far, in order.
    const std::vector<GoalEvent>& Goals() const { return goals; }
    void RecordGoal(Team& scoringTeam, const Player* lastTouch);

    // The penalty shoot-out, once a level score after extra time has led to one.
    ShootOutTally& ShootOut() { return shootOut; }
    const ShootOutTally& ShootOut() const { return shootOut; }
    // The goal every kick of the shoot-out is taken at.
    Goal* ShootOutGoal() const { return shootOutGoal; }
    void SetShootOutGoal(Goal* v) { shootOutGoal = v; }
    // Neither side ahead on goals.
    bool IsLevel() const;
    // Whether the period that has just ended ends the match: normal time with a winner (or with
    // no extra time to come), or extra time with a winner.
    bool EndsTheMatch() const;
    // The side that won: by a forfeit, else on goals, else on penalties; none while undecided.
    Others::Enums::Side Winner() const;
    // Play is over and the full-time screen is up.
    bool IsOver() const;

    // What happens in the match, as it happens (match/MatchEvents.h): publishing an event, stamped
    // with the frame and the clock, and the events of the frame being run (or of an earlier one,
    // until the next is published).
    void Publish(const EventRecord& what);
    const std::vector<MatchEvent>& Events() const;
    const std::vector<MatchEvent>& EventsOf(std::uint64_t frame) const { return events.Of(frame); }
    const MatchEvents& EventList() const { return events; }
    // Every player's place and the ball's now, kept for an event of this frame; its index.
    int KeepSnapshot();
    // The period the clock is in.
    Period CurrentPeriod() const { return clock.CurrentPeriod(); }
    // The match clock (match/MatchClock.h), whose values the properties above give.
    MatchClock& Clock() { return clock; }
    const MatchClock& Clock() const { return clock; }
    // The phase the match controller's states have staged, and the move to a new one (told as an
    // event).
    MatchPhase Phase() const { return phase; }
    void EnterPhase(MatchPhase next);
    // A kick, throw or reception puts the ball back in play from a restart; the first kick-off of a
    // period starts it.
    void PutBallInPlay();
    // The clock has reached the end of the period: play stops.
    void EndPeriod();

    // The referee (match/Referee.h): the Laws, when they are played.
    Referee& TheReferee() { return referee; }
    const Referee& TheReferee() const { return referee; }

    // The users' commands (common/UserCommand.h): user one's and user two's of the frame being run,
    // and of the frame before, given at the frame's start. A user who asks for the pause pauses.
    using UserCommands = std::array<Others::UserCommand, 2>;
    void SetCommands(const UserCommands& next);
    const Others::UserCommand& Command(int user) const;
    const Others::UserCommand& PreviousCommand(int user) const;

private:
    void TurnTeams(Others::Enums::Side homeSide, Others::Enums::Side awaySide);
    // Tells the meetings of opponents' bodies that begin in this frame of play.
    void PublishContacts();

    bool useExternalMatchSettings = true;
    Others::Enums::Difficulty difficulty = Others::Enums::Difficulty::normal;
    Others::Enums::MatchType matchType = Others::Enums::MatchType::normalTimeAndAdditionalTimeOnly;
    Team* awayTeam = nullptr;
    Team* homeTeam = nullptr;
    Points pitchPoints;
    bool keeperHasBall = false;
    float aiUpdateFrequency = 0.0f;
    float minComfortZoneSq = 0.0f;
    Others::Enums::MatchStatus matchStatus = Others::Enums::MatchStatus::prepareforkickoff;
    std::vector<GoalEvent> goals;
    std::size_t goalsNamed = 0;
    ShootOutTally shootOut;
    Others::Enums::Side forfeitedBy = Others::Enums::Side::none;
    bool endedEarly = false;
    Goal* shootOutGoal = nullptr;
    MatchClock clock;
    MatchEvents events;
    Referee referee;
    PlayerContacts contacts;
    std::vector<PlayerContacts::Body> homeBodies;
    std::vector<PlayerContacts::Body> awayBodies;
    UserCommands commands{};
    UserCommands previousCommands{};
    MatchPhase phase = MatchPhase::loading;
    bool periodUnderWay = false;
};

}  // namespace Entities
