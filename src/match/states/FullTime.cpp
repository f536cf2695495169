/*
 * Closes the match on entry, sending one side to celebrate and the other to weep by the result
 * Stadium gives. That result must be settled beforehand; with no winner, both teams keep the state
 * they were in.
 */
#include "match/states/FullTime.h"

#include "team/states/Celebrate.h"
#include "team/states/Weep.h"

namespace States::Stadium {

using Others::Enums::Side;
using Others::Enums::TimeInPlay;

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
}

void FullTime::Exit() {}

}  // namespace States::Stadium
