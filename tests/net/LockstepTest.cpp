// Lockstep through the relay on a made-up clock: the input delay follows the round trip, a stall
// is told with its seconds, two games that disagree end the match, and a player who drops out is
// replaced by the computer and takes his side back after catching up.

#include <gtest/gtest.h>

#include "net/FakeNetwork.h"
#include "net/RoomLog.h"

namespace {

using Net::LockstepSession;
using Net::NoticeKind;
using TestSupport::FakeNetwork;
using TestSupport::RunUntil;
using TestSupport::SyntheticPeer;

const Net::RoomCode kRoom = {'L', 'O', 'C', 'K', 'E', 'D'};

bool Ended(const SyntheticPeer& p) { return p.session->Outcome().has_value(); }

bool HasNotice(const std::vector<Net::Notice>& notices, NoticeKind kind, Net::Side side) {
    for (const Net::Notice& n : notices)
        if (n.kind == kind && n.side == side) return true;
    return false;
}

TEST(Lockstep, TwoPeersPlayAWholeMatchToTheSameStateAsTheRelaysLog) {
    FakeNetwork network;
    SyntheticPeer home(network, 0.01, 600), away(network, 0.01, 600);
    home.Join(kRoom, Net::Wish::Play);
    away.Join(kRoom, Net::Wish::Play);
    ASSERT_TRUE(RunUntil(network, {&home, &away}, 30, [&] { return Ended(home) && Ended(away); }));
    EXPECT_EQ(home.session->GetRole(), Net::Role::Home);
    EXPECT_EQ(away.session->GetRole(), Net::Role::Away);
    EXPECT_EQ(home.session->Outcome()->kind, NoticeKind::Over);
    EXPECT_EQ(home.session->Outcome()->frame, 599u);
    EXPECT_EQ(home.session->Frame(), 600u);
    EXPECT_EQ(home.state, away.state);
    ASSERT_EQ(network.Finished().size(), 1u);
    EXPECT_EQ(TestSupport::FoldLog(network.Finished()[0].stream, 600), home.state);
    // The host's settings hold, and each side has the team it chose.
    const Net::Start& start = network.Finished()[0].start;
    EXPECT_EQ(start.settings.seed, 7u);
    EXPECT_EQ(start.choices[0], (Net::SideChoice{3, 1}));
    EXPECT_EQ(start.choices[1], (Net::SideChoice{4, 2}));
    EXPECT_EQ(*away.session->StartInfo(), start);
}

TEST(Lockstep, TheInputDelayFollowsTheRoundTrip) {
    const struct {
        double oneWay;
        int lowest, highest;
    } cases[] = {
        {0.0, 2, 2},      // a quiet network: the least delay
        {0.040, 5, 7},    // 80 ms there and back: five frames and the jitter's margin
        {0.080, 10, 10},  // 160 ms: ten frames, the most
        {0.200, 10, 10},  // beyond: still the most, and the match stalls instead
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oneWay);
        FakeNetwork network;
        SyntheticPeer home(network, c.oneWay, 100000), away(network, c.oneWay, 100000);
        home.Join(kRoom, Net::Wish::Play);
        away.Join(kRoom, Net::Wish::Play);
        RunUntil(network, {&home, &away}, 8, [] { return false; });
        EXPECT_GE(home.session->Delay(), c.lowest);
        EXPECT_LE(home.session->Delay(), c.highest);
        EXPECT_GE(away.session->Delay(), c.lowest);
        EXPECT_LE(away.session->Delay(), c.highest);
        // Each way is seen a frame at a time.
        EXPECT_NEAR(home.session->RoundTrip(), 2 * c.oneWay, 2.0 / 60 + 1e-6);
        if (c.oneWay <= 0.080) {
            EXPECT_LT(home.session->LongestStall(), 0.5);
        }
    }
}

TEST(Lockstep, TheDelayComesDownWhenTheNetworkQuietens) {
    FakeNetwork network;
    SyntheticPeer home(network, 0.080, 100000), away(network, 0.080, 100000);
    home.Join(kRoom, Net::Wish::Play);
    away.Join(kRoom, Net::Wish::Play);
    RunUntil(network, {&home, &away}, 5, [] { return false; });
    EXPECT_EQ(home.session->Delay(), 10);
    home.link->SetDelay(0);
    away.link->SetDelay(0);
    RunUntil(network, {&home, &away}, 15, [] { return false; });
    EXPECT_EQ(home.session->Delay(), 2);
    EXPECT_EQ(away.session->Delay(), 2);
}

TEST(Lockstep, AStallIsToldWithItsSecondsOnlyAfterHalfASecond) {
    FakeNetwork network;
    SyntheticPeer home(network, 0.01, 100000), away(network, 0.01, 100000);
    home.Join(kRoom, Net::Wish::Play);
    away.Join(kRoom, Net::Wish::Play);
    RunUntil(network, {&home, &away}, 3, [] { return false; });
    ASSERT_GT(home.session->Frame(), 100u);
    // What may run is what both commands have come for: a few frames, within the delay.
    EXPECT_GT(home.session->FramesKnown(), home.session->Frame());
    EXPECT_LE(home.session->FramesKnown(), home.session->Frame() + home.session->Delay() + 1);
    EXPECT_EQ(home.session->StallSeconds(network.Now()), 0);

    away.link->Stall(true);
    RunUntil(network, {&home, &away}, 0.4, [] { return false; });
    const std::uint32_t stuckAt = home.session->Frame();
    EXPECT_EQ(home.session->StallSeconds(network.Now()), 0) << "a short wait is not shown";
    RunUntil(network, {&home, &away}, 1.6, [] { return false; });
    EXPECT_EQ(home.session->Frame(), stuckAt);
    EXPECT_FALSE(home.session->CanSimulate());
    EXPECT_EQ(home.session->FramesKnown(), stuckAt);
    EXPECT_NEAR(home.session->StallSeconds(network.Now()), 1.9, 0.1);

    away.link->Stall(false);
    RunUntil(network, {&home, &away}, 1, [] { return false; });
    EXPECT_GT(home.session->Frame(), stuckAt);
    EXPECT_EQ(home.session->StallSeconds(network.Now()), 0);
    EXPECT_NEAR(home.session->LongestStall(), 1.9, 0.15);
}

TEST(Lockstep, GamesThatDisagreeEndTheMatchForBothAtTheFrameAndTheLogIsKept) {
    FakeNetwork network;
    SyntheticPeer home(network, 0.01, 100000), away(network, 0.01, 100000);
    away.corruptFrom = 100;  // its game goes its own way from frame 100
    home.Join(kRoom, Net::Wish::Play);
    away.Join(kRoom, Net::Wish::Play);
    const bool ended = RunUntil(network, {&home, &away}, 10, [&] { return Ended(home) && Ended(away); });
    ASSERT_TRUE(ended);
    for (const SyntheticPeer* p : {&home, &away}) {
        EXPECT_EQ(p->session->Outcome()->kind, NoticeKind::Disagreed);
        EXPECT_EQ(p->session->Outcome()->frame, 120u);
        EXPECT_FALSE(p->session->CanSimulate());
    }
    EXPECT_TRUE(network.Logged("the two games disagreed at frame 120"));
    ASSERT_EQ(network.Finished().size(), 1u);
    Net::MatchLog log;
    std::string error;
    ASSERT_TRUE(Net::ParseMatchLog(network.Finished()[0].stream, log, error)) << error;
    EXPECT_EQ(log.outcome->kind, NoticeKind::Disagreed);
    // Both sides' commands and digests, up to the frame.
    EXPECT_GE(log.commands[0].size(), 120u);
    EXPECT_GE(log.commands[1].size(), 120u);
    int digests[2] = {0, 0};
    for (const Net::RelayedDigest& d : log.digests) ++digests[Net::Index(d.side)];
    EXPECT_EQ(digests[0], 3);  // frames 0, 60 and 120
    EXPECT_EQ(digests[1], 3);
}

TEST(Lockstep, ADroppedPeerIsPlayedByTheComputerAndTakesHisSideBackAfterCatchingUp) {
    FakeNetwork network;
    const std::uint32_t frames = 3600;
    SyntheticPeer home(network, 0.02, frames), away(network, 0.02, frames);
    home.Join(kRoom, Net::Wish::Play);
    away.Join(kRoom, Net::Wish::Play);
    RunUntil(network, {&home, &away}, 5, [] { return false; });
    const Net::SeatToken token = away.session->Token();
    away.link->Stall(true);  // the away player's line goes dead; the relay hears nothing more

    // Waiting for him, then the computer plays his side and the match goes on.
    std::vector<Net::Notice> notices;
    RunUntil(network, {&home}, 16, [&] {
        for (const Net::Notice& n : home.session->TakeNotices()) notices.push_back(n);
        return HasNotice(notices, NoticeKind::Computer, Net::Side::Away);
    });
    ASSERT_TRUE(HasNotice(notices, NoticeKind::Computer, Net::Side::Away));
    EXPECT_TRUE(network.Logged("the computer plays away from frame"));
    const std::uint32_t stalledAt = home.session->Frame();
    RunUntil(network, {&home}, 5, [] { return false; });
    EXPECT_GT(home.session->Frame(), stalledAt + 250) << "the match goes on against the computer";
    EXPECT_GT(home.session->FramesKnown(), home.session->Frame()) << "his own commands are all it needs";
    EXPECT_GE(home.session->LongestStall(), 14.9);

    // He comes back, a new game with his token: it catches up on the whole match at full speed and
    // takes his side again from a frame announced to all.
    SyntheticPeer back(network, 0.02, frames);
    back.Join(kRoom, Net::Wish::Play, token);
    ASSERT_TRUE(RunUntil(network, {&home, &back}, 60, [&] {
        for (const Net::Notice& n : home.session->TakeNotices()) notices.push_back(n);
        return Ended(home) && Ended(back);
    }));
    EXPECT_EQ(back.session->GetRole(), Net::Role::Away);
    EXPECT_TRUE(HasNotice(notices, NoticeKind::Back, Net::Side::Away));
    EXPECT_GT(back.caughtUpFrames, 500u);
    EXPECT_EQ(home.session->Outcome()->kind, NoticeKind::Over);
    EXPECT_EQ(back.session->Outcome()->kind, NoticeKind::Over);
    EXPECT_EQ(home.state, back.state);
    EXPECT_GT(home.computerFrames[1], 250u);
    EXPECT_EQ(home.computerFrames[1], back.computerFrames[1]);
    EXPECT_LT(home.computerFrames[1], frames / 2) << "he played his side again";
    ASSERT_EQ(network.Finished().size(), 1u);
    EXPECT_EQ(TestSupport::FoldLog(network.Finished()[0].stream, frames), home.state);
}

TEST(Lockstep, APeerThatReconnectsWithinTheDropoutGoesOnWhereItWas) {
    FakeNetwork network;
    const std::uint32_t frames = 900;
    SyntheticPeer home(network, 0.02, frames), away(network, 0.02, frames);
    home.Join(kRoom, Net::Wish::Play);
    away.Join(kRoom, Net::Wish::Play);
    RunUntil(network, {&home, &away}, 4, [] { return false; });
    away.link->Cut();
    RunUntil(network, {&home, &away}, 3, [] { return false; });
    EXPECT_EQ(away.session->GetPhase(), LockstepSession::Phase::Closed);
    TestSupport::FakeLink& again = network.Connect(0.02);
    away.link = &again;
    away.session->Reconnect(again);
    const bool ended = RunUntil(network, {&home, &away}, 30, [&] { return Ended(home) && Ended(away); });
    ASSERT_TRUE(ended);
    EXPECT_EQ(home.session->Outcome()->kind, NoticeKind::Over);
    EXPECT_EQ(away.session->Outcome()->kind, NoticeKind::Over);
    EXPECT_EQ(home.state, away.state);
    EXPECT_EQ(home.computerFrames[1], 0u) << "back before the computer was needed";
}

TEST(Lockstep, AWatcherWhoComesInTheMiddleCatchesUpAndSeesTheSameMatch) {
    FakeNetwork network;
    const std::uint32_t frames = 1200;
    SyntheticPeer home(network, 0.01, frames), away(network, 0.01, frames);
    home.Join(kRoom, Net::Wish::Play);
    away.Join(kRoom, Net::Wish::Play);
    RunUntil(network, {&home, &away}, 10, [] { return false; });
    SyntheticPeer watcher(network, 0.03, frames);
    watcher.Join(kRoom, Net::Wish::Play);  // both seats are taken: he watches
    ASSERT_TRUE(RunUntil(network, {&home, &away, &watcher}, 30,
                         [&] { return Ended(home) && Ended(away) && watcher.session->Frame() == frames; }));
    EXPECT_EQ(watcher.session->GetRole(), Net::Role::Watcher);
    RunUntil(network, {&watcher}, 1, [&] { return Ended(watcher); });
    EXPECT_EQ(watcher.session->FramesKnown(), frames) << "an ended match is played to its last frame, no further";
    EXPECT_GT(watcher.caughtUpFrames, 400u);
    EXPECT_EQ(watcher.state, home.state);
    EXPECT_EQ(away.state, home.state);
}

}  // namespace
