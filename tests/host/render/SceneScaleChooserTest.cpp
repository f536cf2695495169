#include "host/render/SceneScaleChooser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using host::render::SceneScaleChooser;

// Pictures whose cost goes with the scene's pixels: `fullSeconds` at the ceiling.
void Draw(SceneScaleChooser& chooser, float ceiling, double fullSeconds, int pictures) {
    for (int i = 0; i < pictures; ++i) {
        const double share = chooser.Scale() / ceiling;
        chooser.Picture(fullSeconds * share * share);
    }
}

TEST(SceneScaleChooser, SettlesWhereThePicturesFitTheirTimeBetweenTheFloorAndTheCeiling) {
    constexpr double kBudget = 1.0 / 30.0;
    const struct {
        const char* what;
        double fullSeconds;  // a picture at the device's full ratio of 3
        float settled;       // the scale it comes to, within 5 %
    } cases[] = {
        {"quick enough at full sharpness", 0.02, 3.0f},
        {"twice too slow", kBudget * 2.0, 3.0f / std::sqrt(2.0f)},
        {"four times too slow", kBudget * 4.0, 1.5f},
        {"far too slow: the floor", kBudget * 40.0, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneScaleChooser chooser(1.0f, 3.0f, kBudget);
        Draw(chooser, 3.0f, c.fullSeconds, 600);
        EXPECT_NEAR(chooser.Scale(), c.settled, c.settled * 0.05f);
        EXPECT_GE(chooser.Scale(), 1.0f);
        EXPECT_LE(chooser.Scale(), 3.0f);
        EXPECT_FLOAT_EQ(chooser.Share(), chooser.Scale() / 3.0f);
    }
}

TEST(SceneScaleChooser, ComesDownAtOnceGoesUpBySmallStepsAndIgnoresOneSlowPicture) {
    constexpr double kBudget = 1.0 / 30.0;
    SceneScaleChooser chooser(1.0f, 3.0f, kBudget);
    for (std::size_t i = 0; i < SceneScaleChooser::kStretch - 1; ++i) chooser.Picture(kBudget * 0.5);
    chooser.Picture(5.0);  // the page was put away
    EXPECT_FLOAT_EQ(chooser.Scale(), 3.0f) << "one slow picture among quick ones changes nothing";

    Draw(chooser, 3.0f, kBudget * 4.0, static_cast<int>(SceneScaleChooser::kStretch));
    EXPECT_NEAR(chooser.Scale(), 1.5f, 0.01f) << "one stretch of slow pictures brings the scale down to fit";

    // The machine is quick again: back up a step a stretch, never past the ceiling.
    float before = chooser.Scale();
    for (int stretch = 0; stretch < 20; ++stretch) {
        Draw(chooser, 3.0f, 0.004, static_cast<int>(SceneScaleChooser::kStretch));
        EXPECT_LE(chooser.Scale(), std::min(3.0f, before * SceneScaleChooser::kStepUp) + 1e-5f);
        before = chooser.Scale();
    }
    EXPECT_FLOAT_EQ(chooser.Scale(), 3.0f);
}

TEST(SceneScaleChooser, PicturesThatKeepToTheDisplaysRateNeitherLowerNorRaiseIt) {
    // Pictures a display's refresh holds to its rate take its period, a little more or less.
    constexpr double kRefresh = 1.0 / 60.0;
    SceneScaleChooser chooser(0.5f, 1.0f, kRefresh);
    for (int i = 0; i < 60 * 600; ++i) chooser.Picture(kRefresh * (i % 2 ? 1.004 : 0.998));
    EXPECT_FLOAT_EQ(chooser.Scale(), 1.0f) << "ten minutes at the display's rate";

    // Brought down by a slow spell, the scale stays where it was once pictures keep the rate.
    Draw(chooser, 1.0f, kRefresh * 2.0, static_cast<int>(SceneScaleChooser::kStretch));
    const float lowered = chooser.Scale();
    ASSERT_LT(lowered, 0.75f);
    for (int i = 0; i < 60 * 600; ++i) chooser.Picture(kRefresh * (i % 2 ? 1.004 : 0.998));
    EXPECT_FLOAT_EQ(chooser.Scale(), lowered);
}

TEST(SceneScaleChooser, AMachineFarTooSlowIsAnsweredWithinASecond) {
    // Five pictures a second at the device's full ratio, where thirty were wanted.
    SceneScaleChooser chooser(1.0f, 3.0f, 1.0 / 30.0);
    for (std::size_t i = 0; i + 1 < SceneScaleChooser::kFewest; ++i) chooser.Picture(0.2);
    EXPECT_FLOAT_EQ(chooser.Scale(), 3.0f) << "a few slow pictures are not yet a stretch";
    chooser.Picture(0.2);
    EXPECT_LT(chooser.Scale(), 1.5f) << "a second of them is";
}

TEST(SceneScaleChooser, TimesThatAreNoTimesAreLeftOut) {
    SceneScaleChooser chooser(1.0f, 2.0f, 1.0 / 30.0);
    for (int i = 0; i < 100; ++i) {
        chooser.Picture(std::nan(""));
        chooser.Picture(-1.0);
        chooser.Picture(0.0);
        chooser.Picture(INFINITY);
    }
    EXPECT_FLOAT_EQ(chooser.Scale(), 2.0f);
}

}  // namespace
