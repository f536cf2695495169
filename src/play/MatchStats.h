#pragma once
// The texture of a match, read from its events frame by frame: how often each side restarts,
// shoots and scores, who scores and how, how many touches a side strings together before the
// other has the ball, where across the pitch play goes, and what follows a kick-off after a
// goal. `touchline simulate --stats` sums these over many matches.

#include <cstdint>
#include <map>
#include <vector>

namespace Entities {
class Player;
class Stadium;
class Team;
struct MatchEvent;
}  // namespace Entities

namespace Touchline {

struct SideStats {
    double rating = 0.0;  // the mean rating of the eleven who started
    int goals = 0;
    int ownGoalsFor = 0;  // goals given to this side that an opponent put in his own net
    int shots = 0;
    int corners = 0;
    int throwIns = 0;
    int goalKicks = 0;
    int twoGoalsOnePlayer = 0;  // 1 when the side scored exactly two and one player scored both
};

struct MatchStats {
    SideStats home;
    SideStats away;
    // Goals by players on the left of their formation and on its right (own goals left out).
    int leftSideGoals = 0;
    int rightSideGoals = 0;
    // Each spell of one side's possession: the touches of its players in turn, one a player
    // (his taking the ball and his pass are one touch), and how long it lasted.
    std::vector<int> possessionTouches;
    double possessionSeconds = 0.0;  // summed over the spells
    // Frames of play (the ball in play), and of those the frames with the ball in the outer thirds
    // of the pitch's width and in its outer half.
    int playFrames = 0;
    int outerThirdFrames = 0;
    int outerHalfFrames = 0;
    // After each goal in open play's periods, the side that concedes kicks off: whether it, or the
    // other side, scores next within ten minutes of the match clock and in the same period.
    int kickOffsAfterConceding = 0;
    int kickerScoredNext = 0;
    int otherScoredNext = 0;
    double gameMinutes = 0.0;  // of normal and extra time played
};

class MatchStatsCollector {
public:
    // Reads the frame just run (call after every frame); nothing while there is no match.
    void Observe();
    // The match as it stands; finished once it is over.
    MatchStats Result() const;

private:
    struct Play {
        const Entities::Team* team = nullptr;
        const Entities::Player* player = nullptr;
    };
    void Read(const Entities::Stadium& stadium, const Entities::MatchEvent& event);
    void Played(const Entities::Team* team, const Entities::Player* player, std::uint64_t frame);
    void EndPossession(std::uint64_t frame);
    SideStats& Side(const Entities::Team* team);

    const Entities::Stadium* stadium_ = nullptr;
    const Entities::Team* homeTeam_ = nullptr;
    MatchStats stats_;
    // The possession under way.
    const Entities::Team* holder_ = nullptr;
    const Entities::Player* lastPlayer_ = nullptr;
    int touches_ = 0;
    std::uint64_t heldSince_ = 0;
    // The goals so far: side, clock in seconds, period.
    struct GoalSeen {
        bool home = false;
        int clockSeconds = 0;
        int period = 0;
    };
    std::vector<GoalSeen> goals_;
    int period_ = 0;
    std::map<const Entities::Player*, int> homeScorers_;
    std::map<const Entities::Player*, int> awayScorers_;
};

}  // namespace Touchline
