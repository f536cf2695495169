#pragma once
// The top-level scene object: the menu flow's machine host, the one place every controller reads
// the game's configuration from (templates, loading wait, AI tick intervals, tuning, the user's
// settings, the next match's settings and the two users' choices), and the team-management
// commands of a paused match. Nearly every operation is bound to a control of the panels.

#include <cstdint>
#include <string>
#include <vector>

#include "common/MatchParameters.h"
#include "common/Settings.h"
#include "game/DataManager.h"
#include "statemachine/MachineBehaviour.h"

namespace host {
class Animator;
class Node;
class Template;
namespace ui {
class ActionRegistry;
}
}  // namespace host

namespace Entities {
class Player;
class Team;
}  // namespace Entities

namespace Managers {

struct TeamTeamManagementInfo;

class GameManager : public MachineBehaviour {
public:
    GameManager();
    ~GameManager() override;

    // The one game manager; set in its start hook once its machine is set up.
    static GameManager* Instance() { return instance; }
    // For hosts that build a match without the menu flow (tests, tools): publish this manager
    // without starting its machine.
    void PublishWithoutMenus() {
        instance = this;
        SetEnabled(false);
    }

    void AddStates() override;
    void OnStart() override;

    // Registers the behaviours of the menu animator's states; before its controller is loaded.
    static void RegisterAnimStateBehaviours();

    // Registers every operation the panels bind, under the names the panel data uses.
    void RegisterActions(host::ui::ActionRegistry& actions);

    // Configuration, fixed for the run.
    host::Template* Stadium() const { return stadiumTemplate; }
    void SetStadium(host::Template* value) { stadiumTemplate = value; }
    host::Template* PlayerTemplate() const { return playerTemplate; }
    void SetPlayerTemplate(host::Template* value) { playerTemplate = value; }
    int LoadWaitTime() const { return loadWaitTime; }
    void SetLoadWaitTime(int value) { loadWaitTime = value; }
    // Copies: a reader that changes its copy changes nothing here.
    Managers::MatchParameters MatchParameters() const { return matchParameters; }
    void SetMatchParameters(const Managers::MatchParameters& value) { matchParameters = value; }
    AIUpdateFrequency AiUpdateFrequencies() const { return aiUpdateFrequencies; }
    void SetAiUpdateFrequencies(const AIUpdateFrequency& value) { aiUpdateFrequencies = value; }
    // Read without copying, for the hot paths of the match AI.
    const Managers::MatchParameters& Tuning() const { return matchParameters; }

    // Records shared with the menus and the match.
    Managers::Settings& Settings() { return settings; }
    void SetSettings(const Managers::Settings& value) { settings = value; }
    Managers::MatchSettings& MatchSettings() { return matchSettings; }
    UserController& UserControllerOne() { return userControllerOne; }
    UserController& UserControllerTwo() { return userControllerTwo; }

    host::Animator* StateMachine() const { return stateMachine; }
    TeamData& HomeTeam() { return homeTeam; }
    void SetHomeTeam(const TeamData& value) { homeTeam = value; }
    TeamData& AwayTeam() { return awayTeam; }
    void SetAwayTeam(const TeamData& value) { awayTeam = value; }
    std::int32_t ShowNotificationStateHash() const { return showNotificationStateHash; }
    bool ShowDebugInfo() const { return showDebugInfo; }
    void SetShowDebugInfo(bool value) { showDebugInfo = value; }

    // Menu navigation.
    void ChangeStateToMainMenu();
    void EndMath();
    void ChangeToSettingsState();
    void ChangeStateToSelectSides();
    void ChangeStateToSelectTeams();
    void ChangeStateToSelectKits();
    void ChangeToMatchInfo();
    void ChangeStateToGameOn();

    // Triggers of the menu animator (the notification overlay).
    void SetTrigger(const std::string& triggerName);
    void ResetTrigger(const std::string& triggerName);

    // Side selection; `player` is 1 or 2, anything else only refreshes the marks.
    void PlayerSelectAwaySide(int player);
    void PlayerSelectHomeSide(int player);
    void PlayerSelectNoSide(int player);
    // The side marks of user one's row or user two's; the user's own side decides, not `side`.
    void UpdateSelectSidesUI(const UserController& user, Others::Enums::Side side);

    // League browsing, for the user on `side` ("home" or "away"); nobody there, nothing happens.
    void SelectCountry(const std::string& side);
    void SelectCompetition(const std::string& side);
    void SelectTeam(const std::string& side);
    void SelectKit(const std::string& side);

    // Settings screen. A half length is "1", "2" or "3" (minutes); anything else changes nothing.
    void SetGameDifficulty(const std::string& difficulty);
    void SetHalfLength(const std::string& length);
    // One of the volumes the settings screen offers, as text ("0.7"); any other is ignored.
    void SetGameVolume(const std::string& volume);
    void SetGameSound(host::Node& selectedToggle);
    void UpdateSoundSettings();

    // Match settings.
    void SetMatchDifficulty();
    void SetMatchSettingsHalfLength();
    void SelectMatchType(const std::string& value);

    // Match control.
    void PauseMatch();
    void ResumeGame();

    // Team management during a pause. The toggles and rows carry an "ID" child text (a formation,
    // tactic or player id) and rows a "Source" text ("FirstEleven" or "Substitutes").
    void ChangeHomeTeamFormation(host::Node& toggle);
    void ChangeAwayTeamFormation(host::Node& toggle);
    void ChangeHomeTeamAttackTactics(host::Node& toggle);
    void ChangeAwayTeamAttackTactics(host::Node& toggle);
    void ChangeHomeTeamDefenceTactics(host::Node& toggle);
    void ChangeAwayTeamDefenceTactics(host::Node& toggle);
    void ProcessHomeTeamManagementPlayerSelectonCustomToggles(host::Node& row);
    void ProcessAwayTeamManagementPlayerSelectonCustomToggles(host::Node& row);
    void SwapHomeTeamPlayersInTeamManagementUI();
    void SwapAwayTeamPlayersInTeamManagementUI();
    // Empty both selections of a side and hide its swap button.
    void ResetHomeSideSquadManagementUI();
    void ResetAwaySideSquadManagementUI();

    // The swaps the team-management screen makes. A request that names nobody changes nothing.
    void SwapFirstElevenPlayers(std::vector<Entities::Player*>& players, int playerOneID, int playerTwoID);
    void SwapFirstElevelPlayerWithExtraPlayerData(std::vector<Entities::Player*>& players, int playerID,
                                                  std::vector<DataManager::Player>& substitutes, int substituteIndex,
                                                  DataManager::Player tempPlayer);
    void SwapPlayers(std::vector<DataManager::Player>& toArray, int toIndex,
                     std::vector<DataManager::Player>& fromArray, int fromIndex, DataManager::Player tempPlayer);

    // The rows selected on each side, or null.
    host::Node* HomeTeamFirstPlayer() const { return homeTeamFirstPlayer; }
    host::Node* HomeTeamSecondPlayer() const { return homeTeamSecondPlayer; }
    host::Node* AwayTeamFirstPlayer() const { return awayTeamFirstPlayer; }
    host::Node* AwayTeamSecondPlayer() const { return awayTeamSecondPlayer; }

private:
    // The user whose side is `side` (user one first), or null.
    UserController* UserOnSide(const std::string& side);
    void ChangeTeamFormation(Entities::Team& team, TeamTeamManagementInfo& ui, host::Node& toggle);
    void SelectRow(host::Node*& first, host::Node*& second, const TeamTeamManagementInfo& ui, host::Node& row);
    void SwapSelected(Entities::Team& team, host::Node* first, host::Node* second);

    static inline GameManager* instance = nullptr;

    host::Template* stadiumTemplate = nullptr;
    host::Template* playerTemplate = nullptr;
    int loadWaitTime = 0;
    AIUpdateFrequency aiUpdateFrequencies;
    Managers::MatchParameters matchParameters;
    Managers::MatchSettings matchSettings;
    Managers::Settings settings;
    UserController userControllerOne;
    UserController userControllerTwo;

    host::Animator* stateMachine = nullptr;
    host::Node* homeTeamFirstPlayer = nullptr;
    host::Node* homeTeamSecondPlayer = nullptr;
    host::Node* awayTeamFirstPlayer = nullptr;
    host::Node* awayTeamSecondPlayer = nullptr;
    TeamData homeTeam;
    TeamData awayTeam;
    std::int32_t showNotificationStateHash = 0;
    bool showDebugInfo = false;
};

}  // namespace Managers
