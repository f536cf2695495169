#pragma once
// Whole seeded computer-against-computer matches, played through the match driver (the program's
// own way of playing a match), and what the tests check of them: the score, the restarts,
// possession, the longest stoppage and the longest spell of open play in which the ball did not
// move. Each match runs in a scratch working directory, so that the settings it saves go nowhere.

#include <cstdint>
#include <functional>
#include <memory>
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
    double longestStoppage = 0.0;                // game seconds in one stretch of a status other than on
    double longestStillBall = 0.0;               // game seconds of open play with the ball within 1 m of one point
    int errors = 0;                              // failures the frame loop reported
    std::string firstError;                      // the first of them, or why the driver gave up
    bool finite = true;                          // every player and the ball kept finite positions and velocities
    bool ballKept = true;                        // the ball's centre stayed above the ground and inside the stadium
    bool finished = false;                       // played to its end and back to the main menu
    int frames = 0;                              // frames of the match, from its kick-off prompt on
    // How it ended, as the match report tells it.
    bool levelAtNinety = false;
    bool extraTime = false;  // played into extra time
    bool penalties = false;  // went to a shoot-out
    int homePenalties = 0, awayPenalties = 0;
    std::string winner;          // "home", "away", or empty
    int goalsWithoutScorer = 0;  // goals reported with nobody's name
};

struct SeededMatch {
    std::uint64_t seed = 1;
    Others::Enums::Difficulty difficulty = Others::Enums::Difficulty::normal;
    int homeTeam = 0;  // teams of the first competition of the first country
    int awayTeam = 1;
    // Stops the match after this many of its frames (0: plays it to the end).
    int maxFrames = 0;
    // Fouls and offside called: off, the match plays as it did before there was a referee.
    bool rules = false;
    // Called after every frame in which a match exists, for tests that watch it as it goes.
    std::function<void(const Entities::Stadium&)> onFrame;
};

MatchSummary PlayMatch(const SeededMatch& match);

namespace Touchline {
class MatchDriver;
}
namespace TestSupport {
class TempDirectory;
class WorkingDirectory;
}  // namespace TestSupport

// A computer-against-computer match through the menus to its first kick-off, in a scratch
// working directory, for benchmarks and tests that then watch it frame by frame.
class MatchInPlay {
public:
    explicit MatchInPlay(std::uint64_t seed, bool rules = false);
    ~MatchInPlay();
    Touchline::MatchDriver& Driver() { return *driver_; }

private:
    std::unique_ptr<TestSupport::TempDirectory> directory_;
    std::unique_ptr<TestSupport::WorkingDirectory> inside_;
    std::unique_ptr<Touchline::MatchDriver> driver_;
};
std::string Describe(const MatchSummary& s);
