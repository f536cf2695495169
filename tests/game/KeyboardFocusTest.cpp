// The keyboard on the menus, as the window and the page drive it: every screen opens with a
// control focused, and the arrows take the focus to the nearest control their way.

#include <gtest/gtest.h>

#include <cmath>

#include "host/Node.h"
#include "host/ui/Canvas.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/Press.h"
#include "support/GameSession.h"

namespace {

using Direction = host::ui::FocusNavigator::Direction;
using TestSupport::GameSession;

class KeyboardFocus : public ::testing::Test {
protected:
    // A click, then the frames a person would see go by, the focus refreshed after each as the
    // window's loop does.
    void Press(const std::string& path) {
        ASSERT_TRUE(s.Press(path)) << path;
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            s.Frames(1);
            focus.Refresh();
        }
    }
    std::string Focused() {
        const host::Node* node = focus.Focused();
        return node ? host::ui::ControlPath(*node) : "none";
    }

    GameSession s;
    host::ui::FocusNavigator focus{s.Game().Scene()};
};

TEST_F(KeyboardFocus, EveryScreenOpensWithAControlFocused) {
    ASSERT_TRUE(s.ToMainMenu());
    Frames(1);
    const struct {
        const char* press;    // what takes the game to the screen ("" for where it is)
        const char* focused;  // the control focused when it opens
    } screens[] = {
        {"", "StartMenu/Play"},
        {"StartMenu/Settings", "SettingsMenu/Easy"},
        {"SettingsMenu/Back", "StartMenu/Play"},
        {"StartMenu/Play", "SelectSidesMenu/PlayerOneHome"},
        {"SelectSidesMenu/PlayerOneHome", "SelectSidesMenu/PlayerOneHome"},
        {"SelectSidesMenu/Next", "SelectTeamsMenu/Next"},
        {"SelectTeamsMenu/Next", "SelectKitsMenu/Next"},
        {"SelectKitsMenu/Next", "MatchKickOffInfo/Start"},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.focused);
        if (*screen.press) Press(screen.press);
        EXPECT_EQ(Focused(), screen.focused);
    }
    // A pointer takes over: the screen it leaves for opens with its focus all the same.
    focus.Clear();
    EXPECT_EQ(Focused(), "none");
    Press("MatchKickOffInfo/Back");
    EXPECT_EQ(Focused(), "StartMenu/Play");

    // In a match: the pause panel, and the team management over it.
    ASSERT_TRUE(s.ToMatchInPlay(/*userHome=*/true));
    ASSERT_TRUE(s.Pause());
    Frames(1);
    EXPECT_EQ(Focused(), "GamePaused/Resume");
    Press("GamePaused/TeamManagement");
    EXPECT_EQ(Focused(), "TeamManagementMenu/Close");
}

TEST_F(KeyboardFocus, TheArrowsGoToTheNearestControlTheirWay) {
    ASSERT_TRUE(s.ToMainMenu());
    Frames(1);
    const struct {
        const char* screen;  // pressed to reach the screen ("" to stay)
        const char* from;
        Direction direction;
        const char* to;
    } cases[] = {
        {"", "StartMenu/Play", Direction::down, "StartMenu/Settings"},
        {"", "StartMenu/Settings", Direction::down, "StartMenu/Extras/Achievements"},
        {"", "StartMenu/Extras/Achievements", Direction::right, "StartMenu/Extras/About"},
        // Rate is hidden where no browser would open its page, as here.
        {"", "StartMenu/Extras/Exit", Direction::left, "StartMenu/Extras/About"},
        {"", "StartMenu/Extras/Exit", Direction::up, "StartMenu/Settings"},
        {"", "StartMenu/Play", Direction::up, "StartMenu/Play"},  // nothing above: it stays
        {"StartMenu/Settings", "SettingsMenu/Easy", Direction::right, "SettingsMenu/Normal"},
        {"", "SettingsMenu/Normal", Direction::down, "SettingsMenu/TwoMinutes"},
        {"", "SettingsMenu/ThreeMinutes", Direction::left, "SettingsMenu/TwoMinutes"},
        {"", "SettingsMenu/TwoMinutes", Direction::up, "SettingsMenu/Normal"},
        {"SettingsMenu/Back", "StartMenu/Extras/Achievements", Direction::up, "StartMenu/Settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        if (*c.screen) Press(c.screen);
        // The focus put on `from` by the arrows, from where the screen opened.
        host::Node* from = s.Game().Find(c.from);
        ASSERT_NE(from, nullptr);
        for (int tries = 0; tries < 12 && Focused() != c.from; ++tries) {
            const host::Node* now = focus.Focused();
            ASSERT_NE(now, nullptr);
            const auto ra = host::ui::AreaOf(*now, host::ui::CanvasMapping::Reference());
            const auto rb = host::ui::AreaOf(*from, host::ui::CanvasMapping::Reference());
            const float dx = rb.x + rb.width / 2 - ra.x - ra.width / 2,
                        dy = rb.y + rb.height / 2 - ra.y - ra.height / 2;
            focus.Move(std::abs(dx) > std::abs(dy) ? (dx > 0 ? Direction::right : Direction::left)
                                                   : (dy > 0 ? Direction::down : Direction::up));
        }
        ASSERT_EQ(Focused(), c.from);
        focus.Move(c.direction);
        EXPECT_EQ(Focused(), c.to);
    }
}

}  // namespace
