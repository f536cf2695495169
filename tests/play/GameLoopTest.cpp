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
    // Once they may, the frames held back run, at most a quarter of a second's a picture.
    EXPECT_EQ(loop_.Advance(1.0 / 60.0), host::FrameClock::kMostFramesPerPicture);
    EXPECT_EQ(loop_.FramesBehind(), 29 - host::FrameClock::kMostFramesPerPicture);
    // Frames run one by one count towards the limit as well.
    loop_.RunFrame();
    EXPECT_EQ(loop_.Advance(1.0 / 60.0, 78), 0);
    EXPECT_EQ(loop_.Frames(), 78u);
    EXPECT_EQ(game_.Scene().GetTime().frameCount, 78u);
}

// However long the pictures take, up to a quarter of a second each, the game plays in real time:
// sixty frames a second. Pictures come at steady rates and unsteady ones, with a slow one now and
// then (a collection, a texture made, the scene's size changed).
TEST_F(GameLoop, KeepsRealTimeWhilePicturesTakeUpToAQuarterOfASecond) {
    const struct {
        const char* what;
        std::vector<double> pictures;  // seconds each, over and over
    } cases[] = {
        {"144 a second", {1.0 / 144.0}},
        {"60 a second", {1.0 / 60.0}},
        {"24 a second", {1.0 / 24.0}},
        {"20 a second", {0.05}},
        {"20 a second, unsteady", {0.02, 0.08, 0.035, 0.065}},
        {"20 a second, a slow picture each second",
         [] {
             std::vector<double> second(19, 0.04);
             second.push_back(0.24);
             return second;
         }()},
        {"5 a second", {0.2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempDirectory dir;
        TestSupport::WorkingDirectory inside(dir.Path());
        Content::Game game(7);
        Touchline::GameLoop loop(game);
        double real = 0.0;
        for (std::size_t i = 0; real < 30.0; ++i) {
            const double picture = c.pictures[i % c.pictures.size()];
            loop.Advance(picture);
            real += picture;
        }
        EXPECT_NEAR(static_cast<double>(loop.Frames()), real * 60.0, 1.0);
        EXPECT_NEAR(game.Scene().GetTime().unscaledTime, real, 1.0 / 60.0);
    }
}

TEST_F(GameLoop, ALongerStallPlaysAQuarterOfASecondAndLetsTheRestGo) {
    loop_.Advance(1.0);
    EXPECT_EQ(loop_.Frames(), static_cast<std::uint64_t>(host::FrameClock::kMostFramesPerPicture));
    EXPECT_EQ(loop_.FramesBehind(), 0);
    EXPECT_EQ(loop_.Advance(1.0 / 60.0), 1) << "then on in real time";
}

TEST_F(GameLoop, AGameThatHasAskedToQuitRunsNoMoreFrames) {
    loop_.Advance(1.0 / 60.0);
    host::services::Services::Current().app.RequestQuit();
    EXPECT_EQ(loop_.Advance(0.1), 0);
    EXPECT_EQ(loop_.Frames(), 1u);
}

}  // namespace
