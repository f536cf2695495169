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
    // The time added to the period, drawn two minutes before its end, is played: the period ends
    // once it is up.
    stadium.Clock().DrawAddedTimeWhenDue(host::GameRandom());
    if (stadium.Clock().PeriodOver()) {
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
