// The relay's rooms and its guard against what peers send, on the relay's logic alone: messages
// in, messages out, a clock given by the test.

#include <gtest/gtest.h>

#include <filesystem>

#include "net/Relay.h"
#include "net/RoomLog.h"
#include "support/TestFiles.h"

namespace {

using Net::ConnectionId;
using Net::NoticeKind;
using Net::PeerMessage;
using Net::RelayMessage;

// Join uses this room unless it is given another, so connections opened without naming one all
// meet here.
const Net::RoomCode kRoom = {'R', 'E', 'L', 'A', 'Y', 'S'};

// Nothing here runs by itself: the relay acts only when a test calls it, and time moves only when
// a test changes the clock. Messages pass through the real encoder and decoder in both directions,
// and replies wait in the relay until Drain takes them.
class RelayRooms : public testing::Test {
public:  // for the cases' lambdas
    // The relay is built from these in Make, so a test that changes a limit calls Make again
    // afterwards.
    Net::RelayLimits limits;
    std::vector<std::string> log;
    std::vector<Net::FinishedRoom> finished;
    std::unique_ptr<Net::Relay> relay;
    double now = 100;

    void SetUp() override { Make(); }
    // The new relay replaces the old with all its rooms and connections, so earlier ids mean
    // nothing to it. The log and the finished rooms are kept, and a test that repeats a scenario
    // clears what it needs to.
    void Make() {
        relay = std::make_unique<Net::Relay>(
            limits, Net::Relay::Hooks{[this](const std::string& line) { log.push_back(line); },
                                      [this](const Net::FinishedRoom& room) { finished.push_back(room); }});
    }
    ConnectionId Open() { return relay->Open("peer", now); }
    void Send(ConnectionId id, const PeerMessage& message) { relay->Receive(id, Net::Encode(message), now); }
    // The id comes back even when the relay refuses the hello, as the answer is still waiting to
    // be drained. The default token claims no seat.
    ConnectionId Join(Net::Wish wish = Net::Wish::Play, const Net::RoomCode& room = kRoom, Net::SeatToken token = {}) {
        const ConnectionId id = Open();
        Send(id, Net::Hello{Net::kProtocolVersion, wish, room, token});
        return id;
    }
    // Everything written to the connection since the last call.
    std::vector<RelayMessage> Drain(ConnectionId id) {
        std::vector<RelayMessage> got;
        // Each message taken with Next is reported as written before the next one is asked for, as
        // a connection does that sends one at a time.
        while (const auto next = relay->Next(id)) {
            const auto decoded = Net::DecodeRelayMessage(*next);
            EXPECT_TRUE(decoded) << decoded.error;
            got.push_back(decoded.message);
            relay->Written(id);
        }
        return got;
    }
    template <typename T>
    std::vector<T> Only(const std::vector<RelayMessage>& messages) {
        std::vector<T> out;
        for (const RelayMessage& m : messages)
            if (const T* t = std::get_if<T>(&m)) out.push_back(*t);
        return out;
    }
    // The whole queue is drained to find the welcome, so notices that came with it are gone. If
    // there is none, the default value lets the test go on to fail without reading an empty
    // vector.
    Net::Welcome WelcomeOf(ConnectionId id) {
        const auto welcomes = Only<Net::Welcome>(Drain(id));
        EXPECT_EQ(welcomes.size(), 1u);
        return welcomes.empty() ? Net::Welcome{} : welcomes.front();
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // The small margin absorbs rounding. Ten additions of 0.1 give slightly less than 1, so
    // without it Advance(1) would tick an eleventh time and could cross a limit the test means to
    // stay under.
    void Advance(double seconds) {
        // The relay is ticked ten times a second, as the server does.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) {
            now += 0.1;
            relay->Tick(now);
        }
    }
    // Two players through the lobby into a match with 4-byte commands.
    std::pair<ConnectionId, ConnectionId> StartMatch() {
        // The declarations run from left to right, so the first to join is home.
        const ConnectionId home = Join(), away = Join();
        // The host's settings ask for seed 99 and commands of 4 bytes, which later tests rely on.
        // The second Ready starts the match. Nothing is drained here, so each player's welcome can
        // still be read afterwards.
        Send(home, Net::SetSettings{{2, 5, 99, 4}});
        Send(home, Net::SetChoice{{10, 1}});
        Send(away, Net::SetChoice{{20, 2}});
        Send(home, Net::Ready{});
        Send(away, Net::Ready{});
        return {home, away};
    }
    void Command(ConnectionId id, std::uint32_t frame) { Send(id, Net::SendCommand{frame, Net::Bytes(4)}); }
};

TEST_F(RelayRooms, TheFirstToNameARoomHostsTheSecondPlaysTheOtherSideTheRestWatch) {
    const ConnectionId home = Join(), away = Join(), watcher = Join();
    const auto h = Drain(home);
    const auto a = Drain(away);
    const auto w = Drain(watcher);
    const auto hw = Only<Net::Welcome>(h), aw = Only<Net::Welcome>(a), ww = Only<Net::Welcome>(w);
    ASSERT_EQ(hw.size(), 1u);
    ASSERT_EQ(aw.size(), 1u);
    ASSERT_EQ(ww.size(), 1u);
    EXPECT_EQ(hw[0].role, Net::Role::Home);
    EXPECT_EQ(aw[0].role, Net::Role::Away);
    EXPECT_EQ(ww[0].role, Net::Role::Watcher);
    EXPECT_EQ(hw[0].room, kRoom);
    EXPECT_FALSE(Net::IsNone(hw[0].token));
    EXPECT_NE(hw[0].token, aw[0].token);
    EXPECT_TRUE(Net::IsNone(ww[0].token)) << "a watcher has no seat to take back";
    // The host is told he waits for the other player, then that he came.
    const auto hn = Only<Net::Notice>(h);
    ASSERT_EQ(hn.size(), 2u);
    EXPECT_EQ(hn[0].kind, NoticeKind::Waiting);
    EXPECT_EQ(hn[1].kind, NoticeKind::Joined);
    EXPECT_EQ(hn[1].side, Net::Side::Away);
    EXPECT_EQ(relay->Rooms(), 1u);
    EXPECT_TRUE(Logged("room RELAYS opened"));
    EXPECT_TRUE(Logged("room RELAYS: away joined"));
}

TEST_F(RelayRooms, AHelloWithNoCodeGetsANewRoomWithADrawnCode) {
    // Without a code to share, the two cannot meet: each is home in a room of his own.
    const ConnectionId first = Join(Net::Wish::Play, Net::RoomCode{}), second = Join(Net::Wish::Play, Net::RoomCode{});
    const Net::Welcome a = WelcomeOf(first), b = WelcomeOf(second);
    EXPECT_TRUE(Net::IsValidRoomCode(a.room));
    EXPECT_NE(a.room, b.room);
    EXPECT_EQ(a.role, Net::Role::Home);
    EXPECT_EQ(b.role, Net::Role::Home);
    EXPECT_EQ(relay->Rooms(), 2u);
}

// A person who types a code joins or watches the room it names, or is told there is none; no room
// is made of the code.
TEST_F(RelayRooms, AWishForARoomThatExistsIsRefusedWhereThereIsNone) {
    for (const Net::Wish wish : {Net::Wish::JoinExisting, Net::Wish::WatchExisting}) {
        const ConnectionId typed = Join(wish);
        const auto refusals = Only<Net::Refused>(Drain(typed));
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_EQ(refusals[0].reason, Net::RefusalReason::NoSuchRoom);
        // The refusal is still delivered first, and only then is the connection to be closed.
        EXPECT_TRUE(relay->ShouldClose(typed));
    }
    EXPECT_EQ(relay->Rooms(), 0u);
    // Play makes the room that the other wishes need. After that the order matters: the first to
    // join gets the free away seat, and the second finds none and becomes a watcher.
    EXPECT_EQ(WelcomeOf(Join(Net::Wish::Play)).role, Net::Role::Home);
    EXPECT_EQ(WelcomeOf(Join(Net::Wish::WatchExisting)).role, Net::Role::Watcher);
    EXPECT_EQ(WelcomeOf(Join(Net::Wish::JoinExisting)).role, Net::Role::Away);
    EXPECT_EQ(WelcomeOf(Join(Net::Wish::JoinExisting)).role, Net::Role::Watcher) << "both seats taken";
    EXPECT_EQ(relay->Rooms(), 1u);
}

TEST_F(RelayRooms, SeatsAskedForAreGivenOrRefused) {
    const ConnectionId away = Join(Net::Wish::Away);
    EXPECT_EQ(WelcomeOf(away).role, Net::Role::Away);
    const ConnectionId second = Join(Net::Wish::Away);
    const auto refusals = Only<Net::Refused>(Drain(second));
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].reason, Net::RefusalReason::SeatTaken);
    EXPECT_TRUE(relay->ShouldClose(second));
    // Away was taken first here, so Play gives the free seat and not simply the next one in order
    // of arrival.
    EXPECT_EQ(WelcomeOf(Join(Net::Wish::Play)).role, Net::Role::Home);
    // Watch opens a room that does not exist yet, unlike WatchExisting, which is refused.
    EXPECT_EQ(WelcomeOf(Join(Net::Wish::Watch, {'O', 'T', 'H', 'E', 'R', 'S'})).role, Net::Role::Watcher);
}

TEST_F(RelayRooms, TheHostsSettingsAndEachSidesChoiceMakeTheStart) {
    const auto [home, away] = StartMatch();
    const auto starts = Only<Net::Start>(Drain(away));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].settings, (Net::MatchSettings{2, 5, 99, 4}));
    EXPECT_EQ(starts[0].choices[0], (Net::SideChoice{10, 1}));
    EXPECT_EQ(starts[0].choices[1], (Net::SideChoice{20, 2}));
    EXPECT_EQ(Only<Net::Start>(Drain(home)).size(), 1u);
    // A watcher who comes later reads the match from its start.
    const ConnectionId watcher = Join(Net::Wish::Watch);
    Command(home, 0);
    const auto w = Drain(watcher);
    EXPECT_EQ(Only<Net::Start>(w).size(), 1u);
    EXPECT_EQ(Only<Net::RelayedCommand>(w).size(), 1u);
}

TEST_F(RelayRooms, TheMatchStartsOnlyWhenBothAreReady) {
    const ConnectionId home = Join(), away = Join();
    Send(home, Net::SetSettings{{1, 0, 1, 4}});
    Send(home, Net::SetChoice{{1, 1}});
    Send(home, Net::Ready{});
    // This clears the welcome and the earlier notices, so that the next look at the queue shows
    // only what the choice brought about.
    Drain(away);
    Send(away, Net::SetChoice{{2, 2}});
    EXPECT_TRUE(Only<Net::Start>(Drain(away)).empty());
    Send(away, Net::Ready{});
    EXPECT_EQ(Only<Net::Start>(Drain(away)).size(), 1u);
}

TEST_F(RelayRooms, BeforeTheStartAPlayerWhoGoesFreesHisSeat) {
    const ConnectionId home = Join(), away = Join();
    // The relay asks for a connection to be closed through ShouldClose, but learns that it is gone
    // only from this call.
    relay->Closed(away, now);
    const auto notices = Only<Net::Notice>(Drain(home));
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().kind, NoticeKind::Gone);
    // Before the start no token is needed for a freed seat. Once a match runs, a stranger in the
    // same place would only watch.
    EXPECT_EQ(WelcomeOf(Join()).role, Net::Role::Away);
}

TEST_F(RelayRooms, ARoomWithNobodyInItForAMinuteIsClosed) {
    const ConnectionId home = Join();
    relay->Closed(home, now);
    Advance(59);
    EXPECT_EQ(relay->Rooms(), 1u);
    // Someone coming back keeps it; when he goes the minute starts again.
    const ConnectionId again = Join();
    // 59 s and 30 s are well over a minute together, so the room lasts only because the newcomer
    // stopped the count.
    Advance(30);
    Send(again, Net::Ping{1, 0});
    relay->Closed(again, now);
    Advance(59);
    EXPECT_EQ(relay->Rooms(), 1u);
    // 59 s and 1.1 s make 60.1 s since the second departure, just past the minute.
    Advance(1.1);
    EXPECT_EQ(relay->Rooms(), 0u);
    EXPECT_TRUE(Logged("room RELAYS closed"));
}

TEST_F(RelayRooms, ARoomLeftInTheMiddleOfItsMatchIsClosedAndItsMatchKept) {
    const auto [home, away] = StartMatch();
    for (std::uint32_t f = 0; f < 5; ++f) Command(home, f), Command(away, f);
    relay->Closed(home, now);
    relay->Closed(away, now);
    // An empty room lives for 60 s even with a match in it, so 61 s is enough to close it and have
    // the match handed over.
    Advance(61);
    EXPECT_EQ(relay->Rooms(), 0u);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].outcome.kind, NoticeKind::Abandoned);
    Net::MatchLog match;
    std::string error;
    ASSERT_TRUE(Net::ParseMatchLog(finished[0].stream, match, error)) << error;
    // Only the five commands each side really sent are in the log; the time spent waiting adds
    // none.
    EXPECT_EQ(match.commands[0].size(), 5u);
    EXPECT_EQ(match.commands[1].size(), 5u);
}

TEST_F(RelayRooms, AConnectionThatSaysNothingIsDropped) {
    const ConnectionId silent = Open();
    Advance(9.9);
    EXPECT_FALSE(relay->ShouldClose(silent));
    // 9.9 s and 0.2 s make 10.1 s, just past the 10 s allowed for a hello.
    Advance(0.2);
    EXPECT_TRUE(relay->ShouldClose(silent));
    EXPECT_TRUE(Logged("said no hello in 10 s"));
    // And a watcher who stops pinging.
    const ConnectionId watcher = Join(Net::Wish::Watch);
    // Once the hello is said, a watcher has 30 s between messages, longer than a player has in a
    // match.
    Advance(30.1);
    EXPECT_TRUE(relay->ShouldClose(watcher));
}

TEST_F(RelayRooms, WhatASenderMayNotSendCostsItsConnectionAndNothingElse) {
    // Each case runs on a match where both sides have sent frame 0, so away's next frame is 1. The
    // function then does the forbidden thing, and the text is a part of the line the relay must
    // log for it.
    const struct {
        const char* name;
        std::function<void(RelayRooms&, ConnectionId home, ConnectionId away, ConnectionId watcher)> send;
        const char* logged;
    } cases[] = {
        {"bytes that are no message",
         [](RelayRooms& t, ConnectionId, ConnectionId away, ConnectionId) {
             // These bytes go straight to the relay, as Send can only encode proper messages.
             t.relay->Receive(away, std::vector<std::byte>{std::byte{0x7f}}, t.now);
         },
         "unknown type 0x7f"},
        {"a second hello",
         [](RelayRooms& t, ConnectionId, ConnectionId away, ConnectionId) { t.Send(away, Net::Hello{}); },
         "a second hello"},
        {"a command out of order",
         [](RelayRooms& t, ConnectionId, ConnectionId away, ConnectionId) { t.Command(away, 2); },
         "frame 2 instead of 1"},
        {"a command of the wrong size",
         [](RelayRooms& t, ConnectionId, ConnectionId away, ConnectionId) {
             // Frame 1 is the one expected, so the size is all that is wrong with it.
             t.Send(away, Net::SendCommand{1, Net::Bytes(5)});
         },
         "5 bytes instead of 4"},
        {"a command far ahead of the clock",
         [](RelayRooms& t, ConnectionId, ConnectionId away, ConnectionId) {
             // Within the rate, but faster than a match is played.
             for (std::uint32_t f = 1; f < 1000; ++f) {
                 // Half a second for every 100 commands is 200 a second, which is not more than
                 // the rate allows. The 999 commands then span only 4.5 s, so the lead over the
                 // clock is what gets refused.
                 if (f % 100 == 0) t.now += 0.5;
                 t.Command(away, f);
             }
         },
         "too far ahead"},
        {"settings after the start",
         [](RelayRooms& t, ConnectionId home, ConnectionId, ConnectionId) { t.Send(home, Net::SetSettings{}); },
         "is not the host before the start"},
        {"a command from a watcher",
         [](RelayRooms& t, ConnectionId, ConnectionId, ConnectionId watcher) { t.Command(watcher, 0); },
         "not a player"},
        {"a digest off the interval",
         [](RelayRooms& t, ConnectionId, ConnectionId away, ConnectionId) {
             t.Send(away, Net::SendDigest{0, 1}), t.Send(away, Net::SendDigest{0, 1});
         },
         "a digest for frame 0"},
        {"ready while playing",
         [](RelayRooms& t, ConnectionId, ConnectionId away, ConnectionId) { t.Send(away, Net::Ready{}); },
         "said ready while playing"},
        {"too many messages",
         [](RelayRooms& t, ConnectionId, ConnectionId away, ConnectionId) {
             // The clock stands still, so all 500 count within the same second.
             for (int i = 0; i < 500; ++i) t.Send(away, Net::Ping{static_cast<std::uint32_t>(i), 0});
         },
         "more than 200 messages a second"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Make keeps the log, and a line left by an earlier case could otherwise satisfy this one.
        log.clear();
        Make();
        const auto [home, away] = StartMatch();
        const ConnectionId watcher = Join(Net::Wish::Watch);
        Command(home, 0);
        Command(away, 0);
        Drain(home);
        c.send(*this, home, away, watcher);
        EXPECT_TRUE(Logged(c.logged));
        // In most cases away is the offender; these two are the exceptions and are picked out by
        // name, so renaming them in the table means renaming them here.
        const bool homeDropped = std::string(c.name) == "settings after the start";
        const bool watcherDropped = std::string(c.name) == "a command from a watcher";
        EXPECT_EQ(relay->ShouldClose(away), !homeDropped && !watcherDropped);
        EXPECT_EQ(relay->ShouldClose(home), homeDropped);
        EXPECT_EQ(relay->ShouldClose(watcher), watcherDropped);
        // The room and the others' match go on.
        EXPECT_EQ(relay->Rooms(), 1u);
        if (!homeDropped) {
            // Home has sent frame 0, so 1 is next. A player gets his own commands back from the
            // relay, which is why home can look for it in its own queue.
            Command(home, 1);
            EXPECT_FALSE(relay->ShouldClose(home));
            const auto commands = Only<Net::RelayedCommand>(Drain(home));
            ASSERT_FALSE(commands.empty());
            EXPECT_EQ(commands.back().side, Net::Side::Home);
            EXPECT_EQ(commands.back().frame, 1u);
        }
    }
}

TEST_F(RelayRooms, APlayerNotHeardFromFor15SecondsIsPlayedByTheComputerAndMayComeBack) {
    const auto [home, away] = StartMatch();
    const Net::SeatToken token = Only<Net::Welcome>(Drain(away)).front().token;
    for (std::uint32_t f = 0; f < 10; ++f) Command(home, f);
    for (std::uint32_t f = 0; f < 7; ++f) Command(away, f);
    Drain(home);
    // Home pings at every step to stay alive while away is silent. 149 steps are 14.9 s, still
    // within the limit, and the 0.2 s after the loop brings it to 15.1 s.
    for (int i = 0; i < 149; ++i) Advance(0.1), Send(home, Net::Ping{1, 0});
    EXPECT_FALSE(relay->ShouldClose(away));
    Advance(0.2);
    EXPECT_TRUE(relay->ShouldClose(away));
    auto notices = Only<Net::Notice>(Drain(home));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, NoticeKind::Computer);
    EXPECT_EQ(notices[1].kind, NoticeKind::Gone);
    EXPECT_EQ(notices[0].side, Net::Side::Away);
    // Away sent frames 0 to 6, so the computer begins at 7 although home is already at 10.
    EXPECT_EQ(notices[0].frame, 7u) << "the first frame nobody has simulated";
    relay->Closed(away, now);

    // A stranger who knows the code only watches.
    EXPECT_EQ(WelcomeOf(Join()).role, Net::Role::Watcher);
    // The key opens the seat again: the stream from the start, then "back" once caught up.
    const ConnectionId back = Join(Net::Wish::Play, kRoom, token);
    const auto b = Drain(back);
    const auto welcome = Only<Net::Welcome>(b);
    ASSERT_EQ(welcome.size(), 1u);
    EXPECT_EQ(welcome[0].role, Net::Role::Away);
    EXPECT_TRUE(welcome[0].computer);
    // Home's 10 commands and away's 7. The computer's frames are not sent as commands; the notice
    // of where it took over stands for them.
    EXPECT_EQ(Only<Net::RelayedCommand>(b).size(), 17u);
    // For a player who returns, Ready means that he has caught up. From one who is already playing
    // it would cost the connection.
    Send(back, Net::Ready{});
    notices = Only<Net::Notice>(Drain(home));
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().kind, NoticeKind::Back);
    // Home's next frame is 10, and the lead on top of it gives the news time to arrive before the
    // side changes hands.
    EXPECT_EQ(notices.back().frame, 10u + limits.backLead);
    // His commands go on from the frame in the notice, not from 7 where he broke off.
    Command(back, 10 + limits.backLead);
    EXPECT_FALSE(relay->ShouldClose(back));
}

TEST_F(RelayRooms, DigestsThatDifferEndTheMatchForBoth) {
    const auto [home, away] = StartMatch();
    // 70 commands each cover the digest's frame 60. Sent at a single instant, they still stay
    // within the lead over the clock and the message rate.
    for (std::uint32_t f = 0; f < 70; ++f) Command(home, f), Command(away, f);
    Send(home, Net::SendDigest{60, 1111});
    Send(away, Net::SendDigest{60, 2222});
    for (ConnectionId id : {home, away}) {
        const auto notices = Only<Net::Notice>(Drain(id));
        ASSERT_FALSE(notices.empty());
        EXPECT_EQ(notices.back().kind, NoticeKind::Disagreed);
        EXPECT_EQ(notices.back().frame, 60u);
    }
    EXPECT_TRUE(Logged("the two games disagreed at frame 60"));
    ASSERT_EQ(finished.size(), 1u);
    // Late messages from the players are let go; the room refuses newcomers.
    Command(home, 70);
    // A player may have sent this before he heard of the end, so it does not count against him as
    // it would in a running match.
    EXPECT_FALSE(relay->ShouldClose(home));
    const ConnectionId late = Join();
    EXPECT_EQ(Only<Net::Refused>(Drain(late)).size(), 1u);
}

TEST_F(RelayRooms, BothEndingOnTheSameFrameIsTheMatchsEndAndItsLogIsWritten) {
    const auto [home, away] = StartMatch();
    for (std::uint32_t f = 0; f < 70; ++f) Command(home, f), Command(away, f);
    Send(home, Net::SendDigest{60, 5});
    Send(away, Net::SendDigest{60, 5});
    Send(home, Net::MatchEnded{65});
    // One side's word does not end the match while the other is still there; it takes the same
    // frame from both.
    EXPECT_TRUE(finished.empty());
    Send(away, Net::MatchEnded{65});
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].outcome.kind, NoticeKind::Over);
    EXPECT_EQ(finished[0].outcome.frame, 65u);

    TestSupport::TempDirectory dir;
    // The folder does not exist in the new directory, so writing the log has to create it.
    const auto path = Net::WriteRoomLog(dir.Path() / "relay", finished[0]);
    EXPECT_EQ(path.filename().string().rfind("RELAYS-", 0), 0u);
    EXPECT_EQ(path.extension(), ".tlroom");
    const auto second = Net::WriteRoomLog(dir.Path() / "relay", finished[0]);
    EXPECT_NE(second, path) << "a second log of the same second does not overwrite the first";
    Net::MatchLog match;
    std::string error;
    ASSERT_TRUE(Net::ReadRoomLog(path, match, error)) << error;
    EXPECT_EQ(match.start.settings.seed, 99u);
    // The match ended at frame 65, but the commands already sent past it are kept as well. The two
    // digests are one from each side.
    EXPECT_EQ(match.commands[0].size(), 70u);
    EXPECT_EQ(match.digests.size(), 2u);
    EXPECT_EQ(match.outcome->kind, NoticeKind::Over);
    EXPECT_FALSE(Net::ReadRoomLog(dir.Path() / "none.tlroom", match, error));
}

TEST_F(RelayRooms, AMatchWhoseOtherPlayerVanishesAtItsEndStillEnds) {
    const auto [home, away] = StartMatch();
    for (std::uint32_t f = 0; f < 70; ++f) Command(home, f), Command(away, f);
    Send(home, Net::MatchEnded{65});
    // 151 steps are 15.1 s, just past the time after which a silent player is given up. Home keeps
    // pinging, so only away is lost, and home's word alone then settles the end.
    for (int i = 0; i < 151; ++i) Advance(0.1), Send(home, Net::Ping{1, 0});
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].outcome.kind, NoticeKind::Over);
    EXPECT_EQ(finished[0].outcome.frame, 65u);
}

TEST_F(RelayRooms, AReaderThatDoesNotReadIsDroppedNotKeptInMemory) {
    limits.maxQueuedBytes = 100;
    Make();
    const ConnectionId home = Join();
    // Every ping is answered, and nothing drains the queue, so the answers pile up behind the
    // welcome until they pass 100 bytes. Twenty pings are far below the rate limit, which leaves
    // the queue as the only reason to drop him.
    for (int i = 0; i < 20; ++i) Send(home, Net::Ping{static_cast<std::uint32_t>(i), 0});
    EXPECT_TRUE(relay->ShouldClose(home));
    EXPECT_TRUE(Logged("does not read what it is sent"));
    EXPECT_LE(relay->HeldBytes(), 100u);
}

TEST_F(RelayRooms, TheRelayHoldsNoMoreRoomsOrWatchersThanItsLimits) {
    limits.maxRooms = 2;
    limits.maxWatchers = 1;
    Make();
    Join(Net::Wish::Play, {'A', 'A', 'A', 'A', 'A', 'A'});
    Join(Net::Wish::Play, {'B', 'B', 'B', 'B', 'B', 'B'});
    // The first two rooms are still held by their hosts, so a third code is refused, whereas
    // joining a room already open stays possible.
    const ConnectionId third = Join(Net::Wish::Play, {'C', 'C', 'C', 'C', 'C', 'C'});
    const auto refused = Only<Net::Refused>(Drain(third));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].reason, Net::RefusalReason::RelayFull);
    Join(Net::Wish::Watch, {'A', 'A', 'A', 'A', 'A', 'A'});
    // The limit on watchers is counted by room and leaves the seats out: the host of this room is
    // there too, yet the first watcher was let in.
    const ConnectionId second = Join(Net::Wish::Watch, {'A', 'A', 'A', 'A', 'A', 'A'});
    EXPECT_EQ(Only<Net::Refused>(Drain(second)).front().reason, Net::RefusalReason::RoomFull);
    EXPECT_EQ(relay->Rooms(), 2u);
}

}  // namespace
