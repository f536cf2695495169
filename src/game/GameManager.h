#pragma once
// The top-level scene object: the menu flow's machine host, and the match's setup (the templates,
// loading wait, AI tick intervals and tuning it reads, and the next match's choices). Nearly every
// operation is bound to a control of the panels; those of the side, team, kit and settings
// screens are the next match's choices' (game/MatchChoices.h), those of a paused match's team
// management the pause menu's screen's (presentation/TeamManagementScreen.h), handed on.

#include <cstdint>
#include <string>
#include <vector>

#include "common/MatchParameters.h"
#include "common/Settings.h"
#include "game/DataManager.h"
#include "game/MatchChoices.h"
#include "host/Scene.h"
#include "match/MatchSetup.h"
#include "statemachine/MachineBehaviour.h"

namespace host {
class Animator;
class Node;
class Template;
namespace storage {
class PreferencesStore;
}
namespace ui {
class ActionRegistry;
}
}  // namespace host

namespace Entities {
class Player;
class Team;
}  // namespace Entities

class TeamManagementScreen;

namespace Managers {

class GameManager : public MachineBehaviour, public MatchSetup {
public:
    GameManager();
    ~GameManager() override;

    // The one game manager; set in its start hook once its machine is set up.
    static GameManager* Instance() { return host::Scene::CurrentSingle<GameManager>(); }
    // For hosts that build a match without the menu flow (tests, tools): publish this manager
    // without starting its machine.
    void PublishWithoutMenus() {
        GetScene().SetSingle<GameManager>(this);
        GetScene().SetSingle<MatchSetup>(this);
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
    host::Template* PlayerTemplate() const override { return playerTemplate; }
    void SetPlayerTemplate(host::Template* value) { playerTemplate = value; }
    // Where the user's choices beyond the settings file are kept (the rules switch); may be null.
    host::storage::PreferencesStore* Preferences() const { return preferences; }
    void SetPreferences(host::storage::PreferencesStore* value) { preferences = value; }
    // Fouls and offside called in the next match.
    bool RulesOn() const;
    void SetRulesOn(bool on);
    // The settings screen's choice: "on" or "off".
    void SetRules(const std::string& onOrOff);
    int LoadWaitTime() const { return loadWaitTime; }
    void SetLoadWaitTime(int value) { loadWaitTime = value; }
    // Copies: a reader that changes its copy changes nothing here.
    Managers::MatchParameters MatchParameters() const { return matchParameters; }
    void SetMatchParameters(const Managers::MatchParameters& value) { matchParameters = value; }
    AIUpdateFrequency AiUpdateFrequencies() const { return aiUpdateFrequencies; }
    void SetAiUpdateFrequencies(const AIUpdateFrequency& value) { aiUpdateFrequencies = value; }
    // Read without copying, for the hot paths of the match AI.
    const Managers::MatchParameters& Tuning() const override { return matchParameters; }

    // The match's setup.
    float AiTickInterval(Others::Enums::Difficulty difficulty) const override {
        return aiUpdateFrequencies.For(difficulty);
    }
    const Managers::MatchSettings& NextMatch() const override { return choices.matchSettings; }
    const UserController& UserOne() const override { return choices.one; }
    const UserController& UserTwo() const override { return choices.two; }
    const League::Team& TeamOf(const UserController& user) const override;

    // Records shared with the menus and the match.
    Managers::Settings& Settings() { return choices.settings; }
    void SetSettings(const Managers::Settings& value) { choices.settings = value; }
    Managers::MatchSettings& MatchSettings() { return choices.matchSettings; }
    UserController& UserControllerOne() { return choices.one; }
    UserController& UserControllerTwo() { return choices.two; }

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
    // The pause menu's Forfeit: asks first (the question's node, set by the scene), unless play is
    // over and the button only ends the match; then the person's side gives the match up and the
    // full-time screen shows the result.
    void AskForfeit();
    void ForfeitMatch();
    host::Node* forfeitConfirmation = nullptr;
    // Leaving the game (its window closed): true when it may go now. With a match under way it
    // asks first, pausing the match, and says no; asked again while the question is up, it may go.
    bool MayQuit();
    // The question's Quit: the game ends.
    void QuitGame();
    // A match is being played: one exists and its final whistle has not gone.
    static bool MatchUnderWay();
    host::Node* quitConfirmation = nullptr;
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
    host::Node* HomeTeamFirstPlayer() const;
    host::Node* HomeTeamSecondPlayer() const;
    host::Node* AwayTeamFirstPlayer() const;
    host::Node* AwayTeamSecondPlayer() const;

    // The pause menu's team-management screen, which the operations above are done by; set by the
    // scene.
    void SetTeamManagementScreen(TeamManagementScreen* screen) { teamManagement = screen; }

private:
    host::Template* stadiumTemplate = nullptr;
    host::storage::PreferencesStore* preferences = nullptr;
    host::Template* playerTemplate = nullptr;
    int loadWaitTime = 0;
    AIUpdateFrequency aiUpdateFrequencies;
    Managers::MatchParameters matchParameters;
    MatchChoices choices;

    host::Animator* stateMachine = nullptr;
    TeamManagementScreen* teamManagement = nullptr;
    TeamData homeTeam;
    TeamData awayTeam;
    std::int32_t showNotificationStateHash = 0;
    bool showDebugInfo = false;
};

}  // namespace Managers
