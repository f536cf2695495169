/*
 * Settles who plays which side, then lets the users' selection indices drive what the screen
 * shows. Enter gives free sides to the computer and resets the indices, unless the kits screen was
 * the previous state. PostExecute only reads those indices, and Exit turns the final pair of teams
 * into default kits. The choices live in the two user controllers, shared with the side and kit
 * screens.
 */
#include "game/states/SelectTeams.h"

#include "game/KitChoice.h"
#include "game/states/Online.h"
#include "game/states/SelectKits.h"

namespace States::GameManager {

using Others::Enums::ControllingDevice;
using Others::Enums::Kit;
using Others::Enums::Side;

namespace {

// The computer takes a side: not user-controlled, on the keyboard's device.
void GiveToComputer(Managers::UserController& user, Side side, Kit kit) {
    user.side = side;
    user.selectedTeamKit = kit;
    // SelectSides::Enter reads this flag on the way back, and returns a side held without control
    // to no side.
    user.isControllingTeam = false;
    user.controllingDevice = ControllingDevice::keyboard;
}

}  // namespace

void SelectTeams::Enter() {
    hasChosenAwayTeam = false;
    hasChosenHomeTeam = false;
    if (Managers::GUIManager* gui = Gui()) ShowStepsOfTheWay(Owner(), gui->SelectTeamsMenuPanel());
    // Back from the kits: the teams stay as they were chosen.
    if (Owner().IsPreviousState<SelectKits>()) {
        if (Managers::GUIManager* gui = Gui()) Show(gui->SelectTeamsMenuPanel(), true);
        // Leaving here skips the resets below, which would put both users back on their starting
        // teams.
        return;
    }
    Managers::UserController& one = Owner().UserControllerOne();
    Managers::UserController& two = Owner().UserControllerTwo();
    // With nobody on a side the computer plays both; with only user one placed, user two becomes
    // the opponent on the other side. Two users already on sides are left alone.
    if (one.side == Side::none && two.side == Side::none) {
        GiveToComputer(one, Side::home, Kit::home);
        GiveToComputer(two, Side::away, Kit::away);
    } else if (one.side == Side::home && two.side == Side::none) {
        GiveToComputer(two, Side::away, Kit::away);
    } else if (one.side == Side::away && two.side == Side::none) {
        GiveToComputer(two, Side::home, Kit::home);
    }

    // The indices are zeroed before SelectedCompetition reads user two's below; otherwise it could
    // look up the competition of an earlier visit.
    for (Managers::UserController* user : {&one, &two}) {
        user->selectedCountry = 0;
        user->selectedCompetition = 0;
    }
    one.selectedTeam = 0;
    // The second team of the first competition, unless it has only one.
    const auto* competition = SelectedCompetition(two);
    // The condition is the whole "competition && size < 2": one team gives 0, two or more give 1,
    // and so does a null competition.
    two.selectedTeam = competition && competition->teams.size() < 2 ? 0 : 1;

    if (Managers::GUIManager* gui = Gui()) Show(gui->SelectTeamsMenuPanel(), true);
}

void SelectTeams::PostExecute() {
    Managers::GUIManager* gui = Gui();
    if (!gui) return;
    for (const Managers::UserController* user : {&Owner().UserControllerOne(), &Owner().UserControllerTwo()}) {
        if (user->side == Side::none) continue;
        const Managers::SelectTeamObject half =
            user->side == Side::home ? gui->HomeTeamSelectTeamUI() : gui->AwaySelectTeamTeamUI();
        const auto* country = SelectedCountry(*user);
        const auto* competition = SelectedCompetition(*user);
        const auto* team = SelectedTeam(*user);
        // If any of the three is missing, the half keeps its earlier texts and emblem rather than
        // being partly updated.
        if (!country || !competition || !team) continue;
        SetText(half.country, country->name);
        SetText(half.competition, competition->name);
        SetText(half.team, team->name);
        SetPicture(half.emblem, team->logo);
    }
}

void SelectTeams::Exit() {
    // The kits screen opens on kits that tell the two teams apart.
    Managers::UserController& one = Owner().UserControllerOne();
    Managers::UserController& two = Owner().UserControllerTwo();
    Managers::ChooseDefaultKits(one, two, SelectedTeam(one), SelectedTeam(two));
    if (Managers::GUIManager* gui = Gui()) Show(gui->SelectTeamsMenuPanel(), false);
}

}  // namespace States::GameManager
