/*
 * Advances match time in small steps and decides when a period ends. StartPeriod sets the nominal
 * end, Step moves the time, and DrawAddedTimeWhenDue pushes back the end that PeriodOver tests.
 */
#include "match/MatchClock.h"

#include "host/Random.h"
#include "team/Team.h"

namespace Entities {

using Others::Enums::MatchHalf;
using Others::Enums::TimeInPlay;

void MatchClock::Step(Team* home, Team* away, host::Random& random) {
    // This step returns early: it credits no possession and draws no random number.
    if (seconds >= 59) {
        seconds = 0;
        ++minutes;
        return;
    }
    if (home && home->InControl())
        home->SetBallPossession(home->BallPossession() + 1);
    else if (away && away->InControl())
        away->SetBallPossession(away->BallPossession() + 1);
    // The cast drops the fraction, so a draw of 2.7 adds 2 seconds.
    seconds += static_cast<int>(random.Range(1.0f, 3.0f));
    // Two seconds from 58 reach the next minute: the clock never reads 60.
    if (seconds >= 60) {
        seconds -= 60;
        ++minutes;
    }
}

void MatchClock::StartPeriod(int fromMinute, int nominalEnd, MatchHalf half) {
    minutes = fromMinute;
    seconds = 0;
    nextStopTime = nominalEnd;
    matchHalf = half;
    hasAddedAdditionalTime = false;
    additionalTime = 0;
}

void MatchClock::DrawAddedTimeWhenDue(host::Random& random) {
    // The flag matters because the end moves: 45 plus 3 drawn at minute 43 gives 48, and at minute
    // 46 the difference is 2 again.
    if (nextStopTime - minutes != 2 || hasAddedAdditionalTime) return;
    hasAddedAdditionalTime = true;
    additionalTime = random.Range(static_cast<int>(additionalTimeRange.min), static_cast<int>(additionalTimeRange.max));
    nextStopTime = nextStopTime + additionalTime;
}

Period MatchClock::CurrentPeriod() const {
    const bool first = matchHalf == MatchHalf::firstHalf;
    switch (timeInPlay) {
        case TimeInPlay::normalTime:
            return first ? Period::firstHalf : Period::secondHalf;
        case TimeInPlay::extraTime:
            return first ? Period::extraTimeFirstHalf : Period::extraTimeSecondHalf;
        case TimeInPlay::penaltiesTime:
            return Period::shootOut;
    }
    return Period::firstHalf;
}

}  // namespace Entities
