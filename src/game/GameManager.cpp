#include "game/GameManager.h"
#include "game/Configuration.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "game/states/GameOn.h"
#include "game/states/Load.h"
#include "game/states/MainMenu.h"
#include "game/states/MatchInfo.h"
#include "game/states/SelectKits.h"
#include "game/states/SelectSides.h"
#include "game/states/SelectTeams.h"
#include "game/states/Settings.h"
#include "game/states/ShowNotification.h"
#include "game/states/TeamManagement.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "host/animation/AnimStateBehaviour.h"
#include "host/animation/Animator.h"
#include "host/ui/ActionRegistry.h"
#include "host/ui/Widgets.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "presentation/GUIManager.h"
#include "presentation/SoundManager.h"
#include "team/Formation.h"
#include "team/FormationManager.h"
#include "team/Team.h"

namespace Managers {

using Others::Enums::Side;
using Others::Enums::TryParse;

namespace {

// The text of a control's "ID" or "Source" child, or empty.
std::string ChildText(const host::Node& control, std::string_view child) {
    const host::Node* node = control.FindChild(child);
    const auto* text = node ? node->GetComponent<host::ui::Text>() : nullptr;
    return text ? text->Value() : std::string();
}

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

void ClearSelection(host::Node*& first, host::Node*& second, const TeamTeamManagementInfo& ui) {
    for (host::Node** slot : {&first, &second}) {
        ShowCheckmark(*slot, false);
        *slot = nullptr;
    }
    ShowSwapButton(ui, false);
}

Entities::Player* FindLivePlayer(const std::vector<Entities::Player*>& players, int id) {
    for (Entities::Player* p : players) {
        if (p && p->id == id) return p;
    }
    return nullptr;
}

std::optional<int> IndexOf(const std::vector<DataManager::Player>& list, int id) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].id == id) return static_cast<int>(i);
    }
    return std::nullopt;
}

bool InRange(const std::vector<DataManager::Player>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

Entities::Stadium* Match() { return Entities::Stadium::Instance(); }

}  // namespace

GameManager::GameManager() : showNotificationStateHash(host::Animator::StringToHash("Base Layer.ShowNotification")) {}

GameManager::~GameManager() {
    if (instance == this) instance = nullptr;
}

void GameManager::AddStates() {
    using namespace States::GameManager;
    AddState<GameOn>();
    AddState<Load>();
    AddState<MainMenu>();
    AddState<MatchInfo>();
    AddState<SelectKits>();
    AddState<SelectSides>();
    AddState<SelectTeams>();
    AddState<States::GameManager::Settings>();
    SetInitialState<Load>();
}

void GameManager::OnStart() {
    MachineBehaviour::OnStart();
    instance = this;
    stateMachine = GetNode().GetComponent<host::Animator>();
}

void GameManager::RegisterAnimStateBehaviours() {
    using namespace States::GameManager;
    host::AnimStateBehaviourRegistry::Register<ShowNotification>(ShowNotification::kTypeName);
    host::AnimStateBehaviourRegistry::Register<TeamManagement>(TeamManagement::kTypeName);
}

void GameManager::RegisterActions(host::ui::ActionRegistry& actions) {
    const std::pair<const char*, void (GameManager::*)()> plain[] = {
        {"ChangeStateToMainMenu", &GameManager::ChangeStateToMainMenu},
        {"EndMath", &GameManager::EndMath},
        {"ChangeToSettingsState", &GameManager::ChangeToSettingsState},
        {"ChangeStateToSelectSides", &GameManager::ChangeStateToSelectSides},
        {"ChangeStateToSelectTeams", &GameManager::ChangeStateToSelectTeams},
        {"ChangeStateToSelectKits", &GameManager::ChangeStateToSelectKits},
        {"ChangeToMatchInfo", &GameManager::ChangeToMatchInfo},
        {"ChangeStateToGameOn", &GameManager::ChangeStateToGameOn},
        {"UpdateSoundSettings", &GameManager::UpdateSoundSettings},
        {"SetMatchDifficulty", &GameManager::SetMatchDifficulty},
        {"SetMatchSettingsHalfLength", &GameManager::SetMatchSettingsHalfLength},
        {"PauseMatch", &GameManager::PauseMatch},
        {"ResumeGame", &GameManager::ResumeGame},
        {"SwapHomeTeamPlayersInTeamManagementUI", &GameManager::SwapHomeTeamPlayersInTeamManagementUI},
        {"SwapAwayTeamPlayersInTeamManagementUI", &GameManager::SwapAwayTeamPlayersInTeamManagementUI},
        {"ResetHomeSideSquadManagementUI", &GameManager::ResetHomeSideSquadManagementUI},
        {"ResetAwaySideSquadManagementUI", &GameManager::ResetAwaySideSquadManagementUI},
    };
    // Pairs rather than structured bindings: a lambda may not capture a binding in C++20 as Clang
    // 14 implements it.
    for (const auto& entry : plain) {
        const auto op = entry.second;
        actions.Register(entry.first, [this, op] { (this->*op)(); });
    }

    const std::pair<const char*, void (GameManager::*)(const std::string&)> texts[] = {
        {"SetTrigger", &GameManager::SetTrigger},
        {"ResetTrigger", &GameManager::ResetTrigger},
        {"SelectCountry", &GameManager::SelectCountry},
        {"SelectCompetition", &GameManager::SelectCompetition},
        {"SelectTeam", &GameManager::SelectTeam},
        {"SelectKit", &GameManager::SelectKit},
        {"SetGameDifficulty", &GameManager::SetGameDifficulty},
        {"SetHalfLength", &GameManager::SetHalfLength},
        {"SetGameVolume", &GameManager::SetGameVolume},
        {"SelectMatchType", &GameManager::SelectMatchType},
    };
    for (const auto& entry : texts) {
        const auto op = entry.second;
        actions.RegisterText(entry.first, [this, op](const std::string& text) { (this->*op)(text); });
    }

    const std::pair<const char*, void (GameManager::*)(int)> numbers[] = {
        {"PlayerSelectAwaySide", &GameManager::PlayerSelectAwaySide},
        {"PlayerSelectHomeSide", &GameManager::PlayerSelectHomeSide},
        {"PlayerSelectNoSide", &GameManager::PlayerSelectNoSide},
    };
    for (const auto& entry : numbers) {
        const auto op = entry.second;
        actions.RegisterNumber(entry.first, [this, op](int n) { (this->*op)(n); });
    }

    const std::pair<const char*, void (GameManager::*)(host::Node&)> controls[] = {
        {"SetGameSound", &GameManager::SetGameSound},
        {"ChangeHomeTeamFormation", &GameManager::ChangeHomeTeamFormation},
        {"ChangeAwayTeamFormation", &GameManager::ChangeAwayTeamFormation},
        {"ChangeHomeTeamAttackTactics", &GameManager::ChangeHomeTeamAttackTactics},
        {"ChangeAwayTeamAttackTactics", &GameManager::ChangeAwayTeamAttackTactics},
        {"ChangeHomeTeamDefenceTactics", &GameManager::ChangeHomeTeamDefenceTactics},
        {"ChangeAwayTeamDefenceTactics", &GameManager::ChangeAwayTeamDefenceTactics},
        {"ProcessHomeTeamManagementPlayerSelectonCustomToggles",
         &GameManager::ProcessHomeTeamManagementPlayerSelectonCustomToggles},
        {"ProcessAwayTeamManagementPlayerSelectonCustomToggles",
         &GameManager::ProcessAwayTeamManagementPlayerSelectonCustomToggles},
    };
    for (const auto& entry : controls) {
        const auto op = entry.second;
        actions.RegisterControl(entry.first, [this, op](host::Node& control) { (this->*op)(control); });
    }
}

// Menu navigation.

void GameManager::ChangeStateToMainMenu() { ChangeState<States::GameManager::MainMenu>(); }
void GameManager::EndMath() { ChangeState<States::GameManager::MainMenu>(); }
void GameManager::ChangeToSettingsState() { ChangeState<States::GameManager::Settings>(); }
void GameManager::ChangeStateToSelectSides() { ChangeState<States::GameManager::SelectSides>(); }
void GameManager::ChangeStateToSelectTeams() { ChangeState<States::GameManager::SelectTeams>(); }
void GameManager::ChangeStateToSelectKits() { ChangeState<States::GameManager::SelectKits>(); }
void GameManager::ChangeToMatchInfo() { ChangeState<States::GameManager::MatchInfo>(); }
void GameManager::ChangeStateToGameOn() { ChangeState<States::GameManager::GameOn>(); }

void GameManager::SetTrigger(const std::string& triggerName) {
    if (stateMachine) stateMachine->SetTrigger(triggerName);
}

void GameManager::ResetTrigger(const std::string& triggerName) {
    if (stateMachine) stateMachine->ResetTrigger(triggerName);
}

// Side selection.

void GameManager::PlayerSelectAwaySide(int player) {
    if (player == 1 || player == 2) {
        UserController& chosen = player == 1 ? userControllerOne : userControllerTwo;
        UserController& other = player == 1 ? userControllerTwo : userControllerOne;
        chosen.isControllingTeam = true;
        chosen.side = Side::away;
        if (other.side == Side::away) other.side = Side::home;
    }
    UpdateSelectSidesUI(userControllerOne, userControllerOne.side);
    UpdateSelectSidesUI(userControllerTwo, userControllerTwo.side);
}

void GameManager::PlayerSelectHomeSide(int player) {
    if (player == 1 || player == 2) {
        UserController& chosen = player == 1 ? userControllerOne : userControllerTwo;
        UserController& other = player == 1 ? userControllerTwo : userControllerOne;
        chosen.isControllingTeam = true;
        chosen.side = Side::home;
        if (other.side == Side::home) other.side = Side::away;
    }
    UpdateSelectSidesUI(userControllerOne, userControllerOne.side);
    UpdateSelectSidesUI(userControllerTwo, userControllerTwo.side);
}

void GameManager::PlayerSelectNoSide(int player) {
    if (player == 1 || player == 2) {
        UserController& chosen = player == 1 ? userControllerOne : userControllerTwo;
        chosen.isControllingTeam = false;
        chosen.side = Side::none;
    }
    UpdateSelectSidesUI(userControllerOne, userControllerOne.side);
    UpdateSelectSidesUI(userControllerTwo, userControllerTwo.side);
}

void GameManager::UpdateSelectSidesUI(const UserController& user, Side /*side*/) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return;
    const SelectSidesGUI marks = gui->SelectSidesUI();
    const SelectSidesCustomToggleGroups* row = nullptr;
    if (&user == &userControllerOne)
        row = &marks.playerOneToggleGroup;
    else if (&user == &userControllerTwo)
        row = &marks.playerTwoToggleGroup;
    if (!row) return;
    const auto mark = [](const CustomToggle& toggle, bool shown) {
        if (toggle.cherkmark) toggle.cherkmark->GetNode().SetActive(shown);
    };
    mark(row->awaySideSelectCustomToggle, user.side == Side::away);
    mark(row->homeSideSelectCustomToggle, user.side == Side::home);
    mark(row->noSideSelectCustomToggle, user.side == Side::none);
}

// League browsing.

UserController* GameManager::UserOnSide(const std::string& side) {
    const auto parsed = TryParse<Side>(side);
    if (!parsed) return nullptr;
    if (userControllerOne.side == *parsed) return &userControllerOne;
    if (userControllerTwo.side == *parsed) return &userControllerTwo;
    return nullptr;
}

namespace {

const std::vector<DataManager::Country>* TheLeague() {
    const DataManager* data = DataManager::Instance();
    return data ? &data->Countries() : nullptr;
}

// The number of entries at a level, or 0 when the user's indices lead nowhere.
std::size_t CompetitionCount(const UserController& user) {
    const auto* league = TheLeague();
    if (!league || user.selectedCountry < 0 || static_cast<std::size_t>(user.selectedCountry) >= league->size())
        return 0;
    return (*league)[user.selectedCountry].competitions.size();
}

std::size_t TeamCount(const UserController& user) {
    if (user.selectedCompetition < 0 || static_cast<std::size_t>(user.selectedCompetition) >= CompetitionCount(user))
        return 0;
    return (*TheLeague())[user.selectedCountry].competitions[user.selectedCompetition].teams.size();
}

int Next(int index, std::size_t count) {
    return count == 0 || static_cast<std::size_t>(index + 1) >= count ? 0 : index + 1;
}

}  // namespace

void GameManager::SelectCountry(const std::string& side) {
    UserController* user = UserOnSide(side);
    const auto* league = TheLeague();
    if (!user || !league) return;
    user->selectedCountry = Next(user->selectedCountry, league->size());
    user->selectedCompetition = 0;
    user->selectedTeam = 0;
}

void GameManager::SelectCompetition(const std::string& side) {
    UserController* user = UserOnSide(side);
    if (!user) return;
    user->selectedCompetition = Next(user->selectedCompetition, CompetitionCount(*user));
    user->selectedTeam = 0;
}

void GameManager::SelectTeam(const std::string& side) {
    UserController* user = UserOnSide(side);
    if (!user) return;
    user->selectedTeam = Next(user->selectedTeam, TeamCount(*user));
}

void GameManager::SelectKit(const std::string& side) {
    UserController* user = UserOnSide(side);
    if (!user) return;
    user->selectedTeamKit =
        user->selectedTeamKit == Others::Enums::Kit::home ? Others::Enums::Kit::away : Others::Enums::Kit::home;
}

// Settings.

void GameManager::SetGameDifficulty(const std::string& difficulty) {
    if (const auto parsed = TryParse<Others::Enums::Difficulty>(difficulty)) settings.difficulty = *parsed;
}

void GameManager::SetHalfLength(const std::string& length) {
    int minutes = 0;
    const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), minutes);
    if (error != std::errc() || end != length.data() + length.size()) return;
    if (minutes < Managers::Settings::kShortestHalf || minutes > Managers::Settings::kLongestHalf) return;
    settings.halfLength = minutes;
}

void GameManager::SetGameVolume(const std::string& text) {
    for (const float volume : Managers::Settings::kVolumes) {
        if (fmt::format("{}", volume) != text) continue;
        settings.volume = volume;
        UpdateSoundSettings();
    }
}

void GameManager::SetGameSound(host::Node& selectedToggle) {
    const auto* toggle = selectedToggle.GetComponent<host::ui::Toggle>();
    if (!toggle) return;
    settings.sound = toggle->IsOn();
    UpdateSoundSettings();
}

void GameManager::UpdateSoundSettings() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    sound->Init(settings.sound, settings.volume);
    sound->RefreshSoundManager();
}

void GameManager::SetMatchDifficulty() { matchSettings.difficulty = settings.difficulty; }

void GameManager::SetMatchSettingsHalfLength() { matchSettings.halfLength = settings.halfLength; }

void GameManager::SelectMatchType(const std::string& value) {
    if (const auto parsed = TryParse<Others::Enums::MatchType>(value)) matchSettings.matchType = *parsed;
}

// Match control.

void GameManager::PauseMatch() {
    if (Entities::Stadium* stadium = Match()) stadium->ChangeStateToGamePause();
}

void GameManager::ResumeGame() {
    if (Entities::Stadium* stadium = Match()) stadium->ChangeStateToGameOn();
}

// Team management.

void GameManager::ChangeTeamFormation(Entities::Team& team, TeamTeamManagementInfo& ui, host::Node& toggle) {
    const auto kind = TryParse<Others::Enums::Formation>(ChildText(toggle, "ID"));
    const FormationManager* registry = FormationManager::Instance();
    Entities::Formation* registered = kind && registry ? registry->GetFormation(*kind) : nullptr;
    host::Scene& scene = team.GetScene();
    const host::Template* tmpl = registered ? scene.SourceTemplate(registered->GetNode()) : nullptr;
    if (!tmpl) return;

    if (Entities::Formation* old = team.Formation()) scene.Destroy(&old->GetNode());
    host::Node& node = scene.Instantiate(*tmpl, host::Vec3::Zero(), team.GetNode().Rotation(), team.FormationRoot());
    Entities::Formation& formation = Checked(node.GetComponent<Entities::Formation>());
    team.SetFormation(&formation);

    if (FormationTeamManagementUI* panel = ui.formationTeamManagementInfo.get()) {
        if (panel->formationName) panel->formationName->SetValue(formation.alternateName);
        if (panel->formation) panel->formation->SetImage(formation.formationSprite);
    }
    SquadTeamManagementInfo* squad = ui.squadTeamManagementInfo.get();
    const auto& players = team.Players();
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

void GameManager::ChangeHomeTeamFormation(host::Node& toggle) {
    Entities::Stadium* stadium = Match();
    GUIManager* gui = GUIManager::Instance();
    if (!stadium || !stadium->HomeTeam() || !gui) return;
    TeamManagementUI ui = gui->PauseMenuTeamManagementGUI();
    ChangeTeamFormation(*stadium->HomeTeam(), ui.homeTeamUI, toggle);
}

void GameManager::ChangeAwayTeamFormation(host::Node& toggle) {
    Entities::Stadium* stadium = Match();
    GUIManager* gui = GUIManager::Instance();
    if (!stadium || !stadium->AwayTeam() || !gui) return;
    TeamManagementUI ui = gui->PauseMenuTeamManagementGUI();
    ChangeTeamFormation(*stadium->AwayTeam(), ui.awayTeamUI, toggle);
}

void GameManager::ChangeHomeTeamAttackTactics(host::Node& toggle) {
    Entities::Stadium* stadium = Match();
    const auto tactic = TryParse<Others::Enums::Attack>(ChildText(toggle, "ID"));
    if (stadium && stadium->HomeTeam() && tactic) stadium->HomeTeam()->SetAttack(*tactic);
}

void GameManager::ChangeAwayTeamAttackTactics(host::Node& toggle) {
    Entities::Stadium* stadium = Match();
    const auto tactic = TryParse<Others::Enums::Attack>(ChildText(toggle, "ID"));
    if (stadium && stadium->AwayTeam() && tactic) stadium->AwayTeam()->SetAttack(*tactic);
}

void GameManager::ChangeHomeTeamDefenceTactics(host::Node& toggle) {
    Entities::Stadium* stadium = Match();
    const auto tactic = TryParse<Others::Enums::Defence>(ChildText(toggle, "ID"));
    if (stadium && stadium->HomeTeam() && tactic) stadium->HomeTeam()->SetDefence(*tactic);
}

void GameManager::ChangeAwayTeamDefenceTactics(host::Node& toggle) {
    Entities::Stadium* stadium = Match();
    const auto tactic = TryParse<Others::Enums::Defence>(ChildText(toggle, "ID"));
    if (stadium && stadium->AwayTeam() && tactic) stadium->AwayTeam()->SetDefence(*tactic);
}

void GameManager::SelectRow(host::Node*& first, host::Node*& second, const TeamTeamManagementInfo& ui,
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
    ShowSwapButton(ui, first && second);
}

void GameManager::ProcessHomeTeamManagementPlayerSelectonCustomToggles(host::Node& row) {
    if (GUIManager* gui = GUIManager::Instance()) {
        SelectRow(homeTeamFirstPlayer, homeTeamSecondPlayer, gui->PauseMenuTeamManagementGUI().homeTeamUI, row);
    }
}

void GameManager::ProcessAwayTeamManagementPlayerSelectonCustomToggles(host::Node& row) {
    if (GUIManager* gui = GUIManager::Instance()) {
        SelectRow(awayTeamFirstPlayer, awayTeamSecondPlayer, gui->PauseMenuTeamManagementGUI().awayTeamUI, row);
    }
}

void GameManager::ResetHomeSideSquadManagementUI() {
    if (GUIManager* gui = GUIManager::Instance()) {
        ClearSelection(homeTeamFirstPlayer, homeTeamSecondPlayer, gui->PauseMenuTeamManagementGUI().homeTeamUI);
    }
}

void GameManager::ResetAwaySideSquadManagementUI() {
    if (GUIManager* gui = GUIManager::Instance()) {
        ClearSelection(awayTeamFirstPlayer, awayTeamSecondPlayer, gui->PauseMenuTeamManagementGUI().awayTeamUI);
    }
}

void GameManager::SwapSelected(Entities::Team& team, host::Node* first, host::Node* second) {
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
            const DataManager::Player tempPlayer = DataManager::Player::CopyOf(substitutes[*index]);
            SwapFirstElevelPlayerWithExtraPlayerData(players, *idA, substitutes, *index, tempPlayer);
        }
    } else if (sourceA == "Substitutes" && sourceB == "FirstEleven") {
        if (const auto index = IndexOf(substitutes, *idA)) {
            const DataManager::Player tempPlayer = DataManager::Player::CopyOf(substitutes[*index]);
            SwapFirstElevelPlayerWithExtraPlayerData(players, *idB, substitutes, *index, tempPlayer);
        }
    } else if (sourceA == "Substitutes" && sourceB == "Substitutes") {
        const auto indexA = IndexOf(substitutes, *idA);
        const auto indexB = IndexOf(substitutes, *idB);
        if (indexA && indexB) {
            const DataManager::Player tempPlayer = DataManager::Player::CopyOf(substitutes[*indexA]);
            SwapPlayers(substitutes, *indexA, substitutes, *indexB, tempPlayer);
        }
    }
}

void GameManager::SwapHomeTeamPlayersInTeamManagementUI() {
    Entities::Stadium* stadium = Match();
    GUIManager* gui = GUIManager::Instance();
    if (!stadium || !stadium->HomeTeam() || !gui) return;
    SwapSelected(*stadium->HomeTeam(), homeTeamFirstPlayer, homeTeamSecondPlayer);
    ResetHomeSideSquadManagementUI();
    TeamManagementUI ui = gui->PauseMenuTeamManagementGUI();
    stadium->LoadGamePausedTeammanagementUI(ui.homeTeamUI, *stadium->HomeTeam());
}

void GameManager::SwapAwayTeamPlayersInTeamManagementUI() {
    Entities::Stadium* stadium = Match();
    GUIManager* gui = GUIManager::Instance();
    if (!stadium || !stadium->AwayTeam() || !gui) return;
    SwapSelected(*stadium->AwayTeam(), awayTeamFirstPlayer, awayTeamSecondPlayer);
    ResetAwaySideSquadManagementUI();
    TeamManagementUI ui = gui->PauseMenuTeamManagementGUI();
    stadium->LoadGamePausedTeammanagementUI(ui.awayTeamUI, *stadium->AwayTeam());
}

void GameManager::SwapFirstElevenPlayers(std::vector<Entities::Player*>& players, int playerOneID, int playerTwoID) {
    Entities::Player* one = FindLivePlayer(players, playerOneID);
    Entities::Player* two = FindLivePlayer(players, playerTwoID);
    if (!one || !two) return;
    const DataManager::Player oneRecord = DataManager::Player::Snapshot(*one);
    const DataManager::Player twoRecord = DataManager::Player::Snapshot(*two);
    one->RefreshData(twoRecord);
    two->RefreshData(oneRecord);
}

void GameManager::SwapFirstElevelPlayerWithExtraPlayerData(std::vector<Entities::Player*>& players, int playerID,
                                                           std::vector<DataManager::Player>& substitutes,
                                                           int substituteIndex, DataManager::Player tempPlayer) {
    Entities::Player* live = FindLivePlayer(players, playerID);
    if (!live || !InRange(substitutes, substituteIndex)) return;
    substitutes[substituteIndex] = DataManager::Player::Snapshot(*live);
    live->RefreshData(tempPlayer);
}

void GameManager::SwapPlayers(std::vector<DataManager::Player>& toArray, int toIndex,
                              std::vector<DataManager::Player>& fromArray, int fromIndex,
                              DataManager::Player tempPlayer) {
    if (!InRange(toArray, toIndex) || !InRange(fromArray, fromIndex)) return;
    toArray[toIndex] = fromArray[fromIndex];
    fromArray[fromIndex] = std::move(tempPlayer);
}

}  // namespace Managers

namespace Managers::Configuration {

const MatchParameters& Tuning() { return Checked(GameManager::Instance()).Tuning(); }

float AiTickInterval(Others::Enums::Difficulty difficulty) {
    return Checked(GameManager::Instance()).AiUpdateFrequencies().For(difficulty);
}

host::Template* PlayerTemplate() { return Checked(GameManager::Instance()).PlayerTemplate(); }

}  // namespace Managers::Configuration
