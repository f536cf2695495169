// The touch overlay on the authored panels: side choice, kick-off countdown, pause, restart,
// store page and quit. Its buttons sit on the screens they belong to (the main menu, the side
// screen, the match information screen, the match's bar and pause menu, its own dialogs).

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "AuthoredUi.h"
#include "host/Scene.h"
#include "host/services/Platform.h"
#include "host/ui/Press.h"
#include "host/ui/References.h"
#include "host/ui/Widgets.h"
#include "presentation/TouchOverlay.h"

namespace {

using host::services::Services;

class TouchOverlayTest : public ::testing::Test {
protected:
    TouchOverlayTest() {
        Services::Current().app = host::services::AppRequests{};
        Services::Current().urls = std::make_shared<host::services::UrlOpener>();
        overlay.FindReferences(host::ui::References::Collect(ui.canvas));
        overlay.storePage = "https://touchline.example/store";
    }

    host::Node& Node(const std::string& field) {
        return *host::ui::References::Collect(ui.canvas).FindNode("TouchOverlay." + field);
    }
    bool Shown(const std::string& field) { return Node(field).ActiveSelf(); }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) scene.RunFrame(1.0 / 60.0);
    }
    // Runs `press` on the control as a person would on its own screen: every panel is built
    // active, so the screen the control is on is shown alone meanwhile (each screen's backdrop
    // would otherwise cover the screens drawn before it), then all are as they were but for
    // what the press itself showed or hid.
    template <class Press>
    void OnItsScreen(host::Node& control, Press press) {
        const host::Node* screen = &control;
        while (screen->Parent() && screen->Parent() != &ui.canvas) screen = screen->Parent();
        std::vector<bool> shown;
        for (std::size_t i = 0; i < ui.canvas.ChildCount(); ++i) {
            shown.push_back(ui.canvas.Child(i)->ActiveSelf());
            ui.canvas.Child(i)->SetActive(ui.canvas.Child(i) == screen);
        }
        press();
        for (std::size_t i = 0; i < ui.canvas.ChildCount(); ++i) {
            host::Node* panel = ui.canvas.Child(i);
            if (panel->ActiveSelf() == (panel == screen)) panel->SetActive(shown[i]);
        }
    }
    // A press held over a frame (a pressed pulse), then released (a released pulse).
    void Tap(const std::string& field) {
        OnItsScreen(Node(field), [&] {
            ASSERT_TRUE(host::ui::PointerDown(Node(field))) << field;
            Frame();
            ASSERT_TRUE(host::ui::PointerUp(Node(field))) << field;
            Frame();
        });
    }
    // A press and its release before the next frame, as a quick click or tap gives.
    void QuickTap(const std::string& field) {
        OnItsScreen(Node(field), [&] {
            ASSERT_TRUE(host::ui::PointerDown(Node(field))) << field;
            ASSERT_TRUE(host::ui::PointerUp(Node(field))) << field;
            Frame();
        });
        Frame();
    }
    double Seconds() const { return scene.GetTime().time; }
    // The title is drawn over the overlay's first buttons for its first 4.6 s.
    void PastTheTitle() { Frame(static_cast<int>(4.6 * 60) + 2); }

    host::Scene scene;
    testing_ui::AuthoredUi ui{scene};
    TouchOverlay& overlay = scene.CreateNode("TouchOverlay").AddComponent<TouchOverlay>();
};

TEST_F(TouchOverlayTest, EveryFieldIsFoundOnTheAuthoredPanel) {
    for (host::Node* node : {overlay.overlayNode1, overlay.overlayNode5, overlay.control, overlay.joystick,
                             overlay.pause, overlay.N4, overlay.restartConfirmation, overlay.pauseButton}) {
        EXPECT_NE(node, nullptr);
    }
    for (TouchDetection* button :
         {overlay.selectSide, overlay.matchStart, overlay.home, overlay.away, overlay.kickBallButton,
          overlay.restartYes, overlay.restartNo, overlay.rateUs, overlay.exit, overlay.playTouch}) {
        EXPECT_NE(button, nullptr);
    }
    EXPECT_NE(overlay.text, nullptr);
}

// The line under the side buttons says the side the menus hold, whichever way it was chosen (a
// tap, a quick click, a key) and after the menus cleared it; homeBool and awayBool follow it.
TEST_F(TouchOverlayTest, TheSideLineSaysTheSideTheMenusHold) {
    Others::Enums::Side side = Others::Enums::Side::none;
    overlay.chosenSide = [&side]() { return side; };
    PastTheTitle();
    Tap("selectSide");
    EXPECT_TRUE(Shown("overlayNode2"));
    EXPECT_FALSE(Shown("overlayNode3")) << "no side yet, no line";
    struct Case {
        Others::Enums::Side side;
        bool away, home;
    };
    for (const Case c : {Case{Others::Enums::Side::home, false, true}, Case{Others::Enums::Side::away, true, false},
                         Case{Others::Enums::Side::none, false, false}, Case{Others::Enums::Side::home, false, true}}) {
        side = c.side;
        Frame();
        EXPECT_EQ(Shown("overlayNode3"), c.away || c.home);
        EXPECT_EQ(overlay.awayBool, c.away);
        EXPECT_EQ(overlay.homeBool, c.home);
        EXPECT_EQ(Shown("N1"), c.away);
        EXPECT_EQ(Shown("N3"), c.away);
        EXPECT_EQ(Shown("N2"), c.home);
        EXPECT_EQ(Shown("N4"), c.home);
    }
    // A held press on Away that the menus did not take (the person then chose Home) does not
    // change the line.
    Tap("away");
    EXPECT_TRUE(overlay.homeBool);
    EXPECT_TRUE(Shown("N2"));
    // The start button shows once the side timer has run down: (24 - 1) / 5 s after the choice.
    EXPECT_FALSE(Shown("overlayNode4"));
    Frame(static_cast<int>(4.6 * 60) + 2);
    EXPECT_TRUE(Shown("overlayNode4"));
}

TEST_F(TouchOverlayTest, TheKickOffCountdownRunsThreeTwoOneStartThenHides) {
    EXPECT_TRUE(Shown("overlayNode5")) << "the splash shows first";
    OnItsScreen(Node("kickBallButton"), [&] {
        ASSERT_TRUE(host::ui::PointerDown(Node("kickBallButton")));
        Frame();
        host::ui::PointerUp(Node("kickBallButton"));
    });
    const double start = Seconds();
    EXPECT_TRUE(Shown("control"));
    EXPECT_TRUE(Shown("textObject"));
    const struct {
        double at;
        const char* text;  // nullptr: hidden
    } checks[] = {{1.5, "3"}, {1.7, "2"}, {3.1, "2"}, {3.3, "1"}, {4.3, "1"}, {4.5, "Start"}, {4.7, nullptr}};
    for (const auto& check : checks) {
        while (Seconds() - start < check.at) Frame();
        SCOPED_TRACE(check.at);
        if (check.text) {
            EXPECT_TRUE(Shown("textObject"));
            EXPECT_EQ(overlay.text->Value(), check.text);
        } else {
            EXPECT_FALSE(Shown("textObject"));
        }
    }
    EXPECT_FALSE(Shown("overlayNode5")) << "the splash is gone after 4.6 s";
}

TEST_F(TouchOverlayTest, PlayAndPauseStopAndRunGameTime) {
    // A press of the pause button that no pause menu followed leaves time running: the match
    // would otherwise stand still with nothing to resume it.
    Tap("playTouch");
    EXPECT_EQ(scene.GetTime().timeScale, 1.0f);
    // With the menu up, time stops.
    OnItsScreen(Node("playTouch"), [&] {
        ASSERT_TRUE(host::ui::PointerDown(Node("playTouch")));
        Frame();
        ASSERT_TRUE(host::ui::PointerUp(Node("playTouch")));
        Node("pause").SetActive(true);
        Frame();
    });
    EXPECT_EQ(scene.GetTime().timeScale, 0.0f);
    EXPECT_FALSE(Shown("playButton"));
    EXPECT_TRUE(Shown("pauseButton"));
    Tap("pauseTouch");
    EXPECT_EQ(scene.GetTime().timeScale, 1.0f);
    EXPECT_TRUE(Shown("playButton"));
}

TEST_F(TouchOverlayTest, RestartAsksFirstAndYesReloadsTheGameScene) {
    Tap("restart2");
    EXPECT_EQ(scene.GetTime().timeScale, 0.0f);
    EXPECT_TRUE(Shown("restartConfirmation"));
    Tap("restartNo");
    EXPECT_EQ(scene.GetTime().timeScale, 1.0f);
    EXPECT_FALSE(Shown("restartConfirmation"));
    EXPECT_FALSE(Services::Current().app.ReloadRequested());

    Tap("restart2");
    Tap("restartYes");
    EXPECT_EQ(scene.GetTime().timeScale, 1.0f);
    EXPECT_EQ(Services::Current().app.TakeReload(), std::optional<std::string>("GameScene"));
}

// An opener with a browser behind it, that records what it opens.
class BrowserLike : public host::services::UrlOpener {
public:
    bool Launches() const override { return true; }
};

// Rate only where a page can be opened, Exit only where the game can end itself (not in a browser).
TEST_F(TouchOverlayTest, RateAndExitShowOnlyWhereTheyCanDoSomething) {
    Services& services = Services::Current();
    const auto kept = services.urls;
    for (const bool browser : {false, true}) {
        for (const bool canQuit : {true, false}) {
            services.urls = browser ? std::make_shared<BrowserLike>() : std::make_shared<host::services::UrlOpener>();
            services.canQuit = canQuit;
            Frame();
            EXPECT_EQ(Node("rateUs").ActiveSelf(), browser);
            EXPECT_EQ(Node("exit").ActiveSelf(), canQuit);
        }
    }
    services.urls = kept;
    services.canQuit = true;
}

TEST_F(TouchOverlayTest, RateOpensTheStorePageAndExitQuits) {
    Services::Current().urls = std::make_shared<BrowserLike>();
    PastTheTitle();
    const std::size_t opened = Services::Current().urls->Opened().size();
    Tap("rateUs");
    ASSERT_EQ(Services::Current().urls->Opened().size(), opened + 1);
    EXPECT_EQ(Services::Current().urls->Opened().back(), "https://touchline.example/store");
    EXPECT_FALSE(Services::Current().app.QuitRequested());
    Tap("exit");
    EXPECT_TRUE(Services::Current().app.QuitRequested());
    Services::Current().app = host::services::AppRequests{};
}

// A press is a press however short: a click whose press and release come between two frames does
// what a slower one does.
TEST_F(TouchOverlayTest, AQuickClickIsAPress) {
    Services::Current().urls = std::make_shared<BrowserLike>();
    PastTheTitle();
    const std::size_t opened = Services::Current().urls->Opened().size();
    QuickTap("rateUs");
    EXPECT_EQ(Services::Current().urls->Opened().size(), opened + 1);
    QuickTap("restart2");
    EXPECT_TRUE(Shown("restartConfirmation"));
    QuickTap("restartYes");
    EXPECT_EQ(Services::Current().app.TakeReload(), std::optional<std::string>("GameScene"));
    QuickTap("exit");
    EXPECT_TRUE(Services::Current().app.QuitRequested());
    Services::Current().app = host::services::AppRequests{};
}

// The pause menu covers the thumb controls; whatever closes it (the resume button, "2nd Half" at
// half time, a key) gives them back, with the stick's picture.
TEST_F(TouchOverlayTest, TheThumbControlsComeBackWhenThePauseMenuCloses) {
    host::Node& control = Node("control");
    host::Node& pause = Node("pause");
    const auto* stick = Node("joystick").GetComponent<host::ui::Picture>();
    for (const bool byResume : {true, false}) {
        control.SetActive(true);
        pause.SetActive(true);
        Frame();
        EXPECT_FALSE(control.ActiveSelf()) << "the pause menu covers them";
        pause.SetActive(false);  // closed by a key, or by the button's own action
        if (byResume) Tap("resumeTouch");
        Frame();
        EXPECT_TRUE(control.ActiveSelf()) << (byResume ? "after Resume" : "after a key");
        ASSERT_NE(stick, nullptr);
        EXPECT_TRUE(stick->Enabled());
        Frame(30);
        EXPECT_TRUE(control.ActiveSelf()) << "and they stay";
    }
    // Controls that were not shown (before the kick-off) are not brought in by a pause.
    control.SetActive(false);
    pause.SetActive(true);
    Frame();
    pause.SetActive(false);
    Frame();
    EXPECT_FALSE(control.ActiveSelf());
}

TEST_F(TouchOverlayTest, LateInTheMatchThePauseOffersARestartInsteadOfResume) {
    overlay.d = 70;
    Frame();
    EXPECT_TRUE(Shown("resume"));
    EXPECT_FALSE(Shown("restart"));
    overlay.d = 71;
    Frame();
    EXPECT_FALSE(Shown("resume"));
    EXPECT_TRUE(Shown("restart"));
}

}  // namespace
