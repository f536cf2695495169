// The match's on-screen stick and buttons show while the match is played, and not over its
// full-time screen or the menus after it: the overlay shows them from the kick-off and hides them
// only while the match is paused, so a match that ends without a pause would otherwise leave them
// over the screens that follow.

#include <gtest/gtest.h>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "match/Stadium.h"
#include "match/states/FullTime.h"
#include "support/GameSession.h"

namespace {

using TestSupport::GameSession;

constexpr const char* kControl = "TouchOverlay/Control";
constexpr const char* kPass = "TouchOverlay/Control/TouchControls/Pass";
constexpr const char* kStick = "TouchOverlay/Control/TouchControls/Stick";

bool AtFullTime() {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    return stadium && stadium->IsCurrentState<States::Stadium::FullTime>();
}

TEST(InPlayOnly, TheTouchControlsShowWhileTheMatchIsPlayedAndNotAtFullTimeOrAfter) {
    GameSession s;
    s.Game().Scene().Input().SetTouchScreen(true);
    ASSERT_TRUE(s.ToMatchInPlay(true));
    // As the overlay does on the tap that starts the match, and on every resume.
    host::Node* control = s.Game().Find(kControl);
    ASSERT_NE(control, nullptr);
    control->SetActive(true);
    s.Frames(1);
    EXPECT_TRUE(s.Shown(kPass));
    EXPECT_TRUE(s.Shown(kStick));

    ASSERT_TRUE(s.RunUntil(
        [&] {
            if (s.Shown("GamePaused/Resume")) {
                // The end of a period: on to the next one.
                s.Press("GamePaused/Resume");
                control->SetActive(true);
            }
            return AtFullTime();
        },
        60 * 60 * 20));
    s.Frames(1);
    EXPECT_TRUE(control->ActiveSelf()) << "the overlay left them shown";
    EXPECT_FALSE(s.Shown(kPass)) << "but they are not over the full-time screen";
    EXPECT_FALSE(s.Shown(kStick));

    ASSERT_TRUE(s.Press("FullTime/MainMenu"));
    ASSERT_TRUE(s.RunUntil([&] { return s.Shown("StartMenu"); }));
    EXPECT_FALSE(s.Shown(kPass)) << "nor over the menus";
}

}  // namespace
