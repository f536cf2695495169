#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/FrameClock.h"

namespace {

TEST(FrameClock, AnyDisplayRateRunsTheGameAtSixtyFramesASecond) {
    for (const double rate : {30.0, 59.94, 60.0, 75.0, 144.0, 240.0}) {
        host::FrameClock clock(1.0 / 60.0);
        int pictures = 0;
        int mostInOnePicture = 0;
        for (double t = 0.0; t < 10.0 - 1e-9; t += 1.0 / rate, ++pictures) {
            const int frames = clock.Advance(1.0 / rate);
            mostInOnePicture = std::max(mostInOnePicture, frames);
            ASSERT_GE(clock.Alpha(), 0.0f) << rate;
            ASSERT_LT(clock.Alpha(), 1.0f) << rate;
        }
        const double seconds = pictures / rate;
        EXPECT_NEAR(static_cast<double>(clock.Frames()), seconds * 60.0, 1.0) << rate << " Hz";
        EXPECT_LE(mostInOnePicture, static_cast<int>(std::ceil(60.0 / rate))) << rate << " Hz: no burst of frames";
    }
}

TEST(FrameClock, AStallIsNotCaughtUpAndTimeThatGoesBackRunsNothing) {
    host::FrameClock clock(1.0 / 60.0, 8);
    EXPECT_EQ(clock.Advance(5.0), 8) << "a five-second stall";
    EXPECT_LT(clock.Alpha(), 1.0f);
    EXPECT_EQ(clock.FramesBehind(), 0) << "the rest of the stall is let go";
    EXPECT_EQ(clock.Advance(1.0 / 60.0), 1) << "then on as before";
    EXPECT_EQ(clock.Advance(-1.0), 0);
    EXPECT_EQ(clock.Advance(std::nan("")), 0);
    // Half a frame shows the picture half way between the last two frames.
    host::FrameClock half(1.0 / 60.0);
    EXPECT_EQ(half.Advance(1.5 / 60.0), 1);
    EXPECT_NEAR(half.Alpha(), 0.5f, 1e-5f);
}

TEST(FrameClock, FramesHeldBackStayDueAndRunOnceTheyMayAtMostTheCapAPicture) {
    constexpr double kFrame = 1.0 / 60.0;
    host::FrameClock clock(kFrame, 8);
    // Twenty pictures at 60 Hz in which no frame may run: the game falls behind and says so.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(clock.Advance(kFrame, 0), 0);
    EXPECT_EQ(clock.FramesBehind(), 20);
    EXPECT_FLOAT_EQ(clock.Alpha(), 1.0f) << "the picture goes no further than the last frame";
    // Three may run: three run, the rest stay due.
    EXPECT_EQ(clock.Advance(kFrame, 3), 3);
    EXPECT_EQ(clock.FramesBehind(), 18);
    // Then no limit: the loop catches up, but no faster than the cap, one picture after another.
    std::vector<int> run;
    while (clock.FramesBehind() > 0) run.push_back(clock.Advance(kFrame));
    EXPECT_EQ(run, (std::vector<int>{8, 8, 5}));
    EXPECT_EQ(clock.Frames(), 24);
    EXPECT_LT(clock.Alpha(), 1.0f);
    EXPECT_EQ(clock.Advance(kFrame), 1) << "and on as before";
}

}  // namespace
