#pragma once
// The widget records of the user interface manager: small groups of references to the widgets
// that game logic writes into or reads, one group per screen. Records are handed out as values;
// a copy refers to the same widgets. The three records marked shared are held through a shared
// pointer, so that every copy sees the same lists.

#include <memory>
#include <vector>

#include "host/ui/Widgets.h"

namespace host {
class Node;
}

namespace Managers {

using host::ui::Button;
using host::ui::Picture;
using host::ui::Text;
using host::ui::Toggle;

struct GameOnUI {
    Picture* awayTeamLogo = nullptr;
    Picture* homeTeamLogo = nullptr;
    Text* additionalTime = nullptr;
    Text* awayTeam = nullptr;
    Text* homeTeam = nullptr;
    Text* score = nullptr;
    Text* time = nullptr;
    Text* shootOutScore = nullptr;  // the penalties scored in a shoot-out
};

struct PauseMenuTeamInfo {
    Picture* logo = nullptr;
    Text* name = nullptr;
};

struct PauseMenuBasicGUI {
    Text* pauseMenuScoreText = nullptr;
    Text* pauseMenuTimeText = nullptr;
    PauseMenuTeamInfo awayTeamPauseMenuUI;
    PauseMenuTeamInfo homeTeamPauseMenuUI;
};

struct PauseMenuButtons {
    Button* resumeButton = nullptr;
    Button* teamManagementButton = nullptr;
    Button* forfeitButton = nullptr;
};

struct TeamStats {
    Text* cornerKicks = nullptr;
    Text* possession = nullptr;
    Text* shots = nullptr;
    Text* throwIns = nullptr;
    // The referee's calls against the side.
    Text* fouls = nullptr;
    Text* yellowCards = nullptr;
    Text* redCards = nullptr;
    Text* offsides = nullptr;
};

// Shared.
struct PauseMenuTeamStats {
    TeamStats awayTeamStats;
    TeamStats homeTeamStats;
};

// The full-time screen: the result, how it was reached, and the match's statistics.
struct FullTimeUI {
    PauseMenuTeamInfo awayTeam;
    PauseMenuTeamInfo homeTeam;
    Text* score = nullptr;
    Text* result = nullptr;  // "after extra time", "... won 4-3 on penalties"
    TeamStats awayTeamStats;
    TeamStats homeTeamStats;
};

struct PauseMenuUI {
    PauseMenuBasicGUI pauseMenuBasicGUI;
    PauseMenuButtons pauseMenuButton;
    std::shared_ptr<PauseMenuTeamStats> pauseMenuTeamStats = std::make_shared<PauseMenuTeamStats>();
};

struct TacticsToggles {
    Toggle* aboveNormalToggle = nullptr;
    Toggle* belowNormalToggle = nullptr;
    Toggle* normalToggle = nullptr;
};

struct TacticsManagementUI {
    TacticsToggles attackingToggles;
    TacticsToggles defendingToggles;
};

struct FormationTeamManagement {
    Toggle* formationToggle = nullptr;
    Text* id = nullptr;  // holds a formation name
};

// Shared.
struct FormationTeamManagementUI {
    Picture* formation = nullptr;
    Text* formationName = nullptr;
    std::vector<FormationTeamManagement> formations;
};

struct TeamManagementPlayerInfo {
    Picture* card = nullptr;
    Picture* position = nullptr;
    Picture* energy = nullptr;
    Text* id = nullptr;
    Text* number = nullptr;
    Text* name = nullptr;
    Text* rating = nullptr;
};

// Shared.
struct SquadTeamManagementInfo {
    Button* swapButton = nullptr;
    std::vector<TeamManagementPlayerInfo> firstEleven;
    std::vector<TeamManagementPlayerInfo> substitutes;
    std::vector<TeamManagementPlayerInfo> reserves;
};

struct TeamTeamManagementInfo {
    host::Node* clickBlocker = nullptr;  // covers the half of a team the computer plays
    TacticsManagementUI tacticsManagementInfo;
    std::shared_ptr<FormationTeamManagementUI> formationTeamManagementInfo =
        std::make_shared<FormationTeamManagementUI>();
    std::shared_ptr<SquadTeamManagementInfo> squadTeamManagementInfo = std::make_shared<SquadTeamManagementInfo>();
};

struct TeamManagementUI {
    TeamTeamManagementInfo awayTeamUI;
    TeamTeamManagementInfo homeTeamUI;
};

struct TeamMatchInfoObject {
    Picture* logo = nullptr;
    Text* name = nullptr;
    Text* teamLineUp = nullptr;
    Text* positions = nullptr;
};

struct PrematchUI {
    Text* difficultyText = nullptr;
    Text* halfLengthText = nullptr;
    TeamMatchInfoObject homeTeamInfoUI;
    TeamMatchInfoObject awayTeamInfoUI;
};

struct SelectTeamObject {
    Picture* emblem = nullptr;
    Text* country = nullptr;
    Text* competition = nullptr;
    Text* team = nullptr;
};

struct CustomToggle {
    Button* button = nullptr;
    Picture* cherkmark = nullptr;  // the check mark
};

struct SelectSidesCustomToggleGroups {
    CustomToggle awaySideSelectCustomToggle;
    CustomToggle homeSideSelectCustomToggle;
    CustomToggle noSideSelectCustomToggle;
};

struct SelectSidesGUI {
    SelectSidesCustomToggleGroups playerOneToggleGroup;
    SelectSidesCustomToggleGroups playerTwoToggleGroup;
};

struct CustomTogglesGroup {
    CustomToggle belowNormal;
    CustomToggle normal;
    CustomToggle aboveNormal;
};

struct SettingsInfo {
    CustomTogglesGroup difficultyToggles;
    CustomTogglesGroup halfLengthToggles;
    Toggle* soundToggle = nullptr;
    CustomTogglesGroup volumeToggles;  // low, middle, high
    CustomTogglesGroup rulesToggles;   // fouls and offside: off (belowNormal), on (aboveNormal)
};

struct TeamKitObject {
    Picture* image = nullptr;
    Text* team = nullptr;
    Text* kit = nullptr;
};

struct TeamDebugInfo {
    Text* awayTeamDebugInfoText = nullptr;
    Text* homeTeamDebugInfoText = nullptr;
};

}  // namespace Managers
