// `touchline serve` as a person runs it, with synthetic peers (touchline_netpeer) and a stranger
// (touchline_netstress) on loopback: whole matches through it, its saved matches, a peer killed
// and restarted, an attack beside a match, its site, and its arguments. Every wait is bounded.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "net/FakeNetwork.h"
#include "net/RoomLog.h"
#include "support/ServedRelay.h"
#include "support/TestFiles.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using TestSupport::ProcessResult;

using Served = TestSupport::ServedRelay;

// The report is read from the program's standard output and is a discarded value when that is not
// JSON. Check the exit code before indexing it.
struct Peer {
    ProcessResult result;
    json report;
};

// A synthetic peer, in its own thread.
std::future<Peer> StartPeer(const fs::path& dir, std::vector<std::string> args) {
    args.insert(args.begin(), TOUCHLINE_NETPEER_BINARY);
    // With launch::async the peer starts at once; a deferred one would wait for get(), and two
    // players who need each other would run one after the other. The arguments are captured by
    // copy because StartPeer returns first. The future's destructor waits for the thread, so a
    // test that stops early still sees its peers end before the relay declared ahead of them is
    // destroyed.
    return std::async(std::launch::async, [dir, args] {
        Peer peer;
        peer.result = TestSupport::Run(args, dir);
        // The false turns parse exceptions off, so a peer that printed no report fails the test's
        // own checks with its output shown.
        peer.report = json::parse(peer.result.out, nullptr, false);
        return peer;
    });
}

// A missing folder gives an empty list rather than an exception. The order of a directory's
// entries is unspecified, so callers check that there is exactly one log before they use the
// first.
std::vector<fs::path> RoomLogs(const fs::path& folder) {
    std::vector<fs::path> logs;
    if (!fs::exists(folder)) return logs;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".tlroom") logs.push_back(entry.path());
    return logs;
}

// The state of the relay's saved match, folded as the synthetic peers fold it.
std::uint64_t ReplayedState(const fs::path& log, std::uint32_t frames) {
    Net::MatchLog match;
    std::string error;
    EXPECT_TRUE(Net::ReadRoomLog(log, match, error)) << error;
    // The seed comes from the log as well, so the result depends on the saved file and the frame
    // count and on nothing the live peers reported.
    return TestSupport::FoldMatch(match, frames, match.start.settings.seed);
}

// Sixteen digits and the closing zero fill the 17 characters. Leading zeros are kept, so 0x2a
// becomes 000000000000002a and can be compared as text with a peer's report. The cast matches the
// format where uint64_t is a plain unsigned long.
std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// GoogleTest builds a new fixture for each test, so each has its own directory and the count of
// saved matches cannot include another test's.
class OnlineRelay : public testing::Test {
protected:
    TestSupport::TempDirectory dir;
};

TEST_F(OnlineRelay, TwoPeersAndAWatcherPlayAMatchThroughServeAndItsSavedMatchReplaysTheSame) {
    Served serve(dir.Path());
    ASSERT_GT(serve.Port(), 0) << serve.Output();
    const std::vector<std::string> args = {"--relay",  serve.Url(), "--room",    "MATCHA",
                                           "--frames", "600",       "--timeout", "60"};
    auto home = StartPeer(dir.Path(), args);
    auto away = StartPeer(dir.Path(), args);
    // Both players get time to take their seats and begin. The watcher comes late on purpose: he
    // must still report all 600 frames and the same state, which he can only do by reading the
    // match from its start.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    auto watcherArgs = args;
    watcherArgs.insert(watcherArgs.end(), {"--side", "watch"});
    auto watcher = StartPeer(dir.Path(), watcherArgs);
    const Peer h = home.get(), a = away.get(), w = watcher.get();
    for (const Peer* p : {&h, &a, &w}) {
        ASSERT_EQ(p->result.exitCode, 0) << p->result.out << p->result.err;
        EXPECT_EQ(p->report["outcome"], "over");
        EXPECT_EQ(p->report["frames"], 600);
        EXPECT_EQ(p->report["state"], h.report["state"]);
    }
    // The two players start together, so which of them hosts is a race. Comparing sets accepts
    // either outcome but still demands one of each role.
    std::set<std::string> roles = {h.report["role"], a.report["role"], w.report["role"]};
    EXPECT_EQ(roles, (std::set<std::string>{"home", "away", "watcher"}));
    std::cout << "loopback: longest stall " << h.report["longestStall"] << " s, input delay " << h.report["delayMin"]
              << " to " << h.report["delayMax"] << " frames\n";

    const auto logs = RoomLogs(dir.Path() / "relay");
    ASSERT_EQ(logs.size(), 1u);
    // Searching backwards from position 0 can only match at 0, so this is a test of the prefix.
    EXPECT_EQ(logs[0].filename().string().rfind("MATCHA-", 0), 0u);
    EXPECT_EQ(Hex(ReplayedState(logs[0], 600)), h.report["state"]);

    // The relay is stopped before its output is read, because the last lines looked for are
    // written as it ends. Frames count from 0, so a match of 600 is over at frame 599.
    EXPECT_EQ(serve.Stop(), 0);
    const std::string out = serve.Output();
    for (const char* line :
         {"open http://127.0.0.1:", "room MATCHA opened", "room MATCHA: home joined", "room MATCHA: away joined",
          "room MATCHA: a watcher joined", "the match is over at frame 599", "its match is kept in", "stopped"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}

TEST_F(OnlineRelay, AStrangersAttackLeavesTheRelayUpAndAMatchInAnotherRoomUndisturbed) {
    Served serve(dir.Path());
    ASSERT_GT(serve.Port(), 0) << serve.Output();
    const std::vector<std::string> args = {"--relay",  serve.Url(), "--room",    "QUIETS",
                                           "--frames", "1500",      "--timeout", "90"};
    auto home = StartPeer(dir.Path(), args);
    auto away = StartPeer(dir.Path(), args);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Run returns when the attack is done, while the two players go on in their own threads. The
    // relay's process id is handed over so that the report can include its memory.
    const ProcessResult attack = TestSupport::Run({TOUCHLINE_NETSTRESS_BINARY, "--port", std::to_string(serve.Port()),
                                                   "--relay-pid", std::to_string(serve.Pid())},
                                                  dir.Path());
    const Peer h = home.get(), a = away.get();
    EXPECT_EQ(attack.exitCode, 0) << attack.out << attack.err;
    const json report = json::parse(attack.out, nullptr, false);
    EXPECT_EQ(report["failures"], 0) << attack.out;
    EXPECT_EQ(report["connectionsHeld"], 500);
    std::cout << "the relay's peak memory: " << report["relayPeakKilobytes"] << " kB ("
              << report["relayPeakKilobytesBefore"] << " kB before the attack)\n";
    for (const Peer* p : {&h, &a}) {
        ASSERT_EQ(p->result.exitCode, 0) << p->result.out << p->result.err;
        EXPECT_EQ(p->report["outcome"], "over");
        EXPECT_EQ(p->report["state"], h.report["state"]);
    }
    std::cout << "beside the attack: longest stall " << h.report["longestStall"] << " s\n";
    // This has to come before Stop: it shows that the relay outlived the attack by itself.
    EXPECT_TRUE(serve.Running());
    const std::string out = serve.Output();
    // One line for each kind of abuse proves that the relay met it and dropped the sender for that
    // reason, not merely that the match survived.
    for (const char* line : {"more than 64 bytes", "more than 200 messages a second", "sent a text message",
                             "sent something before its hello", "sent a second hello"})
        EXPECT_NE(out.find(line), std::string::npos) << line;
    EXPECT_EQ(serve.Stop(), 0);
}

TEST_F(OnlineRelay, APeerKilledInMidMatchIsPlayedByTheComputerAndTakesHisSideBackWhenRestarted) {
    Served serve(dir.Path());
    ASSERT_GT(serve.Port(), 0) << serve.Output();
    const std::string token = (dir.Path() / "away.token").string();
    // The match must still be running after the first 300 frames and the 16 s of absence, or there
    // would be no side left to take back. Shorten it only together with those.
    const std::vector<std::string> args = {"--relay",  serve.Url(), "--room",    "KILLED",
                                           "--frames", "1800",      "--timeout", "90"};
    auto home = StartPeer(dir.Path(), args);
    // The head start gives the first peer the home seat, which makes the one to be killed away,
    // the side at index 1 in the checks below.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto awayArgs = args;
    // The killed peer and the restarted one share this file. It carries the seat's token from one
    // process to the next, and without it the second would come as a stranger.
    awayArgs.insert(awayArgs.end(), {"--token-file", token});
    auto killedArgs = awayArgs;
    killedArgs.insert(killedArgs.end(), {"--exit-at", "300"});
    const Peer killed = StartPeer(dir.Path(), killedArgs).get();
    // The code 3 tells the planned exit at frame 300 from a finished match, which exits with 0.
    EXPECT_EQ(killed.result.exitCode, 3) << killed.result.err;
    // Past the 15 s after which the computer plays his side.
    std::this_thread::sleep_for(std::chrono::seconds(16));
    const Peer back = StartPeer(dir.Path(), awayArgs).get();
    const Peer h = home.get();
    ASSERT_EQ(h.result.exitCode, 0) << h.result.out << h.result.err;
    ASSERT_EQ(back.result.exitCode, 0) << back.result.out << back.result.err;
    EXPECT_EQ(back.report["role"], "away");
    EXPECT_EQ(h.report["state"], back.report["state"]);
    EXPECT_GT(h.report["computerFrames"][1].get<int>(), 0);
    // The restarted peer was not there for the computer's frames, so an equal count shows that it
    // rebuilt them from the relay's stream.
    EXPECT_EQ(h.report["computerFrames"][1], back.report["computerFrames"][1]);
    const std::string out = serve.Output();
    EXPECT_NE(out.find("the computer plays away from frame"), std::string::npos) << out;
    EXPECT_NE(out.find("away takes his side again from frame"), std::string::npos) << out;
    const auto logs = RoomLogs(dir.Path() / "relay");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(Hex(ReplayedState(logs[0], 1800)), h.report["state"]);
    EXPECT_EQ(serve.Stop(), 0);
}

TEST_F(OnlineRelay, CtrlCKeepsTheMatchOfARoomBeingPlayed) {
    Served serve(dir.Path());
    ASSERT_GT(serve.Port(), 0) << serve.Output();
    // 100000 frames cannot be played within the timeout of 2 s, so both peers give up in
    // mid-match. Their exit codes are therefore not checked.
    const std::vector<std::string> args = {"--relay",  serve.Url(), "--room",    "CTRLCS",
                                           "--frames", "100000",    "--timeout", "2"};
    auto home = StartPeer(dir.Path(), args);
    auto away = StartPeer(dir.Path(), args);
    home.get();
    away.get();
    EXPECT_EQ(serve.Stop(), 0);
    const auto logs = RoomLogs(dir.Path() / "relay");
    ASSERT_EQ(logs.size(), 1u);
    Net::MatchLog match;
    std::string error;
    ASSERT_TRUE(Net::ReadRoomLog(logs[0], match, error)) << error;
    EXPECT_EQ(match.outcome->kind, Net::NoticeKind::Abandoned);
    // More than 30 commands from home show that the match was truly under way and not just started
    // when the relay was stopped.
    EXPECT_GT(match.commands[0].size(), 30u);
}

// One HTTP request on loopback; the whole response.
std::string Get(int port, const std::string& path) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Each read gives up after 5 s, so a server that goes silent cannot hang the test.
    timeval timeout{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    std::string response;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        // The path goes out exactly as given; an HTTP library might tidy "/../" away before
        // sending. Asking for the connection to be closed makes read return 0 at the end of the
        // response, where an open one would hold the loop until the timeout.
        const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        (void)!write(fd, request.data(), request.size());
        char buffer[4096];
        for (int i = 0; i < 1000; ++i) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            response.append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(fd);
    return response;
}

TEST_F(OnlineRelay, TheSiteIsServedOnTheSamePortWithTheTypesABrowserNeeds) {
    const fs::path site = dir.Path() / "site";
    fs::create_directories(site);
    TestSupport::WriteText(site / "index.html", "<title>Touchline</title>");
    TestSupport::WriteText(site / "touchline.wasm", "(wasm)");
    // The file lies one level above the site folder, just where a single step up would lead.
    TestSupport::WriteText(dir.Path() / "secret.txt", "not for the web");
    Served serve(dir.Path(), {"--site", site.string()});
    ASSERT_GT(serve.Port(), 0) << serve.Output();
    const std::string index = Get(serve.Port(), "/");
    EXPECT_EQ(index.rfind("HTTP/1.1 200", 0), 0u) << index;
    EXPECT_NE(index.find("<title>Touchline</title>"), std::string::npos);
    const std::string wasm = Get(serve.Port(), "/touchline.wasm");
    EXPECT_EQ(wasm.rfind("HTTP/1.1 200", 0), 0u) << wasm;
    // Browsers compile WebAssembly while it downloads only if it comes with this type.
    EXPECT_NE(wasm.find("application/wasm"), std::string::npos) << wasm;
    // "%2e" is an encoded dot, so the second path becomes the first once decoded, and a check made
    // before decoding would miss it.
    for (const char* outside : {"/../secret.txt", "/%2e%2e/secret.txt", "/nothing.html"}) {
        SCOPED_TRACE(outside);
        const std::string response = Get(serve.Port(), outside);
        EXPECT_EQ(response.find("not for the web"), std::string::npos);
        EXPECT_EQ(response.rfind("HTTP/1.1 200", 0), std::string::npos) << response;
    }
    EXPECT_EQ(serve.Stop(), 0);
}

TEST_F(OnlineRelay, BadArgumentsAndABusyPortAreRefusedOnOneLine) {
    // Arguments that make no sense exit with 2, while a relay that was asked for properly but
    // cannot run exits with 1, as the busy port below does.
    const ProcessResult bind = TestSupport::Run({TOUCHLINE_BINARY, "serve", "--bind", "everywhere"}, dir.Path());
    EXPECT_EQ(bind.exitCode, 2);
    EXPECT_NE(bind.err.find("--bind"), std::string::npos) << bind.err;
    // 70000 is above 65535, the highest port there is.
    const ProcessResult port = TestSupport::Run({TOUCHLINE_BINARY, "serve", "--port", "70000"}, dir.Path());
    EXPECT_EQ(port.exitCode, 2);
    Served first(dir.Path());
    ASSERT_GT(first.Port(), 0);
    const ProcessResult busy =
        TestSupport::Run({TOUCHLINE_BINARY, "serve", "--port", std::to_string(first.Port())}, dir.Path());
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_NE(busy.err.find("touchline serve: cannot listen on 127.0.0.1:" + std::to_string(first.Port())),
              std::string::npos)
        << busy.err;
    EXPECT_EQ(first.Stop(), 0);
}

}  // namespace
