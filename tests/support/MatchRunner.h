#pragma once
// Plays whole computer-against-computer matches headless, without the menus, and keeps what the
// tests check: the score, the restarts, possession, the longest stoppage and the longest spell of
// open play in which the ball did not move.

#include <cstdint>
#include <functional>
#include <string>

#include "common/Enums.h"

namespace Entities {
class Stadium;
}

struct MatchSummary {
    int homeGoals = 0, awayGoals = 0;
    int goalsRecorded = 0;  // goal events the zones recorded
    int homeShots = 0, awayShots = 0;
    int kickOffs = 0, throwIns = 0, cornerKicks = 0, goalKicks = 0;
    int homePossession = 0, awayPossession = 0;  // clock steps
    double longestStoppage = 0.0;   // game seconds in one stretch of a status other than on
    double longestStillBall = 0.0;  // game seconds of open play with the ball within 1 m of one point
    int errors = 0;                 // failures the frame loop reported
    std::string firstError;
    bool finite = true;             // every player and the ball kept finite positions and velocities
    bool ballKept = true;           // the ball stayed above the ground and inside the stadium
    bool finished = false;          // played to the end of extra time
    int frames = 0;
};

struct MatchOptions {
    std::uint64_t seed = 1;
    Others::Enums::Difficulty difficulty = Others::Enums::Difficulty::normal;
    int homeTeam = 0;
    int awayTeam = 1;
    int maxFrames = 60 * 60 * 15;
    // Called after every frame, for tests that watch a match as it goes.
    std::function<void(const Entities::Stadium&)> onFrame;
};

MatchSummary PlayMatch(const MatchOptions& options);
std::string Describe(const MatchSummary& s);
