#pragma once
// The authored panels built into a scene, with stand-ins for the game manager's and the sound
// manager's operations that record each call ("SelectTeam home", "ChangeHomeTeamFormation Row3").

#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/PanelData.h"
#include "host/Scene.h"
#include "host/ui/ActionRegistry.h"
#include "host/ui/Press.h"
#include "presentation/TouchDetection.h"

namespace testing_ui {

struct AuthoredUi {
    explicit AuthoredUi(host::Scene& scene) : canvas(scene.CreateNode("Canvas")) {
        for (const char* name : {"ChangeStateToMainMenu",
                                 "EndMath",
                                 "AskForfeit",
                                 "ForfeitMatch",
                                 "QuitGame",
                                 "ChangeToSettingsState",
                                 "ChangeStateToSelectSides",
                                 "ChangeStateToSelectTeams",
                                 "ChangeStateToSelectKits",
                                 "ChangeToMatchInfo",
                                 "ChangeStateToGameOn",
                                 "PauseMatch",
                                 "ResumeGame",
                                 "PlayButtonClickAC",
                                 "SwapHomeTeamPlayersInTeamManagementUI",
                                 "SwapAwayTeamPlayersInTeamManagementUI",
                                 "ChangeStateToOnline",
                                 "HostOnlineMatch",
                                 "ChangeStateToOnlineJoin",
                                 "ChangeStateToOnlineWatch",
                                 "JoinOnlineRoom"}) {
            actions.Register(name, [this, name] { calls.push_back(name); });
        }
        for (const char* name : {"SelectCountry", "SelectCompetition", "SelectTeam", "SelectKit", "SetGameDifficulty",
                                 "SetHalfLength", "SetGameVolume", "SelectMatchType", "SetRules", "TypeRoomLetter"}) {
            actions.RegisterText(name,
                                 [this, name](const std::string& s) { calls.push_back(std::string(name) + " " + s); });
        }
        for (const char* name : {"PlayerSelectAwaySide", "PlayerSelectHomeSide", "PlayerSelectNoSide"}) {
            actions.RegisterNumber(
                name, [this, name](int n) { calls.push_back(std::string(name) + " " + std::to_string(n)); });
        }
        for (const char* name :
             {"SetGameSound", "ChangeHomeTeamFormation", "ChangeAwayTeamFormation", "ChangeHomeTeamAttackTactics",
              "ChangeAwayTeamAttackTactics", "ChangeHomeTeamDefenceTactics", "ChangeAwayTeamDefenceTactics",
              "ProcessHomeTeamManagementPlayerSelectonCustomToggles",
              "ProcessAwayTeamManagementPlayerSelectonCustomToggles"}) {
            actions.RegisterControl(
                name, [this, name](host::Node& n) { calls.push_back(std::string(name) + " " + n.Name()); });
        }
        Content::PanelBuilder builder(actions, Content::PanelComponents());
        builder.BuildAll(canvas);
    }

    std::string LastCall() const { return calls.empty() ? std::string() : calls.back(); }

    // Clicks a control as a person would on its own screen: every panel is built active, so the
    // control's top-level panel is shown alone for the click (each panel's background would
    // otherwise cover the panels drawn before it), then all are as they were, but for those the
    // click itself showed or hid.
    bool Press(host::Node& control) {
        const host::Node* screen = &control;
        while (screen->Parent() && screen->Parent() != &canvas) screen = screen->Parent();
        std::vector<bool> shown;
        for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
            host::Node* panel = canvas.Child(i);
            shown.push_back(panel->ActiveSelf());
            panel->SetActive(panel == screen);
        }
        const bool landed = host::ui::Click(control);
        for (std::size_t i = 0; i < canvas.ChildCount() && i < shown.size(); ++i) {
            host::Node* panel = canvas.Child(i);
            if (panel->ActiveSelf() == (panel == screen)) panel->SetActive(shown[i]);
        }
        return landed;
    }

    host::Node& canvas;
    host::ui::ActionRegistry actions;
    std::vector<std::string> calls;
};

}  // namespace testing_ui
