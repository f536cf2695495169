#pragma once
// The authored panels built into a scene, with stand-ins for the game manager's and the sound
// manager's operations that record each call ("SelectTeam home", "ChangeHomeTeamFormation Row3").

#include <string>
#include <vector>

#include "content/PanelData.h"
#include "host/Scene.h"
#include "host/ui/ActionRegistry.h"
#include "presentation/TouchDetection.h"

namespace testing_ui {

struct AuthoredUi {
    explicit AuthoredUi(host::Scene& scene) : canvas(scene.CreateNode("Canvas")) {
        for (const char* name : {"ChangeStateToMainMenu", "EndMath", "ChangeToSettingsState", "ChangeStateToSelectSides",
                                 "ChangeStateToSelectTeams", "ChangeStateToSelectKits", "ChangeToMatchInfo",
                                 "ChangeStateToGameOn", "PauseMatch", "ResumeGame", "PlayButtonClickAC",
                                 "SwapHomeTeamPlayersInTeamManagementUI", "SwapAwayTeamPlayersInTeamManagementUI"}) {
            actions.Register(name, [this, name] { calls.push_back(name); });
        }
        for (const char* name : {"SelectCountry", "SelectCompetition", "SelectTeam", "SelectKit", "SetGameDifficulty",
                                 "SetHalfLength", "SelectMatchType"}) {
            actions.RegisterText(name, [this, name](const std::string& s) { calls.push_back(std::string(name) + " " + s); });
        }
        for (const char* name : {"PlayerSelectAwaySide", "PlayerSelectHomeSide", "PlayerSelectNoSide"}) {
            actions.RegisterNumber(name, [this, name](int n) { calls.push_back(std::string(name) + " " + std::to_string(n)); });
        }
        for (const char* name : {"SetGameSound", "ChangeHomeTeamFormation", "ChangeAwayTeamFormation",
                                 "ChangeHomeTeamAttackTactics", "ChangeAwayTeamAttackTactics", "ChangeHomeTeamDefenceTactics",
                                 "ChangeAwayTeamDefenceTactics", "ProcessHomeTeamManagementPlayerSelectonCustomToggles",
                                 "ProcessAwayTeamManagementPlayerSelectonCustomToggles"}) {
            actions.RegisterControl(name, [this, name](host::Node& n) { calls.push_back(std::string(name) + " " + n.Name()); });
        }
        Content::PanelBuilder builder(actions, {{"TouchDetection", [](host::Node& n) { n.AddComponent<TouchDetection>(); }}});
        builder.BuildAll(canvas);
    }

    std::string LastCall() const { return calls.empty() ? std::string() : calls.back(); }

    host::Node& canvas;
    host::ui::ActionRegistry actions;
    std::vector<std::string> calls;
};

}  // namespace testing_ui
