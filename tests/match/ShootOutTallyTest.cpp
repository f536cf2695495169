/*
 * Feeds scripted kicks to ShootOutTally and checks when the shoot-out is decided, who wins it,
 * whose turn is next and how many kicks each side has taken and scored. Start names the side that
 * kicks first and comes before any Record, after which the turns must alternate. One test plays
 * sequences kick by kick up to the decision; the other checks the counters and that a second Start
 * empties the list of kicks.
 */
#include <gtest/gtest.h>

#include <string>

#include "match/ShootOutTally.h"

namespace {

using Entities::PenaltyOutcome;
using Entities::ShootOutTally;
using Others::Enums::Side;

// Kicks taken in turn from the first side: 'S' scored, 'x' not. The tally must be decided exactly
// after the kick `decidedAfter` (counted from 1), and not before.
struct Case {
    const char* name;
    Side first;
    std::string kicks;
    // Zero stands for a sequence that runs out undecided, because decidedAt starts at 0 and
    // changes only once Decided() turns true.
    int decidedAfter;
    Side winner;
};

TEST(ShootOutTally, IsDecidedOnceOneSideCannotBeCaughtOrARoundOfSuddenDeathSeparatesThem) {
    const Case cases[] = {
        {"every kick scored in the five rounds and the last one missed", Side::home, "SSSSSSSSSx", 10, Side::home},
        {"the second side's fifth kick wins it", Side::away, "SSSSSSSSxS", 10, Side::home},
        {"three misses against three goals: two kicks left cannot make up three", Side::home, "SxSxSx", 6, Side::home},
        {"the first side's fifth miss leaves it behind with the other's kick to spare", Side::home, "SSSSSSxSxS", 9,
         Side::away},
        {"level after five rounds, the sixth round decides", Side::home, "SSSSSSSSSSSx", 12, Side::home},
        {"sudden death goes on while each round is level", Side::away, "SSSSSSSSSSxxSSxS", 16, Side::home},
        {"a first kick scored in sudden death is not enough on its own", Side::home, "SSSSSSSSSSS", 0, Side::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShootOutTally tally;
        EXPECT_FALSE(tally.Started());
        tally.Start(c.first);
        const Side second = c.first == Side::home ? Side::away : Side::home;
        int decidedAt = 0;
        for (std::size_t i = 0; i < c.kicks.size(); ++i) {
            ASSERT_FALSE(tally.Decided()) << "decided before kick " << i + 1;
            // The sides take turns, the first side first in every round.
            const Side side = tally.NextSide();
            ASSERT_EQ(side, i % 2 == 0 ? c.first : second) << "kick " << i + 1;
            tally.Record({side, "Kicker", c.kicks[i] == 'S' ? PenaltyOutcome::scored : PenaltyOutcome::missed});
            if (tally.Decided()) {
                decidedAt = static_cast<int>(i) + 1;
                // Kicks listed after the decision are not recorded. The fourth case lists ten, but
                // stops at the ninth, when the first side has 3 goals from 5 and the other already
                // has 4 from 4.
                break;
            }
        }
        EXPECT_EQ(decidedAt, c.decidedAfter);
        EXPECT_EQ(tally.Winner(), c.winner);
    }
}

TEST(ShootOutTally, CountsEachSidesKicksAndGoals) {
    ShootOutTally tally;
    tally.Start(Side::away);
    tally.Record({Side::away, "A", PenaltyOutcome::scored});
    tally.Record({Side::home, "B", PenaltyOutcome::saved});
    tally.Record({Side::away, "C", PenaltyOutcome::missed});
    EXPECT_EQ(tally.Taken(Side::away), 2);
    EXPECT_EQ(tally.Taken(Side::home), 1);
    EXPECT_EQ(tally.Scored(Side::away), 1);
    EXPECT_EQ(tally.Scored(Side::home), 0);
    EXPECT_EQ(tally.NextSide(), Side::home);
    // One goal to nil after three kicks decides nothing, since both sides still have kicks left in
    // the five rounds.
    EXPECT_EQ(tally.Winner(), Side::none);
    // A new shoot-out starts from nothing.
    tally.Start(Side::home);
    EXPECT_TRUE(tally.Kicks().empty());
    EXPECT_EQ(tally.NextSide(), Side::home);
}

}  // namespace
