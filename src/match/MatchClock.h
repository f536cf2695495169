#pragma once
// The match clock: the minute and second of play, the period and its end with the time added to
// it, and how fast it runs. The stadium starts and stops it; its routine steps it one or two match
// seconds at a time while the ball is in play.

#include "common/Enums.h"
#include "common/Range.h"
#include "match/MatchEvents.h"

namespace host {
class Random;
}

namespace Entities {

class Team;

class MatchClock {
public:
    // One step of the clock: the side with the ball gets its possession step, then one or two
    // seconds pass (a minute's last second only one: the clock never reads 60).
    void Step(Team* home, Team* away, host::Random& random);
    // A new period from `fromMinute`, to end at `nominalEnd`; its added time is still to be drawn.
    void StartPeriod(int fromMinute, int nominalEnd, Others::Enums::MatchHalf half);
    // Two minutes before the end of the period the time added to it is drawn, once, and played.
    void DrawAddedTimeWhenDue(host::Random& random);
    bool PeriodOver() const { return minutes >= nextStopTime; }
    Period CurrentPeriod() const;

    int halfLength = 0;  // minutes of real time a half lasts
    Others::Range additionalTimeRange{1.0f, 4.0f};
    bool hasAddedAdditionalTime = false;
    float timeUpdateFreq = 0.0f;  // real seconds between two steps
    int additionalTime = 0;       // of the period under way, once drawn
    int minutes = 0;
    int nextStopTime = 0;
    int seconds = 0;
    Others::Enums::MatchHalf matchHalf = Others::Enums::MatchHalf::firstHalf;
    Others::Enums::TimeInPlay timeInPlay = Others::Enums::TimeInPlay::normalTime;
};

}  // namespace Entities
