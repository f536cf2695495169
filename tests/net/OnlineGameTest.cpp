// The game online, as people run it: two `touchline play --online` peers through `touchline
// serve` on loopback play a whole match, print the same report, and the relay's log of the room
// plays again to it; a peer killed in mid-match is played by the computer and, restarted with its
// seat's key, catches up and takes his side again. Every wait is bounded.

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include <nlohmann/json.hpp>

#include "play/Script.h"
#include "support/ServedRelay.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using TestSupport::ProcessResult;

// A match of one-minute halves is about two and a half minutes of real time.
constexpr double kMatchSeconds = 240.0;

// A folder that does not exist gives an empty list, as directory_iterator would throw, so a test
// fails on its count of logs instead.
std::vector<fs::path> RoomLogs(const fs::path& folder) {
    std::vector<fs::path> logs;
    if (!fs::exists(folder)) return logs;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".tlroom") logs.push_back(entry.path());
    return logs;
}

// A person who runs right, sprints, passes and shoots now and then, for the script of one side.
fs::path WriteSideScript(const fs::path& dir) {
    std::string text = "# the home side's person\n";
    // Gives 30 rounds, at seconds 1, 5, 9 and so on to 117. The stick alternates between -0.5 and
    // 1.0, starting with -0.5 because 1 / 4 is 0.
    for (int second = 1; second < 120; second += 4) {
        Others::UserCommand run{};
        run.stickX = (second / 4) % 2 ? 1.0f : -0.5f;
        run.stickY = 0.25f;
        run.sprint = true;
        Others::UserCommand pass = run;
        pass.pass = pass.passDown = true;
        Others::UserCommand shoot = run;
        shoot.shoot = shoot.shootDown = true;
        text += std::to_string(second) + " command 1 " + Touchline::CommandText(run) + "\n";
        // Two seconds into each round comes a pass, or a shot when the round's second divides by
        // three: passes at 3 and 7, a shot at 11.
        text += std::to_string(second + 2) + " command 1 " + Touchline::CommandText(second % 3 ? pass : shoot) + "\n";
    }
    const fs::path path = dir / "home.script";
    TestSupport::WriteText(path, text);
    return path;
}

// With --json the match report goes to standard output, where Report reads it; the tests look for
// messages to people in standard error.
std::vector<std::string> Peer(const TestSupport::ServedRelay& serve, const std::string& room, const std::string& side) {
    return {TOUCHLINE_BINARY, "play", "--online", serve.Url(), "--room", room, "--side", side, "--json"};
}

// The async policy starts the process at once rather than at get(). The arguments are copied
// because the thread outlives this call. Such a future also waits in its destructor, so a test
// that stops early still waits for its peer, and the relay, declared before it, is still there
// meanwhile.
std::future<ProcessResult> Start(const fs::path& dir, std::vector<std::string> args) {
    return std::async(std::launch::async, [dir, args] { return TestSupport::Run(args, dir); });
}

// Parsing does not throw: bad output gives a discarded value, which is not an object.
json Report(const ProcessResult& result) { return json::parse(result.out, nullptr, false); }

class OnlineGame : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the relay folder holds only that test's
    // logs and can be expected to have exactly one.
    TestSupport::TempDirectory dir;
};

TEST_F(OnlineGame, TwoPeersPlayAWholeMatchThroughServeWithTheSameReportAsTheReplayOfTheRoomsLog) {
    TestSupport::ServedRelay serve(dir.Path());
    ASSERT_GT(serve.Port(), 0) << serve.Output();
    auto home = Peer(serve, "WHOLEM", "home");
    // Only the home side names a seed and a difficulty, so finding them in both reports shows that
    // the host's settings reached the other peer.
    home.insert(home.end(), {"--seed", "11", "--script", WriteSideScript(dir.Path()).string(), "--difficulty", "hard"});
    auto homeRun = Start(dir.Path(), home);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto away = Peer(serve, "WHOLEM", "away");
    away.insert(away.end(), {"--team", "0/0/2", "--kit", "away"});
    // This blocks until the away process exits, which works because the home peer is already
    // running on its own thread.
    const ProcessResult a = Start(dir.Path(), away).get();
    const ProcessResult h = homeRun.get();
    ASSERT_EQ(h.exitCode, 0) << h.err;
    ASSERT_EQ(a.exitCode, 0) << a.err;
    const json report = Report(h);
    ASSERT_TRUE(report.is_object()) << h.out;
    // The whole reports are compared, so they may hold nothing that depends on which side printed
    // them.
    EXPECT_EQ(report, Report(a));
    EXPECT_EQ(report["seed"], 11);
    EXPECT_EQ(report["difficulty"], "hard");
    EXPECT_NE(h.err.find("longest stall"), std::string::npos) << h.err;

    const auto logs = RoomLogs(dir.Path() / "relay");
    ASSERT_EQ(logs.size(), 1u) << serve.Output();
    // The --script option takes the room's log here, where the home peer gave it a written script.
    // No --online is passed, so the result comes from the log alone.
    const ProcessResult replay =
        TestSupport::Run({TOUCHLINE_BINARY, "play", "--script", logs[0].string(), "--json"}, dir.Path());
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(Report(replay), report);
    EXPECT_EQ(serve.Stop(), 0);
}

TEST_F(OnlineGame, APeerKilledInMidMatchIsPlayedByTheComputerAndTakesHisSideBackWhenRestarted) {
    TestSupport::ServedRelay serve(dir.Path());
    ASSERT_GT(serve.Port(), 0) << serve.Output();
    auto homeRun = Start(dir.Path(), Peer(serve, "KILLED", "home"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto away = Peer(serve, "KILLED", "away");
    // The seat file's path is part of the arguments used for both launches, so the restarted
    // process is pointed at the same file as the killed one.
    away.insert(away.end(), {"--seat", (dir.Path() / "away.seat").string()});
    {
        TestSupport::BackgroundProcess killed(away, dir.Path(), dir.Path() / "killed.out");
        std::this_thread::sleep_for(std::chrono::seconds(20));
        // A peer that had already exited would make the kill prove nothing. Twenty seconds is well
        // inside a match of about two and a half minutes.
        ASSERT_TRUE(killed.Running()) << killed.Output();
        killed.Kill();
    }
    // Past the 15 s after which the computer plays his side.
    std::this_thread::sleep_for(std::chrono::seconds(17));
    const ProcessResult back = Start(dir.Path(), away).get();
    const ProcessResult h = homeRun.get();
    ASSERT_EQ(h.exitCode, 0) << h.err;
    ASSERT_EQ(back.exitCode, 0) << back.err;
    // The restarted process saw only the later part live, so equal reports mean it caught up on
    // the rest, the computer's stretch included.
    EXPECT_EQ(Report(h), Report(back));
    // Looked for in the home peer's output, as it is the one process that ran through both
    // changes.
    EXPECT_NE(h.err.find("the computer plays the away side from frame"), std::string::npos) << h.err;
    EXPECT_NE(h.err.find("the away side's player takes his side again from frame"), std::string::npos) << h.err;
    const auto logs = RoomLogs(dir.Path() / "relay");
    ASSERT_EQ(logs.size(), 1u) << serve.Output();
    const ProcessResult replay =
        TestSupport::Run({TOUCHLINE_BINARY, "play", "--script", logs[0].string(), "--json"}, dir.Path());
    // The log has to replay across both handovers, from player to computer and back, to the same
    // report.
    EXPECT_EQ(Report(replay), Report(h)) << replay.err;
    EXPECT_EQ(serve.Stop(), 0);
}

TEST_F(OnlineGame, BadOnlineArgumentsAndABadRoomLogAreRefusedOnOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    TestSupport::WriteText(dir.Path() / "bad.tlroom", "TLROOM1\n\x05");
    // No relay is started in this test, so the refusals cannot depend on reaching one. The last
    // case passes nothing after "play".
    const Case cases[] = {
        {{"--online", "ws://127.0.0.1:1", "--room", "AB1"}, "six letters"},
        {{"--online", "ws://127.0.0.1:1", "--side", "left"}, "--side"},
        {{"--room", "ABCDEF"}, "--online"},
        {{"--online", "ws://127.0.0.1:1", "--team", "No Such Club"}, "no team is named"},
        {{"--script", (dir.Path() / "bad.tlroom").string()}, "bad.tlroom"},
        {{}, "--script is required, or --online"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {TOUCHLINE_BINARY, "play"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProcessResult result = TestSupport::Run(args, dir.Path());
        // The exact code 2 sets a refusal apart from a crash or another failure, and the expected
        // words name the case when it fails.
        EXPECT_EQ(result.exitCode, 2) << c.says << ": " << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
}

}  // namespace
