// What rollback would cost in online play, where a peer would predict the other's command, play
// on, and on a wrong guess go back and play the frames again: a frame of the room's match played
// again, the digest's walk over the match's state (as little as a saved state must read), and
// the nearest thing to restoring a state that the game has, its match made anew and driven to
// the kick-off.

#include <benchmark/benchmark.h>

#include "content/GameScene.h"
#include "play/OnlineMatch.h"

namespace {

using namespace Touchline;

MatchOptions RoomMatch() {
    Net::Start start;
    start.settings = OnlineSettings(1, Others::Enums::Difficulty::normal, 5);
    start.choices[0] = {0, static_cast<std::uint8_t>(Others::Enums::Kit::home)};
    start.choices[1] = {3, static_cast<std::uint8_t>(Others::Enums::Kit::away)};
    Content::Game lobby(1);
    lobby.MakeCurrent();
    std::string why;
    return ReadStart(start, why).value();
}

std::array<OnlineMatch::Command, 2> Running(std::uint32_t frame) {
    Others::UserCommand home{};
    home.stickX = (frame / 120) % 2 ? 1.0f : -1.0f;
    home.sprint = true;
    home.pass = home.passDown = frame % 90 == 0;
    return {home, Others::UserCommand{}};
}

void BM_OnlineMatchFrame(benchmark::State& state) {
    OnlineMatch match(RoomMatch());
    match.StartMatch();
    match.SetCommands(Running);
    match.PlayFrames(600);
    for (auto _ : state) {
        if (match.IsOver()) {
            state.SkipWithError("the match ended");
            break;
        }
        match.PlayFrames(1);
    }
}
BENCHMARK(BM_OnlineMatchFrame)->Iterations(3000);

void BM_OnlineMatchDigest(benchmark::State& state) {
    OnlineMatch match(RoomMatch());
    match.StartMatch();
    match.SetCommands(Running);
    match.PlayFrames(600);
    for (auto _ : state) benchmark::DoNotOptimize(match.Digest());
}
BENCHMARK(BM_OnlineMatchDigest);

void BM_OnlineMatchMadeToTheKickOff(benchmark::State& state) {
    const MatchOptions options = RoomMatch();
    for (auto _ : state) {
        OnlineMatch match(options);
        match.StartMatch();
        benchmark::DoNotOptimize(match.Frame());
    }
}
BENCHMARK(BM_OnlineMatchMadeToTheKickOff)->Unit(benchmark::kMillisecond);

}  // namespace
