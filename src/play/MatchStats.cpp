/*
 * Tallies a match frame by frame into one running set of figures. Each call to Observe reads the
 * events of one frame, hands them to Read, and then samples the ball's place while the match is
 * on. Read turns events into counts for a side and passes on those that show who has the ball to
 * Played, which strings touches into a spell until the other team plays it or EndPossession cuts
 * it off. Result copies the figures and adds what can only be worked out from the whole, so it can
 * be asked for at any moment.
 */
#include "play/MatchStats.h"

#include <cmath>
#include <string_view>

#include "common/Enums.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "match/Ball.h"
#include "match/MatchEvents.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "team/Team.h"

namespace Touchline {

namespace {

// The pitch is 68 m wide about x = 0: the outer thirds begin a sixth of the width out from the
// middle, the outer half a quarter.
constexpr float kOuterThirdFromMiddle = 68.0f / 6.0f;
constexpr float kOuterHalfFromMiddle = 68.0f / 4.0f;
// A goal's answer counts when it comes within ten minutes of the match clock.
constexpr int kAnswerSeconds = 10 * 60;

// An empty squad gives 0 rather than a division by zero, and Observe takes that 0 to mean the
// rating has not been read yet.
double Rating(const Entities::Team& team) {
    double sum = 0.0;
    int count = 0;
    for (const Entities::Player* p : team.Players()) {
        sum += p->rating;
        ++count;
    }
    return count ? sum / count : 0.0;
}

// Which flank of his formation a player's place is on: -1 left, 1 right, 0 the middle.
int Flank(const Entities::Player& player) {
    const std::string_view role = Others::Enums::ToString(player.matchRole);
    // The side is read from the first letter of the role's name; a name of one letter counts as
    // the middle whatever the letter is.
    if (role.size() > 1 && role[0] == 'l') return -1;
    if (role.size() > 1 && role[0] == 'r') return 1;
    return 0;
}

}  // namespace

// Compares with the home team that Observe stored, so that must be set before any event is read.
SideStats& MatchStatsCollector::Side(const Entities::Team* team) {
    return team == homeTeam_ ? stats_.home : stats_.away;
}

void MatchStatsCollector::Observe() {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    if (!stadium || stadium->GetNode().IsDestroyed() || !stadium->HomeTeam() || !stadium->AwayTeam()) return;
    // A different stadium means a new match: everything is reset, since goals, scorers and the
    // open spell hold pointers and clock times of the old one.
    if (stadium != stadium_) {
        *this = MatchStatsCollector{};
        stadium_ = stadium;
        homeTeam_ = stadium->HomeTeam();
    }
    // A rating of 0 marks the ratings as still to be read, so this is tried each frame until the
    // home side has players, and both sides are then read together.
    if (stats_.home.rating == 0.0 && !stadium->HomeTeam()->Players().empty()) {
        stats_.home.rating = Rating(*stadium->HomeTeam());
        stats_.away.rating = Rating(*stadium->AwayTeam());
    }
    // The frame count has already moved on, so the events wanted are those of the frame before it.
    // A second call in the same frame would count them twice.
    const std::uint64_t frame = stadium->GetScene().GetTime().frameCount - 1;
    for (const Entities::MatchEvent& e : stadium->EventsOf(frame)) Read(*stadium, e);
    const Entities::Ball* ball = Entities::Ball::Instance();
    if (ball && stadium->MatchStatus() == Others::Enums::MatchStatus::on) {
        ++stats_.playFrames;
        // The distance from the middle serves both wings: a ball at x = -20 is past 11.33 and 17
        // and counts in both, one at x = 15 only in the outer third.
        const float across = std::abs(ball->Position().x);
        if (across > kOuterThirdFromMiddle) ++stats_.outerThirdFrames;
        if (across > kOuterHalfFromMiddle) ++stats_.outerHalfFrames;
    }
    stats_.gameMinutes = stadium->Minutes() + stadium->Seconds() / 60.0;
}

void MatchStatsCollector::Played(const Entities::Team* team, const Entities::Player* player, std::uint64_t frame) {
    if (!team) return;
    if (team != holder_) {
        // The old spell must be closed before the new holder is set, because EndPossession reads
        // the holder and then clears it along with the last player.
        EndPossession(frame);
        holder_ = team;
        heldSince_ = frame;
    }
    // Only a change of player adds a touch: A, A, B, A within one spell makes three.
    if (player != lastPlayer_) ++touches_;
    lastPlayer_ = player;
}

void MatchStatsCollector::EndPossession(std::uint64_t frame) {
    if (holder_ && touches_ > 0) {
        stats_.possessionTouches.push_back(touches_);
        // Sixty frames make a second: a spell from frame 300 to frame 420 adds 2.0.
        stats_.possessionSeconds += static_cast<double>(frame - heldSince_) / 60.0;
    }
    holder_ = nullptr;
    lastPlayer_ = nullptr;
    touches_ = 0;
}

void MatchStatsCollector::Read(const Entities::Stadium& stadium, const Entities::MatchEvent& e) {
    namespace Event = Entities::Event;
    const auto teamOf = [](const Entities::Player* p) -> const Entities::Team* { return p ? p->Team() : nullptr; };
    // Noted ahead of the shoot-out check, so the period stays current for comparing goals.
    if (const auto* start = e.As<Event::PeriodStart>()) period_ = static_cast<int>(start->period);
    // A shoot-out is no play.
    if (stadium.TimeInPlay() == Others::Enums::TimeInPlay::penaltiesTime) return;
    if (const auto* kick = e.As<Event::Kick>()) {
        if (kick->kind == Entities::KickKind::shot) ++Side(teamOf(kick->kicker)).shots;
        Played(teamOf(kick->kicker), kick->kicker, e.frame);
    } else if (const auto* touch = e.As<Event::Touch>()) {
        // A ball that only bounces off a player is nobody's yet: the side that takes it next has it.
        if (!touch->deflection) Played(teamOf(touch->player), touch->player, e.frame);
    } else if (const auto* tackle = e.As<Event::Tackle>()) {
        // A lost tackle leaves the spell as it was.
        if (tackle->won) Played(teamOf(tackle->tackler), tackle->tackler, e.frame);
    } else if (const auto* save = e.As<Event::Save>()) {
        Played(teamOf(save->keeper), save->keeper, e.frame);
    } else if (const auto* gather = e.As<Event::Catch>()) {
        Played(teamOf(gather->keeper), gather->keeper, e.frame);
    } else if (const auto* restart = e.As<Event::Restart>()) {
        // Restarts are only counted here; they neither start nor end a spell.
        if (restart->kind == Entities::RestartKind::throwIn) ++Side(restart->team).throwIns;
        if (restart->kind == Entities::RestartKind::cornerKick) ++Side(restart->team).corners;
        if (restart->kind == Entities::RestartKind::goalKick) ++Side(restart->team).goalKicks;
    } else if (e.As<Event::BallOut>() || e.As<Event::Whistle>()) {
        EndPossession(e.frame);
    } else if (const auto* goal = e.As<Event::Goal>()) {
        // The goal closes the spell, so the next touch opens a new one even if the same team makes
        // it.
        EndPossession(e.frame);
        const bool home = goal->scoringTeam == stadium.HomeTeam();
        SideStats& side = home ? stats_.home : stats_.away;
        ++side.goals;
        if (goal->ownGoal) {
            ++side.ownGoalsFor;
        } else if (goal->scorer) {
            // Own goals never reach the scorers' maps or the flank counts, though they do count
            // among the side's goals.
            ++(home ? homeScorers_ : awayScorers_)[goal->scorer];
            const int flank = Flank(*goal->scorer);
            if (flank < 0) ++stats_.leftSideGoals;
            if (flank > 0) ++stats_.rightSideGoals;
        }
        const int clock = e.minute * 60 + e.second;
        // The first goal has none before it to answer. After that, goals at 1395 and 1995 seconds
        // in one period are exactly 600 apart and still count.
        if (!goals_.empty()) {
            const GoalSeen& last = goals_.back();
            // The side that conceded the last goal kicked off after it.
            if (last.period == period_ && clock - last.clockSeconds <= kAnswerSeconds) {
                (home != last.home ? stats_.kickerScoredNext : stats_.otherScoredNext) += 1;
            }
        }
        // Stored only after the comparison, or the goal would be measured against itself.
        goals_.push_back({home, clock, period_});
        ++stats_.kickOffsAfterConceding;
    }
}

MatchStats MatchStatsCollector::Result() const {
    MatchStats result = stats_;
    // The spell under way goes into the copy only, so the collector can carry on counting it.
    if (holder_ && touches_ > 0) result.possessionTouches.push_back(touches_);
    const auto twoByOne = [](const SideStats& side, const std::map<const Entities::Player*, int>& scorers) {
        // The scorer's own count is checked too: one goal of his plus an own goal also gives two
        // goals and a single scorer, but not a double.
        return side.goals == 2 && scorers.size() == 1 && scorers.begin()->second == 2 ? 1 : 0;
    };
    result.home.twoGoalsOnePlayer = twoByOne(result.home, homeScorers_);
    result.away.twoGoalsOnePlayer = twoByOne(result.away, awayScorers_);
    return result;
}

}  // namespace Touchline
