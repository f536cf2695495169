#pragma once
// The registry of the game's user interface: the thirteen panels of the menus and the match, found
// by tag when the manager is created, and the widget records by screen, filled from the authored
// panels' references ("GameOnGUI.score", ...). It draws nothing and decides nothing beyond the
// toggle selection of the home squad list.

#include <array>
#include <string>
#include <string_view>

#include "host/Component.h"
#include "host/Scene.h"
#include "presentation/GUIRecords.h"

namespace host {
class Node;
}
namespace host::ui {
class References;
}

namespace Managers {

class GUIManager : public host::Component {
public:
    // The panel tags, in the order they are looked up.
    static constexpr std::array<std::string_view, 13> kPanelTags = {
        "GameOnMenu",     "LoadPanel",          "LoadMatch",       "GamePaused",      "MatchKickOffInfo",
        "MenuBackground", "SelectKitsMenu",     "SelectSidesMenu", "SelectTeamsMenu", "StartMenu",
        "SettingsMenu",   "TeamManagementMenu", "FullTime"};

    static GUIManager* Instance() { return host::Scene::CurrentSingle<GUIManager>(); }
    ~GUIManager() override {
        if (host::Scene* scene = SceneOrNull()) scene->ClearSingle(this);
    }

    // Sets Instance, finds the panels among the active nodes and fills the records.
    void OnCreate() override;
    // Fills the records from named widgets (done by OnCreate from the whole scene).
    void FillRecords(const host::ui::References& refs);

    // Panels.
    host::Node* StartMenuPanel() const { return startMenuPanel; }
    host::Node* SettingsMenuPanel() const { return settingsMenuPanel; }
    void SetSettingsMenuPanel(host::Node* value) { settingsMenuPanel = value; }
    host::Node* SelectSidesMenuPanel() const { return selectSidesMenuPanel; }
    host::Node* SelectTeamsMenuPanel() const { return selectTeamsMenuPanel; }
    host::Node* SelectKitsMenuPanel() const { return selectKitsMenuPanel; }
    host::Node* MatchInfoPanel() const { return matchInfoPanel; }
    void SetMatchInfoPanel(host::Node* value) { matchInfoPanel = value; }
    host::Node* LoadGamePanel() const { return loadGamePanel; }
    void SetLoadGamePanel(host::Node* value) { loadGamePanel = value; }
    host::Node* LoadMatchPanel() const { return loadMatchPanel; }
    void SetLoadMatchPanel(host::Node* value) { loadMatchPanel = value; }
    host::Node* GameOnMenuPanel() const { return gameOnMenuPanel; }
    void SetGameOnMenuPanel(host::Node* value) { gameOnMenuPanel = value; }
    host::Node* GamePausedPanel() const { return gamePausedPanel; }
    void SetGamePausedPanel(host::Node* value) { gamePausedPanel = value; }
    host::Node* TeamManagementPanel() const { return teamManagementPanel; }
    void SetTeamManagementPanel(host::Node* value) { teamManagementPanel = value; }
    host::Node* MenuBackground() const { return menuBackground; }
    host::Node* FullTimePanel() const { return fullTimePanel; }
    // The panel found for a tag of kPanelTags, or null.
    host::Node* PanelByTag(std::string_view tag) const;

    // Widget records.
    GameOnUI GameOnGUI() const { return gameOnUI; }
    PauseMenuUI PauseMenuGUI() const { return pauseMenuUI; }
    FullTimeUI FullTimeGUI() const { return fullTimeUI; }
    TeamManagementUI PauseMenuTeamManagementGUI() const { return teamManagementUI; }
    PrematchUI PrematchGUI() const { return prematchUI; }
    SelectTeamObject HomeTeamSelectTeamUI() const { return homeTeamSelectTeamUI; }
    void SetHomeTeamSelectTeamUI(const SelectTeamObject& value) { homeTeamSelectTeamUI = value; }
    SelectTeamObject AwaySelectTeamTeamUI() const { return awaySelectTeamTeamUI; }
    void SetAwaySelectTeamTeamUI(const SelectTeamObject& value) { awaySelectTeamTeamUI = value; }
    SelectSidesGUI SelectSidesUI() const { return selectSidesGUI; }
    SettingsInfo SettingUI() const { return settingsInfo; }
    TeamKitObject HomeTeamKitUI() const { return homeTeamKitUI; }
    void SetHomeTeamKitUI(const TeamKitObject& value) { homeTeamKitUI = value; }
    TeamKitObject AwayTeamKitUI() const { return awayTeamKitUI; }
    void SetAwayTeamKitUI(const TeamKitObject& value) { awayTeamKitUI = value; }
    TeamDebugInfo TeamsDebugInfo() const { return teamDebugInfo; }

    // Selection of two toggles of the home squad list: a first, a second, the newest press
    // replacing the second; the home swap button shows while both are chosen.
    void ProcessHomeTeamSubstitutionToggles(Toggle* selectedToggle);
    Toggle* HomeTeamFirstSelectedToggle() const { return homeTeamFirstSelectedToggle; }
    Toggle* HomeTeamSecondSelectedToggle() const { return homeTeamSecondSelectedToggle; }

private:
    // The panel of each tag of kPanelTags, in the same order.
    static const std::array<host::Node * GUIManager::*, 13> kPanelFields;

    host::Node* gameOnMenuPanel = nullptr;
    host::Node* loadGamePanel = nullptr;
    host::Node* loadMatchPanel = nullptr;
    host::Node* gamePausedPanel = nullptr;
    host::Node* matchInfoPanel = nullptr;
    host::Node* menuBackground = nullptr;
    host::Node* selectKitsMenuPanel = nullptr;
    host::Node* selectSidesMenuPanel = nullptr;
    host::Node* selectTeamsMenuPanel = nullptr;
    host::Node* startMenuPanel = nullptr;
    host::Node* settingsMenuPanel = nullptr;
    host::Node* teamManagementPanel = nullptr;
    host::Node* fullTimePanel = nullptr;

    GameOnUI gameOnUI;
    PauseMenuUI pauseMenuUI;
    FullTimeUI fullTimeUI;
    TeamManagementUI teamManagementUI;
    PrematchUI prematchUI;
    SelectTeamObject homeTeamSelectTeamUI;
    SelectTeamObject awaySelectTeamTeamUI;
    SelectSidesGUI selectSidesGUI;
    SettingsInfo settingsInfo;
    TeamKitObject homeTeamKitUI;
    TeamKitObject awayTeamKitUI;
    TeamDebugInfo teamDebugInfo;

    Toggle* homeTeamFirstSelectedToggle = nullptr;
    Toggle* homeTeamSecondSelectedToggle = nullptr;
};

}  // namespace Managers
