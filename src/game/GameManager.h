#pragma once
// The top-level scene object: the menu flow's machine host and the one place every controller
// reads the game's configuration from (templates, loading wait, AI tick intervals, tuning, the
// user's settings, the next match's settings and the two users' choices).

#include "common/MatchParameters.h"
#include "common/Settings.h"
#include "statemachine/MachineBehaviour.h"

namespace host {
class Node;
class Template;
}

namespace Managers {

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

    // Squad management during a pause: the two selected rows of each side.
    void ResetHomeSideSquadManagementUI();
    void ResetAwaySideSquadManagementUI();

private:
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

    host::Node* homeTeamFirstPlayer = nullptr;
    host::Node* homeTeamSecondPlayer = nullptr;
    host::Node* awayTeamFirstPlayer = nullptr;
    host::Node* awayTeamSecondPlayer = nullptr;
};

}  // namespace Managers
