// What the match tells of itself in its events agrees with what it did: its score, its
// statistics, its restarts and its periods.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "host/Scene.h"
#include "match/MatchEvents.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "support/SeededMatch.h"
#include "team/Team.h"

namespace {

using namespace Entities;

// A match's events, frame by frame, with what was true when each was published.
struct Told {
    std::vector<MatchEvent> events;
    std::vector<Snapshot> snapshots;  // of the kicks, in order
    std::map<const Team*, int> shots, corners, throwIns, goals;
    // The shots told before any shoot-out, by the kicker's team: the players are gone once the
    // match is over, so this is counted as the events come.
    std::map<const Team*, int> shotsTold;
    bool shootOut = false;
    const Team* home = nullptr;
    const Team* away = nullptr;
    MatchSummary summary;
};

Told Follow(std::uint64_t seed) {
    Told told;
    SeededMatch match;
    match.seed = seed;
    match.onFrame = [&](const Stadium& stadium) {
        told.home = stadium.HomeTeam();
        told.away = stadium.AwayTeam();
        const std::uint64_t frame = stadium.GetScene().GetTime().frameCount - 1;
        for (const MatchEvent& e : stadium.EventsOf(frame)) {
            told.events.push_back(e);
            if (const auto* phase = e.As<Event::Phase>())
                told.shootOut = phase->to == MatchPhase::shootOut || told.shootOut;
            if (const auto* kick = e.As<Event::Kick>()) {
                const Snapshot* snapshot = stadium.EventList().SnapshotOf(e, kick->snapshot);
                told.snapshots.push_back(snapshot ? *snapshot : Snapshot{});
                if (!told.shootOut && kick->kind == KickKind::shot) ++told.shotsTold[kick->kicker->Team()];
            }
        }
        for (const Team* team : {stadium.HomeTeam(), stadium.AwayTeam()}) {
            told.shots[team] = team->Shots();
            told.corners[team] = team->CornerKicks();
            told.throwIns[team] = team->ThrowIns();
            told.goals[team] = team->Scores();
        }
    };
    told.summary = PlayMatch(match);
    return told;
}

template <class T>
int Count(
    const Told& told, const std::function<bool(const T&)>& which = [](const T&) { return true; }) {
    int n = 0;
    for (const MatchEvent& e : told.events) {
        if (const T* t = e.As<T>(); t && which(*t)) ++n;
    }
    return n;
}

struct Seeded {
    std::uint64_t seed;
    bool extraTime;
    bool penalties;
};

class MatchEventsOfASeededMatch : public ::testing::TestWithParam<Seeded> {};

TEST_P(MatchEventsOfASeededMatch, AgreeWithTheScoreTheStatisticsAndEachOther) {
    const Told told = Follow(GetParam().seed);
    ASSERT_TRUE(told.summary.finished) << Describe(told.summary);
    ASSERT_EQ(told.summary.extraTime, GetParam().extraTime) << Describe(told.summary);
    ASSERT_EQ(told.summary.penalties, GetParam().penalties) << Describe(told.summary);
    for (const Team* team : {told.home, told.away}) {
        SCOPED_TRACE(team == told.home ? "home" : "away");
        EXPECT_EQ(Count<Event::Goal>(told, [&](const Event::Goal& g) { return g.scoringTeam == team; }),
                  told.goals.at(team));
        const auto shots = told.shotsTold.find(team);
        EXPECT_EQ(shots == told.shotsTold.end() ? 0 : shots->second, told.shots.at(team))
            << "a shot told for each shot counted, the shoot-out's aside";
        EXPECT_EQ(
            Count<Event::Restart>(
                told, [&](const Event::Restart& r) { return r.team == team && r.kind == RestartKind::cornerKick; }),
            told.corners.at(team));
        EXPECT_EQ(Count<Event::Restart>(
                      told, [&](const Event::Restart& r) { return r.team == team && r.kind == RestartKind::throwIn; }),
                  told.throwIns.at(team));
    }

    // Every ball out is a whistle, and the restart it calls for follows for the side awarded it.
    for (std::size_t i = 0; i < told.events.size(); ++i) {
        const auto* out = told.events[i].As<Event::BallOut>();
        if (!out) continue;
        ASSERT_LT(i + 1, told.events.size());
        const auto* whistle = told.events[i + 1].As<Event::Whistle>();
        ASSERT_NE(whistle, nullptr);
        EXPECT_EQ(whistle->reason, WhistleFor::outOfPlay);
        const Event::Restart* restart = nullptr;
        for (std::size_t j = i + 1; j < told.events.size() && !restart; ++j)
            restart = told.events[j].As<Event::Restart>();
        ASSERT_NE(restart, nullptr);
        EXPECT_EQ(restart->kind, out->restart);
        EXPECT_EQ(restart->team, out->awarded);
    }

    // The periods start and end in turn, in order; the phases follow on from each other.
    std::vector<Period> periods;
    MatchPhase phase = MatchPhase::loading;
    for (const MatchEvent& e : told.events) {
        if (const auto* start = e.As<Event::PeriodStart>()) {
            EXPECT_EQ(periods.size() % 2, 0u);
            periods.push_back(start->period);
        }
        if (const auto* end = e.As<Event::PeriodEnd>()) {
            ASSERT_EQ(periods.size() % 2, 1u);
            EXPECT_EQ(end->period, periods.back());
            periods.push_back(end->period);
        }
        if (const auto* p = e.As<Event::Phase>()) {
            EXPECT_EQ(p->from, phase);
            phase = p->to;
        }
    }
    EXPECT_EQ(phase, MatchPhase::fullTime);
    ASSERT_GE(periods.size(), 4u);
    for (std::size_t i = 0; i + 1 < periods.size(); i += 2) {
        EXPECT_EQ(static_cast<int>(periods[i]), static_cast<int>(i / 2)) << "period " << i / 2;
    }
    EXPECT_EQ(periods.size() > 4, told.summary.extraTime);
    EXPECT_EQ(Count<Event::ShootOutKick>(told) > 0, told.summary.penalties);

    // Each kick's snapshot has every player and the ball, the kicker where he stood.
    std::size_t k = 0;
    for (const MatchEvent& e : told.events) {
        const auto* kick = e.As<Event::Kick>();
        if (!kick) continue;
        const Snapshot& s = told.snapshots[k++];
        EXPECT_EQ(s.home.count, 11);
        EXPECT_EQ(s.away.count, 11);
        EXPECT_LT(host::Distance(s.ball.Flat(), kick->from), 0.5f) << "the ball at the kicker's feet";
    }
    EXPECT_GT(k, 20u);
}

// Decided in normal time, in extra time and on penalties.
INSTANTIATE_TEST_SUITE_P(Seeds, MatchEventsOfASeededMatch,
                         ::testing::Values(Seeded{2, false, false}, Seeded{1, true, false}, Seeded{7, true, true}));

}  // namespace

namespace {

// The list holds one frame: the first event of a frame replaces the last frame's, a frame with
// none leaves them, and only the frame they belong to reads them.
TEST(MatchEventList, HoldsTheEventsOfOneFrameInTheirOrder) {
    Entities::MatchEvents list;
    list.Publish(7, true, 10, 5, Entities::Event::Whistle{Entities::WhistleFor::goal});
    list.Publish(7, false, 10, 6, Entities::Event::Resume{});
    ASSERT_EQ(list.Of(7).size(), 2u);
    EXPECT_NE(list.Of(7)[0].As<Entities::Event::Whistle>(), nullptr);
    EXPECT_TRUE(list.Of(7)[0].inPhysicsStep);
    EXPECT_EQ(list.Of(7)[1].second, 6);
    EXPECT_TRUE(list.Of(6).empty());
    EXPECT_TRUE(list.Of(8).empty()) << "a frame without events has none";

    Entities::Snapshot snapshot;
    snapshot.ball = {1.0f, 0.11f, 2.0f};
    const int kept = list.Keep(9, snapshot);
    list.Publish(9, false, 11, 0,
                 Entities::Event::Kick{nullptr, Entities::KickKind::pass, {}, {}, 0.0f, nullptr, kept});
    EXPECT_TRUE(list.Of(7).empty()) << "replaced by the next frame's";
    ASSERT_EQ(list.Of(9).size(), 1u);
    const Entities::Snapshot* found = list.SnapshotOf(list.Of(9)[0], kept);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->ball.z, 2.0f);
    EXPECT_EQ(list.SnapshotOf(list.Of(9)[0], kept + 1), nullptr);
}

}  // namespace
