/*
 * Checks how the league settings and the clubs are read, from the shipped file down to small texts
 * made to be wrong. TwoClubs builds a valid clubs file as text; the club tests read it as it is,
 * or spoil it by replacing pieces, so its exact spelling and spacing matter to them. Refusals are
 * judged by the key path and the reason in the DataError, not just by the fact that something was
 * thrown. The last test goes through a real file, because rereading is what it is about.
 */
#include "content/LeagueData.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "content/ClubData.h"

#include <gtest/gtest.h>

namespace {

using Content::DataError;
using Content::DataFile;

TEST(LeagueData, TheShippedFileGivesABrowsableAuthoredLeagueAndTheSizesOfAGeneratedOne) {
    const auto config = Content::LoadLeague();
    EXPECT_FALSE(config.useRandomData) << "the game ships its authored clubs";
    // At least one of everything, and two teams in every competition so that two users can pick
    // different teams; every squad fields eleven with a keeper first.
    ASSERT_FALSE(config.countries.empty());
    // These floors are for data that people edit: a club added to the shipped file with fewer than
    // 16 players, without a keeper in front or without its two kits fails here, under its own
    // name.
    for (const auto& country : config.countries) {
        ASSERT_FALSE(country.competitions.empty()) << country.name;
        for (const auto& competition : country.competitions) {
            EXPECT_GE(competition.teams.size(), 2u) << competition.name;
            for (const auto& team : competition.teams) {
                EXPECT_GE(team.players.size(), 16u) << team.name << ": eleven and a bench of five";
                EXPECT_EQ(team.players.front().role, Others::Enums::Role::gk) << team.name;
                EXPECT_EQ(team.kits.size(), 2u) << team.name;
            }
        }
    }
    // The generated league stays one switch away: its sizes are still checked. Counts are drawn
    // from [min, max).
    EXPECT_GE(config.countriesRange.min, 1);
    EXPECT_GE(config.competitionsRange.min, 1);
    // Two is the least here, and not one, so that a generated competition also offers two users
    // different teams.
    EXPECT_GE(config.teamsRange.min, 2);
    EXPECT_GT(config.countriesRange.max, config.countriesRange.min);
    EXPECT_GT(config.competitionsRange.max, config.competitionsRange.min);
    EXPECT_GT(config.teamsRange.max, config.teamsRange.min);
}

TEST(LeagueData, BadFilesAreRefusedNamingThePlaceAndReason) {
    // This is the inside of an object, without its braces and without teamsRange. The first case
    // closes it as it stands, and the others add what they need, so each text has a single thing
    // wrong.
    const std::string good = R"("countriesRange": {"min": 3, "max": 6}, "competitionsRange": {"min": 1, "max": 4})";
    const struct {
        const char* name;
        std::string text;
        const char* path;
        const char* reason;
    } cases[] = {
        {"no teams range", "{" + good + "}", "(top level)", "missing key \"teamsRange\""},
        {"min of 0", "{" + good + R"(, "teamsRange": {"min": 0, "max": 4}})", "teamsRange.min", "between 1 and 64"},
        {"max below min", "{" + good + R"(, "teamsRange": {"min": 5, "max": 4}})", "teamsRange.max",
         "between 5 and 64"},
        {"absurd max", "{" + good + R"(, "teamsRange": {"min": 2, "max": 100000}})", "teamsRange.max",
         "between 2 and 64"},
        {"not a whole number", "{" + good + R"(, "teamsRange": {"min": 2.5, "max": 4}})", "teamsRange.min",
         "whole number"},
        {"misspelt key", "{" + good + R"(, "teamsRange": {"min": 2, "max": 4, "maks": 5}})", "teamsRange.maks",
         "unknown key"},
        {"unknown range", "{" + good + R"(, "teamsRange": {"min": 2, "max": 4}, "playersRange": {}})", "playersRange",
         "unknown key"},
        {"authored clubs in no file", "{" + good + R"(, "teamsRange": {"min": 2, "max": 4}, "useRandomData": false})",
         "(top level)", "missing key \"clubs\""},
        {"authored clubs in a path",
         "{" + good +
             R"(, "teamsRange": {"min": 2, "max": 4}, "useRandomData": false, "clubs": "../../etc/clubs.json"})",
         "clubs", "a .json file of the data folder"},
    };
    // The key path must match exactly, while the reason need only contain the words given. A
    // missing key is reported at the level that lacks it, an unknown one under its own name. The
    // lower bound for max is the min just read, so a min of 5 gives "between 5 and 64" and a min
    // of 2 gives "between 2 and 64".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Content::ReadLeague(DataFile::FromText("league.json", c.text).Root());
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.File(), "league.json");
            EXPECT_EQ(e.KeyPath(), c.path);
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

// A competition of two clubs whose squads are eleven: a keeper and ten defenders.
std::string TwoClubs() {
    // Both clubs share this one squad. Player 0 is the goalkeeper and players 1 to 10 are
    // centre-backs, which is why a spoilt role is first met at players[1].
    std::string players;
    for (int i = 0; i < 11; ++i) {
        players += std::string(i ? ", " : "") + R"({"name": "Ano", "surname": "Berin", )" +
                   (i ? R"("position": "defender", "role": "cb", )" : R"("position": "goalkeeper", "role": "gk", )") +
                   R"("boot": "red", "hair": "none", "kitTuck": "tucked", "skin": "dark", "socks": "normalSocks",
                      "foot": "left", "acceleration": 0.5, "accuracy": 0.6, "power": 0.7, "speed": 0.8,
                      "stamina": 0.9, "tackling": 1.0})";
    }
    // The two clubs differ in name alone, so whatever is derived from a club, such as its logo
    // path, can be told apart only by that name.
    const auto club = [&](const std::string& name) {
        return R"({"name": ")" + name + R"(", "shortName": "ABC", "crest": "AB|1900", "colours": ["#112233", "#ffffff"],
                  "attack": "fast", "defence": "deep", "formation": "FourFourTwo",
                  "kits": {"home": {"pattern": "hoops", "colours": ["#112233", "#ffffff"], "shorts": "#ffffff", "socks": "#112233"},
                           "away": {"pattern": "solid", "colours": ["#eeeeee", "#112233"], "shorts": "#112233", "socks": "#eeeeee"},
                           "keepers": ["#00ff00", "#ff8800"]},
                  "players": [)" +
               players + "]}";
    };
    return R"({"countries": [{"name": "Norland", "competitions": [{"name": "Norland League", "clubs": [)" +
           club("Ashby Town") + ", " + club("Brenford") + "]}]}]}";
}

TEST(ClubData, AClubIsReadWithItsSquadAndTheArtOfItsCrestAndKits) {
    const Content::Clubs clubs = Content::ReadClubs(DataFile::FromText("clubs.json", TwoClubs()).Root());
    ASSERT_EQ(clubs.countries.size(), 1u);
    // The second club and, below, the fourth player are looked at on purpose: their ids of 1 and 3
    // follow their places in the file and could not be mistaken for a default of 0.
    const auto& team = clubs.countries[0].competitions[0].teams[1];
    EXPECT_EQ(team.name, "Brenford");
    EXPECT_EQ(team.id, 1);
    EXPECT_EQ(team.logo, "Logos/Brenford");
    ASSERT_EQ(team.kits.size(), 2u);
    EXPECT_EQ(team.kits[0].kit, Others::Enums::Kit::home);
    EXPECT_EQ(team.kits[0].kitRoot, "Kits/Brenford/Home");
    const auto& p = team.players[3];
    EXPECT_EQ(p.id, 3);
    EXPECT_EQ(p.role, Others::Enums::Role::cb);
    EXPECT_EQ(p.position, Others::Enums::Position::defender);
    EXPECT_EQ(p.foot, Others::Enums::PreferredFoot::left);
    // The text gives no energy, so a player read from a file starts with it full.
    EXPECT_EQ(p.energy, 1.0f);
    // The skills are 0.5, 0.6, 0.7, 0.8, 0.9 and 1.0; they add up to 4.5, the mean is 0.75, and
    // the rating is that on a scale of 100.
    EXPECT_EQ(p.rating, 75.0f) << "the rounded mean of the skills";

    // The catalogue gets nothing but the art that came with the clubs, so every name resolved
    // below must have been produced by reading them.
    const host::resources::Catalogue catalogue({}, clubs.art);
    using host::resources::Kind;
    const auto crest = catalogue.Resolve("Logos/Brenford", Kind::picture);
    ASSERT_NE(crest, nullptr);
    EXPECT_EQ(crest->pattern, "crest");
    EXPECT_EQ(crest->text, "AB|1900");
    for (const char* part : {"/Field/Kit", "/Field/Socks", "/Keeper/Kit", "/Keeper/Socks"}) {
        // Four parts for each of two kits: eight textures must exist under the paths built from
        // the club's name.
        for (const char* kit : {"Home", "Away"})
            EXPECT_NE(catalogue.Resolve(std::string("Kits/Brenford/") + kit + part, Kind::texture), nullptr) << part;
    }
    // One pattern in the file, hoops, serves two uses: the picture of the shirt takes shirtHoops,
    // the texture worn on the field takes hoops.
    EXPECT_EQ(catalogue.Resolve("Kits/Brenford/Home/Image", Kind::picture)->pattern, "shirtHoops");
    EXPECT_EQ(catalogue.Resolve("Kits/Brenford/Home/Field/Kit", Kind::texture)->pattern, "hoops");
}

TEST(ClubData, BadClubsAreRefusedNamingThePlaceAndReason) {
    const struct {
        const char* name;
        const char* from;
        const char* to;
        const char* path;
        const char* reason;
    } cases[] = {
        {"a role off its line", R"("role": "cb")", R"("role": "st")", "players[1].role", "not a place"},
        {"an unknown pattern", R"("pattern": "hoops")", R"("pattern": "spots")", "kits.home.pattern", "spots"},
        {"a colour that is none", R"("#00ff00")", R"("green")", "kits.keepers[0]", "colour"},
        {"a second club of the same name", R"("Brenford")", R"("Ashby Town")", "clubs[1].name", "another club"},
        {"no keeper first", R"("position": "goalkeeper", "role": "gk")", R"("position": "defender", "role": "cb")",
         "players[0]", "keeps goal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = TwoClubs();
        // Every occurrence is replaced, in both clubs and for all players, and the error must name
        // the first place that breaks a rule. The search goes on after the inserted text, so a
        // replacement is never searched again. A piece that no longer occurs in TwoClubs would
        // leave the text valid, and the case would then fail as accepted.
        for (std::size_t at = text.find(c.from); at != std::string::npos;
             at = text.find(c.from, at + std::strlen(c.to)))
            text.replace(at, std::strlen(c.from), c.to);
        try {
            Content::ReadClubs(DataFile::FromText("clubs.json", text).Root());
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            // Only part of the path is compared, as the full one also leads through the country
            // and the competition.
            EXPECT_NE(e.KeyPath().find(c.path), std::string::npos) << e.what();
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

// The clubs are read once for the league and once for the art as a game starts: a file read again
// gives what it says now, whether it changed, stayed or broke in between.
TEST(ClubData, AFileReadAgainGivesWhatItSaysNow) {
    // The process id in the name keeps test runs going on at the same time from writing to each
    // other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("touchline-clubs-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before the next load. Opening it also empties what was there.
    const auto write = [&file](const std::string& text) { std::ofstream(file, std::ios::binary) << text; };
    const auto secondClub = [&file] {
        // A missing entry would make at() throw std::out_of_range, which the checks for DataError
        // below would not accept in its place.
        return Content::LoadClubs(file.string()).countries.at(0).competitions.at(0).teams.at(1).name;
    };
    write(TwoClubs());
    EXPECT_EQ(secondClub(), "Brenford");
    EXPECT_EQ(secondClub(), "Brenford");
    std::string renamed = TwoClubs();
    // The 8 is the length of "Brenford"; the new name is one letter shorter, so the file changes
    // in size as well as in content.
    renamed.replace(renamed.find("Brenford"), 8, "Carbury");
    write(renamed);
    EXPECT_EQ(secondClub(), "Carbury");
    // Forty characters end in the middle of the JSON. The load has to fail, and must not fall back
    // on the clubs it read before.
    write(TwoClubs().substr(0, 40));
    EXPECT_THROW(secondClub(), DataError);
    // This tidies up and also sets the last case: a file that is gone is refused as well, even
    // though it could be read earlier.
    std::filesystem::remove(file);
    EXPECT_THROW(secondClub(), DataError);
}

}  // namespace
