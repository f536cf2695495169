// A replay keeps the users' commands: played again, they drive the match as they did, whatever
// became of the presses that made them.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "content/GameScene.h"
#include "game/GameManager.h"
#include "host/Scene.h"
#include "match/Stadium.h"
#include "play/GameLoop.h"
#include "play/MatchDriver.h"
#include "play/ReplayRecorder.h"
#include "play/ScriptRunner.h"
#include "presentation/InputController.h"
#include "support/TestFiles.h"
#include "team/Team.h"

namespace {

using Touchline::Script;
using Touchline::ScriptLine;

// What one playing of a script leaves behind to compare with another. Menu frames add no digest,
// so an index into `digests` counts match frames, not frames of the script.
struct Played {
    std::vector<std::uint64_t> digests;  // of every frame with a match
    std::string replay;                  // what the recorder kept
    int homeGoals = 0;
};

// Plays a script to its end in a game of its own and records it on the way. BeforeFrame feeds the
// script's input ahead of each frame and says whether there is one more to run; the frame-end
// callback then reads what that frame made of it. The game is declared first because the runner
// and the loop are built on it, and so it also goes last.
Played Play(Script script) {
    Played played;
    Content::Game game(1);
    Touchline::ScriptRunner runner(game, std::move(script));
    Touchline::GameLoop loop(game);
    Touchline::ReplayRecorder recorder(1);
    loop.OnFrameEnd([&](std::uint64_t) {
        const auto& input = Checked(Others::InputController::Instance());
        // The commands are filed under the frame count less one. The second playing has to get
        // each command on the same frame as the first, so a shift here would show up as differing
        // digests.
        recorder.Commands(input.Commands(), game.Scene().GetTime().frameCount - 1);
        if (const auto digest = Touchline::CurrentDigest()) played.digests.push_back(*digest);
        // Overwritten on each frame that has a stadium, so the score last seen is what remains
        // when the script ends.
        if (const auto* stadium = Entities::Stadium::Instance()) played.homeGoals = stadium->HomeTeam()->Scores();
    });
    while (runner.BeforeFrame()) loop.RunFrame();
    // A script that fails is reported here with its reason, before its shortened or strange
    // digests confuse the comparison.
    EXPECT_TRUE(runner.Failure().empty()) << runner.Failure();
    played.replay = recorder.Text(runner.Frames());
    return played;
}

// A text that does not parse fails the test but still gives back an empty script, so a caller that
// indexes into the lines should check their number first.
Script Parse(const std::string& text) {
    std::istringstream in(text);
    std::string error;
    auto script = Touchline::ParseScript(in, error);
    EXPECT_TRUE(script) << error;
    return script ? *script : Script{};
}

TEST(Replay, TheCommandsRecordedPlayTheMatchAgainWithoutThePressesThatMadeThem) {
    TestSupport::TempDirectory dir;
    TestSupport::WorkingDirectory inside(dir.Path());
    std::string error;
    const auto example =
        Touchline::ReadScript(std::string(TOUCHLINE_TEST_DIR) + "/../docs/examples/score-a-goal.txt", error);
    ASSERT_TRUE(example) << error;
    const Played first = Play(*example);
    // Without the goal, equal digests could come from a match on which the commands had no effect.
    ASSERT_EQ(first.homeGoals, 1) << "the example scores";

    // The menus' clicks as they were, and the recorded commands in place of every press, key,
    // axis and tap.
    Script again;
    // Only the clicks are taken from the example. Its own end line is left out along with the
    // presses, since the recording brings an end line of its own.
    for (const ScriptLine& line : example->lines) {
        if (line.kind == ScriptLine::Kind::click) again.lines.push_back(line);
    }
    for (const ScriptLine& line : Parse(first.replay).lines) {
        if (line.kind == ScriptLine::Kind::command || line.kind == ScriptLine::Kind::end) again.lines.push_back(line);
    }
    // The order is by time alone, and stability settles the ties: a click stays ahead of a command
    // of the same time, because the clicks were added first, and commands of one time keep their
    // recorded order.
    std::stable_sort(again.lines.begin(), again.lines.end(),
                     [](const ScriptLine& a, const ScriptLine& b) { return a.time < b.time; });
    // Guards against an almost empty recording, which would leave the replay with little to prove.
    ASSERT_GT(std::count_if(again.lines.begin(), again.lines.end(),
                            [](const ScriptLine& l) { return l.kind == ScriptLine::Kind::command; }),
              5);

    const Played second = Play(again);
    EXPECT_EQ(second.homeGoals, 1);
    // The sizes are asserted first because the loop indexes both lists by the same number. The
    // loop then stops at the first frame that differs, the one worth looking into.
    ASSERT_EQ(second.digests.size(), first.digests.size());
    for (std::size_t i = 0; i < first.digests.size(); ++i) {
        ASSERT_EQ(second.digests[i], first.digests[i]) << "the replay parted from the match at its frame " << i;
    }
}

// A replay that hands the game over part way: the replay kept from then on begins with its lines
// up to that frame, as they were, and goes on with what the person does.
TEST(Replay, APlayedReplayHandedOverIsKeptWithItsOwnLinesAndThenThePersons) {
    // Six lines, from 5.5 to 8 seconds, come before the handover at ten seconds and have to be
    // kept. The click at 20 and the end at 30 come after it and have to be dropped.
    const Script played = Parse(
        "5.5 click StartMenu/Play\n"
        "6 connect 0 Pad_One\n"
        "6.25 axis Horizontal -0.5\n"
        "7 pointer down\n"
        "7.1 command 1 " +
        std::string(20, '0') +
        "\n"
        "8 disconnect 0\n"
        "20 click Later/Than/The/Handover\n"
        "30 end\n");
    Touchline::ReplayRecorder recorder(1);
    const std::uint64_t handover = 600;  // ten seconds in
    Others::UserCommand held;
    held.stickX = 0.5f;
    // Hands over the old script, the frame where it stops counting, and both sides' commands as
    // they stand at that moment, which later commands are compared with.
    recorder.Continue(played, handover, {held, Others::UserCommand{}});
    recorder.Note("click", "SettingsMenu/Back", 0.0f, handover + 30);
    // The user's command as it stood goes on: no line until it changes.
    recorder.Commands({held, Others::UserCommand{}}, handover);
    // Only one stick of one side changes, so this should add a single command line; the other
    // side's command is still the same.
    Others::UserCommand moved = held;
    moved.stickY = 1.0f;
    recorder.Commands({moved, Others::UserCommand{}}, handover + 60);

    const Script kept = Parse(recorder.Text(handover + 120));
    // Nine lines: six from before the handover, the click noted at frame 630, the command changed
    // at frame 660, and the end. A command line for frame 600, or the old click at 20 seconds
    // carried over, would make ten.
    ASSERT_EQ(kept.lines.size(), 9u) << recorder.Text(handover + 120);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const ScriptLine& a = kept.lines[i];
        const ScriptLine& b = played.lines[i];
        EXPECT_EQ(a.kind, b.kind);
        // Times are compared exactly, so a time such as 7.1 has to be written in a form that reads
        // back as the very same number.
        EXPECT_EQ(a.time, b.time);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.value, b.value);
        EXPECT_EQ(a.command, b.command);
    }
    EXPECT_EQ(kept.lines[6].kind, ScriptLine::Kind::click);
    EXPECT_EQ(kept.lines[6].name, "SettingsMenu/Back");
    EXPECT_EQ(kept.lines[7].kind, ScriptLine::Kind::command);
    EXPECT_EQ(kept.lines[7].command, moved);
    EXPECT_EQ(kept.lines[8].kind, ScriptLine::Kind::end);
}

// The settings a replay keeps are the match's, whatever the settings in force where it plays.
TEST(Replay, ItsSettingsLinesGiveTheMatchItsHalfLengthAndDifficulty) {
    // `lines` is pasted into the script as it stands, so it must be empty or end with a newline;
    // the other fields are what the match should then have.
    struct Case {
        const char* lines;
        int halfLength;
        Others::Enums::Difficulty difficulty;
        bool rules;
    };
    // First the defaults in force in a fresh folder, then lines over them.
    for (const Case c : {Case{"", 1, Others::Enums::Difficulty::normal, true},
                         Case{"8.51 setting halfLength 3\n8.51 setting difficulty hard\n8.51 setting rules off\n", 3,
                              Others::Enums::Difficulty::hard, false},
                         Case{"8.51 setting halfLength 1\n8.51 setting difficulty easy\n", 1,
                              Others::Enums::Difficulty::easy, true}}) {
        SCOPED_TRACE(c.lines);
        TestSupport::TempDirectory dir;
        TestSupport::WorkingDirectory inside(dir.Path());
        // The setting lines stand after the kits are chosen at 7.5 seconds and before the kick-off
        // click at 9, so they are in force when the match starts.
        const Script script = Parse(std::string("5.5 click StartMenu/Play\n"
                                                "6 click SelectSidesMenu/PlayerOneHome\n"
                                                "6.5 click SelectSidesMenu/Next\n"
                                                "7 click SelectTeamsMenu/Next\n"
                                                "7.5 click SelectKitsMenu/Next\n") +
                                    c.lines + "9 click MatchKickOffInfo/Start\n12 end\n");
        Content::Game game(1);
        Touchline::ScriptRunner runner(game, script);
        Touchline::GameLoop loop(game);
        while (runner.BeforeFrame()) loop.RunFrame();
        ASSERT_TRUE(runner.Failure().empty()) << runner.Failure();
        // The script ends at 12 seconds, three after the kick-off click, so the stadium is still
        // there to be asked.
        const auto* stadium = Entities::Stadium::Instance();
        ASSERT_NE(stadium, nullptr);
        EXPECT_EQ(stadium->HalfLength(), c.halfLength);
        EXPECT_EQ(stadium->Difficulty(), c.difficulty);
        EXPECT_EQ(Checked(Managers::GameManager::Instance()).MatchSettings().rules, c.rules);
    }
}

TEST(Replay, AKickOffScreensSettingsAreWrittenAsLinesThatReadBack) {
    Touchline::ReplayRecorder recorder(1);
    Managers::MatchSettings settings;
    settings.halfLength = 3;
    settings.difficulty = Others::Enums::Difficulty::hard;
    settings.rules = false;
    // Seen at frame 500, the settings must get times strictly between 501 and 502 frame lengths,
    // about 8.350 and 8.367 seconds at sixty frames a second.
    recorder.Settings(settings, 500);
    const Script kept = Parse(recorder.Text(600));
    // Three settings and the closing end line.
    ASSERT_EQ(kept.lines.size(), 4u);
    // Setting lines read back as numbers, in this order: the half length as it is, hard as 2, and
    // rules off as 0.
    const float expected[] = {3.0f, 2.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kept.lines[i].kind, ScriptLine::Kind::setting);
        EXPECT_EQ(kept.lines[i].value, expected[i]) << kept.lines[i].name;
        // Before the next frame: after the one it was seen in.
        EXPECT_GT(kept.lines[i].time, 501 * Content::Game::kFrameSeconds);
        EXPECT_LT(kept.lines[i].time, 502 * Content::Game::kFrameSeconds);
    }
    // Four is one past the longest half allowed. It is refused when the script is parsed, before
    // any game runs, and the message names the range.
    std::istringstream bad("1 setting halfLength 4\n");
    std::string error;
    EXPECT_FALSE(Touchline::ParseScript(bad, error));
    EXPECT_NE(error.find("halfLength 1-3"), std::string::npos) << error;
}

}  // namespace
