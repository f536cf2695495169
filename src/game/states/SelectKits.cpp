/*
 * Keeps the kit panel visible between Enter and Exit, and on each PostExecute rewrites its two
 * halves from the users' current team and kit. Nothing is cached here, so a changed choice shows
 * at the next PostExecute.
 */
#include "game/states/SelectKits.h"

#include "game/states/Online.h"

namespace States::GameManager {

using Others::Enums::Side;

void SelectKits::Enter() {
    if (Managers::GUIManager* gui = Gui()) {
        ShowStepsOfTheWay(Owner(), gui->SelectKitsMenuPanel());
        Show(gui->SelectKitsMenuPanel(), true);
    }
}

void SelectKits::PostExecute() {
    Managers::GUIManager* gui = Gui();
    if (!gui) return;
    for (const Managers::UserController* user : {&Owner().UserControllerOne(), &Owner().UserControllerTwo()}) {
        // A user on no side has no half to fill; without this skip the test below would send him
        // to the away half.
        if (user->side == Side::none) continue;
        const auto* team = SelectedTeam(*user);
        if (!team) continue;
        // The side picks the half, not the user's number: user one playing away fills the away
        // half.
        const Managers::TeamKitObject half = user->side == Side::home ? gui->HomeTeamKitUI() : gui->AwayTeamKitUI();
        SetText(half.team, team->name);
        SetText(half.kit, Capitalised(Others::Enums::ToString(user->selectedTeamKit)) + " Kit");
        // A team without the chosen kit has an empty kit root, and so no picture.
        std::string kitRoot;
        for (const auto& kit : team->kits) {
            if (kit.kit == user->selectedTeamKit) {
                kitRoot = kit.kitRoot;
                break;
            }
        }
        SetPicture(half.image, kitRoot + "/Image");
    }
}

void SelectKits::Exit() {
    if (Managers::GUIManager* gui = Gui()) Show(gui->SelectKitsMenuPanel(), false);
}

}  // namespace States::GameManager
