// The subcommands that play the game, run as a user would run them, in an empty working directory.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/TouchlineProgram.h"

namespace {

using TestSupport::LineCount;
using TestSupport::ListTree;
using TestSupport::ProcessResult;

// Builds on the program fixture, so a test's runs share one working directory: what one command
// saves, the next one reads. The helpers put the test's script into that directory and check
// afterwards that nothing else appeared outside Saves.
class GameCommands : public TestSupport::TouchlineProgram {
protected:
    // Everything the commands wrote lies in Saves/.
    void ExpectOnlySavesWritten() const {
        // script.txt is the test's own input and does not count as written by a command. rfind
        // with position 0 can match at the start alone, which makes it a test for a prefix.
        for (const std::string& entry : ListTree(dir.Path())) {
            if (entry == "script.txt") continue;
            EXPECT_EQ(entry.rfind("Saves", 0), 0u) << entry;
        }
    }
    // The name is fixed, so a further call replaces the earlier script and returns the same path.
    // Run a script before writing the next one.
    std::string Script(const std::string& text) const {
        TestSupport::WriteText(dir / "script.txt", text);
        return (dir / "script.txt").string();
    }
    // Expected and not asserted, because the ASSERT macros return without a value and do not
    // compile in a function that returns one. If the command fails and prints no JSON, parse
    // throws and the test ends there.
    nlohmann::json League(int seed) const {
        const ProcessResult r = Touchline({"league", "--seed", std::to_string(seed), "--json"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(r.out);
    }
};

// Splits at line breaks and drops them. Blank lines in the middle are kept, while a final line
// break adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "   8:36  Goal for ...": a clock after the indent, then two spaces.
bool IsTickerLine(const std::string& line) {
    // For "   8:36  Goal" the indent ends at i = 3 and the colon is at 4. A line with no indent
    // gives 0 and a blank one npos; neither is a ticker line.
    std::size_t i = line.find_first_not_of(' ');
    if (i == 0 || i == std::string::npos) return false;
    const std::size_t colon = line.find(':', i);
    if (colon == std::string::npos || colon == i) return false;
    // The minutes may have one digit or more. Other indented text with a colon, such as a label,
    // fails here on its first letter. The cast matters because isdigit is undefined for a negative
    // char.
    for (std::size_t j = i; j < colon; ++j) {
        if (!std::isdigit(static_cast<unsigned char>(line[j]))) return false;
    }
    // The length comes first, since the rest reads up to colon + 4; asking for more than colon + 5
    // also demands at least one character of text. With the colon at 4, the seconds are at 5 and
    // 6, the two spaces at 7 and 8, and the text begins at 9.
    return line.size() > colon + 5 && std::isdigit(static_cast<unsigned char>(line[colon + 1])) &&
           std::isdigit(static_cast<unsigned char>(line[colon + 2])) && line.compare(colon + 3, 2, "  ") == 0;
}

// The line that starts with `start`, or empty.
std::string LineStarting(const std::string& text, const std::string& start) {
    // The first match wins. Without one the result is empty, so a later find in it gives npos and
    // the caller's expectation fails with no crash.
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
    // The help of `play` is also where a user learns the script format, so it has to show a sample
    // line.
    EXPECT_NE(Touchline({"play", "--help"}).out.find("click StartMenu/Play"), std::string::npos) << "the script format";
    EXPECT_TRUE(ListTree(dir.Path()).empty());
}

TEST_F(GameCommands, BadArgumentsAreRefusedOnOneLineAndWriteNothing) {
    // Written before the table because its path stands in the rows. Its second line has an unknown
    // input word, and yet the rows that add a bad --date, --digest or --speed expect that option
    // in the message: options are checked before the script's contents.
    const std::string bad = Script("1 click StartMenu/Play\n2 klick StartMenu/Play\n");
    // The dates fail in different ways: 20251301 has a month 13, 20250231 a February 31, and
    // 20230229 a leap day in a year without one. Of the team rows, 99/0/0 fails at the country,
    // 0/0/99 at the team, and 0/x/1 is neither three indices nor a name. nan and inf are here
    // because number parsers often accept them.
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
        {{"match", "--digest", "0"}, "--digest"},
        {{"play", "--script", bad, "--digest", "x"}, "--digest"},
        {{"watch", "--speed", "0"}, "--speed"},
        {{"watch", "--home", "NOSUCHTEAM"}, "nearest: "},
        {{"simulate"}, "--matches is required"},
        {{"simulate", "--matches", "0"}, "--matches"},
        {{"simulate", "--matches", "2", "--jobs", "0"}, "--jobs"},
        {{"play"}, "--script is required"},
        {{"play", "--script", "no-such-file"}, "no-such-file"},
        {{"play", "--script", bad}, "line 2: unknown input \"klick\""},
        {{"play", "--script", bad, "--date", "20251301"}, "--date"},
        {{"play", "--script", bad, "--date", "20250231"}, "--date: must be a date as yyyyMMdd, not \"20250231\""},
        {{"play", "--script", bad, "--date", "20230229"}, "--date"},
        {{"play", "--script", bad, "--speed", "2"}, "--speed"},
        {{"watch", "--speed", "nan"}, "--speed: must be a number from 0.01 to 10000, not \"nan\""},
        {{"watch", "--speed", "inf"}, "--speed: must be a number from 0.01 to 10000, not \"inf\""},
        {{"watch", "--speed", "0"}, "--speed"},
        {{"match", "--home", std::string(100000, 'x')}, "no team is named \"xxxxxxxxxx"},
        {{"achievements", "--colour"}, "--colour"},
    };
    for (const auto& c : cases) {
        ExpectRefused(c.arguments, c.reason);
        // The script is the test's own file, so it alone may be in the directory after each
        // refusal.
        EXPECT_EQ(ListTree(dir.Path()), (std::vector<std::string>{"script.txt"})) << "nothing written";
    }
}

// A bad value is echoed as a short prefix: a huge argument or script word makes a short line.
TEST_F(GameCommands, AHugeBadValueIsEchoedShort) {
    const std::string huge(100000, 'x');
    const std::vector<std::vector<std::string>> commands = {
        {huge},
        {"league", "--seed", huge},
        {"league", "--" + huge},
        {"settings", "set", huge + "=on"},
        {"settings", "set", "volume=" + huge},
        {"match", "--away", huge},
        {"watch", "--speed", huge},
        {"play", "--script", Script("1 press " + huge + "\n")},
        {"play", "--script", Script(huge + " end\n")},
    };
    for (const auto& command : commands) {
        const ProcessResult r = Touchline(command);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(LineCount(r.err), 1);
        // The bad value has 100,000 characters, so 600 for the whole message leaves room for a
        // prefix and the explanation, but not for the value.
        EXPECT_LT(r.err.size(), 600u) << r.err.substr(0, 200);
        EXPECT_NE(r.err.find("xxxxxxxx"), std::string::npos) << "the start of the value is still shown";
    }
}

TEST_F(GameCommands, BadScriptLinesAreRefusedWithTheirNumbers) {
    // Line numbers count comments and blank lines: in the first row "soon" comes third, after a
    // comment and an empty line. hex, inf and 1e999 are here because C's strtod reads the first
    // two and overflows on the last. The row with a bad click after `end` shows that the whole
    // script is checked before play starts, past the point where the run would stop.
    const struct {
        const char* script;
        const char* reason;
    } cases[] = {
        {"# fine\n\nsoon click StartMenu/Play\n", "line 3: \"soon\" is not a time"},
        // Plain decimals only, as on every platform's standard library.
        {"+5 end\n", "line 1: \"+5\" is not a time"},
        {"0x10 end\n", "line 1: \"0x10\" is not a time"},
        {"inf end\n", "line 1: \"inf\" is not a time"},
        {"1e999 end\n", "line 1: \"1e999\" is not a time"},
        {"1 axis Horizontal 0x1\n", "line 1: an axis value is a number from -1 to 1"},
        {"5 click StartMenu/Play\n4 end\n", "line 2: the time goes back"},
        {"1 axis Horizontal 2\n", "line 1: an axis value is a number from -1 to 1"},
        {"1 pointer sideways\n", "line 1: pointer takes down or up"},
        {"1 press\n", "line 1: press takes a button name"},
        {"1 end\n2 click SelectTeamsMenu/HomeNext\n",
         "line 2: no control \"SelectTeamsMenu/HomeNext\" (SelectTeamsMenu has: Home, Away"},
        // Names are the game's own, exactly.
        {"1 press pass/press\n", "line 1: unknown button \"pass/press\" (did you mean Pass/Press?)"},
        {"1 press Jump\n", "line 1: unknown button \"Jump\" (buttons: "},
        {"1 release Shoot\n", "line 1: unknown button \"Shoot\""},
        {"1 axis horizontal 1\n", "line 1: unknown axis \"horizontal\" (did you mean Horizontal?)"},
        {"1 key space\n", "line 1: unknown key \"space\" (did you mean Space?)"},
        {"1 keyup Enter\n", "line 1: unknown key \"Enter\""},
        {"1 click StartMenu\n", "line 1: \"StartMenu\" is not a control"},
        {"1 click StartMenu/Play/Text\n", "line 1: \"StartMenu/Play/Text\" is not a control"},
        {"1 connect one Pad\n", "line 1: a controller slot is a whole number from 0 to 7"},
        {"1 connect 8 Pad\n", "line 1: a controller slot is a whole number from 0 to 7"},
        {"1 connect 0.5 Pad\n", "line 1: a controller slot is a whole number"},
        {"1 connect 0\n", "line 1: connect takes a controller slot and name"},
        {"1 disconnect\n", "line 1: disconnect takes a controller slot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The script is written and run within the same pass, so the next row may overwrite it.
        ExpectRefused({"play", "--script", Script(c.script)}, c.reason);
    }
}

// A controller plugged in gives the second user the controller; pulled out again before the side
// screen opens, or never there, he takes a side on the keyboard (its second half).
TEST_F(GameCommands, AControllerPluggedInLetsTheSecondUserChooseASide) {
    struct Case {
        const char* plug;
        const char* users;
    };
    // Unplugging at 0.2 must leave the second user just as if no controller had been there, so the
    // last two cases expect the same text. The first also pins user one, who has taken no side.
    for (const Case c :
         {Case{"0.1 connect 0 Virtual_Pad\n", "User one: none (keyboard 1); user two: home (controller 1)"},
          Case{"0.1 connect 0 Virtual_Pad\n0.2 disconnect 0\n", "user two: home (keyboard 1)"},
          Case{"", "user two: home (keyboard 1)"}}) {
        SCOPED_TRACE(c.plug);
        // The plug lines go in front because times in a script may not go back: 0.1 and 0.2 come
        // before the first click at 5.5.
        const ProcessResult r = Touchline({"play", "--script",
                                           Script(std::string(c.plug) + "5.5 click StartMenu/Play\n"
                                                                        "6.0 click SelectSidesMenu/PlayerTwoHome\n"
                                                                        "7 end\n")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(c.users), std::string::npos) << r.out;
    }
}

// A pointer that went down on a control and came up elsewhere presses nothing.
TEST_F(GameCommands, APressLetGoElsewhereComesToNothing) {
    struct Case {
        const char* release;
        const char* state;
    };
    // The `up` case is the counterpart: it proves that this press works when let go normally.
    // Without it, a pointer that did nothing at all would also leave the main menu showing and
    // pass the `cancel` case.
    for (const Case c : {Case{"up", "States.GameManager.SelectSides"}, Case{"cancel", "States.GameManager.MainMenu"}}) {
        SCOPED_TRACE(c.release);
        const ProcessResult r = Touchline(
            {"play", "--script",
             Script(std::string("5.5 down StartMenu/Play\n5.6 ") + c.release + " StartMenu/Play\n6.5 end\n")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(std::string("menu state ") + c.state), std::string::npos) << r.out;
    }
}

// A control that cannot be pressed when its line comes (here the side screen's button while the
// main menu shows) fails the run at that line.
TEST_F(GameCommands, AClickOnAControlThatCannotBePressedFailsItsLine) {
    const ProcessResult r =
        Touchline({"play", "--script", Script("5.5 click StartMenu/Play\n5.6 click StartMenu/Settings\n7 end\n")});
    // The script is well formed and StartMenu/Settings is a real control, so it is not refused
    // with 2 beforehand. The failure comes during play, when the first click has already begun to
    // leave the menu.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("line 2: could not press StartMenu/Settings"), std::string::npos) << r.err;
    // The run must end near 5.6, where the line failed, and not go on to the end at 7. The
    // fraction is left open.
    EXPECT_NE(r.out.find("Stopped at 5."), std::string::npos) << "stops there: " << r.out;
}

// The example script of the documentation: the user's player scores against the computer at
// normal difficulty; the goal counts for the achievements; --trace tells where things are every
// tenth of a second, and --watch draws it (as plain pictures, to a pipe).
TEST_F(GameCommands, TheExampleScriptScoresAGoalThatTheAchievementsCount) {
    // The script is read from the documentation folder and not copied here, so a change that
    // breaks the published example fails this test.
    const std::string example = std::string(TOUCHLINE_TEST_DIR) + "/../docs/examples/score-a-goal.txt";
    const ProcessResult r = Touchline({"play", "--script", example, "--seed", "1", "--trace"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Goal for "), std::string::npos) << r.out.substr(0, 2000);
    const auto lines = Lines(r.out);
    int traces = 0;
    bool steered = false;
    for (const std::string& line : lines) {
        if (line.find("  trace ") == std::string::npos) continue;
        ++traces;
        // One such line is enough: it has to show the home user's player in the ControlBall state
        // together with the input steering him.
        if (line.find(" | you (home): ") != std::string::npos &&
            line.find("ControlBall, goal: Horizontal ") != std::string::npos) {
            steered = true;
        }
    }
    // 29 seconds of the script, ten lines a second of game time.
    EXPECT_GE(traces, 280);
    // 29 seconds at ten lines a second make 290; the bounds leave a little room at both ends for
    // where the run starts and stops.
    EXPECT_LE(traces, 292);
    EXPECT_TRUE(steered) << "the trace follows the user's player with the ball";
    // The scorer is the user's player: the trace names him with the ball before the goal.
    const std::size_t at = r.out.find("Goal for ");
    ASSERT_NE(at, std::string::npos);
    // Cuts out the goal's ticker line, from the words "Goal for " up to its line break.
    const std::string scorerLine = r.out.substr(at, r.out.find('\n', at) - at);
    // Searches backwards from the goal, so it finds the last trace before it and not the first of
    // the run.
    const std::size_t before = r.out.rfind("you (home): ", at);
    ASSERT_NE(before, std::string::npos);
    // The marker "you (home): " is 12 characters long, so the player's label starts at before + 12
    // and runs to the next " (".
    const std::string you = r.out.substr(before + 12, r.out.find(" (", before + 12) - before - 12);
    // Drops the first word of the label. Without a space, find gives npos, and npos + 1 wraps to
    // 0, which keeps the whole text.
    const std::string surname = you.substr(you.find(' ') + 1);
    EXPECT_NE(scorerLine.find(surname), std::string::npos) << scorerLine << " / " << you;

    // A separate process reads what the run left in Saves. This stands before the --watch run
    // below, which plays the same script again in the same directory and could add to the counter.
    const ProcessResult shown = Touchline({"achievements", "--json"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(nlohmann::json::parse(shown.out)["counters"]["goals"], 1) << "a match played through the menus counts";

    // 10000 is the top of the range --speed accepts, so the pictures hardly slow the run.
    const ProcessResult watched =
        Touchline({"play", "--script", example, "--seed", "1", "--watch", "--speed", "10000"});
    ASSERT_EQ(watched.exitCode, 0) << watched.err;
    EXPECT_NE(watched.out.find("|---"), std::string::npos) << "the pitch";
    EXPECT_NE(watched.out.find("Goal for "), std::string::npos);
    EXPECT_EQ(watched.out.find('\x1b'), std::string::npos);
    ExpectOnlySavesWritten();
}

TEST_F(GameCommands, TheSameSeedPlaysTheSameMatch) {
    const ProcessResult first = Touchline({"match", "--seed", "7"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const ProcessResult second = Touchline({"match", "--seed", "7"});
    EXPECT_EQ(second.out, first.out);
    // The pieces follow a match from its heading to the report, so a run that broke off early
    // could not pass merely by being equal to another such run.
    for (const char* part : {", seed 7", "Kick-off, first half", "End of the first half", "Kick-off, second half",
                             "Full time: ", "Final score: ", "Possession"}) {
        EXPECT_NE(first.out.find(part), std::string::npos) << part << "\n" << first.out;
    }
    EXPECT_TRUE(first.err.empty()) << first.err;
    ExpectOnlySavesWritten();

    // The JSON document is the same match, event for event.
    const ProcessResult json = Touchline({"match", "--seed", "7", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto report = nlohmann::json::parse(json.out);
    EXPECT_EQ(report["seed"], 7);
    const std::string score =
        std::to_string(report["home"]["goals"].get<int>()) + "-" + std::to_string(report["away"]["goals"].get<int>());
    EXPECT_NE(first.out.find("Final score: " + report["home"]["name"].get<std::string>() + " " + score),
              std::string::npos);
    const auto all = Lines(first.out);
    // The ticker has one line for each entry in the document's events. The cast matches the signed
    // type that count_if returns.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), IsTickerLine), static_cast<long>(report["events"].size()));
    // The shares must be rounded together: 50.5 and 49.5 rounded separately would give 51 and 50,
    // a sum of 101.
    EXPECT_EQ(report["home"]["possession"].get<int>() + report["away"]["possession"].get<int>(), 100);
    int goals = 0;
    for (const auto& e : report["events"]) goals += e["type"] == "goal" ? 1 : 0;
    EXPECT_EQ(goals, report["home"]["goals"].get<int>() + report["away"]["goals"].get<int>())
        << "score equals goals recorded";
}

// --digest N: the digest of the match every N frames of the game, as lines or in the JSON
// document; the same for the same seed, and the ticker unchanged by asking for them.
TEST_F(GameCommands, DigestsAreGivenEveryNFramesOfTheMatch) {
    // The same match three times: without digests, with them as text, and with them as JSON. The
    // first is the yardstick for the claim that asking for digests changes nothing else.
    const ProcessResult plain = Touchline({"match", "--seed", "7"});
    const ProcessResult text = Touchline({"match", "--seed", "7", "--digest", "600"});
    const ProcessResult json = Touchline({"match", "--seed", "7", "--digest", "600", "--json"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    ASSERT_EQ(json.exitCode, 0) << json.err;
    std::vector<std::string> digests, others;
    // The conditional picks one of the two vectors, not a copy, so a line lands in exactly one of
    // them and keeps its order.
    for (const std::string& line : Lines(text.out)) (line.rfind("digest ", 0) == 0 ? digests : others).push_back(line);
    EXPECT_EQ(others, Lines(plain.out)) << "the digests are lines of their own";
    const auto listed = nlohmann::json::parse(json.out)["digests"];
    ASSERT_EQ(listed.size(), digests.size());
    // Guards the loop below, which would pass without checking anything if both lists were empty.
    ASSERT_GT(digests.size(), 10u);
    for (std::size_t i = 0; i < digests.size(); ++i) {
        EXPECT_EQ("digest " + listed[i].get<std::string>(), digests[i]);
        std::istringstream line(digests[i]);
        std::string word, hex;
        long frame = 0;
        // A line reads as the word, the frame number and the digest, separated by blanks. The
        // frame must be a multiple of the 600 asked for, and sixteen hex digits are the full width
        // of 64 bits.
        line >> word >> frame >> hex;
        EXPECT_EQ(frame % 600, 0) << digests[i];
        EXPECT_EQ(hex.size(), 16u) << digests[i];
    }
}

// A match not level at 90 minutes is over; a level one goes to extra time, and one still level
// after it to a shoot-out; the ticker, the report and the JSON document tell which.
TEST_F(GameCommands, MatchReportsHowEachMatchWasDecided) {
    // These seeds were chosen for the matches they play without the referee: each way a match is
    // decided among them.
    ASSERT_EQ(Touchline({"settings", "set", "rules=off"}).exitCode, 0);
    std::set<std::string> seen;
    for (int seed = 1; seed <= 14; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The runs read the rules=off saved in this directory by the command above, and so does
        // the text run further down. With another setting the two could be different matches.
        const ProcessResult r = Touchline({"match", "--seed", std::to_string(seed), "--json"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto report = nlohmann::json::parse(r.out);
        const std::string decided = report["decidedIn"];
        seen.insert(decided);
        const int home = report["home"]["goals"], away = report["away"]["goals"];
        // This and the next two checks tie the outcome to the score in both directions: level at
        // ninety if and only if extra time was played, and level goals if and only if penalties
        // decided. Shoot-out kicks are therefore not added to the goals.
        EXPECT_EQ(report["afterExtraTime"].get<bool>(), report["levelAtNinety"].get<bool>());
        EXPECT_EQ(decided == "normal time", !report["levelAtNinety"].get<bool>());
        EXPECT_EQ(decided == "penalties", home == away) << "a shoot-out follows only a level score";
        EXPECT_FALSE(report["winner"].get<std::string>().empty()) << "every match has a winner";
        int periods = 0, kicks = 0, fullTime = 0;
        for (const auto& e : report["events"]) {
            // A period opens with a kick-off event: two halves in normal time, and two more in
            // extra time, which makes 4. A shoot-out adds none.
            periods += e["type"] == "kickOff" ? 1 : 0;
            // The shoot-out's kicks; a penalty given in play is told with "inPlay".
            kicks += e["type"] == "penalty" && !e.contains("inPlay") ? 1 : 0;
            fullTime += e["type"] == "fullTime" ? 1 : 0;
        }
        EXPECT_EQ(periods, decided == "normal time" ? 2 : 4);
        EXPECT_EQ(fullTime, 1);
        EXPECT_EQ(kicks > 0, decided == "penalties");
        if (decided == "penalties") {
            const int homeKicks = report["penalties"][0], awayKicks = report["penalties"][1];
            EXPECT_NE(homeKicks, awayKicks);
            EXPECT_EQ(report["winner"], homeKicks > awayKicks ? "home" : "away");
            const ProcessResult text = Touchline({"match", "--seed", std::to_string(seed)});
            // The winner field holds "home" or "away", which is also the key of that side's part
            // of the report, so it leads straight to the name.
            const std::string winner = report[report["winner"].get<std::string>()]["name"];
            // The larger count goes first whichever side it belongs to: 3 home and 4 away kicks
            // read as "won 4-3", after the away team's name.
            const std::string line = winner + " won " + std::to_string(std::max(homeKicks, awayKicks)) + "-" +
                                     std::to_string(std::min(homeKicks, awayKicks)) + " on penalties";
            EXPECT_NE(text.out.find("Final score: "), std::string::npos);
            // The two lines are searched for as one text, so the shoot-out result must directly
            // follow the score after extra time.
            EXPECT_NE(text.out.find("(after extra time)\n" + line + "\n"), std::string::npos) << text.out;
            EXPECT_NE(text.out.find("Full time: "), std::string::npos);
            EXPECT_NE(text.out.find("Penalty for "), std::string::npos);
        } else {
            EXPECT_EQ(report["winner"], home > away ? "home" : "away");
        }
    }
    // The sets must be equal, so the test also fails when no seed leads to one of the outcomes. A
    // change in how matches play can cause that; the seeds then have to be picked anew.
    EXPECT_EQ(seen, (std::set<std::string>{"normal time", "extra time", "penalties"}))
        << "every way seen in these seeds";
}

// The program's default teams are two teams: naming one side's team leaves the other another.
TEST_F(GameCommands, TheDefaultTeamIsNeverTheOtherSidesTeam) {
    const auto league = League(1);
    const auto& teams = league["countries"][0]["competitions"][0]["teams"];
    // In turn the home side, the away side and the home side again are named, and the side left
    // out gets its default. Both 0/0/0 and 0/0/1 are named for the home side, so a fixed default
    // for the other side could not be either of them.
    for (const auto& [option, named] :
         {std::pair{"--home", "0/0/1"}, std::pair{"--away", "0/0/0"}, std::pair{"--home", "0/0/0"}}) {
        SCOPED_TRACE(std::string(option) + " " + named);
        const ProcessResult r = Touchline({"match", "--seed", "1", option, named, "--json"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto report = nlohmann::json::parse(r.out);
        EXPECT_NE(report["home"]["name"], report["away"]["name"]);
        // In "0/0/1" the character at position 4 is the team index. This works for single-digit
        // indices only, so keep to those when adding a case.
        const int index = named[4] - '0';
        // The named team has to be the one that plays: a clash must be solved by changing the
        // default, not the user's choice.
        EXPECT_EQ(report[std::string(option) == "--home" ? "home" : "away"]["name"], teams[index]["name"]);
    }
}

TEST_F(GameCommands, TeamsAreChosenByNameOrIndicesThroughTheBrowseArrows) {
    const auto league = League(7);
    const auto& teams = league["countries"][0]["competitions"][0]["teams"];
    // teams[3] is read next, and its indices 0/0/3 are expected in the message at the end.
    ASSERT_GE(teams.size(), 4u);
    const std::string home = teams[3]["name"];
    // The away team comes from the last country, so choosing it has to move through the countries
    // and not just through the first list.
    const std::string away = league["countries"].back()["competitions"][0]["teams"][0]["name"];
    std::string lower = home;
    // The name is given in lower case, while the report must still show the league's own spelling.
    // The cast keeps tolower defined for chars that are negative.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string lastCountry = std::to_string(league["countries"].size() - 1);
    const ProcessResult r =
        Touchline({"match", "--seed", "7", "--home", lower, "--away", lastCountry + "/0/0", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto report = nlohmann::json::parse(r.out);
    EXPECT_EQ(report["home"]["name"], home);
    EXPECT_EQ(report["away"]["name"], away);

    // Replacing the last letter by Q gives a name close to one real team. The message must suggest
    // that team along with its indices, which the user can type instead.
    const ProcessResult unknown = Touchline({"match", "--seed", "7", "--home", home.substr(0, home.size() - 1) + "Q"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("nearest: " + home + " (0/0/3)"), std::string::npos) << unknown.err;
}

TEST_F(GameCommands, AScriptThatPausesChangesTheFormationAndSwapsShowsItInTheMatchThatFollows) {
    const auto league = League(7);
    const auto& team = league["countries"][0]["competitions"][0]["teams"][0];
    // Picks a formation the team does not have yet; otherwise the check at the end would pass with
    // no change made.
    const std::string wanted = team["formation"] == "FourThreeThree" ? "FourFourTwo" : "FourThreeThree";
    // Entries 1 and 2 of the squad are the players shown in Row1 and Row2 before the swap. Their
    // ids are noted here because the rows alone cannot tell who has moved.
    const int idOne = team["players"][1]["id"];
    const int idTwo = team["players"][2]["id"];
    // The times go on from the 9.1 that ends kToMatch, since a script may not go back. Team
    // management opens from the pause menu, the swap needs both rows chosen first, and the match
    // has to be resumed for its final state to be GameOn.
    const std::string script = std::string(kToMatch) +
                               "17.5 click GameOnMenu/Pause\n"
                               "18 click GamePaused/TeamManagement\n"
                               "18.5 click TeamManagementMenu/Home/Formation/Choices/" +
                               wanted +
                               "\n"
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
    EXPECT_NE(r.out.find("Home " + team["name"].get<std::string>() + ": formation " + wanted), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("played by a user"), std::string::npos);
    // Rows 1 and 2 hold each other's players now, in the new formation's slots.
    EXPECT_NE(LineStarting(r.out, "   1  ").find("(id " + std::to_string(idTwo) + ", slot "), std::string::npos)
        << r.out;
    // Both rows are checked, because a swap that copied one player into both would satisfy a
    // single check. The three spaces in the prefix keep row 12 from being taken for row 2.
    EXPECT_NE(LineStarting(r.out, "   2  ").find("(id " + std::to_string(idOne) + ", slot "), std::string::npos)
        << r.out;
    ExpectOnlySavesWritten();
}

TEST_F(GameCommands, SimulatePlaysEachSeedsOwnMatchAndSumsThemUp) {
    // The yardstick: one match by seed and teams, to be compared below with a simulation of that
    // single match.
    const ProcessResult single = Touchline({"match", "--seed", "8", "--home", "0/0/2", "--away", "0/1/3", "--json"});
    ASSERT_EQ(single.exitCode, 0) << single.err;
    const auto match = nlohmann::json::parse(single.out);

    const ProcessResult r = Touchline({"simulate", "--matches", "2", "--jobs", "2", "--seed", "8", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto all = nlohmann::json::parse(r.out);
    EXPECT_EQ(all["played"], 2);
    // The matches take consecutive seeds from the one given: 8 for the first and 9 for the second.
    EXPECT_EQ(all["seeds"], nlohmann::json({8, 9}));
    EXPECT_TRUE(all["failed"].empty());
    const auto& results = all["results"];
    EXPECT_EQ(results["homeWins"].get<int>() + results["draws"].get<int>() + results["awayWins"].get<int>(), 2);

    const ProcessResult one =
        Touchline({"simulate", "--matches", "1", "--seed", "8", "--home", "0/0/2", "--away", "0/1/3", "--json"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    const auto alone = nlohmann::json::parse(one.out);
    // Over one match a mean is that match's own count, so the simulation must give the very goals
    // that `match` reported for seed 8 and these teams.
    EXPECT_DOUBLE_EQ(alone["goals"]["home"].get<double>(), match["home"]["goals"].get<double>())
        << "the same match as `match`";
    EXPECT_DOUBLE_EQ(alone["shots"]["away"].get<double>(), match["away"]["shots"].get<double>());

    const ProcessResult text = Touchline({"simulate", "--matches", "2", "--seed", "8"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Results: home wins"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Decided: in normal time "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Level at 90 minutes: "), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("\r"), std::string::npos) << "no progress bar when stdout is no terminal";
    // Checks the start of the output only, up to the difficulty. No --jobs was given here, so the
    // number of jobs that ends this line is left open.
    EXPECT_EQ(text.out.rfind("2 matches, seeds 8 to 9, difficulty ", 0), 0) << text.out;

    const ProcessResult lone = Touchline({"simulate", "--matches", "1", "--jobs", "1", "--seed", "8"});
    ASSERT_EQ(lone.exitCode, 0) << lone.err;
    // The first line alone, with both counts at one: it must say "1 match" and "1 job" in the
    // singular.
    EXPECT_EQ(lone.out.substr(0, lone.out.find('\n')), "1 match, seeds 8 to 8, difficulty normal, 1 job") << lone.out;
    ExpectOnlySavesWritten();
}

// The measures of play agree with the report's sums and are each a finite number.
TEST_F(GameCommands, SimulateStatsMeasureThePlayOfTheSameMatches) {
    const ProcessResult r = Touchline(
        {"simulate", "--matches", "6", "--jobs", "3", "--seed", "20", "--half-length", "1", "--stats", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto all = nlohmann::json::parse(r.out);
    const auto& stats = all["stats"];
    // Four measures appear twice in the document, among the stats and as means of the report. They
    // must agree, or the two would be counting different events.
    EXPECT_DOUBLE_EQ(stats["goals"]["value"].get<double>(), all["goals"]["mean"].get<double>());
    EXPECT_DOUBLE_EQ(stats["throwIns"]["value"].get<double>(), all["throwIns"]["mean"].get<double>());
    EXPECT_DOUBLE_EQ(stats["corners"]["value"].get<double>(), all["corners"]["mean"].get<double>());
    EXPECT_DOUBLE_EQ(stats["shots"]["value"].get<double>(), all["shots"]["mean"].get<double>());
    // A possession takes at least one touch, so a median below 1 would mean that empty spells were
    // counted.
    EXPECT_GE(stats["touchesPerPossession"]["median"].get<double>(), 1.0);
    EXPECT_GT(stats["touchesPerPossession"]["spells"].get<double>(), 6.0);
    for (const auto& [key, row] : stats.items()) {
        // JSON cannot express NaN or infinity, and nlohmann writes them as null, so a division by
        // zero would show up here. The assertion also keeps get from throwing on a null.
        ASSERT_TRUE(row["value"].is_number()) << key;
        EXPECT_TRUE(std::isfinite(row["value"].get<double>())) << key;
    }
    const double outer = stats["outerThirds"]["value"].get<double>();
    EXPECT_GT(outer, 0.0);
    EXPECT_LT(outer, 100.0);
    // The outer half is a quarter of the width on either side, and the outer thirds a third on
    // either side. A quarter lies inside a third, so its share cannot be the larger.
    EXPECT_LE(stats["outerHalf"]["value"].get<double>(), outer) << "the outer half lies within the outer thirds";

    const ProcessResult text = Touchline({"simulate", "--matches", "2", "--seed", "20", "--stats"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* label : {"Own goals, share of goals", "Touches a possession (median)",
                              "Ball in the outer thirds of the width", "Away throw-ins against home"}) {
        EXPECT_NE(text.out.find(label), std::string::npos) << label << "\n" << text.out;
    }
    ExpectOnlySavesWritten();
}

// Each match is a game of its own on one of the job threads: however many play at once, the
// aggregates are the same, to the last digit.
TEST_F(GameCommands, SimulateGivesTheSameAggregatesWhateverTheNumberOfJobs) {
    const ProcessResult one = Touchline({"simulate", "--matches", "12", "--jobs", "1", "--seed", "40", "--json"});
    // Fifteen jobs for twelve matches, so there are more threads than work and the matches may
    // finish in any order.
    const ProcessResult many = Touchline({"simulate", "--matches", "12", "--jobs", "15", "--seed", "40", "--json"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    ASSERT_EQ(many.exitCode, 0) << many.err;
    // The whole documents are compared as text. Floating-point sums depend on the order of adding,
    // so the results have to be summed in a fixed order and not as the threads finish.
    EXPECT_EQ(many.out, one.out);
    EXPECT_EQ(nlohmann::json::parse(one.out)["played"], 12);
}

// On a terminal (a pseudo-terminal of the given size here): the pictures are drawn in place, in
// colour, and the report follows on a cleared screen; a terminal too small for the pitch gets one
// line saying so instead of the picture.
ProcessResult OnATerminal(const TestSupport::TempDirectory& dir, int columns, int rows, const std::string& command) {
    // `script` runs the command on a pseudo-terminal: -q keeps it quiet, -f flushes as it goes, -e
    // hands back the command's exit code, and /dev/null takes its record. stty must set the size
    // before the program starts, and exec puts the program in the shell's place. The command goes
    // into the shell line unquoted, so pass plain words.
    return TestSupport::Run({"script", "-qfec",
                             "stty cols " + std::to_string(columns) + " rows " + std::to_string(rows) + "; exec " +
                                 std::string(TOUCHLINE_BINARY) + " " + command,
                             "/dev/null"},
                            dir.Path());
}

TEST_F(GameCommands, WatchOnATerminalRedrawsInColourAndClearsTheScreenForTheReport) {
    // 120 by 50 is well above the 79 by 32 the pitch needs.
    const ProcessResult big = OnATerminal(dir, 120, 50, "watch --seed 7 --speed 10000");
    ASSERT_EQ(big.exitCode, 0) << big.err;
    // The sequence for "cursor to the top left" means that a picture is drawn over the last one.
    // The 38;2 in the next check starts a 24-bit foreground colour.
    EXPECT_NE(big.out.find("\x1b[H"), std::string::npos);
    EXPECT_NE(big.out.find("\x1b[38;2;"), std::string::npos) << "shirt colours";
    EXPECT_NE(big.out.find("|---"), std::string::npos) << "the pitch";
    // The last clearing of the screen marks where the report begins.
    const std::size_t cleared = big.out.rfind("\x1b[2J\x1b[H");
    ASSERT_NE(cleared, std::string::npos);
    // The first "Final score" of the whole output must also be the first after the clearing, so
    // none was printed earlier and then wiped.
    EXPECT_EQ(big.out.find("Final score: "), big.out.find("Final score: ", cleared))
        << "the report, after the last clearing";
    EXPECT_EQ(big.out.find("|---", cleared), std::string::npos) << "no picture under the report";

    // Too small in both directions. The match is still played to its end and reported; the message
    // replaces the picture alone.
    const ProcessResult small = OnATerminal(dir, 60, 20, "watch --seed 7 --speed 10000");
    ASSERT_EQ(small.exitCode, 0) << small.err;
    EXPECT_NE(small.out.find("Touchline: the terminal is 60x20; the pitch needs at least 79x32"), std::string::npos)
        << small.out.substr(0, 400);
    EXPECT_EQ(small.out.find("|---"), std::string::npos) << "no garbled pitch";
    EXPECT_NE(small.out.find("Final score: "), std::string::npos);
}

TEST_F(GameCommands, WatchDrawsTheMatchAndEndsWithItsReport) {
    const ProcessResult watched = Touchline({"watch", "--seed", "7", "--speed", "10000"});
    ASSERT_EQ(watched.exitCode, 0) << watched.err;
    const ProcessResult played = Touchline({"match", "--seed", "7"});
    // Cuts the closing report out of a plain `match` run. The watched output must contain it word
    // for word, so drawing the pictures may not disturb the play.
    const std::string report = played.out.substr(played.out.find("Final score: "));
    EXPECT_NE(watched.out.find(report), std::string::npos) << "the same match";
    // Written to a pipe, the pictures are plain text.
    EXPECT_EQ(watched.out.find('\x1b'), std::string::npos) << "no escape codes but to a terminal";
    EXPECT_NE(watched.out.find("ball"), std::string::npos);
    EXPECT_NE(watched.out.find("|---"), std::string::npos) << "the pitch";
}

TEST_F(GameCommands, AchievementsShowTheDaysAScriptedPlayCounted) {
    // Asked before a first game: having nothing saved is a normal state with exit code 0, not an
    // error.
    const ProcessResult none = Touchline({"achievements"});
    ASSERT_EQ(none.exitCode, 0) << none.err;
    EXPECT_NE(none.out.find("none yet"), std::string::npos) << none.out;
    EXPECT_TRUE(ListTree(dir.Path()).empty()) << "reading creates nothing";

    // Through the menus to the start prompt, whose tap starts the match for the overlay, as a
    // finger taps it.
    const std::string script = Script(
        "5.5 click StartMenu/Play\n6 click SelectSidesMenu/PlayerOneHome\n6.5 click SelectSidesMenu/Next\n"
        "7 click SelectTeamsMenu/Next\n7.5 click SelectKitsMenu/Next\n8 click MatchKickOffInfo/Start\n"
        "10 down LoadMatch/KickBallButton\n10.1 up LoadMatch/KickBallButton\n11 end\n");
    // Three runs on two dates. The repeated day must not count again, so the counter ends at 2,
    // and the last day is kept as the number 20250305. The runs are separate processes, so the
    // count passes from one to the next through Saves.
    for (const char* date : {"20250301", "20250301", "20250305"}) {
        ASSERT_EQ(Touchline({"play", "--script", script, "--date", date}).exitCode, 0);
    }
    const ProcessResult shown = Touchline({"achievements", "--json"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const auto json = nlohmann::json::parse(shown.out);
    EXPECT_EQ(json["counters"]["days"], 2);
    EXPECT_EQ(json["counters"]["lastDay"], 20250305);
    // Asserted because entry 1 is read next; past the end of a const document that would be
    // undefined.
    ASSERT_EQ(json["reported"].size(), 2u);
    EXPECT_EQ(json["reported"][1]["name"], "achievement_soccer_fan");
    EXPECT_EQ(json["reported"][1]["unlocked"], true);
    ExpectOnlySavesWritten();
}

}  // namespace
