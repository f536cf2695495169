// The match's pause button under a finger on a phone held sideways. A tap pauses the match; a
// press that comes to nothing leaves it playing, whether the finger is let go off the button, a
// stoppage hides the button under it, or a new safe area moves the button away from under it.
// Game time stops with the match's pause, never under a match still in play: the overlay that
// follows the button's release must not take such a press for a pause.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/ui/Canvas.h"
#include "host/ui/PointerRouter.h"
#include "host/ui/Press.h"
#include "match/Stadium.h"
#include "match/states/GameOn.h"
#include "match/states/GamePaused.h"
#include "support/GameSession.h"

namespace {

using TestSupport::GameSession;

constexpr const char* kPause = "GameOnMenu/Pause";
constexpr float kWidth = 844.0f, kHeight = 390.0f;
constexpr int kFinger = 9;

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// A match in a phone's game, and a thumb.
struct Phone {
    Phone() {
        host::input::InputSystem& input = s.Game().Scene().Input();
        input.SetTouchScreen(true);
        input.SetTouchTargetPixels(44.0f);
        router.SetScreen(kWidth, kHeight);
    }

    // The middle of the control, in screen pixels, where a thumb goes.
    Point Middle(const std::string& path) {
        const host::Node* node = s.Game().Find(path);
        EXPECT_NE(node, nullptr) << path;
        if (!node) return {};
        const host::ui::CanvasMapping& mapping = router.Mapping();
        const host::ui::Rect area = host::ui::AreaOf(*node, mapping.ScreenRect());
        Point p;
        mapping.CanvasToScreen(area.x + area.width * 0.5f, area.y + area.height * 0.5f, p.x, p.y);
        return p;
    }
    static Entities::Stadium& Match() { return *Entities::Stadium::Instance(); }
    bool Paused() const { return Match().IsCurrentState<States::Stadium::GamePaused>(); }
    float TimeScale() { return s.Game().Scene().GetTime().timeScale; }

    // In open play with the pause button up.
    void ToOpenPlay() {
        ASSERT_TRUE(s.ToMatchInPlay(true));
        ASSERT_TRUE(
            s.RunUntil([&] { return Match().IsCurrentState<States::Stadium::GameOn>() && s.Shown(kPause); }, 60 * 60));
    }

    // A tenth of a second's tap in the middle of the pause button; whether it clicked.
    bool TapPause() {
        const Point p = Middle(kPause);
        router.Down(kFinger, p.x, p.y);
        s.Frames(6);
        const bool clicked = router.Up(kFinger, p.x, p.y);
        s.Frames(2);
        return clicked;
    }

    GameSession s;
    host::ui::PointerRouter router{s.Game().Scene()};
};

TEST(PauseButton, AThumbsTapPausesTheMatchAndStopsGameTime) {
    Phone t;
    t.ToOpenPlay();
    EXPECT_TRUE(t.TapPause());
    EXPECT_TRUE(t.Paused());
    EXPECT_EQ(t.TimeScale(), 0.0f);
    EXPECT_TRUE(t.s.Shown("GamePaused/Resume"));
}

// The button stays through a stoppage (only the bar goes): a press held as play stops under the
// finger is still a press, and pauses.
TEST(PauseButton, APressHeldAsPlayStopsStillPauses) {
    Phone t;
    t.ToOpenPlay();
    const Point p = t.Middle(kPause);
    t.router.Down(kFinger, p.x, p.y);
    ASSERT_TRUE(t.s.RunUntil([&] { return !t.Match().IsCurrentState<States::Stadium::GameOn>(); }, 60 * 60 * 5))
        << "no stoppage came";
    EXPECT_TRUE(t.s.Shown(kPause));
    EXPECT_TRUE(t.router.Up(kFinger, p.x, p.y));
    t.s.Frames(3);
    EXPECT_TRUE(t.Paused());
    EXPECT_EQ(t.TimeScale(), 0.0f);
    EXPECT_TRUE(t.s.Shown("GamePaused"));
}

TEST(PauseButton, APressThatComesToNothingLeavesTheMatchPlaying) {
    const struct {
        const char* name;
        // Ends the press begun at `p`.
        std::function<void(Phone&, Point p)> end;
    } cases[] = {
        {"let go off the button",
         [](Phone& t, Point) {
             t.s.Frames(6);
             EXPECT_FALSE(t.router.Up(kFinger, kWidth * 0.5f, kHeight * 0.5f));
         }},
        {"moved away from under the finger by the safe area",
         [](Phone& t, Point p) {
             t.s.Frames(3);
             // A notch on the right, as turning the phone round puts it.
             t.s.Game().Scene().Input().SetScreenSafeArea({0.0f, 0.0f, 80.0f / kWidth, 0.0f});
             t.s.Frames(3);
             EXPECT_FALSE(t.router.Up(kFinger, p.x, p.y));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Phone t;
        t.ToOpenPlay();
        const Point p = t.Middle(kPause);
        t.router.Down(kFinger, p.x, p.y);
        ASSERT_EQ(t.router.Holding(kFinger), t.s.Game().Find(kPause));
        c.end(t, p);
        t.s.Frames(3);
        EXPECT_FALSE(t.Paused());
        EXPECT_EQ(t.TimeScale(), 1.0f) << "game time stopped under a match in play";
        EXPECT_FALSE(t.s.Shown("GamePaused"));
        // And the next tap pauses, wherever the button now is.
        EXPECT_TRUE(t.TapPause());
        EXPECT_TRUE(t.Paused());
        EXPECT_EQ(t.TimeScale(), 0.0f);
    }
}

}  // namespace
