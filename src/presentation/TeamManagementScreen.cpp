/*
 * Fills the pause menu's team management panels from the two live teams and carries the user's
 * choices back to them. Load clears old selections and writes both sides' rows, formation and
 * tactics. Clicked rows are kept as a first and a second selection for each side, and a swap reads
 * the players' ids and lists back from the text in those rows, so what the rows show must match
 * the teams. After a swap the side is reset and filled again. Formation and tactic toggles
 * likewise name their choice in an "ID" child.
 */
#include "presentation/TeamManagementScreen.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <string>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/ui/Widgets.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "presentation/GUIManager.h"
#include "team/Formation.h"
#include "team/FormationManager.h"
#include "team/Team.h"

using Managers::GUIManager;
using Managers::TeamManagementUI;
using Managers::TeamTeamManagementInfo;
using Others::Enums::TryParse;
using LeaguePlayer = Managers::League::Player;

namespace {

// The text of a control's "ID" or "Source" child, or empty.
std::string ChildText(const host::Node& control, std::string_view child) {
    // A missing child, or one without a text widget, reads as empty, which ParseId refuses and
    // which matches neither list name in SwapSelected.
    const host::Node* node = control.FindChild(child);
    const auto* text = node ? node->GetComponent<host::ui::Text>() : nullptr;
    return text ? text->Value() : std::string();
}

// The whole text must be a number: "12" gives 12, while "12a", " 12" and an empty text give
// nothing, as does a value too large for an int.
std::optional<int> ParseId(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void ShowCheckmark(host::Node* row, bool shown) {
    if (!row) return;
    if (host::Node* mark = row->FindChild("Checkmark")) mark->SetActive(shown);
}

void ShowSwapButton(const TeamTeamManagementInfo& ui, bool shown) {
    if (!ui.squadTeamManagementInfo) return;
    if (host::ui::Button* swap = ui.squadTeamManagementInfo->swapButton) swap->GetNode().SetActive(shown);
}

// Takes the selection pointers by reference, because the screen's own fields must be nulled and
// not copies of them. Empty slots are harmless, since ShowCheckmark skips null.
void ClearSelection(host::Node*& first, host::Node*& second, const TeamTeamManagementInfo& ui) {
    for (host::Node** slot : {&first, &second}) {
        ShowCheckmark(*slot, false);
        *slot = nullptr;
    }
    ShowSwapButton(ui, false);
}

// Null entries are skipped, and the result is null when nobody has the id; callers test for that
// before changing anything.
Entities::Player* FindLivePlayer(const std::vector<Entities::Player*>& players, int id) {
    for (Entities::Player* p : players) {
        if (p && p->id == id) return p;
    }
    return nullptr;
}

std::optional<int> IndexOf(const std::vector<LeaguePlayer>& list, int id) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id) return static_cast<int>(i);
    }
    return std::nullopt;
}

bool InRange(const std::vector<LeaguePlayer>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// toupper is undefined for negative values other than EOF, and a plain char may be negative, hence
// the step through unsigned char.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The shortest decimal form of a float, as a person would write it (75, 82.5).
std::string Shortest(float value) {
    // to_string writes six decimals, so 82.5 arrives as "82.500000" and is cut to "82.5", while 75
    // goes from "75.000000" to "75." and then "75". The point is looked for first so that the
    // zeros of a whole number such as 100 can't be stripped.
    std::string text = std::to_string(value);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}

// Fills whichever widgets the row has and skips the rest. The role picks the image by its
// upper-case name under "Positions/".
void FillRow(Managers::TeamManagementPlayerInfo& row, const std::string& firstName, const std::string& surname,
             float energy, float rating, int number, std::optional<Others::Enums::Role> role, int id) {
    if (row.name) row.name->SetValue(firstName + " " + surname);
    if (row.energy) row.energy->SetFillAmount(energy);
    if (row.rating) row.rating->SetValue(Shortest(rating) + "%");
    if (row.number) row.number->SetValue(std::to_string(number) + ".");
    // A substitute who has not played shows no place rather than a made-up one.
    if (row.position) row.position->SetImage(role ? "Positions/" + Upper(Others::Enums::ToString(*role)) : "");
    // This text is more than display: SwapSelected parses it to find the player again.
    if (row.id) row.id->SetValue(std::to_string(id));
}

// A row with nobody in it: a side that has had a player sent off fields fewer than eleven.
void ClearRow(Managers::TeamManagementPlayerInfo& row) {
    // The emptied id also keeps the row out of swaps, because ParseId finds no number in it.
    if (row.name) row.name->SetValue("");
    if (row.energy) row.energy->SetFillAmount(0.0f);
    if (row.rating) row.rating->SetValue("");
    if (row.number) row.number->SetValue("");
    if (row.position) row.position->SetImage("");
    if (row.id) row.id->SetValue("");
}

Entities::Stadium* Match() { return Entities::Stadium::Instance(); }

}  // namespace

// The squad and formation parts of teamUI must exist, as both are used without a test. Single
// widgets inside them may be missing.
void TeamManagementScreen::LoadGamePausedTeammanagementUI(TeamTeamManagementInfo& teamUI, Entities::Team& team) {
    auto& squad = *teamUI.squadTeamManagementInfo;
    const auto& players = team.Players();
    // Row i shows the player at index i of the team's list, the same index that decides his
    // formation slot in ChangeTeamFormation.
    for (std::size_t i = 0; i < 11 && i < squad.firstEleven.size(); ++i) {
        // The rows past those on the pitch are emptied: they would still show whoever an earlier
        // stoppage put there, a player since sent off among them.
        if (i >= players.size()) {
            ClearRow(squad.firstEleven[i]);
            continue;
        }
        const Entities::Player& p = *players[i];
        FillRow(squad.firstEleven[i], p._name, p.surname, p.energy, p.rating, p.kitNumber, p.matchRole, p.id);
    }
    const auto& subs = team.Substitutes();
    for (std::size_t i = 0; i < subs.size() && i < squad.substitutes.size(); ++i) {
        const auto& s = subs[i];
        FillRow(squad.substitutes[i], s.name, s.surname, s.energy, s.rating, s.kitNumber, s.role, s.id);
    }
    const Entities::Formation* current = team.Formation();
    auto* manager = Managers::FormationManager::Instance();
    // The team plays with its own instance of a formation, so the registered one is looked up by
    // name for the caption, the picture and the toggle to turn on. If none is registered, that
    // part of the panel stays as it was.
    const Entities::Formation* registered = current && manager ? manager->GetFormation(current->name) : nullptr;
    auto& formationUI = *teamUI.formationTeamManagementInfo;
    if (registered) {
        if (formationUI.formationName) formationUI.formationName->SetValue(registered->alternateName);
        if (formationUI.formation) formationUI.formation->SetImage(registered->formationSprite);
        const std::string_view kind = Others::Enums::ToString(registered->name);
        for (auto& choice : formationUI.formations) {
            if (choice.id && choice.formationToggle && choice.id->Value() == kind)
                choice.formationToggle->SetIsOn(true);
        }
    }
    auto& tactics = teamUI.tacticsManagementInfo;
    using Others::Enums::Attack;
    using Others::Enums::Defence;
    auto turnOn = [](host::ui::Toggle* toggle) {
        if (toggle) toggle->SetIsOn(true);
    };
    // The toggles are named by level, not by tactic: fast attack and a high defence are above
    // normal, slow attack and a deep defence below.
    switch (team.Attack()) {
        case Attack::fast:
            turnOn(tactics.attackingToggles.aboveNormalToggle);
            break;
        case Attack::normal:
            turnOn(tactics.attackingToggles.normalToggle);
            break;
        case Attack::slow:
            turnOn(tactics.attackingToggles.belowNormalToggle);
            break;
    }
    switch (team.Defence()) {
        case Defence::high:
            turnOn(tactics.defendingToggles.aboveNormalToggle);
            break;
        case Defence::deep:
            turnOn(tactics.defendingToggles.belowNormalToggle);
            break;
        case Defence::normal:
            turnOn(tactics.defendingToggles.normalToggle);
            break;
    }
}

void TeamManagementScreen::Load(Entities::Stadium& stadium) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return;
    // Selections go first, since the rows are about to be refilled and a row picked earlier may
    // then stand for another player.
    ResetHomeSideSquadManagementUI();
    ResetAwaySideSquadManagementUI();
    TeamManagementUI management = gui->PauseMenuTeamManagementGUI();
    LoadGamePausedTeammanagementUI(management.awayTeamUI, Checked(stadium.AwayTeam()));
    LoadGamePausedTeammanagementUI(management.homeTeamUI, Checked(stadium.HomeTeam()));
}

// Replaces the team's formation with a new instance of the one named by the toggle, then hands its
// positions and roles to the players on the pitch and to the panel.
void TeamManagementScreen::ChangeTeamFormation(Entities::Team& team, TeamTeamManagementInfo& ui, host::Node& toggle) {
    const auto kind = TryParse<Others::Enums::Formation>(ChildText(toggle, "ID"));
    const Managers::FormationManager* registry = Managers::FormationManager::Instance();
    Entities::Formation* registered = kind && registry ? registry->GetFormation(*kind) : nullptr;
    host::Scene& scene = team.GetScene();
    const host::Template* tmpl = registered ? scene.SourceTemplate(registered->GetNode()) : nullptr;
    // An unknown id, an unregistered formation or a missing template ends here, before the old
    // formation is destroyed, so the team keeps the one it has.
    if (!tmpl) return;

    if (Entities::Formation* old = team.Formation()) scene.Destroy(&old->GetNode());
    // The instance is placed under the team's formation root with the team's rotation, so that its
    // slots face the way the team does.
    host::Node& node = scene.Instantiate(*tmpl, host::Vec3::Zero(), team.GetNode().Rotation(), team.FormationRoot());
    Entities::Formation& formation = Checked(node.GetComponent<Entities::Formation>());
    team.SetFormation(&formation);

    if (Managers::FormationTeamManagementUI* panel = ui.formationTeamManagementInfo.get()) {
        if (panel->formationName) panel->formationName->SetValue(formation.alternateName);
        if (panel->formation) panel->formation->SetImage(formation.formationSprite);
    }
    Managers::SquadTeamManagementInfo* squad = ui.squadTeamManagementInfo.get();
    const auto& players = team.Players();
    // Slots go by list order: the player at index 0 takes slot 0, the next slot 1, and so on. With
    // ten players left the last slot used is 9. Every player gets his new position and role, even
    // where the panel has no row for him.
    for (std::size_t i = 0; i < players.size(); ++i) {
        Entities::Player& player = *players[i];
        const int slot = static_cast<int>(i);
        player.SetFormationPositions(formation.SlotPositions(slot));
        player.matchRole = formation.SlotRole(slot);
        if (squad && i < squad->firstEleven.size() && squad->firstEleven[i].position) {
            squad->firstEleven[i].position->SetImage("Positions/" + Upper(Others::Enums::ToString(player.matchRole)));
        }
    }
}

void TeamManagementScreen::ChangeFormation(bool home, host::Node& toggle) {
    Entities::Stadium* stadium = Match();
    GUIManager* gui = GUIManager::Instance();
    Entities::Team* team = stadium ? (home ? stadium->HomeTeam() : stadium->AwayTeam()) : nullptr;
    if (!team || !gui) return;
    TeamManagementUI ui = gui->PauseMenuTeamManagementGUI();
    ChangeTeamFormation(*team, home ? ui.homeTeamUI : ui.awayTeamUI, toggle);
}

// One handler serves both kinds of toggle, with attack choosing how the id is read. A text that
// names no tactic of that kind leaves the team's setting unchanged.
void TeamManagementScreen::ChangeTactic(bool home, bool attack, host::Node& toggle) {
    Entities::Stadium* stadium = Match();
    Entities::Team* team = stadium ? (home ? stadium->HomeTeam() : stadium->AwayTeam()) : nullptr;
    if (!team) return;
    const std::string id = ChildText(toggle, "ID");
    if (attack) {
        if (const auto tactic = TryParse<Others::Enums::Attack>(id)) team->SetAttack(*tactic);
    } else if (const auto tactic = TryParse<Others::Enums::Defence>(id)) {
        team->SetDefence(*tactic);
    }
}

void TeamManagementScreen::ChangeHomeTeamFormation(host::Node& toggle) { ChangeFormation(true, toggle); }
void TeamManagementScreen::ChangeAwayTeamFormation(host::Node& toggle) { ChangeFormation(false, toggle); }
void TeamManagementScreen::ChangeHomeTeamAttackTactics(host::Node& toggle) { ChangeTactic(true, true, toggle); }
void TeamManagementScreen::ChangeAwayTeamAttackTactics(host::Node& toggle) { ChangeTactic(false, true, toggle); }
void TeamManagementScreen::ChangeHomeTeamDefenceTactics(host::Node& toggle) { ChangeTactic(true, false, toggle); }
void TeamManagementScreen::ChangeAwayTeamDefenceTactics(host::Node& toggle) { ChangeTactic(false, false, toggle); }

// Works as a small state machine over two slots. Clicking A and then B fills both and shows the
// swap button; clicking C next moves the second mark from B to C, and clicking C again clears it.
// Clicking A while it is first clears that slot. The slots are references to the screen's fields
// for one side.
void TeamManagementScreen::SelectRow(host::Node*& first, host::Node*& second, const TeamTeamManagementInfo& ui,
                                     host::Node& row) {
    if (!first) {
        first = &row;
        ShowCheckmark(&row, true);
    } else if (&row == first) {
        ShowCheckmark(first, false);
        first = nullptr;
    } else if (!second) {
        second = &row;
        ShowCheckmark(&row, true);
    } else {
        ShowCheckmark(second, false);
        if (&row == second) {
            second = nullptr;
        } else {
            second = &row;
            ShowCheckmark(&row, true);
        }
    }
    // Worked out afresh after every click, so the button is visible only while both slots are
    // filled.
    ShowSwapButton(ui, first && second);
}

void TeamManagementScreen::Select(bool home, host::Node& row) {
    if (GUIManager* gui = GUIManager::Instance()) {
        const TeamManagementUI ui = gui->PauseMenuTeamManagementGUI();
        if (home)
            SelectRow(homeTeamFirstPlayer, homeTeamSecondPlayer, ui.homeTeamUI, row);
        else
            SelectRow(awayTeamFirstPlayer, awayTeamSecondPlayer, ui.awayTeamUI, row);
    }
}

// Without the GUI manager nothing is cleared, because the swap button to be hidden is reached
// through it.
void TeamManagementScreen::Reset(bool home) {
    if (GUIManager* gui = GUIManager::Instance()) {
        const TeamManagementUI ui = gui->PauseMenuTeamManagementGUI();
        if (home)
            ClearSelection(homeTeamFirstPlayer, homeTeamSecondPlayer, ui.homeTeamUI);
        else
            ClearSelection(awayTeamFirstPlayer, awayTeamSecondPlayer, ui.awayTeamUI);
    }
}

void TeamManagementScreen::ProcessHomeTeamManagementPlayerSelectonCustomToggles(host::Node& row) { Select(true, row); }
void TeamManagementScreen::ProcessAwayTeamManagementPlayerSelectonCustomToggles(host::Node& row) { Select(false, row); }
void TeamManagementScreen::ResetHomeSideSquadManagementUI() { Reset(true); }
void TeamManagementScreen::ResetAwaySideSquadManagementUI() { Reset(false); }

// Decides from each row's "Source" text which lists are involved, then calls the matching swap.
// Nothing changes if a row is missing, an id doesn't parse, a source is neither "FirstEleven" nor
// "Substitutes", or an id is no longer in its list.
void TeamManagementScreen::SwapSelected(Entities::Team& team, host::Node* first, host::Node* second) {
    if (!first || !second) return;
    const std::optional<int> idA = ParseId(ChildText(*first, "ID"));
    const std::optional<int> idB = ParseId(ChildText(*second, "ID"));
    if (!idA || !idB) return;
    const std::string sourceA = ChildText(*first, "Source");
    const std::string sourceB = ChildText(*second, "Source");
    auto& players = team.Players();
    auto& substitutes = team.Substitutes();
    if (sourceA == "FirstEleven" && sourceB == "FirstEleven") {
        SwapFirstElevenPlayers(players, *idA, *idB);
    } else if (sourceA == "FirstEleven" && sourceB == "Substitutes") {
        if (const auto index = IndexOf(substitutes, *idB)) {
            // Copied before the call because the substitute's entry is overwritten with the
            // outgoing player before the copy is read.
            const LeaguePlayer tempPlayer = LeaguePlayer::CopyOf(substitutes[*index]);
            SwapFirstElevelPlayerWithExtraPlayerData(players, *idA, substitutes, *index, tempPlayer);
        }
    } else if (sourceA == "Substitutes" && sourceB == "FirstEleven") {
        // The same exchange with the rows picked in the other order: A is now the substitute, so
        // B's id names the player on the pitch.
        if (const auto index = IndexOf(substitutes, *idA)) {
            const LeaguePlayer tempPlayer = LeaguePlayer::CopyOf(substitutes[*index]);
            SwapFirstElevelPlayerWithExtraPlayerData(players, *idB, substitutes, *index, tempPlayer);
        }
    } else if (sourceA == "Substitutes" && sourceB == "Substitutes") {
        const auto indexA = IndexOf(substitutes, *idA);
        const auto indexB = IndexOf(substitutes, *idB);
        if (indexA && indexB) {
            // The copy is of A, whose entry is overwritten first; SwapPlayers then puts it into
            // B's entry.
            const LeaguePlayer tempPlayer = LeaguePlayer::CopyOf(substitutes[*indexA]);
            SwapPlayers(substitutes, *indexA, substitutes, *indexB, tempPlayer);
        }
    }
}

void TeamManagementScreen::Swap(bool home) {
    Entities::Stadium* stadium = Match();
    GUIManager* gui = GUIManager::Instance();
    Entities::Team* team = stadium ? (home ? stadium->HomeTeam() : stadium->AwayTeam()) : nullptr;
    if (!team || !gui) return;
    // The order matters: the swap needs the selected rows, Reset then nulls them, and the panel is
    // filled last so that it shows the team as changed. The refill happens even when no swap took
    // place.
    SwapSelected(*team, home ? homeTeamFirstPlayer : awayTeamFirstPlayer,
                 home ? homeTeamSecondPlayer : awayTeamSecondPlayer);
    Reset(home);
    TeamManagementUI ui = gui->PauseMenuTeamManagementGUI();
    LoadGamePausedTeammanagementUI(home ? ui.homeTeamUI : ui.awayTeamUI, *team);
}

void TeamManagementScreen::SwapHomeTeamPlayersInTeamManagementUI() { Swap(true); }
void TeamManagementScreen::SwapAwayTeamPlayersInTeamManagementUI() { Swap(false); }

void TeamManagementScreen::SwapFirstElevenPlayers(std::vector<Entities::Player*>& players, int playerOneID,
                                                  int playerTwoID) {
    Entities::Player* one = FindLivePlayer(players, playerOneID);
    Entities::Player* two = FindLivePlayer(players, playerTwoID);
    if (!one || !two) return;
    // Both records are taken before either player is refreshed; otherwise the second would be a
    // copy of data already replaced. The Player objects keep their places in the list and only the
    // data they carry is exchanged.
    const LeaguePlayer oneRecord = LeaguePlayer::Snapshot(*one);
    const LeaguePlayer twoRecord = LeaguePlayer::Snapshot(*two);
    one->RefreshData(twoRecord);
    two->RefreshData(oneRecord);
}

// The incoming player is a copy: the caller may hand the substitute it replaces.
// NOLINTBEGIN(performance-unnecessary-value-param)
void TeamManagementScreen::SwapFirstElevelPlayerWithExtraPlayerData(std::vector<Entities::Player*>& players,
                                                                    int playerID,
                                                                    std::vector<LeaguePlayer>& substitutes,
                                                                    int substituteIndex, LeaguePlayer tempPlayer) {
    // NOLINTEND(performance-unnecessary-value-param)
    Entities::Player* live = FindLivePlayer(players, playerID);
    // Both ends are checked before anything is written, so a failed swap can't leave a player in
    // two places or in none.
    if (!live || !InRange(substitutes, substituteIndex)) return;
    // The outgoing player is recorded in the substitute's entry before the refresh overwrites him.
    // The list keeps its length, and the entry's index now belongs to him.
    substitutes[substituteIndex] = LeaguePlayer::Snapshot(*live);
    live->RefreshData(tempPlayer);
}

// tempPlayer must be a copy of toArray[toIndex], since that entry is overwritten first. With X at
// 0 and Y at 2, entry 0 becomes Y and entry 2 then gets X from the copy. Both vectors may be the
// same one, as they are for two substitutes.
void TeamManagementScreen::SwapPlayers(std::vector<LeaguePlayer>& toArray, int toIndex,
                                       std::vector<LeaguePlayer>& fromArray, int fromIndex, LeaguePlayer tempPlayer) {
    if (!InRange(toArray, toIndex) || !InRange(fromArray, fromIndex)) return;
    toArray[toIndex] = fromArray[fromIndex];
    fromArray[fromIndex] = std::move(tempPlayer);
}
