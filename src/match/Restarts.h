#pragma once
// The stoppage machinery: every restart, how it is called, staged and taken, one row of a table.
// A zone (and, to come, the referee) calls a restart by setting the status that asks for it; the
// match waits in GameStopped (the pass button cuts the wait short), then stages it: both sides
// into their states and the ball on its spot, told as a Restart event; the kick, throw or
// reception that follows puts the ball back in play. A new kind of restart is one more row, with
// its two statuses and its sides' states.

#include <optional>

#include "common/Enums.h"
#include "match/MatchEvents.h"

namespace Entities {

class Ball;
class Stadium;
class Team;

struct RestartRule {
    RestartKind kind = RestartKind::kickOff;
    Others::Enums::MatchStatus called;  // the status that calls it
    Others::Enums::MatchStatus staged;  // the status in which it waits to be taken, once staged
    // Staged the moment it is called, the wait then being for its taking (the kick-off, whose
    // sides line up at once); the others are staged once the wait is over.
    bool stagedAtCall = false;
    // Both sides into their states and the ball on its spot; the restart as told, or nothing when
    // neither side can take it now.
    std::optional<Event::Restart> (*stage)(Stadium& stadium) = nullptr;
};

// The restart a status calls, or null.
const RestartRule* RestartCalledBy(Others::Enums::MatchStatus status);
// The restart the stoppage stages as it begins with this status, or null.
const RestartRule* RestartStagedOnEntry(Others::Enums::MatchStatus status);
// Which of two sides a ball out of play goes to: the other than the side that touched it last, a
// bounce off a player included; before anyone has touched it, the other than the side in
// control; with neither, the side whose goal is nearer, the same rule at both ends.
Team& AgainstLastToTouch(const Ball& ball, Team& one, Team& other);
// Whether a kick, throw or reception in this status puts the ball back in play.
bool IsRestartWaitingToBeTaken(Others::Enums::MatchStatus status);

}  // namespace Entities
