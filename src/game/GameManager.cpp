#include "game/GameManager.h"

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
#include "presentation/InputController.h"
#include "presentation/SoundManager.h"
#include "presentation/TeamManagementScreen.h"
#include "team/Formation.h"
#include "team/FormationManager.h"
#include "team/Team.h"

namespace Managers {

using Others::Enums::Side;
using Others::Enums::TryParse;

namespace {

Entities::Stadium* Match() { return Entities::Stadium::Instance(); }

}  // namespace

GameManager::GameManager() : showNotificationStateHash(host::Animator::StringToHash("Base Layer.ShowNotification")) {}

GameManager::~GameManager() {
    if (host::Scene* scene = SceneOrNull()) scene->ClearSingle(this);
    if (host::Scene* scene = SceneOrNull()) scene->ClearSingle<MatchSetup>(this);
}

const League::Team& GameManager::TeamOf(const UserController& user) const {
    return Checked(DataManager::Instance())
        .Countries()
        .at(user.selectedCountry)
        .competitions.at(user.selectedCompetition)
        .teams.at(user.selectedTeam);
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
    GetScene().SetSingle<GameManager>(this);
    GetScene().SetSingle<MatchSetup>(this);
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
    // The pause is user one's command: the match takes it at the next frame's start.
    if (Others::InputController* input = Others::InputController::Instance())
        input->AskForPause();
    else if (Entities::Stadium* stadium = Match())
        stadium->ChangeStateToGamePause();
}

void GameManager::ResumeGame() {
    if (Entities::Stadium* stadium = Match()) stadium->ChangeStateToGameOn();
}

// Team management: the pause menu's screen does it.

void GameManager::ChangeHomeTeamFormation(host::Node& toggle) {
    if (teamManagement) teamManagement->ChangeHomeTeamFormation(toggle);
}
void GameManager::ChangeAwayTeamFormation(host::Node& toggle) {
    if (teamManagement) teamManagement->ChangeAwayTeamFormation(toggle);
}
void GameManager::ChangeHomeTeamAttackTactics(host::Node& toggle) {
    if (teamManagement) teamManagement->ChangeHomeTeamAttackTactics(toggle);
}
void GameManager::ChangeAwayTeamAttackTactics(host::Node& toggle) {
    if (teamManagement) teamManagement->ChangeAwayTeamAttackTactics(toggle);
}
void GameManager::ChangeHomeTeamDefenceTactics(host::Node& toggle) {
    if (teamManagement) teamManagement->ChangeHomeTeamDefenceTactics(toggle);
}
void GameManager::ChangeAwayTeamDefenceTactics(host::Node& toggle) {
    if (teamManagement) teamManagement->ChangeAwayTeamDefenceTactics(toggle);
}
void GameManager::ProcessHomeTeamManagementPlayerSelectonCustomToggles(host::Node& row) {
    if (teamManagement) teamManagement->ProcessHomeTeamManagementPlayerSelectonCustomToggles(row);
}
void GameManager::ProcessAwayTeamManagementPlayerSelectonCustomToggles(host::Node& row) {
    if (teamManagement) teamManagement->ProcessAwayTeamManagementPlayerSelectonCustomToggles(row);
}
void GameManager::SwapHomeTeamPlayersInTeamManagementUI() {
    if (teamManagement) teamManagement->SwapHomeTeamPlayersInTeamManagementUI();
}
void GameManager::SwapAwayTeamPlayersInTeamManagementUI() {
    if (teamManagement) teamManagement->SwapAwayTeamPlayersInTeamManagementUI();
}
void GameManager::ResetHomeSideSquadManagementUI() {
    if (teamManagement) teamManagement->ResetHomeSideSquadManagementUI();
}
void GameManager::ResetAwaySideSquadManagementUI() {
    if (teamManagement) teamManagement->ResetAwaySideSquadManagementUI();
}

void GameManager::SwapFirstElevenPlayers(std::vector<Entities::Player*>& players, int playerOneID, int playerTwoID) {
    TeamManagementScreen::SwapFirstElevenPlayers(players, playerOneID, playerTwoID);
}

void GameManager::SwapFirstElevelPlayerWithExtraPlayerData(std::vector<Entities::Player*>& players, int playerID,
                                                           std::vector<DataManager::Player>& substitutes,
                                                           int substituteIndex, DataManager::Player tempPlayer) {
    TeamManagementScreen::SwapFirstElevelPlayerWithExtraPlayerData(players, playerID, substitutes, substituteIndex,
                                                                   std::move(tempPlayer));
}

void GameManager::SwapPlayers(std::vector<DataManager::Player>& toArray, int toIndex,
                              std::vector<DataManager::Player>& fromArray, int fromIndex,
                              DataManager::Player tempPlayer) {
    TeamManagementScreen::SwapPlayers(toArray, toIndex, fromArray, fromIndex, std::move(tempPlayer));
}

host::Node* GameManager::HomeTeamFirstPlayer() const {
    return teamManagement ? teamManagement->HomeTeamFirstPlayer() : nullptr;
}
host::Node* GameManager::HomeTeamSecondPlayer() const {
    return teamManagement ? teamManagement->HomeTeamSecondPlayer() : nullptr;
}
host::Node* GameManager::AwayTeamFirstPlayer() const {
    return teamManagement ? teamManagement->AwayTeamFirstPlayer() : nullptr;
}
host::Node* GameManager::AwayTeamSecondPlayer() const {
    return teamManagement ? teamManagement->AwayTeamSecondPlayer() : nullptr;
}

}  // namespace Managers
