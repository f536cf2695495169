#include "game/states/SelectSides.h"

#include "presentation/JoyStickManager.h"

namespace States::GameManager {

using Others::Enums::ControllingDevice;
using Others::Enums::MatchType;
using Others::Enums::Side;

namespace {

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

    if (Managers::GUIManager* gui = Gui()) Show(gui->SelectSidesMenuPanel(), true);

    Managers::UserController& one = manager.UserControllerOne();
    Managers::UserController& two = manager.UserControllerTwo();
    one.side = Side::none;
    two.side = Side::none;

    static const std::vector<std::string> kNone;
    const Managers::JoyStickManager* pads = Managers::JoyStickManager::Instance();
    const std::vector<std::string>& names = pads ? pads->ConnectedJoyPads() : kNone;
    if (names.empty() || names.front().empty()) {
        SetSecondUserButtons(false);
        one.controllingDevice = ControllingDevice::keyboard;
    } else {
        one.controllingDevice = ControllingDevice::keyboard;
        one.deviceID = 0;
        two.controllingDevice = ControllingDevice::keyboard;
        if (names.size() > 1) two.deviceID = 1;
    }

    manager.UpdateSelectSidesUI(one, one.side);
    manager.UpdateSelectSidesUI(two, two.side);
}

void SelectSides::Exit() {
    SetSecondUserButtons(true);
    if (Managers::GUIManager* gui = Gui()) Show(gui->SelectSidesMenuPanel(), false);
}

}  // namespace States::GameManager
