/*
 * Binds the overlay's fields by name, then on each tick turns the one-frame pulses of the buttons
 * into shown and hidden nodes, time-scale changes and requests to the host services.
 * FindReferences has to come first, since an unbound field stays null and the helpers pass over it
 * silently. Flags such as selectSidePressed and kickBallPressed outlive the pulse that set them
 * and let the timers a and c run down on later ticks. The minute read at the top of a tick decides
 * further down whether resume or restart is shown.
 */
#include "presentation/TouchOverlay.h"

#include "host/Node.h"
#include "host/Scene.h"
#include "host/services/Platform.h"
#include "host/ui/References.h"
#include "host/ui/Widgets.h"
#include "presentation/TouchDetection.h"

namespace {

void Show(host::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

bool Pressed(const TouchDetection* button) { return button && button->touchStart; }
bool Released(const TouchDetection* button) { return button && button->touchEnd; }

// Lowers the pulse once it is served. TouchDetection lowers touchEnd only in its own Tick, so a
// button hidden by its own release could keep it raised and the step would repeat on every tick.
void ClearRelease(TouchDetection* button) {
    if (button) button->touchEnd = false;
}

}  // namespace

void TouchOverlay::FindReferences(const host::ui::References& refs) {
    const auto node = [&refs](const char* field) { return refs.FindNode(std::string("TouchOverlay.") + field); };
    const auto button = [&refs](const char* field) {
        return refs.Find<TouchDetection>(std::string("TouchOverlay.") + field);
    };
    // The first pair fixes the element type, address of a field plus its name, for the braces
    // after it. A new field needs an entry here as well: "control" is looked up as
    // "TouchOverlay.control", and a field left out keeps its null default.
    for (auto [field, name] : {std::pair{&overlayNode1, "overlayNode1"},
                               {&overlayNode2, "overlayNode2"},
                               {&overlayNode3, "overlayNode3"},
                               {&overlayNode4, "overlayNode4"},
                               {&overlayNode5, "overlayNode5"},
                               {&control, "control"},
                               {&kickBallObject, "kickBallObject"},
                               {&textObject, "textObject"},
                               {&joystick, "joystick"},
                               {&resume, "resume"},
                               {&restart, "restart"},
                               {&pause, "pause"},
                               {&N1, "N1"},
                               {&N2, "N2"},
                               {&N3, "N3"},
                               {&N4, "N4"},
                               {&infoPage, "infoPage"},
                               {&pauseNode, "pauseNode"},
                               {&playButton, "playButton"},
                               {&pauseButton, "pauseButton"},
                               {&restartConfirmation, "restartConfirmation"}}) {
        *field = node(name);
    }
    for (auto [field, name] : {std::pair{&selectSide, "selectSide"},
                               {&matchStart, "matchStart"},
                               {&away, "away"},
                               {&home, "home"},
                               {&kickBallButton, "kickBallButton"},
                               {&restartTouch, "restartTouch"},
                               {&resumeTouch, "resumeTouch"},
                               {&achievements, "achievements"},
                               {&aboutUs, "aboutUs"},
                               {&rateUs, "rateUs"},
                               {&aboutUsBack, "aboutUsBack"},
                               {&achievements2, "achievements2"},
                               {&playTouch, "playTouch"},
                               {&pauseTouch, "pauseTouch"},
                               {&exit, "exit"},
                               {&restart2, "restart2"},
                               {&restartNo, "restartNo"},
                               {&restartYes, "restartYes"}}) {
        *field = button(name);
    }
    text = refs.Find<host::ui::Text>("TouchOverlay.text");
}

void TouchOverlay::SetJoystickImage(bool enabled) {
    if (!joystick) return;
    if (auto* image = joystick->GetComponent<host::ui::Picture>()) image->SetEnabled(enabled);
}

void TouchOverlay::Tick() {
    const float t = host::GameTime().frameDuration;
    host::services::Services& services = host::services::Services::Current();

    // The minute is polled only after matchStart was released. While matchMinute returns nothing d
    // keeps its last value, which is 0 until the first minute arrives.
    if (stadiumCreated) {
        if (matchMinute) {
            if (const std::optional<int> minute = matchMinute()) d = *minute;
        }
    }

    if (Pressed(selectSide)) {
        Show(overlayNode2, true);
        selectSidePressed = true;
    }

    if (Released(matchStart)) {
        stadiumCreated = true;
        Show(overlayNode2, false);
        Show(overlayNode1, false);
        Show(overlayNode4, false);
        Show(kickBallObject, true);
        SetJoystickImage(true);
        matchStartPressed = true;
    }

    // The line under the side buttons says the side the menus hold, the one their marks show and
    // the achievements count: the overlay keeps no choice of its own that could differ from it.
    if (chosenSide) {
        // A side that is neither away nor home leaves both flags false, which hides the line and
        // all four marks.
        const Others::Enums::Side side = chosenSide();
        awayBool = side == Others::Enums::Side::away;
        homeBool = side == Others::Enums::Side::home;
        Show(overlayNode3, awayBool || homeBool);
        Show(N1, awayBool);
        Show(N3, awayBool);
        Show(N2, homeBool);
        Show(N4, homeBool);
    }

    // Runs from the first press of selectSide: 24 down to 1 at 5 a second takes 4.6 seconds.
    // showButton makes the reveal happen once; without it this step would bring overlayNode4 back
    // on every tick after matchStart had hidden it.
    if (a > 1.0f && selectSidePressed) a -= 5.0f * t;
    if (a <= 1.0f && selectSidePressed && !showButton) {
        Show(overlayNode4, true);
        showButton = true;
    }

    // b waits for no press: it runs from the first tick, so overlayNode5 shows for about the first
    // 4.6 seconds.
    if (b > 1.0f) {
        b -= 5.0f * t;
        Show(overlayNode5, true);
    } else {
        Show(overlayNode5, false);
    }

    if (Pressed(kickBallButton)) {
        kickBallPressed = true;
        Show(control, true);
        Show(kickBallObject, false);
        Show(textObject, true);
    }

    if (kickBallPressed && c > 1.0f) c -= 5.0f * t;
    if (c <= 1.0f) Show(textObject, false);

    if (text) {
        // Later lines override earlier ones, so the thresholds must stay in falling order: at c =
        // 6 the text becomes "2", then "1", and as 6 is above 2, "1" stands. From 24, "3" and "2"
        // last 1.6 seconds each, "1" lasts 1.2 and "Start" 0.2 before textObject is hidden at 1.
        std::string countdown;
        if (c > 16.0f) countdown = "3";
        if (c <= 16.0f) countdown = "2";
        if (c <= 8.0f) countdown = "1";
        if (c <= 2.0f) countdown = "Start";
        text->SetValue(countdown);
    }

    if (d <= 70) {
        Show(resume, true);
        Show(restart, false);
    }
    // The pause menu covers the thumb controls; they come back as soon as it closes, however it
    // was closed (Resume, "2nd Half", a key, a controller), not only on a press of Resume that
    // the menu itself may have outlived by a frame.
    if (pause && pause->ActiveSelf()) {
        // Set only on a tick that finds control shown, or finds none bound. Later ticks of the
        // same pause see it hidden and leave the flag alone, and a control not yet shown before
        // the kick-off stays hidden when the menu closes.
        if (!control || control->ActiveSelf()) controlsHiddenByPause_ = true;
        SetJoystickImage(false);
        Show(control, false);
    } else if (controlsHiddenByPause_) {
        controlsHiddenByPause_ = false;
        SetJoystickImage(true);
        Show(control, true);
    }
    if (d >= 71) {
        Show(resume, false);
        Show(restart, true);
    }

    if (Pressed(restartTouch)) services.app.RequestReload(kGameScene);

    if (Pressed(achievements) || Pressed(achievements2)) services.Achievements().ShowList();

    if (Released(aboutUs)) Show(infoPage, true);
    if (Released(aboutUsBack)) {
        Show(infoPage, false);
        ClearRelease(aboutUsBack);
    }

    // Rate only where a browser opens the page; Exit only where the game can end itself.
    if (rateUs) Show(&rateUs->GetNode(), services.urls && services.urls->Launches());
    if (exit) Show(&exit->GetNode(), services.canQuit);
    if (Pressed(rateUs)) services.urls->Open(storePage);

    // Time stops with the pause menu up. A release the menu did not follow (the bar went away
    // under the finger as play stopped, and the release pulsed when it came back) would stop
    // the match with nothing on the screen to resume it.
    if (Released(playTouch)) {
        ClearRelease(playTouch);
        if (pause && pause->ActiveInHierarchy()) {
            GetScene().SetTimeScale(0.0f);
            Show(playButton, false);
            Show(pauseButton, true);
        }
    }
    if (Released(pauseTouch)) {
        GetScene().SetTimeScale(1.0f);
        ClearRelease(pauseTouch);
        Show(playButton, true);
        Show(pauseButton, false);
    }

    if (Pressed(exit)) services.app.RequestQuit();

    // The confirmation holds the time scale at 0; both answers put it back to 1, Yes before it
    // asks for the reload.
    if (Pressed(restart2)) {
        GetScene().SetTimeScale(0.0f);
        Show(restartConfirmation, true);
    }
    if (Released(restartNo)) {
        GetScene().SetTimeScale(1.0f);
        ClearRelease(restartNo);
        Show(restartConfirmation, false);
    }
    if (Pressed(restartYes)) {
        GetScene().SetTimeScale(1.0f);
        services.app.RequestReload(kGameScene);
    }
}
