// The touchline program, run as a user would run it, in an empty working directory.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <set>

#include "apps/TouchlineProgram.h"
#include "content/LeagueData.h"
#include "game/DataManager.h"
#include "game/SettingsFile.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "support/GeneratedLeague.h"

namespace {

using TestSupport::LineCount;
using TestSupport::ListTree;
using TestSupport::ProcessResult;

using CommandLine = TestSupport::TouchlineProgram;

// Help is asked for at the top and below it, down to the nested `settings set`. It must exit with
// 0, put its usage on stdout and leave the working directory empty, so printing help may not
// create Saves on the way.
TEST_F(CommandLine, EveryCommandPrintsItsHelp) {
    const std::vector<std::vector<std::string>> commands = {
        {"--help"}, {"league", "--help"}, {"settings", "--help"}, {"settings", "set", "--help"}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.front() + " " + command.back());
        const ProcessResult r = Touchline(command);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("Usage: touchline"), std::string::npos) << r.out;
    }
    // The top-level help also has to name the subcommands and the shared --data option, which is
    // given before the subcommand, as in `--data <folder> league`.
    const ProcessResult top = Touchline({"--help"});
    EXPECT_NE(top.out.find("league"), std::string::npos);
    EXPECT_NE(top.out.find("settings"), std::string::npos);
    EXPECT_NE(top.out.find("--data"), std::string::npos);
    EXPECT_TRUE(ListTree(dir.Path()).empty());
}

TEST_F(CommandLine, BadArgumentsAreRefusedOnOneLineAndWriteNothing) {
    // A row pairs the arguments with a piece of the message they must bring. The numbers sit at
    // the edges: 18446744073709551616 is 2^64, one more than an unsigned 64-bit seed can hold, so
    // it must be refused and not wrap to 0. A volume of 0 is just outside the open lower end, 0.5x
    // has text after a good number, and nan would slip past a test written as "below or above the
    // range". For halfLength, 4 is just past the last choice and 1.5 lies between two.
    const struct {
        std::vector<std::string> arguments;
        const char* reason;
    } cases[] = {
        {{"kickoff"}, "kickoff"},
        {{"league", "--seed", "abc"}, "--seed"},
        {{"league", "--seed", "-1"}, "whole number"},
        {{"league", "--seed", "18446744073709551616"}, "whole number"},
        {{"league", "--seed"}, "--seed"},
        {{"league", "--colour"}, "--colour"},
        {{"--data", "no/such/folder", "league"}, "no/such/folder"},
        {{"settings", "set"}, "assignments is required"},
        {{"settings", "set", "musc=on"}, "accepted keys: music, sound, volume, difficulty"},
        {{"settings", "set", "music"}, "accepted keys: music, sound, volume, difficulty"},
        {{"settings", "set", "music=yes"}, "music: \"yes\" is not one of: on, off"},
        {{"settings", "set", "sound="}, "sound: \"\" is not one of: on, off"},
        {{"settings", "set", "difficulty=HARD"}, "is not one of: easy, normal, hard"},
        {{"settings", "set", "volume=2"}, "volume: \"2\" is not a number above 0 up to 1"},
        {{"settings", "set", "volume=0"}, "is not a number above 0 up to 1"},
        {{"settings", "set", "volume=nan"}, "is not a number above 0 up to 1"},
        {{"settings", "set", "volume=0.5x"}, "is not a number above 0 up to 1"},
        {{"settings", "set", "halfLength=4"}, "halfLength: \"4\" is not one of: 1, 2, 3"},
        {{"settings", "set", "halfLength=1.5"}, "halfLength: \"1.5\" is not one of: 1, 2, 3"},
        {{"settings", "set", "colour=red"}, "unknown setting \"colour\""},
        {{"settings", "set", "music=on", "music=off"}, "\"music\" is given twice"},
        // One bad pair refuses the whole command: the good one before it is not saved either.
        {{"settings", "set", "music=off", "difficulty=insane"}, "difficulty"},
    };
    // The rows share one directory, so a file left behind by one of them also fails the check for
    // the rows after it.
    for (const auto& c : cases) {
        ExpectRefused(c.arguments, c.reason);
        EXPECT_TRUE(ListTree(dir.Path()).empty()) << "nothing written";
    }
}

// A stored value out of its range is shown and used as its default, and stderr says so.
TEST_F(CommandLine, SettingsReplaceAStoredValueOutOfRangeByItsDefaultAndSaySo) {
    // Starting from the defaults leaves one bad field in the file: 7 is above the upper limit of
    // 1. halfLength is set to 2, a good value that differs from its default of 1, so seeing it
    // again proves that the bad volume did not reset the rest.
    Managers::Settings stored = Managers::SettingsFile::Defaults();
    stored.volume = 7.0f;
    stored.halfLength = 2;
    // No command has run in this directory yet, so the test makes the folder itself. The file is
    // encoded directly because `settings set` refuses a volume above 1 and could not produce it.
    std::filesystem::create_directory(dir / "Saves");
    TestSupport::WriteBytes(dir / "Saves" / "settings.binary", Managers::SettingsFile::Encode(stored));
    const ProcessResult shown = Touchline({"settings"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    // The line break belongs to the match: without it, "volume      1" would also be found in a
    // line showing 1.5 or 10.
    EXPECT_NE(shown.out.find("volume      1\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("halfLength  2"), std::string::npos) << "the rest stands: " << shown.out;
    // A bad stored value is a warning and no failure: the exit code stays 0, and stderr holds this
    // one line.
    EXPECT_EQ(LineCount(shown.err), 1) << shown.err;
    EXPECT_NE(shown.err.find("the stored volume 7 is not a number above 0 up to 1; the default 1 is used"),
              std::string::npos)
        << shown.err;
}

// The steps build on each other: the runs share one directory, so a command sees the settings file
// the one before it left. Show, set, set again, show and refuse must stay in this order.
TEST_F(CommandLine, SettingsShowsTheDefaultsThenWhatWasSet) {
    const ProcessResult shown = Touchline({"settings"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("defaults"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("music       on"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("difficulty  normal"), std::string::npos) << shown.out;
    EXPECT_TRUE(ListTree(dir.Path()).empty()) << "showing creates nothing";

    // sound and halfLength are left out on purpose, to check below that they keep their values.
    // 0.25 is a power of two and therefore exact in a float, so the stored volume can be compared
    // without a tolerance.
    const ProcessResult set = Touchline({"settings", "set", "music=off", "difficulty=hard", "volume=0.25"});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    // The whole tree is compared, so a temporary file left over from saving would fail here too.
    EXPECT_EQ(ListTree(dir.Path()), (std::vector<std::string>{"Saves", "Saves/settings.binary"}));
    const auto stored = Managers::SettingsFile::Read(dir / "Saves" / "settings.binary");
    // The checks below dereference this optional, so an unreadable file has to end the test here.
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->music);
    EXPECT_TRUE(stored->sound) << "unchanged keys keep the values in force";
    EXPECT_EQ(stored->volume, 0.25f);
    EXPECT_EQ(stored->difficulty, Others::Enums::Difficulty::hard);
    EXPECT_EQ(stored->halfLength, 1);

    // This sets one key on top of a saved file. If the command started from the defaults instead
    // of the file, music would be back to on and difficulty to normal in the listing that follows.
    const ProcessResult again = Touchline({"settings", "set", "sound=off"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    const ProcessResult after = Touchline({"settings"});
    EXPECT_NE(after.out.find("from Saves/settings.binary"), std::string::npos) << after.out;
    EXPECT_NE(after.out.find("music       off"), std::string::npos) << after.out;
    EXPECT_NE(after.out.find("sound       off"), std::string::npos) << after.out;
    EXPECT_NE(after.out.find("difficulty  hard"), std::string::npos) << after.out;

    // A bad command afterwards leaves the file as it was.
    const auto before = TestSupport::ReadBytes(dir / "Saves" / "settings.binary");
    // music=on is good by itself and differs from the stored off, so a program that saved pair by
    // pair would change the bytes before it met the bad key.
    EXPECT_EQ(Touchline({"settings", "set", "music=on", "colour=red"}).exitCode, 2);
    EXPECT_EQ(TestSupport::ReadBytes(dir / "Saves" / "settings.binary"), before);
}

TEST_F(CommandLine, ASaveThatCannotBeWrittenFailsOnOneLine) {
    // A plain file named Saves stands where the folder has to be. That blocks the save whatever
    // rights the test runs with, which taking away write permission would not do for root.
    TestSupport::WriteText(dir / "Saves", "not a folder");
    const ProcessResult r = Touchline({"settings", "set", "music=off"});
    // The arguments are good and the work itself fails, so the code is 1; a refused argument gives
    // 2.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("Saves"), std::string::npos) << r.err;
    // The file in the way must survive: the program may not delete or overwrite it to make room
    // for its folder.
    EXPECT_EQ(TestSupport::ReadText(dir / "Saves"), "not a folder");
}

// The league the game plays with, shipped (the authored clubs) and with the data's switch on (a
// generated league, which its seed decides), is the one the command prints.
TEST_F(CommandLine, LeagueJsonIsTheLeagueTheGamePlaysWith) {
    const std::string generatedData = TestSupport::GeneratedLeagueData().string();
    const struct {
        const char* name;
        std::vector<std::string> data;
        bool generated;
    } cases[] = {{"authored", {}, false}, {"generated", {"--data", generatedData}, true}};
    // The league is built twice in a pass, once by the command in its own process and once here in
    // the test, and then compared field by field.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = c.data;
        for (const char* a : {"league", "--seed", "7", "--json"}) arguments.push_back(a);
        const ProcessResult r = Touchline(arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto json = nlohmann::json::parse(r.out);
        EXPECT_EQ(json["generated"], c.generated);
        // The seed is passed in both cases, but the authored league reports null, because no seed
        // shaped it.
        EXPECT_EQ(json["seed"], c.generated ? nlohmann::json(7) : nlohmann::json(nullptr));

        // The switch has to be on before LoadLeague is called below. It lives to the end of the
        // loop body, and in the authored case the optional stays empty.
        std::optional<TestSupport::GeneratedLeague> switched;
        if (c.generated) switched.emplace();
        // Seeded right before the league is built, with the 7 the command was given. A random draw
        // slipped in between would shift the sequence and make the two generated leagues differ.
        host::GameRandom().Seed(7);
        // The scene holds the node with its DataManager, so it must stay in scope while the
        // countries are read.
        host::Scene scene;
        const auto& countries =
            scene.CreateNode("DataManager").AddComponent<Managers::DataManager>(Content::LoadLeague()).Countries();
        // Sizes are asserted before the loops index both sides: on a const nlohmann document,
        // operator[] past the end is undefined and does not give null.
        ASSERT_EQ(json["countries"].size(), countries.size());
        std::set<std::string> roles;
        for (std::size_t i = 0; i < countries.size(); ++i) {
            const auto& jc = json["countries"][i];
            EXPECT_EQ(jc["name"], countries[i].name);
            ASSERT_EQ(jc["competitions"].size(), countries[i].competitions.size());
            for (std::size_t j = 0; j < countries[i].competitions.size(); ++j) {
                const auto& competition = countries[i].competitions[j];
                const auto& jt = jc["competitions"][j]["teams"];
                ASSERT_EQ(jt.size(), competition.teams.size());
                for (std::size_t k = 0; k < competition.teams.size(); ++k) {
                    const auto& team = competition.teams[k];
                    EXPECT_EQ(jt[k]["name"], team.name);
                    EXPECT_EQ(jt[k]["shortName"], team.shortName);
                    EXPECT_EQ(jt[k]["attack"], std::string(Others::Enums::ToString(team.attack)));
                    EXPECT_EQ(jt[k]["formation"], std::string(Others::Enums::ToString(team.formation)));
                    EXPECT_EQ(jt[k]["kits"][0]["kitRoot"], team.kits[0].kitRoot);
                    EXPECT_EQ(jt[k]["squadSize"], team.players.size());
                    ASSERT_EQ(jt[k]["players"].size(), team.players.size());
                    EXPECT_EQ(jt[k]["players"][0]["surname"], team.players[0].surname);
                    // No tolerance here: the document must print enough digits for the number to
                    // come back as the same float after being parsed as a double.
                    EXPECT_EQ(jt[k]["players"][0]["speed"].get<float>(), team.players[0].speed)
                        << "floats read back exactly";
                    for (const auto& player : jt[k]["players"]) {
                        // A generated footballer has no place of his own, and says so; an
                        // authored one plays where his club puts him.
                        EXPECT_EQ(player["role"].is_null(), c.generated);
                        EXPECT_EQ(player["position"].is_null(), c.generated);
                        // Reading a string out of a null throws in nlohmann, so the guard lets the
                        // loop go on even when the expectation above has failed.
                        if (!player["role"].is_null()) roles.insert(player["role"].get<std::string>());
                    }
                }
            }
        }
        if (!c.generated) {
            // The set counts a role once however many players have it, so more than ten means that
            // real variety reached the output.
            EXPECT_GT(roles.size(), 10u) << "keepers, defenders, midfielders and forwards";
        }
    }
    EXPECT_TRUE(ListTree(dir.Path()).empty());
}

TEST_F(CommandLine, LeagueTreeShowsEveryTeamAndAGeneratedOneDefaultsToSeedOne) {
    const std::string generatedData = TestSupport::GeneratedLeagueData().string();
    const ProcessResult tree = Touchline({"--data", generatedData, "league"});
    ASSERT_EQ(tree.exitCode, 0) << tree.err;
    // Equality with seed 1 would also hold if the seed were ignored; the difference from seed 2 on
    // the next line rules that out.
    EXPECT_EQ(tree.out, Touchline({"--data", generatedData, "league", "--seed", "1"}).out);
    EXPECT_NE(tree.out, Touchline({"--data", generatedData, "league", "--seed", "2"}).out);
    const ProcessResult authored = Touchline({"league"});
    EXPECT_EQ(authored.out, Touchline({"league", "--seed", "2"}).out) << "the authored league is no seed's";

    for (const bool generated : {true, false}) {
        SCOPED_TRACE(generated ? "generated" : "authored");
        const std::string& out = generated ? tree.out : authored.out;
        std::optional<TestSupport::GeneratedLeague> switched;
        if (generated) switched.emplace();
        // Seed 1 matches the `tree` output above, which was printed without --seed.
        host::GameRandom().Seed(1);
        host::Scene scene;
        const auto& countries =
            scene.CreateNode("DataManager").AddComponent<Managers::DataManager>(Content::LoadLeague()).Countries();
        // The front of each list is what the tree prints with number 0.
        const auto& team = countries.front().competitions.front().teams.front();
        EXPECT_NE(out.find("Country 0: " + countries.front().name + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find("    Team 0: " + team.name + " (" + team.shortName + ")\n"), std::string::npos);
        EXPECT_NE(out.find("      formation: " + std::string(Others::Enums::ToString(team.formation)) + "\n"),
                  std::string::npos);
        EXPECT_NE(out.find("      kits: home " + team.kits[0].kitRoot + ", away " + team.kits[1].kitRoot + "\n"),
                  std::string::npos);
        EXPECT_NE(out.find("      squad: " + std::to_string(team.players.size()) + " players\n"), std::string::npos);
        int teams = 0;
        for (const auto& country : countries) {
            for (const auto& competition : country.competitions) teams += static_cast<int>(competition.teams.size());
        }
        int shown = 0;
        // Counts the team headings by their four-space indent. Searching on from pos + 1 steps
        // past the heading just found; from pos it would find the same one forever.
        for (auto pos = out.find("    Team "); pos != std::string::npos; pos = out.find("    Team ", pos + 1)) ++shown;
        EXPECT_EQ(shown, teams);
    }
}

TEST_F(CommandLine, DataOptionReadsTheLeagueFromAnotherFolder) {
    // With min equal to max the ranges leave nothing to chance: one country, one competition, two
    // teams, whatever the seed.
    std::filesystem::create_directory(dir / "data");
    TestSupport::WriteText(dir / "data" / "league.json",
                           R"({"countriesRange": {"min": 1, "max": 1}, "competitionsRange": {"min": 1, "max": 1},
                               "teamsRange": {"min": 2, "max": 2}})");
    const ProcessResult r = Touchline({"--data", (dir / "data").string(), "league", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    ASSERT_EQ(json["countries"].size(), 1u);
    EXPECT_EQ(json["countries"][0]["competitions"][0]["teams"].size(), 2u);

    // The same file is overwritten with a minimum of 0. The command line is still good and the
    // data is not, so the exit code is 1, and the message must give the path of the key.
    TestSupport::WriteText(dir / "data" / "league.json", R"({"countriesRange": {"min": 0, "max": 1}})");
    const ProcessResult bad = Touchline({"--data", (dir / "data").string(), "league"});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(LineCount(bad.err), 1) << bad.err;
    EXPECT_NE(bad.err.find("countriesRange.min"), std::string::npos) << bad.err;
}

}  // namespace
