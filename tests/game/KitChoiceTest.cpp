// The kits two teams wear unless the users choose others: never two that look alike.

#include "game/KitChoice.h"

#include <gtest/gtest.h>

#include "content/LeagueData.h"
#include "content/ResourceData.h"
#include "game/GameManager.h"
#include "game/states/SelectKits.h"
#include "host/resources/Resources.h"
#include "support/GameSession.h"
#include "support/GeneratedLeague.h"

namespace {

using host::resources::Colour;
using Others::Enums::Kit;

// A clash needs closeness on just one count. Red and green differ in hue but are about equally
// light, and navy and black are both dark, so both pairs clash; yellow and claret differ on both
// counts and do not.
TEST(KitChoice, KitsClashUnlessTheyDifferInBothLightnessAndColour) {
    const struct {
        const char* name;
        Colour a, b;
        bool clash;
    } cases[] = {
        {"white and cream", {242, 242, 242}, {239, 227, 194}, true},
        {"navy and black", {26, 42, 108}, {27, 27, 27}, true},
        {"red and green of one lightness", {200, 60, 60}, {40, 110, 40}, true},
        {"white and navy", {242, 242, 242}, {26, 42, 108}, false},
        {"yellow and claret", {245, 208, 0}, {109, 26, 54}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Managers::KitsClash(c.a, c.b), c.clash) << c.name;

    const Colour white{242, 242, 242}, navy{26, 42, 108}, cream{239, 227, 194};
    // The arguments are the home look, then the away side's away kit, then its home kit. Navy
    // stands apart from white, so the away kit is kept; in the next call cream clashes with white,
    // so the answer switches to the home kit.
    EXPECT_EQ(Managers::AwayKitAgainst(white, navy, cream), Kit::away) << "an away kit that stands apart stays";
    EXPECT_EQ(Managers::AwayKitAgainst(white, cream, navy), Kit::home) << "one that clashes changes";
    // Stripes are judged by the mean of their two colours, channel by channel: (242 + 26) / 2 =
    // 134, (242 + 42) / 2 = 142 and (242 + 108) / 2 = 175. A solid kit takes its first colour
    // unchanged.
    EXPECT_EQ(Managers::KitAppearance("stripes", white, navy), (Colour{134, 142, 175, 255}));
    EXPECT_EQ(Managers::KitAppearance("solid", white, navy), white);
}

// Any two clubs of the shipped league meet in kits that are told apart, whichever is at home.
TEST(KitChoice, EveryPairOfShippedClubsIsToldApartInTheirDefaultKits) {
    host::resources::Resources::Install(Content::LoadResourceCatalogue());
    // These point into the league's own vectors, so the league must stay alive and unchanged until
    // the loops below are done.
    std::vector<const Managers::League::Team*> clubs;
    const auto league = Content::LoadLeague();
    for (const auto& country : league.countries) {
        for (const auto& competition : country.competitions) {
            for (const auto& team : competition.teams) clubs.push_back(&team);
        }
    }
    // Guards against an empty or tiny league, with which the pair loops would pass having compared
    // next to nothing.
    ASSERT_GT(clubs.size(), 30u);
    int changed = 0;
    for (const auto* home : clubs) {
        const auto homeLook = Managers::KitAppearance(home->kits[0].kitRoot);
        ASSERT_TRUE(homeLook) << home->name;
        for (const auto* away : clubs) {
            // Compared by address, so only the club itself is skipped. Each pair is met twice,
            // once with either club at home.
            if (away == home) continue;
            const Kit kit = Managers::AwayKitAgainst(*away, home->kits[0].kitRoot);
            changed += kit == Kit::home ? 1 : 0;
            const auto awayLook = Managers::KitAppearance(away->kits[kit == Kit::home ? 0 : 1].kitRoot);
            ASSERT_TRUE(awayLook) << away->name;
            EXPECT_FALSE(Managers::KitsClash(*homeLook, *awayLook)) << home->name << " v " << away->name;
        }
    }
    // Without at least one change, the pairs above would never have exercised the switch to the
    // home kit.
    EXPECT_GT(changed, 0) << "some away sides change to their other kit";
}

// Through the menus, on both leagues: the kits screen opens with the home side in its home kit
// and the away side in a kit unlike it, whatever the user had before.
TEST(KitChoice, TheKitsScreenOpensOnKitsThatTellTheTeamsApart) {
    for (const bool generated : {false, true}) {
        SCOPED_TRACE(generated ? "generated league" : "authored league");
        // Declared before the session so that the switch is on while the session is built and
        // outlives it.
        std::optional<TestSupport::GeneratedLeague> switched;
        if (generated) switched.emplace();
        TestSupport::GameSession s;
        ASSERT_TRUE(s.ToMainMenu());
        // The away side starts on team 1, so the four rounds press on from there by 0, 1, 2 and 3
        // teams and meet the same home team with different opponents.
        for (int team = 0; team < 4; ++team) {
            ASSERT_TRUE(s.Press("StartMenu/Play"));
            ASSERT_TRUE(s.Press("SelectSidesMenu/PlayerOneHome"));
            ASSERT_TRUE(s.Press("SelectSidesMenu/Next"));
            for (int i = 0; i < team; ++i) ASSERT_TRUE(s.Press("SelectTeamsMenu/Away/NextTeam"));
            ASSERT_TRUE(s.Press("SelectTeamsMenu/Next"));
            ASSERT_TRUE(s.In<States::GameManager::SelectKits>());
            const auto& one = s.Manager().UserControllerOne();
            const auto& two = s.Manager().UserControllerTwo();
            EXPECT_EQ(one.selectedTeamKit, Kit::home);
            const auto& teams = Managers::DataManager::Instance()->Countries()[0].competitions[0].teams;
            const auto homeLook = Managers::KitAppearance(teams[one.selectedTeam].kits[0].kitRoot);
            std::string awayRoot;
            // The kit is found by its own kind rather than by its index, so the check follows what
            // the user's controller really holds.
            for (const auto& kit : teams[two.selectedTeam].kits) {
                if (kit.kit == two.selectedTeamKit) awayRoot = kit.kitRoot;
            }
            const auto awayLook = Managers::KitAppearance(awayRoot);
            ASSERT_TRUE(homeLook && awayLook);
            EXPECT_FALSE(Managers::KitsClash(*homeLook, *awayLook))
                << teams[one.selectedTeam].name << " v " << teams[two.selectedTeam].name;
            ASSERT_TRUE(s.Press("SelectKitsMenu/Back"));
        }
    }
}

}  // namespace
