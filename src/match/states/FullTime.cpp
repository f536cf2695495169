#include "match/states/FullTime.h"

#include "match/states/GamePaused.h"
#include "team/states/Celebrate.h"
#include "team/states/Weep.h"

namespace States::Stadium {

using Others::Enums::Side;
using Others::Enums::TimeInPlay;

std::string ResultNote(const Entities::Stadium& stadium) {
    const Entities::ShootOutTally& shootOut = stadium.ShootOut();
    if (stadium.TimeInPlay() == TimeInPlay::penaltiesTime && shootOut.Decided()) {
        const Side winner = shootOut.Winner();
        const Side loser = winner == Side::home ? Side::away : Side::home;
        const Entities::Team* team = winner == Side::home ? stadium.HomeTeam() : stadium.AwayTeam();
        return (team ? team->Name() : std::string()) + " won " + std::to_string(shootOut.Scored(winner)) + "-" +
               std::to_string(shootOut.Scored(loser)) + " on penalties";
    }
    if (stadium.TimeInPlay() != TimeInPlay::normalTime) return "after extra time";
    return "";
}

void FullTime::Enter() {
    Entities::Stadium& stadium = Owner();
    stadium.EnterPhase(Entities::MatchPhase::fullTime);
    stadium.SetMatchStatus(MatchStatus::ended);
    Entities::Team& home = Home();
    Entities::Team& away = Away();
    const Side winner = stadium.Winner();
    if (winner != Side::none) {
        Entities::Team& winners = winner == Side::home ? home : away;
        Entities::Team& losers = winner == Side::home ? away : home;
        winners.ChangeState<States::Team::Celebrate>();
        losers.ChangeState<States::Team::Weep>();
    }
    Managers::GUIManager* gui = Gui();
    if (!gui) return;
    const Managers::FullTimeUI ui = gui->FullTimeGUI();
    SetText(ui.score, Score());
    SetText(ui.result, ResultNote(stadium));
    SetText(ui.homeTeam.name, home.Name());
    SetText(ui.awayTeam.name, away.Name());
    SetPicture(ui.homeTeam.logo, home.Logo());
    SetPicture(ui.awayTeam.logo, away.Logo());
    const int awayPercent = AwayPossessionPercent(away.BallPossession(), home.BallPossession());
    for (auto [team, stats, percent] :
         {std::tuple{&away, ui.awayTeamStats, awayPercent}, std::tuple{&home, ui.homeTeamStats, 100 - awayPercent}}) {
        SetText(stats.cornerKicks, std::to_string(team->CornerKicks()));
        SetText(stats.shots, std::to_string(team->Shots()));
        SetText(stats.throwIns, std::to_string(team->ThrowIns()));
        SetText(stats.possession, std::to_string(percent) + "%");
    }
    Show(gui->GameOnMenuPanel(), false);
    Show(gui->GamePausedPanel(), false);
    Show(gui->FullTimePanel(), true);
}

void FullTime::Exit() {
    if (Managers::GUIManager* gui = Gui()) Show(gui->FullTimePanel(), false);
}

}  // namespace States::Stadium
