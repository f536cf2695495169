/*
 * Checks how the data manager and its records build a random league, and how they copy and
 * register themselves. One group of tests seeds the shared random source, builds a real record,
 * seeds again and repeats the expected draws by hand; matching fields and a matching next value
 * show that the order and number of draws agree. Another group builds many records and compares
 * the counts with the shares the tables should give. Both work on the one source that the records
 * draw from, so a test must seed it first and make no stray draw between the record and its
 * replay.
 */
#include "game/DataManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "common/Utilities.h"
#include "content/LeagueData.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "support/GeneratedLeague.h"

namespace {

using Managers::DataManager;
using namespace Others::Enums;
using Country = DataManager::Country;
using Competition = DataManager::Competition;
using Team = DataManager::Team;
using Player = DataManager::Player;
using Range = DataManager::Range;

// Handed out by reference because the replays must advance the very generator that the records
// use; a copy would run apart from it.
host::Random& Game() { return host::GameRandom(); }

// As at start-up: seed the game's random source, then create the data manager in a scene.
std::vector<Country> Generate(std::uint64_t seed, DataManager::Configuration configuration) {
    // Seeding comes before the component is added, since adding it is what generates the league.
    // The countries are returned by value because the scene, and the manager in it, end with this
    // function.
    Game().Seed(seed);
    host::Scene scene;
    auto& manager = scene.CreateNode("DataManager").AddComponent<DataManager>(std::move(configuration));
    return manager.Countries();
}

// The shipped sizes of the generated league, with its switch on.
DataManager::Configuration GeneratedConfig() {
    // The switch is on for as long as this object lives. The configuration is loaded into the
    // return value before the object is destroyed, so the caller gets the generated sizes while
    // the switch is already back.
    const TestSupport::GeneratedLeague generated;
    return Content::LoadLeague();
}

// Leaves the choice between random and authored data at its default, which is random.
DataManager::Configuration Config(Range countries, Range competitions, Range teams) {
    DataManager::Configuration c;
    c.countriesRange = countries;
    c.competitionsRange = competitions;
    c.teamsRange = teams;
    return c;
}

// The next value of the game's source after `make` ran from `seed`: equal values mean that two
// procedures drew exactly as many numbers.
template <class F>
std::uint64_t NextAfter(std::uint64_t seed, F&& make) {
    // Example: if make draws nothing, the result is the first value that follows the seed, which
    // is what an empty lambda gives. One draw too many or too few moves the result on to another
    // place in the sequence.
    Game().Seed(seed);
    make();
    return Game().NextU64();
}

// In calls such as Letters(Game().Range(5, 10)) the argument is evaluated first, so the length is
// drawn before the letters. The replays depend on that order.
std::string Letters(int length) { return Others::Utilities::RandomString(length, false); }

// The chance that a loop appending while its index is below a fresh draw from [min, max) ends
// with exactly k entries.
std::map<int, double> LoopRuleDistribution(Range r) {
    // For [16, 22) the first 16 entries are certain, as no draw is below 16. At 16 the loop goes
    // on for 17 to 21, five values of six, so it stops with chance 1/6; at 17 it goes on for four
    // of six, giving 5/6 * 2/6, about 0.28.
    std::map<int, double> p;
    double reach = 1.0;  // chance of having appended k entries
    for (int k = r.min; k < r.max; ++k) {
        // Of the max - min possible draws, max - 1 - k lie above k. At k = max - 1 this is zero,
        // so the loop must stop there and the shares add up to one.
        const double goOn = static_cast<double>(r.max - 1 - k) / (r.max - r.min);
        p[k] = reach * (1.0 - goOn);
        reach *= goOn;
    }
    return p;
}

// Counts against expected shares, to within five standard deviations: wide enough for any seed,
// narrow enough to catch a wrong table. The seeds are fixed, so the check is repeatable.
template <class Key>
void ExpectShares(const std::map<Key, int>& counts, const std::map<Key, double>& shares, int n) {
    // A value missing from the table of shares is a failure in itself; the second loop walks the
    // shares and would not notice it.
    for (const auto& [key, count] : counts) {
        if (!shares.count(key)) ADD_FAILURE() << "unexpected value " << key << " seen " << count << " times";
    }
    for (const auto& [key, share] : shares) {
        // An expected value that was never seen counts as zero, so it fails the comparison instead
        // of being passed over.
        const int seen = counts.count(key) ? counts.at(key) : 0;
        // A zero share is checked exactly. The tolerance below would come to 1.0 for it and let a
        // single forbidden value through.
        if (share == 0.0) {
            EXPECT_EQ(seen, 0) << key << " is never chosen";
            continue;
        }
        // The standard deviation of a binomial count. With n = 20000 and a share of 0.25 it is
        // about 61, so the count may lie about 307 away from 5000.
        const double sd = std::sqrt(n * share * (1.0 - share));
        EXPECT_NEAR(seen, n * share, 5.0 * sd + 1.0) << key << " share " << static_cast<double>(seen) / n;
    }
}

// An empty string passes, which is why the tests check the lengths of names separately.
bool CapitalLetters(const std::string& s) {
    for (char c : s) {
        if (c < 'A' || c > 'Z') return false;
    }
    return true;
}

// ------------------------------------------------------------------------------------------
// Draw order: a seed must give the same league on every run and every machine.

TEST(LeagueGeneration, APlayerDrawsNamesSkillsThenAppearanceInOrder) {
    // One set for each of the six appearance draws. It holds the raw rows, not the resulting
    // values, because some tables give the same value in two rows and the value alone would not
    // show which was reached.
    std::set<int> drawsSeen[6];
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game().Seed(seed);
        const Player p(7);
        // Taken straight after the record is built, this marks where its draws ended. The replay
        // must arrive at the same value.
        const std::uint64_t after = Game().NextU64();

        Game().Seed(seed);
        const std::string name = Letters(Game().Range(5, 10));
        EXPECT_EQ(p.name, name);
        EXPECT_EQ(p.surname, Letters(Game().Range(5, 10)));
        EXPECT_EQ(p.jearsyname, name);
        // Exact equality is right for these floats: the replay makes the same call at the same
        // place in the sequence, so the same bits come out. Each skill has a statement of its own,
        // which fixes the order of the draws.
        EXPECT_EQ(p.acceleration, Game().Range(0.5f, 1.0f));
        EXPECT_EQ(p.accuracy, Game().Range(0.5f, 1.0f));
        EXPECT_EQ(p.power, Game().Range(0.5f, 1.0f));
        EXPECT_EQ(p.speed, Game().Range(0.5f, 1.0f));
        EXPECT_EQ(p.stamina, Game().Range(0.5f, 1.0f));
        EXPECT_EQ(p.tackling, Game().Range(0.5f, 1.0f));
        // The six rows are drawn together before any is compared, in the order boot, hair, tuck,
        // skin, socks, foot. Row 2 of the hair table, for example, gives none, just as row 1 does.
        int r[6];
        for (int i = 0; i < 6; ++i) drawsSeen[i].insert(r[i] = Game().Range(0, 3));
        EXPECT_EQ(p.boot, (std::array{Boot::yellow, Boot::blue, Boot::red}[r[0]]));
        EXPECT_EQ(p.hair, (std::array{Hair::longHair, Hair::none, Hair::none}[r[1]]));
        EXPECT_EQ(p.kitTuck, (std::array{KitTuck::tucked, KitTuck::untucked, KitTuck::tucked}[r[2]]));
        EXPECT_EQ(p.skin, (std::array{Skin::dark, Skin::light, Skin::dark}[r[3]]));
        EXPECT_EQ(p.socks, (std::array{Socks::normalSocks, Socks::shortSocks, Socks::normalSocks}[r[4]]));
        EXPECT_EQ(p.foot, (std::array{PreferredFoot::left, PreferredFoot::right, PreferredFoot::left}[r[5]]));
        EXPECT_EQ(Game().NextU64(), after) << "no further draws";
        EXPECT_EQ(p.id, 7);
        EXPECT_EQ(p.energy, 1.0f);
    }
    for (const auto& seen : drawsSeen) EXPECT_EQ(seen.size(), 3u) << "every row of every table was reached";
}

TEST(LeagueGeneration, ATeamDrawsNameTacticsKitsThenPlayersWhileBelowAFreshDraw) {
    // The ids cover both ways of choosing a kit colour: 0, 1, 2, 4 and 5 have a colour of their
    // own, while 3, 6, 7 and 8 have to draw one.
    for (int id = 0; id < 9; ++id) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("team " + std::to_string(id) + " seed " + std::to_string(seed));
            Game().Seed(seed);
            const Team t(id);
            const std::uint64_t after = Game().NextU64();

            Game().Seed(seed);
            EXPECT_EQ(t.name, Letters(Game().Range(5, 10)));
            // The range [3, 4) has one possible result but still uses up a draw. Leaving this line
            // out of the replay would shift every value after it.
            EXPECT_EQ(Game().Range(3, 4), 3) << "the short name's length is drawn, and is always 3";
            EXPECT_EQ(t.shortName, t.name.substr(0, 3));
            EXPECT_EQ(t.attack, (std::array{Attack::fast, Attack::normal, Attack::slow}[Game().Range(0, 3)]));
            EXPECT_EQ(t.defence, (std::array{Defence::deep, Defence::normal, Defence::high}[Game().Range(0, 3)]));
            EXPECT_EQ(t.formation,
                      (std::array{Formation::FourFourTwo, Formation::FourOneTwoOneTwo, Formation::FourThreeThree,
                                  Formation::FourTwoThreeOne}[Game().Range(0, 4)]));
            // Ids 3 and above 5 draw from 0 to 4 until the result is not 3. Team 7 drawing 3 and
            // then 1 becomes blue after two draws; 5, white, lies outside the range and cannot be
            // drawn.
            int colour = id;
            while (colour == 3 || colour > 5) colour = Game().Range(0, 5);
            // The slot at 3 is a filler that keeps the other colours at their indices; the loop
            // above never leaves 3 as the colour.
            const char* folders[] = {"Black", "Blue", "Green", "", "Red", "White"};
            ASSERT_EQ(t.kits.size(), 2u);
            EXPECT_EQ(t.kits[0].kitRoot, std::string("Kits/") + folders[colour] + "Team/Home");
            std::vector<Player> squad;
            // The bound is drawn anew before each player, between the draws that the players make
            // for themselves, so it must not be pulled out of the loop. The last draw, which ends
            // the loop, counts as well: with 16 players in place, drawing 16 stops it.
            for (int i = 0; i < Game().Range(16, 22); ++i) squad.emplace_back(i);
            EXPECT_EQ(t.players, squad);
            EXPECT_EQ(Game().NextU64(), after);
        }
    }
}

TEST(LeagueGeneration, CountriesAndCompetitionsDrawNamesThenLoopOverFreshDraws) {
    const Range competitions{1, 4};
    const Range teams{2, 5};
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game().Seed(seed);
        const Country country(3, competitions, teams);
        const std::uint64_t after = Game().NextU64();

        Game().Seed(seed);
        EXPECT_EQ(country.id, 3);
        EXPECT_EQ(country.name, Letters(Game().Range(5, 10)));
        std::vector<Competition> expected;
        // The same rule as for a squad: each test of the condition draws a new bound. The
        // competition's own draws, and those of its teams, fall between two such draws.
        for (int i = 0; i < Game().Range(competitions.min, competitions.max); ++i) {
            // The expected competition is put together field by field from an empty one, so the
            // draws for its name and teams are made here in plain sight.
            Competition c;
            c.id = i;
            c.name = Letters(Game().Range(teams.min, teams.max));  // the teams range, not [5, 10)
            for (int j = 0; j < Game().Range(teams.min, teams.max); ++j) c.teams.emplace_back(j);
            expected.push_back(std::move(c));
        }
        EXPECT_EQ(country.competitions, expected);
        EXPECT_EQ(Game().NextU64(), after);
    }
}

TEST(LeagueGeneration, TheNumberOfCountriesIsDrawnOnce) {
    const auto config = Config({2, 5}, {1, 3}, {2, 4});
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        const auto countries = Generate(seed, config);
        const std::uint64_t after = Game().NextU64();
        Game().Seed(seed);
        // Unlike the loops inside a country, the count is fixed before the first country is built.
        // Drawing it again in the loop condition would change both the sequence and the odds of
        // each count.
        const int count = Game().Range(2, 5);
        std::vector<Country> expected;
        for (int i = 0; i < count; ++i) expected.emplace_back(i, config.competitionsRange, config.teamsRange);
        EXPECT_EQ(countries, expected);
        EXPECT_EQ(Game().NextU64(), after);
    }
}

TEST(LeagueGeneration, ASeedGivesTheSameLeagueEveryTimeAndSeedsDiffer) {
    const auto config = GeneratedConfig();
    // Each call seeds the source itself, so it does not matter which of the two arguments the
    // compiler evaluates first.
    EXPECT_EQ(Generate(42, config), Generate(42, config));
    EXPECT_NE(Generate(1, config), Generate(2, config));
}

// ------------------------------------------------------------------------------------------
// Counts

TEST(LeagueGeneration, CountsStayWithinTheirRanges) {
    const auto config = GeneratedConfig();
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        const auto countries = Generate(seed, config);
        EXPECT_GE(static_cast<int>(countries.size()), config.countriesRange.min);
        // The maximum is exclusive here and for the competitions and teams below: a range of [2,
        // 5) allows 2, 3 or 4.
        EXPECT_LT(static_cast<int>(countries.size()), config.countriesRange.max);
        for (std::size_t i = 0; i < countries.size(); ++i) {
            // Ids are positions within the parent and start again from 0 in each one, so an id
            // alone does not name a team or player across the league.
            EXPECT_EQ(countries[i].id, static_cast<int>(i));
            const auto& competitions = countries[i].competitions;
            EXPECT_GE(static_cast<int>(competitions.size()), config.competitionsRange.min);
            EXPECT_LT(static_cast<int>(competitions.size()), config.competitionsRange.max);
            for (std::size_t j = 0; j < competitions.size(); ++j) {
                EXPECT_EQ(competitions[j].id, static_cast<int>(j));
                const auto& teams = competitions[j].teams;
                EXPECT_GE(static_cast<int>(teams.size()), config.teamsRange.min);
                EXPECT_LT(static_cast<int>(teams.size()), config.teamsRange.max);
                for (std::size_t k = 0; k < teams.size(); ++k) {
                    EXPECT_EQ(teams[k].id, static_cast<int>(k));
                    EXPECT_GE(teams[k].players.size(), 16u);
                    // Squad sizes are drawn against [16, 22), so 21 is the largest possible.
                    EXPECT_LE(teams[k].players.size(), 21u);
                    for (std::size_t m = 0; m < teams[k].players.size(); ++m) {
                        EXPECT_EQ(teams[k].players[m].id, static_cast<int>(m));
                    }
                }
            }
        }
    }
}

TEST(LeagueGeneration, SmallCountsAreLikelierAsTheLoopRuleGives) {
    // Seeded once for the whole test: the samples follow one another in a single long sequence,
    // which keeps the result repeatable.
    Game().Seed(2024);
    const int squads = 20000;
    std::map<int, int> squadSizes;
    for (int i = 0; i < squads; ++i) ++squadSizes[static_cast<int>(Team(i % 8).players.size())];
    const auto squadShares = LoopRuleDistribution({16, 22});
    // Checks the helper against a share worked out by hand before relying on it: one draw in six
    // equals 16 and ends the loop at once.
    EXPECT_DOUBLE_EQ(squadShares.at(16), 1.0 / 6.0);
    ExpectShares(squadSizes, squadShares, squads);

    // Competitions without teams (an empty teams range) keep this cheap.
    const int countries = 30000;
    std::map<int, int> competitionCounts;
    // With a teams range of {0, 0} the bound is 0, so no team is built. The shares for [1, 5) are
    // 0.25, 0.375, 0.28125 and 0.09375 for one to four competitions, far from an even quarter
    // each.
    for (int i = 0; i < countries; ++i)
        ++competitionCounts[static_cast<int>(Country(i, {1, 5}, {0, 0}).competitions.size())];
    ExpectShares(competitionCounts, LoopRuleDistribution({1, 5}), countries);

    const int competitions = 3000;
    std::map<int, int> teamCounts;
    // Each sample here builds whole teams with their squads, so far fewer are taken; the tolerance
    // widens relative to the count to match.
    for (int i = 0; i < competitions; ++i) ++teamCounts[static_cast<int>(Competition(i, {2, 6}).teams.size())];
    ExpectShares(teamCounts, LoopRuleDistribution({2, 6}), competitions);
}

TEST(LeagueGeneration, TheNumberOfCountriesIsUniform) {
    const int runs = 20000;
    std::map<int, int> counts;
    Game().Seed(77);
    for (int i = 0; i < runs; ++i) {
        // A new manager for each run keeps one run's countries out of the next count. It is made
        // outside a scene and told directly to generate.
        DataManager manager;
        manager.GenerateRandomData({2, 7}, {0, 0}, {0, 0});
        ++counts[static_cast<int>(manager.Countries().size())];
    }
    // The count is drawn once from [2, 7), so its five values are equally likely, in contrast to
    // the leaning of the loops that draw a new bound each time.
    ExpectShares(counts, std::map<int, double>{{2, 0.2}, {3, 0.2}, {4, 0.2}, {5, 0.2}, {6, 0.2}}, runs);
}

TEST(LeagueGeneration, ARangeWhoseMaxIsItsMinGivesExactlyMin) {
    Game().Seed(5);
    EXPECT_EQ(Country(0, {2, 2}, {0, 0}).competitions.size(), 2u);
    // A range with no room between its ends, or with its ends reversed, gives its minimum: {3, 3}
    // gives 3 and {4, 1} gives 4.
    EXPECT_EQ((Range{3, 3}.Draw()), 3);
    EXPECT_EQ((Range{4, 1}.Draw()), 4);
}

// ------------------------------------------------------------------------------------------
// Names

TEST(LeagueGeneration, NamesAreCapitalLettersOfTheirLengths) {
    const auto config = Config({3, 6}, {1, 4}, {4, 9});
    std::map<int, int> playerNameLengths;
    int playerNames = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        for (const auto& country : Generate(seed, config)) {
            EXPECT_TRUE(CapitalLetters(country.name)) << country.name;
            EXPECT_GE(country.name.size(), 5u);
            EXPECT_LE(country.name.size(), 9u);
            for (const auto& competition : country.competitions) {
                // A competition's name takes its length from the teams range.
                EXPECT_TRUE(CapitalLetters(competition.name)) << competition.name;
                // The teams range in this configuration is [4, 9), hence 4 to 8 letters, where the
                // other names have 5 to 9.
                EXPECT_GE(competition.name.size(), 4u);
                EXPECT_LE(competition.name.size(), 8u);
                for (const auto& team : competition.teams) {
                    EXPECT_TRUE(CapitalLetters(team.name)) << team.name;
                    EXPECT_GE(team.name.size(), 5u);
                    EXPECT_LE(team.name.size(), 9u);
                    EXPECT_EQ(team.shortName, team.name.substr(0, 3));
                    for (const auto& player : team.players) {
                        EXPECT_TRUE(CapitalLetters(player.name) && CapitalLetters(player.surname));
                        EXPECT_EQ(player.jearsyname, player.name);
                        ++playerNameLengths[static_cast<int>(player.name.size())];
                        ++playerNameLengths[static_cast<int>(player.surname.size())];
                        // Each player adds two names to the tally, so the total grows by two and
                        // the shares are taken over names, not players.
                        playerNames += 2;
                    }
                }
            }
        }
    }
    ExpectShares(playerNameLengths, std::map<int, double>{{5, 0.2}, {6, 0.2}, {7, 0.2}, {8, 0.2}, {9, 0.2}},
                 playerNames);
}

TEST(LeagueGeneration, NamesMadeInTheSameInstantDiffer) {
    // Names drawn from a clock-seeded generator per call come out alike when made together.
    std::set<std::string> distinct;
    int total = 0;
    for (const auto& country : Generate(1, GeneratedConfig())) {
        for (const auto& competition : country.competitions) {
            for (const auto& team : competition.teams) {
                for (const auto& player : team.players) {
                    // The space keeps the two parts apart, so that the same letters split at
                    // another place count as another name.
                    distinct.insert(player.name + " " + player.surname);
                    ++total;
                }
            }
        }
    }
    // Makes sure there are enough players for the check on distinct names to mean something.
    EXPECT_GT(total, 100);
    EXPECT_EQ(static_cast<int>(distinct.size()), total);
}

// ------------------------------------------------------------------------------------------
// Logos and kits

TEST(LeagueGeneration, LogosFollowTheTeamIdTable) {
    const std::map<int, std::string> logos = {{0, "Logos/BlackTeam"},
                                              {1, "Logos/BlueTeam"},
                                              {2, "Logos/GreenTeam"},
                                              {3, "Logos/RedTeam"},
                                              {6, "Logos/WhiteTeam"}};
    Game().Seed(3);
    // Building a team draws its other fields, but the logo depends on the id alone. Ids that are
    // not in the map, here 4, 5 and 7 to 11, must have an empty logo.
    for (int id = 0; id < 12; ++id) {
        const auto it = logos.find(id);
        EXPECT_EQ(Team(id).logo, it == logos.end() ? "" : it->second) << "team " << id;
    }
}

TEST(LeagueGeneration, KitsAreHomeThenAwayInTheIdsColourAndOthersAreNeverWhite) {
    const std::map<int, std::string> fixed = {{0, "Black"}, {1, "Blue"}, {2, "Green"}, {4, "Red"}, {5, "White"}};
    for (const auto& [id, colour] : fixed) {
        Team t;
        // Both sides start from seed 9. The next value is the same as when nothing runs in
        // between, so a fixed colour leaves the sequence untouched.
        EXPECT_EQ(NextAfter(9, [&] { t.RandomlySelectKits(id); }), NextAfter(9, [] {})) << "no draw for team " << id;
        ASSERT_EQ(t.kits.size(), 2u);
        EXPECT_EQ(t.kits[0], (DataManager::Kit{Kit::home, "Kits/" + colour + "Team/Home", {}, {}, {}}));
        EXPECT_EQ(t.kits[1], (DataManager::Kit{Kit::away, "Kits/" + colour + "Team/Away", {}, {}, {}}));
    }
    Game().Seed(11);
    // These are the ids without a colour of their own: 3, which is passed over, and ids above 5.
    for (const int id : {3, 6, 7, 20}) {
        SCOPED_TRACE("team " + std::to_string(id));
        const int n = 20000;
        std::map<std::string, int> colours;
        for (int i = 0; i < n; ++i) {
            Team t;
            t.RandomlySelectKits(id);
            ASSERT_EQ(t.kits.size(), 2u);
            const std::string home = t.kits[0].kitRoot;
            // Must hold before the last five characters are cut off below, since the rest is used
            // both as the colour's key and to build the expected away path.
            ASSERT_EQ(home.substr(home.size() - 5), "/Home");
            EXPECT_EQ(t.kits[1].kitRoot, home.substr(0, home.size() - 5) + "/Away");
            ++colours[home.substr(0, home.size() - 5)];
        }
        // The zero for white makes the helper insist that it is not seen even once in 20000 draws,
        // rather than merely seldom.
        ExpectShares(colours,
                     std::map<std::string, double>{{"Kits/BlackTeam", 0.25},
                                                   {"Kits/BlueTeam", 0.25},
                                                   {"Kits/GreenTeam", 0.25},
                                                   {"Kits/RedTeam", 0.25},
                                                   {"Kits/WhiteTeam", 0.0}},
                     n);
    }
}

// ------------------------------------------------------------------------------------------
// Tactics, appearance and skills

TEST(LeagueGeneration, ChoicesFollowTheirTables) {
    Game().Seed(31);
    std::vector<Team> teams;
    for (int i = 0; i < 6000; ++i) teams.emplace_back(i % 8);
    // Pointers into the squads of the teams above. They stay valid because no team or player is
    // added once the list has been filled.
    std::vector<const Player*> players;
    for (const Team& t : teams) {
        for (const Player& p : t.players) players.push_back(&p);
    }
    const int nt = static_cast<int>(teams.size());
    const int np = static_cast<int>(players.size());

    // Tallies by the name that ToString gives, so one function and one kind of map serve every
    // enum, and a failure prints a readable value.
    const auto count = [](const auto& items, auto field) {
        std::map<std::string, int> out;
        for (const auto& item : items) ++out[std::string(ToString(field(item)))];
        return out;
    };
    using Shares = std::map<std::string, double>;
    const double third = 1.0 / 3.0;
    ExpectShares(count(teams, [](const Team& t) { return t.attack; }),
                 Shares{{"fast", third}, {"normal", third}, {"slow", third}}, nt);
    ExpectShares(count(teams, [](const Team& t) { return t.defence; }),
                 Shares{{"deep", third}, {"normal", third}, {"high", third}}, nt);
    ExpectShares(
        count(teams, [](const Team& t) { return t.formation; }),
        Shares{{"FourFourTwo", 0.25}, {"FourOneTwoOneTwo", 0.25}, {"FourThreeThree", 0.25}, {"FourTwoThreeOne", 0.25}},
        nt);

    // Adapts the count to a list of pointers, so the field functions below can take a player by
    // reference.
    const auto playerCount = [&](auto field) { return count(players, [&](const Player* p) { return field(*p); }); };
    ExpectShares(playerCount([](const Player& p) { return p.boot; }),
                 Shares{{"red", third}, {"blue", third}, {"yellow", third}}, np);
    // Two of the three rows give no hair, hence two thirds. Values with a share of zero, such as
    // short hair, exist in the enum but must not be generated.
    ExpectShares(playerCount([](const Player& p) { return p.hair; }),
                 Shares{{"none", 2 * third}, {"longHair", third}, {"shortHair", 0.0}}, np);
    ExpectShares(playerCount([](const Player& p) { return p.kitTuck; }),
                 Shares{{"tucked", 2 * third}, {"untucked", third}}, np);
    ExpectShares(playerCount([](const Player& p) { return p.skin; }),
                 Shares{{"dark", 2 * third}, {"light", third}, {"white", 0.0}}, np);
    ExpectShares(playerCount([](const Player& p) { return p.socks; }),
                 Shares{{"normalSocks", 2 * third}, {"shortSocks", third}, {"longSocks", 0.0}}, np);
    ExpectShares(playerCount([](const Player& p) { return p.foot; }),
                 Shares{{"left", 2 * third}, {"right", third}, {"both", 0.0}}, np);
    // A generated footballer has no place of his own: nothing claims he keeps goal.
    for (const Player* p : players) {
        EXPECT_FALSE(p->role.has_value());
        EXPECT_FALSE(p->position.has_value());
    }
}

TEST(LeagueGeneration, SkillsLieInTheirRangeAndTheRatingIsTheirRoundedMean) {
    // std::nearbyint follows the rounding mode in force. If it were anything but to nearest, the
    // expected ratings below would be wrong for reasons that have nothing to do with the players.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    Game().Seed(8);
    std::map<int, int> ratings;
    for (int i = 0; i < 3000; ++i) {
        const Player p(i);
        for (const float skill : {p.acceleration, p.accuracy, p.power, p.speed, p.stamina, p.tackling}) {
            EXPECT_GE(skill, 0.5f);
            EXPECT_LE(skill, 1.0f);
        }
        EXPECT_EQ(p.energy, 1.0f);
        EXPECT_EQ(p.kitNumber, 0);
        EXPECT_EQ(p.player, nullptr);
        // Added up in single precision, one skill after another. The order matters, because
        // another order could round the last bit differently and tip a sum that lies near a half.
        float sum = p.acceleration;
        for (const float skill : {p.accuracy, p.power, p.speed, p.stamina, p.tackling}) sum += skill;
        const float percent = sum * 100.0f / 6.0f;
        EXPECT_EQ(p.rating, std::nearbyint(percent)) << "the nearest whole number, halves to even";
        EXPECT_GE(p.rating, 50.0f);
        EXPECT_LE(p.rating, 100.0f);
        ++ratings[static_cast<int>(p.rating)];
    }
    // Ratings can take 51 whole values from 50 to 100. Seeing more than 20 rules out one that is
    // stuck on a few numbers.
    EXPECT_GT(ratings.size(), 20u) << "ratings spread over the range";
}

TEST(LeagueGeneration, TheRatingRoundsHalvesToEven) {
    // The skills are passed in the order written. The tied cases use fractions that single
    // precision holds exactly: 3.75 * 100 / 6 is exactly 62.5, so a real tie is tested and not a
    // number close to one.
    struct Case {
        float skills[6];
        float rating;
    };
    // Sums whose percentage is exactly a half in single precision, and neighbours.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.875f, 0.5f, 0.5f, 0.875f}, 62.0f},  // 62.5 goes down to the even 62
        {{0.625f, 1.0f, 1.0f, 0.625f, 1.0f, 1.0f}, 88.0f},  // 87.5 goes up to the even 88
        {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 50.0f},       {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, 100.0f},
        {{0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f}, 75.0f}, {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.52f}, 50.0f},  // 50.33
        {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.54f}, 51.0f},                                                       // 50.67
    };
    for (const Case& c : cases) {
        const auto& s = c.skills;
        EXPECT_EQ(Player::Rating(s[0], s[1], s[2], s[3], s[4], s[5]), c.rating) << "expected " << c.rating;
    }
}

// ------------------------------------------------------------------------------------------
// Copies and the manager

TEST(LeagueGeneration, TheGamesPlayerCopyKeepsHisPlaceAndLeavesAppearanceAndFootAtZero) {
    Player original;
    original.name = "ANNA";
    original.surname = "BERG";
    original.jearsyname = "AB";
    original.id = 12;
    original.kitNumber = 9;
    // The appearance and foot are given values other than those the copy resets them to, so a
    // field carried over by mistake would show.
    original.boot = Boot::yellow;
    original.hair = Hair::longHair;
    original.kitTuck = KitTuck::untucked;
    original.role = Role::st;
    original.skin = Skin::light;
    original.socks = Socks::shortSocks;
    original.position = Position::attacker;
    original.foot = PreferredFoot::right;
    original.acceleration = 0.6f;
    original.accuracy = 0.7f;
    original.energy = 0.4f;
    original.power = 0.8f;
    original.rating = 77.0f;
    original.speed = 0.9f;
    original.stamina = 0.55f;
    original.tackling = 0.65f;
    // Never followed as a pointer. It only has to be something other than null, so that the null
    // in the copy can be told from the original.
    original.player = reinterpret_cast<Entities::Player*>(&original);

    // Starts from a full copy and then resets just the fields that CopyOf does not carry over.
    // Whatever is not listed, such as the role, position, skills and rating, must therefore arrive
    // unchanged.
    Player expected = original;
    expected.boot = Boot::red;
    expected.hair = Hair::none;
    expected.kitTuck = KitTuck::tucked;
    expected.skin = Skin::dark;
    expected.socks = Socks::normalSocks;
    expected.foot = PreferredFoot::both;
    expected.player = nullptr;
    EXPECT_EQ(Player::CopyOf(original), expected);

    // An ordinary C++ copy, as in a vector of records, keeps every field.
    const std::vector<Player> squad = {original, original};
    const std::vector<Player> copied = squad;
    EXPECT_EQ(copied[1], original);
    EXPECT_EQ(copied[1].boot, Boot::yellow);
}

TEST(LeagueGeneration, CreationRegistersTheManagerAndGeneratesUnlessDataIsAuthored) {
    {
        host::Scene scene;
        Game().Seed(1);
        // The range [3, 4) has one possible value, so exactly three countries are expected
        // whatever the seed.
        auto& manager = scene.CreateNode("DataManager").AddComponent<DataManager>(Config({3, 4}, {1, 2}, {2, 3}));
        EXPECT_EQ(DataManager::Instance(), &manager);
        EXPECT_TRUE(manager.UseRandomData());
        EXPECT_EQ(manager.Countries().size(), 3u);
        EXPECT_TRUE(manager.Kits().empty());
    }
    EXPECT_EQ(DataManager::Instance(), nullptr) << "a destroyed manager is no longer the instance";

    DataManager::Configuration authored = Config({3, 4}, {1, 2}, {2, 3});
    // The ranges remain in the configuration but play no part: the authored country is what the
    // manager must hand back, and no draw may be made for it.
    authored.useRandomData = false;
    Country home;
    home.name = "Home";
    home.competitions.resize(1);
    home.competitions[0].teams.resize(2);
    authored.countries = {home};
    host::Scene scene;
    std::vector<Country> countries;
    // The manager is created inside the lambda so that its draws, if there were any, would fall
    // between the seeding and the next value. The countries are copied out for the comparison that
    // follows.
    const std::uint64_t after = NextAfter(
        4, [&] { countries = scene.CreateNode("DataManager").AddComponent<DataManager>(authored).Countries(); });
    EXPECT_EQ(countries, authored.countries);
    EXPECT_EQ(after, NextAfter(4, [] {})) << "nothing is drawn";
}

}  // namespace
