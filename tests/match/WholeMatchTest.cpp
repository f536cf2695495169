/*
 * Plays whole seeded matches and checks what comes out, from rules a single match must keep to
 * averages that only many matches can show. PlayMatch runs a match and returns its summary, while
 * the onFrame callback watches the stadium during play, either to follow status changes or to feed
 * a MatchStatsCollector. The limits on averages leave room for chance; the checks on single
 * matches do not.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "match/Stadium.h"
#include "play/MatchStats.h"
#include "support/SeededMatch.h"
#include "team/Team.h"
#include "team/states/Celebrate.h"
#include "team/states/Weep.h"

namespace {

using Others::Enums::Difficulty;
using Others::Enums::MatchStatus;

SeededMatch Seeded(std::uint64_t seed, Difficulty difficulty = Difficulty::normal) {
    SeededMatch o;
    o.seed = seed;
    o.difficulty = difficulty;
    // Different pairings, so that every formation and kit of the league takes part.
    o.homeTeam = static_cast<int>(seed % 3);
    // The two numbers add up to 3, so a team is never drawn against itself: a remainder of 0 gives
    // 0 against 3, 1 gives 1 against 2, and 2 gives 2 against 1.
    o.awayTeam = 3 - static_cast<int>(seed % 3);
    return o;
}

TEST(WholeMatch, SeededMatchesRunToTheirEndKeepingTheirInvariants) {
    int goals = 0, throwIns = 0, goalKicks = 0, corners = 0, celebrations = 0, kickOffsByConceders = 0,
        kickOffsAfterGoals = 0;
    for (const Difficulty difficulty : {Difficulty::easy, Difficulty::normal, Difficulty::hard}) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            SeededMatch o = Seeded(seed * 31 + static_cast<int>(difficulty), difficulty);
            // After each goal the scorers celebrate, the conceders weep, and the conceders kick off.
            MatchStatus last = MatchStatus::prepareforkickoff;
            const Entities::Team* conceded = nullptr;
            // Runs during PlayMatch and captures by reference, so what it uses must outlive that
            // call. Comparing with the status of the frame before picks out the changes, so a goal
            // that lasts many frames is noted once.
            o.onFrame = [&](const Entities::Stadium& s) {
                const MatchStatus now = s.MatchStatus();
                if (now == MatchStatus::goal && last != MatchStatus::goal) {
                    const auto& g = s.Goals().back();
                    conceded = g.scoringTeam->Opponents();
                }
                // Tested on the first frame after the goal status, when both teams must still be
                // in their states for the scene to count.
                if (last == MatchStatus::goal && now != MatchStatus::goal && conceded &&
                    conceded->IsCurrentState<States::Team::Weep>() &&
                    conceded->Opponents()->IsCurrentState<States::Team::Celebrate>()) {
                    ++celebrations;
                }
                // A kick-off with no conceding team noted, such as the one that opens the match,
                // is passed over. Clearing the note below keeps one goal from being matched with a
                // second kick-off.
                if (now == MatchStatus::waitForGameOn && last != MatchStatus::waitForGameOn && conceded) {
                    ++kickOffsAfterGoals;
                    if (conceded->HasKickOff() && !conceded->Opponents()->HasKickOff()) ++kickOffsByConceders;
                    conceded = nullptr;
                }
                last = now;
            };
            const MatchSummary s = PlayMatch(o);
            SCOPED_TRACE("seed " + std::to_string(o.seed) + ": " + Describe(s));
            EXPECT_TRUE(s.finished);
            EXPECT_EQ(s.errors, 0) << "no failure reached the frame loop";
            EXPECT_TRUE(s.finite);
            EXPECT_TRUE(s.ballKept);
            EXPECT_EQ(s.homeGoals + s.awayGoals, s.goalsRecorded) << "the score is the goals the zones recorded";
            EXPECT_EQ(s.goalsWithoutScorer, 0) << "every goal has its scorer";
            EXPECT_GE(s.kickOffs, s.extraTime ? 4 : 2) << "each period starts with a kick-off";
            EXPECT_FALSE(s.winner.empty()) << "every match ends with a winner";
            // Summed over the 18 matches, since a single match may well have no corner or no goal.
            goals += s.goalsRecorded;
            throwIns += s.throwIns;
            goalKicks += s.goalKicks;
            corners += s.cornerKicks;
        }
    }
    EXPECT_GT(goals, 0);
    EXPECT_GT(throwIns, 0);
    EXPECT_GT(goalKicks, 0);
    EXPECT_GT(corners, 0);
    EXPECT_GT(celebrations, 0);
    // A goal in the last moments of a match has no kick-off after it; every other has.
    EXPECT_GT(kickOffsAfterGoals, 0);
    // Equality alone would also hold with no kick-offs seen at all, which the check above rules
    // out.
    EXPECT_EQ(kickOffsByConceders, kickOffsAfterGoals) << "every goal is followed by the conceding side's kick-off";
}

TEST(WholeMatch, PlayLooksLikeFootballOverTwoHundredMatches) {
    constexpr int kMatches = 200;
    double goals = 0.0, possessionHome = 0.0, longestStoppage = 0.0, longestStill = 0.0;
    int bothShooting = 0, extraTime = 0, shootOuts = 0, ownGoals = 0;
    for (int i = 0; i < kMatches; ++i) {
        SeededMatch o = Seeded(1000 + i);
        Touchline::MatchStatsCollector collector;
        o.onFrame = [&collector](const Entities::Stadium&) { collector.Observe(); };
        const MatchSummary s = PlayMatch(o);
        const Touchline::MatchStats stats = collector.Result();
        ownGoals += stats.home.ownGoalsFor + stats.away.ownGoalsFor;
        // ASSERT ends the whole test here, because averages that include a broken match would mean
        // nothing.
        ASSERT_TRUE(s.finished) << Describe(s);
        ASSERT_EQ(s.errors, 0) << Describe(s);
        // Extra time follows a level score at 90 minutes, and only that; the match always has a
        // winner in the end, on penalties if need be.
        EXPECT_EQ(s.extraTime, s.levelAtNinety) << Describe(s);
        if (s.penalties) {
            EXPECT_TRUE(s.extraTime) << Describe(s);
            EXPECT_EQ(s.homeGoals, s.awayGoals) << "a shoot-out only after a level score: " << Describe(s);
            EXPECT_NE(s.homePenalties, s.awayPenalties) << Describe(s);
        }
        EXPECT_FALSE(s.winner.empty()) << Describe(s);
        extraTime += s.extraTime ? 1 : 0;
        shootOuts += s.penalties ? 1 : 0;
        goals += s.homeGoals + s.awayGoals;
        if (s.homeShots > 0 && s.awayShots > 0) ++bothShooting;
        const int steps = s.homePossession + s.awayPossession;
        // A match without possession steps counts as an even 0.5, which avoids dividing by zero.
        // The share is taken per match, so 300 of 500 steps adds 0.6, and a match with more steps
        // weighs no more than one with fewer.
        possessionHome += steps > 0 ? static_cast<double>(s.homePossession) / steps : 0.5;
        longestStoppage = std::max(longestStoppage, s.longestStoppage);
        longestStill = std::max(longestStill, s.longestStillBall);
    }
    const double meanGoals = goals / kMatches;
    const double meanHomePossession = possessionHome / kMatches;
    // Real leagues score about 2.7 goals in 90 minutes.
    EXPECT_GE(meanGoals, 2.0);
    EXPECT_LE(meanGoals, 4.0);
    EXPECT_GT(bothShooting, kMatches * 3 / 4) << "both sides shoot in most matches";
    EXPECT_GT(extraTime, 0);
    EXPECT_GT(shootOuts, 0);
    EXPECT_LT(extraTime, kMatches / 2) << "most matches are decided in normal time";
    // Football: 3 to 4 % of goals are own goals.
    EXPECT_LE(ownGoals, goals * 0.06) << ownGoals << " own goals of " << goals;
    EXPECT_GE(meanHomePossession, 0.47);
    EXPECT_LE(meanHomePossession, 0.53);
    EXPECT_LE(longestStoppage, 20.0) << "no restart waits more than 20 s of game time";
    EXPECT_LE(longestStill, 20.0) << "no stretch of open play stands still for 20 s";
}

// A match and its mirror, the two clubs' sides swapped, over many seeds: what the home side does the
// away side does as often, within the spread of that many matches (three standard errors).
TEST(WholeMatch, AMatchAndItsMirrorGiveMirroredFigures) {
    constexpr int kSeeds = 40;
    double homeThrowIns = 0, awayThrowIns = 0, homeCorners = 0, awayCorners = 0, homeGoals = 0, awayGoals = 0;
    double homePossession = 0;
    int matches = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        // Each seed is played twice with the clubs changing places, so a stronger club helps both
        // sides alike and what remains is the effect of being home or away.
        for (const bool mirrored : {false, true}) {
            SeededMatch o;
            o.seed = 500 + seed;
            o.homeTeam = mirrored ? 1 : 0;
            o.awayTeam = mirrored ? 0 : 1;
            Touchline::MatchStatsCollector collector;
            o.onFrame = [&collector](const Entities::Stadium&) { collector.Observe(); };
            const MatchSummary s = PlayMatch(o);
            ASSERT_TRUE(s.finished) << Describe(s);
            const Touchline::MatchStats stats = collector.Result();
            homeThrowIns += stats.home.throwIns;
            awayThrowIns += stats.away.throwIns;
            homeCorners += stats.home.corners;
            awayCorners += stats.away.corners;
            homeGoals += stats.home.goals;
            awayGoals += stats.away.goals;
            const int steps = s.homePossession + s.awayPossession;
            homePossession += steps > 0 ? static_cast<double>(s.homePossession) / steps : 0.5;
            ++matches;
        }
    }
    // The spread of a difference between two independent counts is taken as the root of their sum.
    // For 520 against 480 the difference of 40 is within 3 * sqrt(1000), about 95; two counts of
    // zero pass as well.
    const auto level = [](double home, double away) { return std::abs(home - away) <= 3.0 * std::sqrt(home + away); };
    EXPECT_TRUE(level(homeThrowIns, awayThrowIns)) << "throw-ins " << homeThrowIns << " against " << awayThrowIns;
    EXPECT_TRUE(level(homeCorners, awayCorners)) << "corners " << homeCorners << " against " << awayCorners;
    EXPECT_TRUE(level(homeGoals, awayGoals)) << "goals " << homeGoals << " against " << awayGoals;
    // The mean share over the 80 matches may be off an even split by no more than 0.02.
    EXPECT_GE(homePossession / matches, 0.48);
    EXPECT_LE(homePossession / matches, 0.52);
}

}  // namespace
