#pragma once
// The touch overlay of phone screens: on-screen buttons (each with a TouchDetection) that choose
// a side, start the match and its kick-off countdown, pause and resume game time, restart the
// game scene, show the achievements list and an information page, open the store page and quit.
// It also tells the achievements which side the user plays and the match minute.

#include <functional>
#include <optional>
#include <string>

#include "common/Enums.h"
#include "host/Component.h"

namespace host {
class Node;
namespace ui {
class References;
class Text;
}  // namespace ui
}  // namespace host

class TouchDetection;

class TouchOverlay : public host::Component {
public:
    // The scene that a restart loads.
    static constexpr const char* kGameScene = "GameScene";

    // Takes every field from the references named "TouchOverlay.<field>".
    void FindReferences(const host::ui::References& refs);

    // The overlay steps, every frame.
    void Tick() override;

    // Overlay elements shown and hidden by the steps.
    host::Node* overlayNode1 = nullptr;
    host::Node* overlayNode2 = nullptr;
    host::Node* overlayNode3 = nullptr;
    host::Node* overlayNode4 = nullptr;
    host::Node* overlayNode5 = nullptr;
    host::Node* control = nullptr;
    host::Node* kickBallObject = nullptr;
    host::Node* textObject = nullptr;
    host::Node* joystick = nullptr;  // the on-screen joystick, whose image is switched on and off
    host::Node* resume = nullptr;
    host::Node* restart = nullptr;
    host::Node* pause = nullptr;
    host::Node* N1 = nullptr;  // side marks
    host::Node* N2 = nullptr;
    host::Node* N3 = nullptr;
    host::Node* N4 = nullptr;
    host::Node* infoPage = nullptr;
    host::Node* pauseNode = nullptr;  // not read
    host::Node* playButton = nullptr;
    host::Node* pauseButton = nullptr;
    host::Node* restartConfirmation = nullptr;

    // The on-screen buttons.
    TouchDetection* selectSide = nullptr;
    TouchDetection* matchStart = nullptr;
    TouchDetection* away = nullptr;
    TouchDetection* home = nullptr;
    TouchDetection* kickBallButton = nullptr;
    TouchDetection* restartTouch = nullptr;
    TouchDetection* resumeTouch = nullptr;
    TouchDetection* achievements = nullptr;
    TouchDetection* aboutUs = nullptr;
    TouchDetection* rateUs = nullptr;
    TouchDetection* aboutUsBack = nullptr;
    TouchDetection* achievements2 = nullptr;
    TouchDetection* playTouch = nullptr;
    TouchDetection* pauseTouch = nullptr;
    TouchDetection* exit = nullptr;
    TouchDetection* restart2 = nullptr;
    TouchDetection* restartNo = nullptr;
    TouchDetection* restartYes = nullptr;

    // Countdown timers, decreased by 5 per second of game time; the countdown's thresholds 16, 8,
    // 2 and 1 apply whatever they start from.
    float a = 24.0f;
    float b = 24.0f;
    float c = 24.0f;
    float e = 5.0f;  // not read
    float f = 0.0f;  // not read
    int d = 0;       // the match minute, once the match exists

    bool selectSidePressed = false;
    bool showButton = false;
    bool kickBallPressed = false;
    bool stadiumCreated = false;
    bool matchStartPressed = false;
    bool homeBool = false;  // the side the person plays, as chosenSide tells
    bool awayBool = false;

    host::ui::Text* text = nullptr;  // the countdown

    // The store page the rate button opens (a setting).
    std::string storePage;
    // The match controller's current minute, or nothing while no match exists; set by the scene
    // that holds both, so that the overlay needs nothing of the match itself.
    std::function<std::optional<int>()> matchMinute;
    // The side the person plays as the menus hold it (none while no person has one); the line
    // under the side buttons shows it and homeBool and awayBool follow it.
    std::function<Others::Enums::Side()> chosenSide;

private:
    void SetJoystickImage(bool enabled);

    // The pause menu hid the thumb controls that were shown: they return when it closes.
    bool controlsHiddenByPause_ = false;
};
