// The subcommands that play the game, run as a user would run them, in an empty working directory.

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/TouchlineProgram.h"

namespace {

using TestSupport::ListTree;
using TestSupport::ProcessResult;

class GameCommands : public TestSupport::TouchlineProgram {
protected:
    // Everything the commands wrote lies in Saves/.
    void ExpectOnlySavesWritten() const {
        for (const std::string& entry : ListTree(dir.Path())) {
            if (entry == "script.txt") continue;
            EXPECT_EQ(entry.rfind("Saves", 0), 0u) << entry;
        }
    }
    std::string Script(const std::string& text) const {
        TestSupport::WriteText(dir / "script.txt", text);
        return (dir / "script.txt").string();
    }
    nlohmann::json League(int seed) const {
        const ProcessResult r = Touchline({"league", "--seed", std::to_string(seed), "--json"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(r.out);
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "   8:36  Goal for ...": a clock after the indent, then two spaces.
bool IsTickerLine(const std::string& line) {
    std::size_t i = line.find_first_not_of(' ');
    if (i == 0 || i == std::string::npos) return false;
    const std::size_t colon = line.find(':', i);
    if (colon == std::string::npos || colon == i) return false;
    for (std::size_t j = i; j < colon; ++j) {
        if (!std::isdigit(static_cast<unsigned char>(line[j]))) return false;
    }
    return line.size() > colon + 5 && std::isdigit(static_cast<unsigned char>(line[colon + 1])) &&
           std::isdigit(static_cast<unsigned char>(line[colon + 2])) && line.compare(colon + 3, 2, "  ") == 0;
}

// The line that starts with `start`, or empty.
std::string LineStarting(const std::string& text, const std::string& start) {
    for (const std::string& line : Lines(text)) {
        if (line.rfind(start, 0) == 0) return line;
    }
    return {};
}

// The menus to a match in play with user one at home, once the title has given way to the main
// menu; the kick-off comes a few seconds later.
const char* kToMatch =
    "5.0 click StartMenu/Play\n"
    "5.5 click SelectSidesMenu/PlayerOneHome\n"
    "6.0 click SelectSidesMenu/Next\n"
    "6.5 click SelectTeamsMenu/Next\n"
    "7.0 click SelectKitsMenu/Next\n"
    "7.5 click MatchKickOffInfo/Start\n"
    "9.0 pointer down\n"
    "9.1 pointer up\n";

TEST_F(GameCommands, EveryCommandPrintsItsHelp) {
    for (const char* command : {"match", "simulate", "watch", "play", "achievements"}) {
        SCOPED_TRACE(command);
        const ProcessResult r = Touchline({command, "--help"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(std::string("Usage: touchline ") + command), std::string::npos) << r.out;
    }
    EXPECT_NE(Touchline({"play", "--help"}).out.find("click StartMenu/Play"), std::string::npos) << "the script format";
    EXPECT_TRUE(ListTree(dir.Path()).empty());
}

TEST_F(GameCommands, BadArgumentsAreRefusedOnOneLineAndWriteNothing) {
    const std::string bad = Script("1 click StartMenu/Play\n2 klick StartMenu/Play\n");
    const struct {
        std::vector<std::string> arguments;
        const char* reason;
    } cases[] = {
        {{"match", "--seed", "x"}, "--seed"},
        {{"match", "--difficulty", "insane"}, "--difficulty"},
        {{"match", "--home", "NOSUCHTEAM"}, "nearest: "},
        {{"match", "--away", "99/0/0"}, "there is no country 99"},
        {{"match", "--home", "0/0/99"}, "has no team 99"},
        {{"match", "--home", "0/x/1"}, "neither a team name nor country/competition/team indices"},
        {{"watch", "--speed", "0"}, "--speed"},
        {{"watch", "--home", "NOSUCHTEAM"}, "nearest: "},
        {{"simulate"}, "--matches is required"},
        {{"simulate", "--matches", "0"}, "--matches"},
        {{"simulate", "--matches", "2", "--jobs", "0"}, "--jobs"},
        {{"play"}, "--script is required"},
        {{"play", "--script", "no-such-file"}, "no-such-file"},
        {{"play", "--script", bad}, "line 2: unknown input \"klick\""},
        {{"play", "--script", bad, "--date", "20251301"}, "--date"},
        {{"achievements", "--colour"}, "--colour"},
    };
    for (const auto& c : cases) {
        ExpectRefused(c.arguments, c.reason);
        EXPECT_EQ(ListTree(dir.Path()), (std::vector<std::string>{"script.txt"})) << "nothing written";
    }
}

TEST_F(GameCommands, BadScriptLinesAreRefusedWithTheirNumbers) {
    const struct {
        const char* script;
        const char* reason;
    } cases[] = {
        {"# fine\n\nsoon click StartMenu/Play\n", "line 3: \"soon\" is not a time"},
        {"5 click StartMenu/Play\n4 end\n", "line 2: the time goes back"},
        {"1 axis Horizontal 2\n", "line 1: an axis value is a number from -1 to 1"},
        {"1 pointer sideways\n", "line 1: pointer takes down or up"},
        {"1 press\n", "line 1: press takes a button name"},
        {"1 end\n2 click SelectTeamsMenu/HomeNext\n", "line 2: no control SelectTeamsMenu/HomeNext (SelectTeamsMenu has: Home, Away"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ExpectRefused({"play", "--script", Script(c.script)}, c.reason);
    }
}

TEST_F(GameCommands, TheSameSeedPlaysTheSameMatch) {
    const ProcessResult first = Touchline({"match", "--seed", "7"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const ProcessResult second = Touchline({"match", "--seed", "7"});
    EXPECT_EQ(second.out, first.out);
    for (const char* part : {", seed 7", "Kick-off, first half", "End of the first half", "Kick-off, second half of extra time",
                             "End of the second half of extra time", "Final score: ", "Possession"}) {
        EXPECT_NE(first.out.find(part), std::string::npos) << part << "\n" << first.out;
    }
    EXPECT_TRUE(first.err.empty()) << first.err;
    ExpectOnlySavesWritten();

    // The JSON document is the same match, event for event.
    const ProcessResult json = Touchline({"match", "--seed", "7", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto report = nlohmann::json::parse(json.out);
    EXPECT_EQ(report["seed"], 7);
    const std::string score = std::to_string(report["home"]["goals"].get<int>()) + "-" +
                              std::to_string(report["away"]["goals"].get<int>());
    EXPECT_NE(first.out.find("Final score: " + report["home"]["name"].get<std::string>() + " " + score), std::string::npos);
    const auto all = Lines(first.out);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), IsTickerLine), static_cast<long>(report["events"].size()));
    EXPECT_EQ(report["home"]["possession"].get<int>() + report["away"]["possession"].get<int>(), 100);
    int goals = 0;
    for (const auto& e : report["events"]) goals += e["type"] == "goal" ? 1 : 0;
    EXPECT_EQ(goals, report["home"]["goals"].get<int>() + report["away"]["goals"].get<int>()) << "score equals goals recorded";
}

TEST_F(GameCommands, TeamsAreChosenByNameOrIndicesThroughTheBrowseArrows) {
    const auto league = League(7);
    const auto& teams = league["countries"][0]["competitions"][0]["teams"];
    ASSERT_GE(teams.size(), 4u);
    const std::string home = teams[3]["name"];
    const std::string away = league["countries"].back()["competitions"][0]["teams"][0]["name"];
    std::string lower = home;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string lastCountry = std::to_string(league["countries"].size() - 1);
    const ProcessResult r = Touchline({"match", "--seed", "7", "--home", lower, "--away", lastCountry + "/0/0", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["home"]["name"], home);
    EXPECT_EQ(report["away"]["name"], away);

    const ProcessResult unknown = Touchline({"match", "--seed", "7", "--home", home.substr(0, home.size() - 1) + "Q"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("nearest: " + home + " (0/0/3)"), std::string::npos) << unknown.err;
}

TEST_F(GameCommands, AScriptThatPausesChangesTheFormationAndSwapsShowsItInTheMatchThatFollows) {
    const auto league = League(7);
    const auto& team = league["countries"][0]["competitions"][0]["teams"][0];
    const std::string wanted = team["formation"] == "FourThreeThree" ? "FourFourTwo" : "FourThreeThree";
    const int idOne = team["players"][1]["id"];
    const int idTwo = team["players"][2]["id"];
    const std::string script = std::string(kToMatch) +
                               "17.5 click GameOnMenu/Pause\n"
                               "18 click GamePaused/TeamManagement\n"
                               "18.5 click TeamManagementMenu/Home/Formation/Choices/" + wanted + "\n"
                               "19 click TeamManagementMenu/Home/FirstEleven/Row1\n"
                               "19.5 click TeamManagementMenu/Home/FirstEleven/Row2\n"
                               "20 click TeamManagementMenu/Home/Swap\n"
                               "20.5 click TeamManagementMenu/Close\n"
                               "21 click GamePaused/Resume\n"
                               "27.5 end\n";
    const ProcessResult r = Touchline({"play", "--script", Script(script), "--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("not pressed"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Kick-off, first half"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("menu state States.GameManager.GameOn"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Home " + team["name"].get<std::string>() + ": formation " + wanted), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("played by a user"), std::string::npos);
    // Rows 1 and 2 hold each other's players now, in the new formation's slots.
    EXPECT_NE(LineStarting(r.out, "   1  ").find("(id " + std::to_string(idTwo) + ", slot "), std::string::npos) << r.out;
    EXPECT_NE(LineStarting(r.out, "   2  ").find("(id " + std::to_string(idOne) + ", slot "), std::string::npos) << r.out;
    ExpectOnlySavesWritten();
}

TEST_F(GameCommands, SimulatePlaysEachSeedsOwnMatchAndSumsThemUp) {
    const ProcessResult single = Touchline({"match", "--seed", "8", "--json"});
    ASSERT_EQ(single.exitCode, 0) << single.err;
    const auto match = nlohmann::json::parse(single.out);

    const ProcessResult r = Touchline({"simulate", "--matches", "2", "--jobs", "2", "--seed", "8", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto all = nlohmann::json::parse(r.out);
    EXPECT_EQ(all["played"], 2);
    EXPECT_EQ(all["seeds"], nlohmann::json({8, 9}));
    EXPECT_TRUE(all["failed"].empty());
    const auto& results = all["results"];
    EXPECT_EQ(results["homeWins"].get<int>() + results["draws"].get<int>() + results["awayWins"].get<int>(), 2);

    const ProcessResult one = Touchline({"simulate", "--matches", "1", "--seed", "8", "--json"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    const auto alone = nlohmann::json::parse(one.out);
    EXPECT_DOUBLE_EQ(alone["goals"]["home"].get<double>(), match["home"]["goals"].get<double>()) << "the same match as `match`";
    EXPECT_DOUBLE_EQ(alone["shots"]["away"].get<double>(), match["away"]["shots"].get<double>());

    const ProcessResult text = Touchline({"simulate", "--matches", "2", "--seed", "8"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Results: home wins"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("\r"), std::string::npos) << "no progress bar when stdout is no terminal";
    EXPECT_EQ(text.out.rfind("2 matches, seeds 8 to 9, difficulty ", 0), 0) << text.out;

    const ProcessResult lone = Touchline({"simulate", "--matches", "1", "--jobs", "1", "--seed", "8"});
    ASSERT_EQ(lone.exitCode, 0) << lone.err;
    EXPECT_EQ(lone.out.substr(0, lone.out.find('\n')), "1 match, seeds 8 to 8, difficulty normal, 1 job") << lone.out;
    ExpectOnlySavesWritten();
}

TEST_F(GameCommands, WatchDrawsTheMatchAndEndsWithItsReport) {
    const ProcessResult watched = Touchline({"watch", "--seed", "7", "--speed", "10000"});
    ASSERT_EQ(watched.exitCode, 0) << watched.err;
    const ProcessResult played = Touchline({"match", "--seed", "7"});
    const std::string report = played.out.substr(played.out.find("Final score: "));
    EXPECT_NE(watched.out.find(report), std::string::npos) << "the same match";
    EXPECT_NE(watched.out.find("\x1b[H"), std::string::npos);
    EXPECT_NE(watched.out.find("ball"), std::string::npos);
    EXPECT_NE(watched.out.find("|---"), std::string::npos) << "the pitch";
}

TEST_F(GameCommands, AchievementsShowTheDaysAScriptedPlayCounted) {
    const ProcessResult none = Touchline({"achievements"});
    ASSERT_EQ(none.exitCode, 0) << none.err;
    EXPECT_NE(none.out.find("none yet"), std::string::npos) << none.out;
    EXPECT_TRUE(ListTree(dir.Path()).empty()) << "reading creates nothing";

    // The overlay's side choice and start button, as fingers press them.
    const std::string script = Script(
        "5.0 down TouchOverlay/Intro/SelectSide\n5.1 up TouchOverlay/Intro/SelectSide\n"
        "5.5 down TouchOverlay/SideChoice/Home\n5.6 up TouchOverlay/SideChoice/Home\n"
        "10.5 down TouchOverlay/StartMatch/MatchStart\n10.6 up TouchOverlay/StartMatch/MatchStart\n11 end\n");
    for (const char* date : {"20250301", "20250301", "20250305"}) {
        ASSERT_EQ(Touchline({"play", "--script", script, "--date", date}).exitCode, 0);
    }
    const ProcessResult shown = Touchline({"achievements", "--json"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const auto json = nlohmann::json::parse(shown.out);
    EXPECT_EQ(json["counters"]["days"], 2);
    EXPECT_EQ(json["counters"]["lastDay"], 20250305);
    ASSERT_EQ(json["reported"].size(), 2u);
    EXPECT_EQ(json["reported"][1]["name"], "achievement_soccer_fan");
    EXPECT_EQ(json["reported"][1]["unlocked"], true);
    ExpectOnlySavesWritten();
}

}  // namespace
