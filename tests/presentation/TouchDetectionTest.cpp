/*
 * Feeds TouchDetection presses and releases between frames and checks the pulses it shows after
 * each frame. Pulses turns a string of steps into a string of results, one character for each
 * step, so a case reads as two lines of equal length. The last test calls the component directly
 * and follows its step counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Scene.h"
#include "host/ui/Press.h"
#include "presentation/TouchDetection.h"

namespace {

using host::Scene;

// Between frames: 'd' presses, 'u' releases, 'c' lets go off the button, '.' does nothing. After
// each step one frame runs and the pulses are written: S for touchStart, E for touchEnd, '-' for
// neither.
std::string Pulses(const std::string& steps) {
    Scene scene;
    host::Node& button = scene.CreateNode("Pass");
    auto& touch = button.AddComponent<TouchDetection>();
    // One frame passes before the first step, and its pulses are not recorded.
    scene.RunFrame(1.0 / 60.0);
    std::string pulses;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const char c = steps[i];
        // A 'b' matches this line and the next, so the press comes before the release with no
        // frame between them.
        if (c == 'd' || c == 'b') host::ui::PointerDown(button);
        if (c == 'u' || c == 'b') host::ui::PointerUp(button);
        if (c == 'c') host::ui::PointerCancel(button);
        scene.RunFrame(1.0 / 60.0);
        // Both pulses in the same frame are written '!', which is what a 'b' step gives.
        pulses += touch.touchStart ? (touch.touchEnd ? '!' : 'S') : (touch.touchEnd ? 'E' : '-');
    }
    return pulses;
}

TEST(TouchDetection, Pulses) {
    struct Case {
        const char* what;
        const char* steps;  // 'b': press and release both between two ticks
        const char* pulses;
    };
    const Case cases[] = {
        {"a press held then released", "d...u..", "S---E--"},
        {"a long hold gives one start", "d.........", "S---------"},
        {"press and release between two ticks: a start and an end at once", "b...", "!---"},
        {"two quick taps in a row", "b.b.", "!-!-"},
        {"quick taps in two frames in a row", "bb", "!!"},
        {"released after one tick", "du..", "SE--"},
        {"pressed again after the release pulse", "d.u.d.u", "S-E-S-E"},
        {"pressed again right after the release pulse", "dud", "SES"},
        {"a press that comes to nothing is no release", "d..c..", "S-----"},
        {"and the next press pulses as ever", "dc.d.u", "S--S-E"},
    };
    for (const Case& c : cases) EXPECT_EQ(Pulses(c.steps), c.pulses) << c.what;
}

TEST(TouchDetection, HoldingStopsTheCounterAtTwo) {
    Scene scene;
    auto& touch = scene.CreateNode("Shoot").AddComponent<TouchDetection>();
    touch.OnPressDown();
    EXPECT_TRUE(touch.touchMoved);
    for (int i = 0; i < 5; ++i) scene.RunFrame(1.0 / 60.0);
    EXPECT_EQ(touch.TouchSteps(), 2);
    touch.OnPressUp();
    EXPECT_FALSE(touch.touchMoved);
    // The release moves the counter from 2 to 3 at once, and the next frame gives the end pulse
    // and returns it to 0. Holding must therefore stop at 2, or five frames would reach the
    // released value with no release.
    EXPECT_EQ(touch.TouchSteps(), 3);
    scene.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(touch.touchEnd);
    EXPECT_EQ(touch.TouchSteps(), 0);
}

}  // namespace
