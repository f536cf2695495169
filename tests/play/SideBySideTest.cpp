// Two games in one process are two worlds: played side by side, their frames interleaved in one
// thread, each plays as it plays alone, event for event and digest for digest.

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/GameScene.h"
#include "play/GameLoop.h"
#include "play/MatchDriver.h"
#include "play/MatchObserver.h"
#include "play/ScriptRunner.h"
#include "support/TestFiles.h"

namespace {

// One game driven by a script, and what it told.
struct ScriptedGame {
    ScriptedGame(const std::string& script, std::uint64_t seed) : game(seed) {
        std::string error;
        auto parsed = Touchline::ReadScript(std::string(TOUCHLINE_TEST_DIR) + "/../docs/" + script, error);
        EXPECT_TRUE(parsed) << error;
        runner = std::make_unique<Touchline::ScriptRunner>(game, parsed ? *parsed : Touchline::Script{});
        loop = std::make_unique<Touchline::GameLoop>(game);
    }
    // One frame, if the script has one more; what it told kept.
    bool Step() {
        if (!runner->BeforeFrame()) return false;
        loop->RunFrame();
        observer.Observe();
        if (const auto digest = Touchline::CurrentDigest()) digests.push_back(*digest);
        return true;
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const Touchline::TickerEvent& e : observer.Report().events) out.push_back(Touchline::EventJson(e).dump());
        return out;
    }

    Content::Game game;
    std::unique_ptr<Touchline::ScriptRunner> runner;
    std::unique_ptr<Touchline::GameLoop> loop;
    Touchline::MatchObserver observer;
    std::vector<std::uint64_t> digests;
};

TEST(SideBySide, TwoGamesInterleavedFrameByFramePlayAsEachAlone) {
    TestSupport::TempDirectory dir;
    TestSupport::WorkingDirectory inside(dir.Path());
    // A user's match that scores, and the first half of a computer's match.
    const std::pair<const char*, std::uint64_t> games[] = {{"examples/score-a-goal.txt", 1},
                                                           {"screenshots/scripts/tv-match.txt", 5}};
    std::vector<std::vector<std::uint64_t>> aloneDigests;
    std::vector<std::vector<std::string>> aloneEvents;
    for (const auto& [script, seed] : games) {
        ScriptedGame alone(script, seed);
        while (alone.Step()) {
        }
        aloneDigests.push_back(alone.digests);
        aloneEvents.push_back(alone.Events());
        ASSERT_GT(alone.digests.size(), 1000u) << script;
        ASSERT_GE(alone.Events().size(), 1u) << script;
    }

    ScriptedGame a(games[0].first, games[0].second);
    ScriptedGame b(games[1].first, games[1].second);
    for (bool going = true; going;) {
        const bool stepped = a.Step();
        going = b.Step() || stepped;
    }
    EXPECT_EQ(a.Events(), aloneEvents[0]);
    EXPECT_EQ(b.Events(), aloneEvents[1]);
    for (const auto& [run, alone] : {std::pair{&a, &aloneDigests[0]}, std::pair{&b, &aloneDigests[1]}}) {
        ASSERT_EQ(run->digests.size(), alone->size());
        for (std::size_t i = 0; i < alone->size(); ++i) {
            ASSERT_EQ(run->digests[i], (*alone)[i]) << "side by side, a game parted from itself alone at frame " << i;
        }
    }
}

// Whole matches, through their menus, extra time and penalties included, one frame of one and
// then one of the other, each on a thread of its own that waits for its turn.
TEST(SideBySide, TwoWholeMatchesTakingTurnsFrameByFramePlayAsEachAlone) {
    TestSupport::TempDirectory dir;
    TestSupport::WorkingDirectory inside(dir.Path());
    struct Played {
        std::vector<std::string> events;
        std::uint64_t lastDigest = 0;
        std::uint64_t frames = 0;
    };
    const auto play = [](std::uint64_t seed, const std::function<void()>& afterFrame) {
        Touchline::MatchOptions options;
        options.seed = seed;
        Touchline::MatchDriver driver(options);
        Played played;
        driver.Listen({}, [&](Content::Game&) {
            if (const auto digest = Touchline::CurrentDigest()) played.lastDigest = *digest;
            if (afterFrame) afterFrame();
        });
        const Touchline::MatchReport report = driver.Play({});
        for (const Touchline::TickerEvent& e : report.events) played.events.push_back(Touchline::EventJson(e).dump());
        played.frames = driver.Frames();
        return played;
    };
    // Seed 6 goes to penalties, seed 4 to extra time.
    const std::uint64_t seeds[] = {6, 4};
    const Played alone[] = {play(seeds[0], {}), play(seeds[1], {})};

    std::mutex guard;
    std::condition_variable changed;
    int turn = 0;
    bool done[2] = {false, false};
    Played together[2];
    const auto side = [&](int me) {
        {
            std::unique_lock lock(guard);
            changed.wait(lock, [&] { return turn == me; });
        }
        const auto handOver = [&] {
            std::unique_lock lock(guard);
            turn = 1 - me;
            changed.notify_all();
            changed.wait(lock, [&] { return turn == me || done[1 - me]; });
        };
        together[me] = play(seeds[me], handOver);
        std::unique_lock lock(guard);
        done[me] = true;
        turn = 1 - me;
        changed.notify_all();
    };
    std::thread first(side, 0);
    std::thread second(side, 1);
    first.join();
    second.join();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("seed " + std::to_string(seeds[i]));
        EXPECT_GT(alone[i].events.size(), 4u);
        EXPECT_EQ(together[i].events, alone[i].events);
        EXPECT_EQ(together[i].frames, alone[i].frames);
        EXPECT_EQ(together[i].lastDigest, alone[i].lastDigest);
    }
}

}  // namespace
