#include "match/states/GameOn.h"

#include "host/Random.h"
#include "match/states/FullTime.h"
#include "match/states/GameStopped.h"

namespace States::Stadium {

void GameOn::Enter() {
    Owner().EnterPhase(Entities::MatchPhase::inPlay);
    if (auto* sound = Sound()) sound->PlayStadiumAtmosphereAC();
    Owner().StartClock();
    if (auto* gui = Gui()) {
        SetText(gui->GameOnGUI().score, Score());
        Show(gui->GameOnMenuPanel(), true);
        Show(gui->MenuBackground(), false);
    }
}

void GameOn::Execute() {}

void GameOn::PostExecute() {
    Entities::Stadium& stadium = Owner();
    // Drawn two minutes before the end of every period, and played: the period ends once it is up.
    if (stadium.NextStopTime() - stadium.Minutes() == 2 && !stadium.HasAddedAdditionalTime()) {
        stadium.SetHasAddedAdditionalTime(true);
        const Others::Range range = stadium.AdditionalTimeRange();
        stadium.SetAdditionalTime(host::GameRandom().Range(static_cast<int>(range.min), static_cast<int>(range.max)));
        stadium.SetNextStopTime(stadium.NextStopTime() + stadium.AdditionalTime());
    }
    if (stadium.Minutes() >= stadium.NextStopTime()) {
        stadium.EndPeriod();
        if (stadium.EndsTheMatch())
            stadium.ChangeState<FullTime>();
        else
            stadium.ChangeState<GameStopped>();
    } else if (stadium.MatchStatus() == MatchStatus::on) {
        if (auto* gui = Gui()) {
            auto bar = gui->GameOnGUI();
            // Only the current period's added time, once it has been drawn.
            SetText(bar.additionalTime,
                    stadium.AdditionalTime() != 0 ? "+" + std::to_string(stadium.AdditionalTime()) : "");
            SetText(bar.time, PaddedClock(stadium.Minutes(), stadium.Seconds()));
        }
    } else {
        stadium.ChangeState<GameStopped>();
    }
}

void GameOn::Exit() {
    if (auto* sound = Sound()) sound->StopStadiumAtmosphereSound();
    Owner().StopClock();
    if (auto* gui = Gui()) {
        Show(gui->GameOnMenuPanel(), false);
        Show(gui->MenuBackground(), false);
    }
}

}  // namespace States::Stadium
