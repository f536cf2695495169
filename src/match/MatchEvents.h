#pragma once
// What happens in a match, as plain records: the simulation publishes them as they happen, and
// whatever tells of the match (the ticker and the report, the interface, the sounds, the body
// animation, the achievements, later the referee) reads them instead of watching the match's
// state or being called from it. The list holds one frame's events: the first event published in
// a frame replaces the last frame's, and each event carries the frame it belongs to. An event
// published between two frames (a user's resume) belongs to the frame that comes next.
//
// Events name players and teams by address: they are good for as long as the match is. Nothing in
// them allocates, so that publishing costs nothing in a physics step.

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include "common/Enums.h"
#include "host/Math.h"
#include "match/ShootOutTally.h"

namespace Entities {

class Player;
class Team;

// Every player's place and the ball's at one moment: each team's players in team order.
struct Snapshot {
    static constexpr int kMaxPlayers = 11;
    struct Side {
        std::array<host::Vec3, kMaxPlayers> players{};
        int count = 0;
    };
    Side home;
    Side away;
    host::Vec3 ball;
};

enum class KickKind { pass, loftedPass, shot, clearance, throwIn, keeperKick };
enum class RestartKind { kickOff, throwIn, cornerKick, goalKick, freeKick, penaltyKick };
enum class Boundary { touchLine, goalLine };
// Why play stopped.
enum class WhistleFor { goal, outOfPlay, endOfPeriod, foul, offside };
// The periods of a match, in order.
enum class Period { firstHalf, secondHalf, extraTimeFirstHalf, extraTimeSecondHalf, shootOut };
// The match controller's phase, as its states stage it.
enum class MatchPhase { loading, stopped, inPlay, paused, shootOut, fullTime };

namespace Event {

// A player kicks (or throws) the ball: where from, where to and how hard, and to whom, with every
// player's place at that moment (an index into the frame's snapshots).
struct Kick {
    const Player* kicker = nullptr;
    KickKind kind = KickKind::pass;
    host::Vec3 from;
    host::Vec3 destination;
    float power = 0.0f;
    const Player* receiver = nullptr;  // the team-mate it is for; for a shot, the keeper facing it
    int snapshot = -1;
};

// The ball touches a player: he takes it under control, or it bounces off him.
struct Touch {
    const Player* player = nullptr;
    bool deflection = false;
    host::Vec3 position;      // the player's
    host::Vec3 ballVelocity;  // the ball's as it met him
};

// A player challenges the carrier for the ball.
struct Tackle {
    const Player* tackler = nullptr;
    const Player* carrier = nullptr;  // null when the ball had no carrier by then
    bool won = false;
    host::Vec3 tacklerPosition;
    host::Vec3 carrierPosition;
    host::Vec3 tacklerVelocity;
    host::Vec3 carrierVelocity;
    host::Vec3 carrierFacing;
    bool sliding = false;
    // He got to the ball before the man (a mistimed tackle reaches the man first).
    bool ballFirst = true;
    // The carrier had the ball at his feet and was within a slide's reach: a challenge on a man
    // who has already lost the ball, or one from beyond reach, touches nobody.
    bool reached = false;
};

// Two opponents' bodies touch, told once as they meet: each one's place, velocity and facing then.
struct BodyContact {
    struct Body {
        const Player* player = nullptr;
        host::Vec3 position;
        host::Vec3 velocity;
        host::Vec3 facing;
    };
    Body one;
    Body other;
};

// The referee's calls. A foul by `offender` on `victim` where it happened, to be punished by a
// free kick or, inside the offender's own penalty area, a penalty.
struct Foul {
    const Player* offender = nullptr;
    const Player* victim = nullptr;
    host::Vec3 position;
    bool penalty = false;
};
// A player is caught offside where he played the ball.
struct Offside {
    const Player* player = nullptr;
    host::Vec3 position;
};
// Play goes on after a foul, the fouled side having the ball; `calledBack` when it lost it within
// the time and the free kick is given after all.
struct Advantage {
    const Team* team = nullptr;
    bool calledBack = false;
};
struct Card {
    const Player* player = nullptr;
    bool red = false;
    bool secondYellow = false;
};
// A player shown the red card leaves the pitch.
struct SentOff {
    const Player* player = nullptr;
};

// A keeper stops a shot (`caught`: he holds it), or gathers a loose ball.
struct Save {
    const Player* keeper = nullptr;
    bool caught = true;
};
struct Catch {
    const Player* keeper = nullptr;
};
// A keeper goes for a shot: where he dives to.
struct Dive {
    const Player* keeper = nullptr;
    host::Vec3 target;
};

struct Goal {
    const Team* scoringTeam = nullptr;
    const Player* scorer = nullptr;  // the last player to play the ball, null when nobody had
    bool ownGoal = false;
};

// The ball leaves the pitch: where, who played it last and whose restart it is.
struct BallOut {
    Boundary boundary = Boundary::touchLine;
    host::Vec3 position;
    const Player* lastTouch = nullptr;
    const Team* awarded = nullptr;
    RestartKind restart = RestartKind::throwIn;
};

struct Whistle {
    WhistleFor reason = WhistleFor::outOfPlay;
};

// A restart is staged: which, for whom and where the ball is put.
struct Restart {
    RestartKind kind = RestartKind::kickOff;
    const Team* team = nullptr;
    host::Vec3 spot;
};

struct PeriodStart {
    Period period = Period::firstHalf;
};
struct PeriodEnd {
    Period period = Period::firstHalf;
};

struct ShootOutKick {
    const Team* team = nullptr;
    const Player* taker = nullptr;
    PenaltyOutcome outcome = PenaltyOutcome::missed;
};

// The match controller moves from one phase to the next, the match status as it stood then.
struct Phase {
    MatchPhase from = MatchPhase::loading;
    MatchPhase to = MatchPhase::loading;
    Others::Enums::MatchStatus status = Others::Enums::MatchStatus::prepareforkickoff;
};
// The match is loaded and waits for a tap to start.
struct ReadyToStart {};
// A user resumes: after a pause, or into what follows the end of a period.
struct Resume {
    bool afterPeriod = false;
};

}  // namespace Event

using EventRecord =
    std::variant<Event::Kick, Event::Touch, Event::Tackle, Event::Save, Event::Catch, Event::Dive, Event::Goal,
                 Event::BallOut, Event::Whistle, Event::Restart, Event::PeriodStart, Event::PeriodEnd,
                 Event::ShootOutKick, Event::Phase, Event::ReadyToStart, Event::Resume, Event::Foul, Event::Offside,
                 Event::Advantage, Event::Card, Event::SentOff, Event::BodyContact>;

struct MatchEvent {
    std::uint64_t frame = 0;  // the game's frame count
    bool inPhysicsStep = false;
    int minute = 0;  // the match clock
    int second = 0;
    EventRecord what;

    template <class T>
    const T* As() const {
        return std::get_if<T>(&what);
    }
};

// One frame's events, in the order they happened, and the snapshots they refer to.
class MatchEvents {
public:
    MatchEvents();

    void Publish(std::uint64_t frame, bool inPhysicsStep, int minute, int second, const EventRecord& what);
    // Keeps a snapshot for an event about to be published; its index.
    int Keep(std::uint64_t frame, const Snapshot& snapshot);

    // The events of `frame`: none when none was published in it.
    const std::vector<MatchEvent>& Of(std::uint64_t frame) const;
    const Snapshot* SnapshotOf(const MatchEvent& event, int index) const;
    std::uint64_t Frame() const { return frame_; }

private:
    void Begin(std::uint64_t frame);

    std::uint64_t frame_ = 0;
    std::vector<MatchEvent> events_;
    std::vector<Snapshot> snapshots_;
};

const char* ToString(KickKind kind);
const char* ToString(RestartKind kind);
const char* ToString(Period period);

}  // namespace Entities
