/*
 * Checks how the stadium keeps match time, leads one period into the next, tells whether a point
 * is on the pitch and gets ready for a new match. The tests set the clock, half, status and score
 * by hand instead of playing up to them. A ChangeState call leaves a request, which Requested
 * reads, and a later tick makes the new state current, so the place of each Tick matters.
 * EndPeriod brings the stadium to a finished period, from which several resume and reset tests
 * start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/Log.h"
#include "match/Stadium.h"
#include "match/states/FullTime.h"
#include "match/states/GameOn.h"
#include "match/states/GamePaused.h"
#include "match/states/GameStopped.h"
#include "match/states/Load.h"
#include "match/states/PenaltyShootOut.h"
#include "support/MatchFixture.h"
#include "team/Team.h"

namespace {

using host::Vec3;
using Others::Enums::MatchHalf;
using Others::Enums::MatchStatus;
using Others::Enums::MatchType;
using Others::Enums::Side;
using Others::Enums::TimeInPlay;

// ---- The clock -------------------------------------------------------------------------------

enum class Control { none, home, away };

TEST(StadiumClock, AStepAddsOneOrTwoSecondsAndCountsPossessionUntilSecondFiftyNine) {
    MatchFixture m;
    struct Case {
        int seconds;
        Control control;
    };
    // From 57 the longest step reaches 59, so this is the last start for which no step can carry
    // into the next minute.
    for (const Case c : {Case{0, Control::home}, Case{30, Control::away}, Case{57, Control::none}}) {
        SCOPED_TRACE(testing::Message() << "from 44:" << c.seconds << " control " << static_cast<int>(c.control));
        m.ClearSlots();
        if (c.control == Control::home) m.home.SetInControl(&m.Home(5));
        if (c.control == Control::away) m.away.SetInControl(&m.Away(5));
        m.stadium.SetMinutes(44);
        m.stadium.SetSeconds(c.seconds);
        // The cases share one fixture and the counters add up across them, so the test compares
        // differences instead of totals.
        const int homeBefore = m.home.BallPossession();
        const int awayBefore = m.away.BallPossession();

        m.stadium.IncrementGameTime();

        EXPECT_EQ(m.stadium.Minutes(), 44);
        EXPECT_GE(m.stadium.Seconds(), c.seconds + 1);
        EXPECT_LE(m.stadium.Seconds(), c.seconds + 2);
        EXPECT_EQ(m.home.BallPossession() - homeBefore, c.control == Control::home ? 1 : 0);
        EXPECT_EQ(m.away.BallPossession() - awayBefore, c.control == Control::away ? 1 : 0);
    }
}

// Two seconds added at 58 reach the next minute: the clock carries them, and never reads 60.
TEST(StadiumClock, ASecondAddedAtFiftyEightCarriesIntoTheNextMinute) {
    MatchFixture m;
    bool sawCarry = false, sawFiftyNine = false;
    // The size of a step varies, so the same step is repeated until both results have had ample
    // chance to appear. Were the two equally likely, 40 tries would miss one of them about twice
    // in a million million runs.
    for (int step = 0; step < 40; ++step) {
        m.ClearSlots();
        m.home.SetInControl(&m.Home(5));
        m.stadium.SetMinutes(111);
        m.stadium.SetSeconds(58);
        const int before = m.home.BallPossession();

        m.stadium.IncrementGameTime();

        EXPECT_EQ(m.home.BallPossession(), before + 1) << "the step from 58 still counts possession";
        if (m.stadium.Minutes() == 112) {
            EXPECT_EQ(m.stadium.Seconds(), 0);
            sawCarry = true;
        } else {
            EXPECT_EQ(m.stadium.Minutes(), 111);
            EXPECT_EQ(m.stadium.Seconds(), 59);
            sawFiftyNine = true;
        }
    }
    EXPECT_TRUE(sawCarry);
    EXPECT_TRUE(sawFiftyNine);
}

// Here the minute turns over in a step of its own: 44:59 goes to 45:00 and never to 45:01. A clock
// set by hand to 60 must end at the same reading.
TEST(StadiumClock, TheStepAfterSecondFiftyNineOrSixtyRollsTheMinuteOverAndCountsNoPossession) {
    MatchFixture m;
    for (const int seconds : {59, 60}) {
        SCOPED_TRACE(seconds);
        m.home.SetInControl(&m.Home(9));
        m.stadium.SetMinutes(44);
        m.stadium.SetSeconds(seconds);
        const int before = m.home.BallPossession();

        m.stadium.IncrementGameTime();

        EXPECT_EQ(m.stadium.Minutes(), 45);
        EXPECT_EQ(m.stadium.Seconds(), 0);
        EXPECT_EQ(m.home.BallPossession(), before);
    }
}

TEST(StadiumClock, NeverReadsSixtyOverAWholeHalf) {
    MatchFixture m;
    m.stadium.SetMinutes(0);
    m.stadium.SetSeconds(0);
    int steps = 0;
    // The loop is sure to end because the second ASSERT stops the test as soon as a step adds
    // nothing; a clock that stood still would otherwise keep it here for good.
    while (m.stadium.Minutes() < 45) {
        const int before = m.stadium.Minutes() * 60 + m.stadium.Seconds();
        const int seconds = m.stadium.Seconds();
        m.stadium.IncrementGameTime();
        ++steps;
        ASSERT_LE(m.stadium.Seconds(), 59) << "after " << before / 60 << ":" << seconds;
        // Both readings are turned into seconds so that a carry counts like any other step: 10:58
        // to 11:00 is 660 - 658 = 2. From 10:59 only 11:00 is allowed, since 11:01 would be two
        // seconds after 59.
        const int added = m.stadium.Minutes() * 60 + m.stadium.Seconds() - before;
        // A roll-over step from 59 adds one second; any other step one or two, carried.
        ASSERT_TRUE(added == 1 || (added == 2 && seconds < 59)) << added << " after " << before / 60 << ":" << seconds;
    }
    // One or two seconds a step and one roll-over step a minute: 21 to 60 steps a minute.
    EXPECT_GE(steps, 45 * 21);
    EXPECT_LE(steps, 45 * 60);
}

TEST(StadiumClock, RunsOnlyWhileTheMatchIsOn) {
    MatchFixture m;
    m.SetStatus(MatchStatus::on);
    m.stadium.SetMinutes(10);
    m.stadium.SetSeconds(0);
    m.stadium.ChangeState<States::Stadium::GameOn>();
    // TimeUpdateFreq serves as an interval here: divided by the frame length it gives the frames
    // between two clock steps. The cast drops any fraction, and the added two more than make up
    // for it, so 7.5 frames become 9.
    const int framesPerStep = static_cast<int>(m.stadium.TimeUpdateFreq() / MatchFixture::kFrame) + 2;
    m.Frames(framesPerStep * 20);
    const int played = m.stadium.Minutes() * 60 + m.stadium.Seconds() - 600;
    EXPECT_GT(played, 0);

    // The end of the period: GameOn's late tick stops the match, and leaving GameOn stops the clock.
    m.SetStatus(MatchStatus::ended);
    m.Frames(2);
    ASSERT_TRUE(m.stadium.IsCurrentState<States::Stadium::GameStopped>());
    const int minutes = m.stadium.Minutes();
    const int seconds = m.stadium.Seconds();
    m.Frames(framesPerStep * 20);
    EXPECT_EQ(m.stadium.Minutes(), minutes);
    EXPECT_EQ(m.stadium.Seconds(), seconds);
}

// ---- Resuming after the end of a period -------------------------------------------------------

// The stadium stopped at the end of a period, as the clock leaves it.
void EndPeriod(MatchFixture& m, TimeInPlay time, MatchHalf half, MatchType type, int minutes, int nextStop) {
    m.stadium.SetTimeInPlay(time);
    m.stadium.SetMatchHalf(half);
    m.stadium.SetMatchType(type);
    m.stadium.SetMinutes(minutes);
    m.stadium.SetSeconds(17);
    m.stadium.SetNextStopTime(nextStop);
    // In a second half the teams play from the other end.
    const bool swapped = half == MatchHalf::secondHalf;
    m.home.SetSide(swapped ? Side::away : Side::home);
    m.away.SetSide(swapped ? Side::home : Side::away);
    m.SetStatus(MatchStatus::ended);
    m.stadium.ChangeState<States::Stadium::GameStopped>();
    // The tick makes GameStopped current; without it the request would still be waiting and could
    // be mistaken for one made by the resume.
    m.stadium.Tick();
}

// Each row gives the state in which a period ended and the state the resume must leave. The new
// clock starts from the nominal minute and not from the minute played to: a first half that ended
// at 47:17 resumes at 45:00 with the next stop at 90.
TEST(StadiumResume, EachPeriodLeadsToTheNextWithTheTeamsTurnedAtEachNewHalf) {
    struct Case {
        const char* name;
        TimeInPlay time;
        MatchHalf half;
        MatchType type;
        int minutes, nextStop;  // where the period ended
        // Expected.
        int newMinutes, newNextStop;
        MatchHalf newHalf;
        TimeInPlay newTime;
        Side homeSide, awaySide;
    };
    const MatchType both = MatchType::normalTimeAndAdditionalTimeOnly;
    const MatchType normalOnly = MatchType::normalTimeOnly;
    // The score is level (0-0): normal time goes on to extra time.
    const Case cases[] = {
        {"end of the first half", TimeInPlay::normalTime, MatchHalf::firstHalf, both, 47, 47, 45, 90,
         MatchHalf::secondHalf, TimeInPlay::normalTime, Side::away, Side::home},
        {"first half, normal time only", TimeInPlay::normalTime, MatchHalf::firstHalf, normalOnly, 46, 46, 45, 90,
         MatchHalf::secondHalf, TimeInPlay::normalTime, Side::away, Side::home},
        {"end of normal time, level", TimeInPlay::normalTime, MatchHalf::secondHalf, both, 93, 93, 90, 105,
         MatchHalf::firstHalf, TimeInPlay::extraTime, Side::home, Side::away},
        {"end of the first half of extra time", TimeInPlay::extraTime, MatchHalf::firstHalf, both, 106, 106, 105, 120,
         MatchHalf::secondHalf, TimeInPlay::extraTime, Side::away, Side::home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        EndPeriod(m, c.time, c.half, c.type, c.minutes, c.nextStop);
        // Set to values a new period must not keep, so that the checks at the end prove they were
        // cleared.
        m.stadium.SetHasAddedAdditionalTime(true);
        m.stadium.SetAdditionalTime(2);
        // Read before the resume, because a half turn about the upright axis shows as a change of
        // sign in z, whichever way the team faced at first.
        const float homeForwardZ = m.home.GetNode().Forward().z;
        const float awayForwardZ = m.away.GetNode().Forward().z;

        m.stadium.ChangeStateToGameOn();

        EXPECT_EQ(m.stadium.Minutes(), c.newMinutes);
        EXPECT_EQ(m.stadium.NextStopTime(), c.newNextStop);
        EXPECT_EQ(m.stadium.Seconds(), 0);
        EXPECT_EQ(m.stadium.MatchHalf(), c.newHalf);
        EXPECT_EQ(m.stadium.TimeInPlay(), c.newTime);
        EXPECT_EQ(m.home.Side(), c.homeSide);
        EXPECT_EQ(m.away.Side(), c.awaySide);
        EXPECT_NEAR(m.home.GetNode().Forward().z, -homeForwardZ, 1e-5f);
        EXPECT_NEAR(m.away.GetNode().Forward().z, -awayForwardZ, 1e-5f);
        // The new period draws its own added time.
        EXPECT_FALSE(m.stadium.HasAddedAdditionalTime());
        EXPECT_EQ(m.stadium.AdditionalTime(), 0);
        // Every new period kicks off, staged by GameStopped.
        EXPECT_EQ(m.stadium.MatchStatus(), MatchStatus::prepareforkickoff);
        // GameStopped is the current state already, so this is a fresh request for it, left by the
        // resume and not yet carried out, as no tick has run since.
        EXPECT_TRUE(Requested<States::Stadium::GameStopped>(m.stadium));
    }
}

// The whistle at the end of a period that ends the match: a winner at 90 or 120 minutes, or the
// end of normal time in a match of normal time only, goes to the full-time screen; a level score
// after extra time goes to the shoot-out.
TEST(StadiumResume, WhatFollowsTheEndOfASecondHalfDependsOnTheScore) {
    struct Case {
        const char* name;
        TimeInPlay time;
        MatchType type;
        int homeGoals, awayGoals;
        bool endsTheMatch;
        bool shootOut;
    };
    const MatchType both = MatchType::normalTimeAndAdditionalTimeOnly;
    const Case cases[] = {
        {"decided at 90", TimeInPlay::normalTime, both, 3, 0, true, false},
        {"decided at 90 for the away side", TimeInPlay::normalTime, both, 1, 2, true, false},
        {"level at 90", TimeInPlay::normalTime, both, 1, 1, false, false},
        {"level at 90, normal time only", TimeInPlay::normalTime, MatchType::normalTimeOnly, 2, 2, true, false},
        {"decided in extra time", TimeInPlay::extraTime, both, 2, 1, true, false},
        {"level after extra time", TimeInPlay::extraTime, both, 2, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture m;
        m.home.SetScores(c.homeGoals);
        m.away.SetScores(c.awayGoals);
        // Both values lie past the nominal 90 and 120, as after added time. For the shoot-out the
        // clock must go back from 121:17 to 120:00.
        const int end = c.time == TimeInPlay::normalTime ? 92 : 121;
        EndPeriod(m, c.time, MatchHalf::secondHalf, c.type, end, end);
        EXPECT_EQ(m.stadium.EndsTheMatch(), c.endsTheMatch);

        m.stadium.ChangeStateToGameOn();

        EXPECT_EQ(Requested<States::Stadium::FullTime>(m.stadium), c.endsTheMatch);
        EXPECT_EQ(Requested<States::Stadium::PenaltyShootOut>(m.stadium), c.shootOut);
        if (c.shootOut) {
            EXPECT_EQ(m.stadium.TimeInPlay(), TimeInPlay::penaltiesTime);
            EXPECT_EQ(m.stadium.Minutes(), 120);
            EXPECT_EQ(m.stadium.Seconds(), 0);
        }
        if (c.endsTheMatch) {
            m.stadium.Tick();
            EXPECT_TRUE(m.stadium.IsOver());
            const Side winner = c.homeGoals > c.awayGoals   ? Side::home
                                : c.homeGoals < c.awayGoals ? Side::away
                                                            : Side::none;
            EXPECT_EQ(m.stadium.Winner(), winner);
            // Nothing is left to resume or pause.
            m.stadium.ChangeStateToGameOn();
            m.stadium.ChangeStateToGamePause();
            EXPECT_TRUE(NothingRequested(m.stadium));
        }
    }
}

// Unlike the end of a period, a pause leaves the clock, half and status as they were, and the
// resume asks for GameOn directly without a new kick-off.
TEST(StadiumResume, FromAPauseGoesStraightBackToPlay) {
    MatchFixture m;
    m.SetStatus(MatchStatus::on);
    m.stadium.SetMinutes(33);
    m.stadium.SetSeconds(12);
    m.stadium.ChangeStateToGamePause();
    m.stadium.Tick();
    ASSERT_TRUE(m.stadium.IsCurrentState<States::Stadium::GamePaused>());
    host::LogCapture log;

    m.stadium.ChangeStateToGameOn();

    EXPECT_TRUE(Requested<States::Stadium::GameOn>(m.stadium));
    EXPECT_EQ(m.stadium.Minutes(), 33);
    EXPECT_EQ(m.stadium.Seconds(), 12);
    EXPECT_EQ(m.stadium.MatchStatus(), MatchStatus::on);
    EXPECT_EQ(m.stadium.MatchHalf(), MatchHalf::firstHalf);
    EXPECT_TRUE(log.Lines().empty());
}

// ---- The pitch area --------------------------------------------------------------------------

TEST(StadiumArea, IsStrictlyInsideTheFourLinesWhateverTheHeight) {
    MatchFixture m;
    // Half the width along x and half the length along z: the pitch measures 68 by 105 around the
    // origin.
    const float hw = 34.0f;
    const float hl = 52.5f;
    const float in = 0.01f;
    struct Case {
        Vec3 p;
        bool inside;
    };
    // A point 0.01 short of two lines at once, (-33.99, 0, 52.49), is inside, while one at exactly
    // x = -34 is not. Heights of 30 and -2 must make no difference.
    for (const Case c : {Case{{0, 0, 0}, true}, Case{{0, 30, 0}, true}, Case{{-hw + in, 0, hl - in}, true},
                         Case{{hw - in, -2, -hl + in}, true}, Case{{-hw, 0, 0}, false},  // on a touch line
                         Case{{hw, 0, 0}, false}, Case{{0, 0, hl}, false},               // on a goal line
                         Case{{0, 0, -hl}, false}, Case{{hw, 0, hl}, false},             // on a corner
                         Case{{-hw, 0, -hl}, false}, Case{{hw + 1, 0, 0}, false}, Case{{0, 0, -hl - 1}, false}}) {
        EXPECT_EQ(m.stadium.InsideArea(c.p), c.inside) << c.p.x << " " << c.p.y << " " << c.p.z;
    }
}

// ---- Reset between matches -------------------------------------------------------------------

TEST(StadiumReset, ZeroesTheClockAndTurnsTheTeamsBackToTheirEnds) {
    MatchFixture m;
    EndPeriod(m, TimeInPlay::normalTime, MatchHalf::firstHalf, MatchType::normalTimeAndAdditionalTimeOnly, 46, 46);
    m.stadium.ChangeStateToGameOn();  // the teams change ends
    // The resume has set the seconds to zero, so they are moved on again to give Reset something
    // to clear.
    m.stadium.SetSeconds(40);
    // Makes sure the team really has turned; otherwise the direction checks after Reset could pass
    // without any turn back.
    ASSERT_GT(m.home.GetNode().Forward().z, 0.5f);

    m.stadium.Reset();

    EXPECT_EQ(m.stadium.Minutes(), 0);
    EXPECT_EQ(m.stadium.Seconds(), 0);
    // Home is turned half round and attacks towards +z from the goal at -z; away the other way.
    EXPECT_NEAR(m.home.GetNode().Forward().z, -1.0f, 1e-5f);
    EXPECT_NEAR(m.away.GetNode().Forward().z, 1.0f, 1e-5f);
    EXPECT_LT(MatchFixture::GoalOf(m.home).z, 0.0f);
    EXPECT_GT(MatchFixture::GoalOf(m.away).z, 0.0f);
}

TEST(StadiumReset, ANewMatchAfterTheEndResetsWithoutBuildingTheTeamsAgain) {
    MatchFixture m;
    EndPeriod(m, TimeInPlay::normalTime, MatchHalf::firstHalf, MatchType::normalTimeOnly, 46, 46);
    // A copy of the pointers, so the comparison after loading asks for the same player objects in
    // the same order and not just for eleven players.
    const std::vector<Entities::Player*> players = m.home.Players();

    // Entering Load during the tick is what resets the match: clock, half, next stop and status
    // all return to the start of a first half with a kick-off to come.
    m.stadium.ChangeState<States::Stadium::Load>();
    m.stadium.Tick();

    EXPECT_EQ(m.stadium.Minutes(), 0);
    EXPECT_EQ(m.stadium.Seconds(), 0);
    EXPECT_EQ(m.stadium.MatchHalf(), MatchHalf::firstHalf);
    EXPECT_EQ(m.stadium.NextStopTime(), 45);
    EXPECT_EQ(m.stadium.MatchStatus(), MatchStatus::prepareforkickoff);
    EXPECT_EQ(m.home.Players(), players);
    EXPECT_EQ(m.home.Players().size(), 11u);
    EXPECT_NEAR(m.home.GetNode().Forward().z, -1.0f, 1e-5f);
}

}  // namespace
