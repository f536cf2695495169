#include "match/states/GameOn.h"

#include "host/Random.h"
#include "match/states/FullTime.h"
#include "match/states/GameStopped.h"

namespace States::Stadium {

void GameOn::Enter() {
    Owner().EnterPhase(Entities::MatchPhase::inPlay);
    Owner().StartClock();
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
    } else if (stadium.MatchStatus() != MatchStatus::on) {
        stadium.ChangeState<GameStopped>();
    }
}

void GameOn::Exit() { Owner().StopClock(); }

}  // namespace States::Stadium
