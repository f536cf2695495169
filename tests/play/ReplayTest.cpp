// A replay keeps the users' commands: played again, they drive the match as they did, whatever
// became of the presses that made them.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "content/GameScene.h"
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

struct Played {
    std::vector<std::uint64_t> digests;  // of every frame with a match
    std::string replay;                  // what the recorder kept
    int homeGoals = 0;
};

Played Play(Script script) {
    Played played;
    Content::Game game(1);
    Touchline::ScriptRunner runner(game, std::move(script));
    Touchline::GameLoop loop(game);
    Touchline::ReplayRecorder recorder(1);
    loop.OnFrameEnd([&](std::uint64_t) {
        const auto& input = Checked(Others::InputController::Instance());
        recorder.Commands(input.Commands(), game.Scene().GetTime().frameCount - 1);
        if (const auto digest = Touchline::CurrentDigest()) played.digests.push_back(*digest);
        if (const auto* stadium = Entities::Stadium::Instance()) played.homeGoals = stadium->HomeTeam()->Scores();
    });
    while (runner.BeforeFrame()) loop.RunFrame();
    EXPECT_TRUE(runner.Failure().empty()) << runner.Failure();
    played.replay = recorder.Text(runner.Frames());
    return played;
}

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
    ASSERT_EQ(first.homeGoals, 1) << "the example scores";

    // The menus' clicks as they were, and the recorded commands in place of every press, key,
    // axis and tap.
    Script again;
    for (const ScriptLine& line : example->lines) {
        if (line.kind == ScriptLine::Kind::click) again.lines.push_back(line);
    }
    for (const ScriptLine& line : Parse(first.replay).lines) {
        if (line.kind == ScriptLine::Kind::command || line.kind == ScriptLine::Kind::end) again.lines.push_back(line);
    }
    std::stable_sort(again.lines.begin(), again.lines.end(),
                     [](const ScriptLine& a, const ScriptLine& b) { return a.time < b.time; });
    ASSERT_GT(std::count_if(again.lines.begin(), again.lines.end(),
                            [](const ScriptLine& l) { return l.kind == ScriptLine::Kind::command; }),
              5);

    const Played second = Play(again);
    EXPECT_EQ(second.homeGoals, 1);
    ASSERT_EQ(second.digests.size(), first.digests.size());
    for (std::size_t i = 0; i < first.digests.size(); ++i) {
        ASSERT_EQ(second.digests[i], first.digests[i]) << "the replay parted from the match at its frame " << i;
    }
}

}  // namespace
