#include "game/states/SelectSides.h"

#include "game/states/SelectTeams.h"
#include "presentation/InputController.h"
#include "presentation/JoyStickManager.h"

namespace States::GameManager {

using Others::Enums::ControllingDevice;
using Others::Enums::MatchType;
using Others::Enums::Side;

namespace {

// Touches only the second user's row, and skips toggles that have no button.
void SetSecondUserButtons(bool interactable) {
    Managers::GUIManager* gui = Managers::GUIManager::Instance();
    if (!gui) return;
    const auto row = gui->SelectSidesUI().playerTwoToggleGroup;
    for (const Managers::CustomToggle* toggle :
         {&row.awaySideSelectCustomToggle, &row.homeSideSelectCustomToggle, &row.noSideSelectCustomToggle}) {
        if (toggle->button) toggle->button->SetInteractable(interactable);
    }
}

}  // namespace

void SelectSides::Enter() {
    joyStickOnePressed = false;
    isShowingNotification = false;
    selectedPlayerOneTeam = 0;
    selectedPlayerTwoTeam = 0;

    Managers::GameManager& manager = Owner();
    Managers::MatchSettings& match = manager.MatchSettings();
    match.difficulty = manager.Settings().difficulty;
    match.halfLength = manager.Settings().halfLength;
    match.matchType = MatchType::normalTimeAndAdditionalTimeOnly;
    match.rules = manager.RulesOn();

    if (Managers::GUIManager* gui = Gui()) Show(gui->SelectSidesMenuPanel(), true);

    Managers::UserController& one = manager.UserControllerOne();
    Managers::UserController& two = manager.UserControllerTwo();
    // Back from the teams, each person keeps his side; a side the computer was given goes back
    // to the computer's column.
    const bool back = manager.IsPreviousState<SelectTeams>();
    for (Managers::UserController* user : {&one, &two}) {
        if (!back || !user->isControllingTeam) user->side = Side::none;
    }

    static const std::vector<std::string> kNone;
    const Managers::JoyStickManager* pads = Managers::JoyStickManager::Instance();
    const std::vector<std::string>& names = pads ? pads->ConnectedJoyPads() : kNone;
    // Each user gets hands of his own: with no controller the two share the keyboard, the
    // second taking its second half (user one keeps the whole of it while the second plays no
    // side); with one controller the first user keeps the keyboard and the second takes the
    // controller; with two, each takes one.
    SetSecondUserButtons(true);
    if (names.empty() || names.front().empty()) {
        one.controllingDevice = ControllingDevice::keyboard;
        one.deviceID = Others::InputController::kWholeKeyboard;
        two.controllingDevice = ControllingDevice::keyboard;
        two.deviceID = Others::InputController::kKeyboardSecondHalf;
    } else if (names.size() == 1 || names[1].empty()) {
        one.controllingDevice = ControllingDevice::keyboard;
        one.deviceID = 0;
        two.controllingDevice = ControllingDevice::joystick;
        two.deviceID = 0;
    } else {
        one.controllingDevice = ControllingDevice::joystick;
        one.deviceID = 0;
        two.controllingDevice = ControllingDevice::joystick;
        two.deviceID = 1;
    }

    manager.UpdateSelectSidesUI(one, one.side);
    manager.UpdateSelectSidesUI(two, two.side);
}

void SelectSides::Exit() {
    SetSecondUserButtons(true);
    if (Managers::GUIManager* gui = Gui()) {
        host::Node* panel = gui->SelectSidesMenuPanel();
        Show(panel ? panel->FindChild("Notification") : nullptr, false);
    }
    if (Managers::GUIManager* gui = Gui()) Show(gui->SelectSidesMenuPanel(), false);
}

}  // namespace States::GameManager
