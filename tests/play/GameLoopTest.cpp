// The game loop over the whole game: the frames real time makes due, each begun and ended by the
// loop's hooks, held back by an outside limit, and none once the game has asked to quit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameScene.h"
#include "host/Scene.h"
#include "host/services/Platform.h"
#include "play/GameLoop.h"
#include "support/TestFiles.h"

namespace {

class GameLoop : public testing::Test {
protected:
    TestSupport::TempDirectory dir_;
    TestSupport::WorkingDirectory inside_{dir_.Path()};
    Content::Game game_{7};
    Touchline::GameLoop loop_{game_};
};

TEST_F(GameLoop, RunsTheFramesDueEachBetweenItsHooksAndHoldsBackWhatMayNotRunYet) {
    std::vector<std::string> log;
    loop_.OnFrameStart([&](std::uint64_t frame) {
        // Before the game runs the frame.
        log.push_back("start " + std::to_string(frame) + " at " + std::to_string(game_.Scene().GetTime().frameCount));
    });
    loop_.OnFrameEnd([&](std::uint64_t frame) { log.push_back("end " + std::to_string(frame)); });

    // A second at 144 pictures a second runs the game's sixty frames.
    for (int i = 0; i < 144; ++i) loop_.Advance(1.0 / 144.0);
    EXPECT_EQ(loop_.Frames(), 60u);
    ASSERT_EQ(log.size(), 120u);
    EXPECT_EQ(log[0], "start 0 at 0");
    EXPECT_EQ(log[1], "end 0");
    EXPECT_EQ(log[118], "start 59 at 59");
    EXPECT_EQ(log[119], "end 59");

    // Frames may run only up to the 62nd: half a second later the loop stands there, behind.
    for (int i = 0; i < 30; ++i) loop_.Advance(1.0 / 60.0, 62);
    EXPECT_EQ(loop_.Frames(), 62u);
    EXPECT_EQ(loop_.FramesBehind(), 28);
    // Once they may, the frames held back run, at most eight a picture.
    EXPECT_EQ(loop_.Advance(1.0 / 60.0), 8);
    EXPECT_EQ(loop_.Advance(1.0 / 60.0), 8);
    EXPECT_EQ(loop_.FramesBehind(), 14);
    // Frames run one by one count towards the limit as well.
    loop_.RunFrame();
    EXPECT_EQ(loop_.Advance(1.0 / 60.0, 79), 0);
    EXPECT_EQ(loop_.Frames(), 79u);
    EXPECT_EQ(game_.Scene().GetTime().frameCount, 79u);
}

TEST_F(GameLoop, AGameThatHasAskedToQuitRunsNoMoreFrames) {
    loop_.Advance(1.0 / 60.0);
    host::services::Services::Current().app.RequestQuit();
    EXPECT_EQ(loop_.Advance(0.1), 0);
    EXPECT_EQ(loop_.Frames(), 1u);
}

}  // namespace
