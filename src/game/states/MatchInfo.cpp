/*
 * Fills the match information panel from the match settings and the teams the two users have
 * chosen, then shows it. The work is done once, on entry, so a later change to the settings or
 * teams appears only when the state is entered again.
 */
#include "game/states/MatchInfo.h"

#include "host/Node.h"
#include "team/Formation.h"
#include "team/FormationManager.h"

namespace States::GameManager {

using Others::Enums::Side;

namespace {

// Without a registry, a formation or its kick-off root, the positions become empty text and the
// rest of the half is still filled.
void Fill(const Managers::TeamMatchInfoObject& half, const Managers::DataManager::Team& team, bool authoredLeague) {
    if (half.name) half.name->SetValue(team.name);
    // An authored league's logo path is built from the team's name; otherwise the team carries its
    // own path.
    if (half.logo) half.logo->SetImage(authoredLeague ? "Logos/" + team.name : team.logo);
    std::string positions;
    const Managers::FormationManager* registry = Managers::FormationManager::Instance();
    const Entities::Formation* formation = registry ? registry->GetFormation(team.formation) : nullptr;
    if (formation && formation->kickOffRoot) {
        const host::Node& root = *formation->kickOffRoot;
        for (std::size_t i = 0; i < 11 && i < root.ChildCount(); ++i) positions += root.Child(i)->Name() + "\n";
    }
    if (half.positions) half.positions->SetValue(positions);
    std::string lineUp;
    // Both lists stop at eleven or at the end of their source, so nine players give nine lines.
    // Their order is that of the root's children and of the team's players.
    for (std::size_t i = 0; i < 11 && i < team.players.size(); ++i) {
        lineUp += team.players[i].name + " " + team.players[i].surname + "\n";
    }
    if (half.teamLineUp) half.teamLineUp->SetValue(lineUp);
}

}  // namespace

void MatchInfo::Enter() {
    Managers::GUIManager* gui = Gui();
    if (!gui) return;
    const Managers::Settings& settings = Owner().Settings();
    const Managers::PrematchUI ui = gui->PrematchGUI();
    SetText(ui.halfLengthText, std::to_string(settings.halfLength) + (settings.halfLength == 1 ? " min" : " mins"));
    SetText(ui.difficultyText, Capitalised(Others::Enums::ToString(settings.difficulty)));
    // Cleared first, because a user without a side or a team is skipped below and the previous
    // match's line-up would stay.
    for (const Managers::TeamMatchInfoObject* half : {&ui.homeTeamInfoUI, &ui.awayTeamInfoUI}) {
        SetText(half->positions, "");
        SetText(half->teamLineUp, "");
    }
    const Managers::DataManager* data = Managers::DataManager::Instance();
    const bool authored = data && !data->UseRandomData();
    for (const Managers::UserController* user : {&Owner().UserControllerOne(), &Owner().UserControllerTwo()}) {
        // Must come before the choice of half below, which takes every side other than home as
        // away.
        if (user->side == Side::none) continue;
        const auto* team = SelectedTeam(*user);
        if (!team) continue;
        Fill(user->side == Side::home ? ui.homeTeamInfoUI : ui.awayTeamInfoUI, *team, authored);
    }
    Show(gui->MatchInfoPanel(), true);
}

void MatchInfo::Exit() {
    if (Managers::GUIManager* gui = Gui()) Show(gui->MatchInfoPanel(), false);
}

}  // namespace States::GameManager
