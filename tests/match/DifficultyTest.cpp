// The difficulty chosen is how the computer plays: against a person it is the computer's side
// that plays harder or easier, while the person's own team-mates play at normal.

#include <gtest/gtest.h>

#include <vector>

#include "match/MatchSetup.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "support/MatchFixture.h"
#include "team/Team.h"

namespace {

using Others::Enums::Difficulty;

TEST(Difficulty, IsTheComputersAgainstAPersonAndBothSidesWithoutOne) {
    struct Case {
        const char* what;
        Difficulty chosen;
        bool homeUser;
        bool awayUser;
        Difficulty home;
        Difficulty away;
    };
    const std::vector<Case> cases = {
        {"computer against computer, hard", Difficulty::hard, false, false, Difficulty::hard, Difficulty::hard},
        {"computer against computer, easy", Difficulty::easy, false, false, Difficulty::easy, Difficulty::easy},
        {"a person at home, hard", Difficulty::hard, true, false, Difficulty::normal, Difficulty::hard},
        {"a person away, easy", Difficulty::easy, false, true, Difficulty::easy, Difficulty::normal},
        {"two people, hard", Difficulty::hard, true, true, Difficulty::normal, Difficulty::normal},
    };
    for (const Case& c : cases) {
        MatchFixture m({.difficulty = c.chosen, .homeUser = c.homeUser, .awayUser = c.awayUser});
        EXPECT_EQ(m.stadium.DifficultyFor(&m.home), c.home) << c.what;
        EXPECT_EQ(m.stadium.DifficultyFor(&m.away), c.away) << c.what;
        // Each side's players think as often as its difficulty has them.
        EXPECT_EQ(m.Home(5).AiUpdateFrequency(), Managers::Configuration::AiTickInterval(c.home)) << c.what;
        EXPECT_EQ(m.Away(5).AiUpdateFrequency(), Managers::Configuration::AiTickInterval(c.away)) << c.what;
    }
}

}  // namespace
