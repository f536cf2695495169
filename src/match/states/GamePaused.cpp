#include "match/states/GamePaused.h"
#include "game/GameManager.h"

namespace States::Stadium {

// The share of the clock's possession steps each side had: the away side's whole percent, the
// home side the rest. With no step counted yet the away side shows 0.
int AwayPossessionPercent(int awaySteps, int homeSteps) {
    const int total = awaySteps + homeSteps;
    return total > 0 ? awaySteps * 100 / total : 0;
}

void GamePaused::Enter() {
    Entities::Stadium& stadium = Owner();
    stadium.EnterPhase(Entities::MatchPhase::paused);
    stadium.GetScene().SetTimeScale(0.0f);
    Managers::GUIManager* gui = Gui();
    if (!gui) return;
    Entities::Team& home = Home();
    Entities::Team& away = Away();
    auto pause = gui->PauseMenuGUI();
    auto& basic = pause.pauseMenuBasicGUI;
    SetText(basic.pauseMenuTimeText, PlainClock(stadium.Minutes(), stadium.Seconds()));
    SetText(basic.pauseMenuScoreText, Score());
    SetText(basic.awayTeamPauseMenuUI.name, away.Name());
    SetText(basic.homeTeamPauseMenuUI.name, home.Name());
    SetPicture(basic.awayTeamPauseMenuUI.logo, away.Logo());
    SetPicture(basic.homeTeamPauseMenuUI.logo, home.Logo());

    auto& stats = *pause.pauseMenuTeamStats;
    const int awayPercent = AwayPossessionPercent(away.BallPossession(), home.BallPossession());
    for (auto [team, ui, percent] : {std::tuple{&away, &stats.awayTeamStats, awayPercent},
                                     std::tuple{&home, &stats.homeTeamStats, 100 - awayPercent}}) {
        SetText(ui->cornerKicks, std::to_string(team->CornerKicks()));
        SetText(ui->shots, std::to_string(team->Shots()));
        SetText(ui->throwIns, std::to_string(team->ThrowIns()));
        SetText(ui->possession, std::to_string(percent) + "%");
    }

    if (auto* manager = Managers::GameManager::Instance()) {
        manager->ResetHomeSideSquadManagementUI();
        manager->ResetAwaySideSquadManagementUI();
    }
    auto management = gui->PauseMenuTeamManagementGUI();
    stadium.LoadGamePausedTeammanagementUI(management.awayTeamUI, away);
    stadium.LoadGamePausedTeammanagementUI(management.homeTeamUI, home);
    // Only a user's own team can be managed: the computer's half is covered, whichever side it is.
    Show(management.homeTeamUI.clickBlocker, !home.IsUserControlled());
    Show(management.awayTeamUI.clickBlocker, !away.IsUserControlled());
    Show(gui->GamePausedPanel(), true);
    Show(gui->MenuBackground(), true);
}

void GamePaused::Exit() {
    Owner().GetScene().SetTimeScale(1.0f);
    if (auto* gui = Gui()) {
        Show(gui->GamePausedPanel(), false);
        Show(gui->MenuBackground(), false);
    }
}

}  // namespace States::Stadium
