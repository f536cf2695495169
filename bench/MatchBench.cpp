// A whole computer-against-computer match, and one AI tick of a full team in open play.

#include <benchmark/benchmark.h>

#include "match/Stadium.h"
#include "play/MatchDriver.h"
#include "player/Player.h"
#include "support/SeededMatch.h"
#include "team/Team.h"

namespace {

// Through the menus and extra time, at normal difficulty: about 150 s of game time, 9,000 frames.
void BM_WholeMatch(benchmark::State& state) {
    std::uint64_t seed = 1;
    for (auto _ : state) {
        SeededMatch o;
        o.seed = seed++;
        const MatchSummary s = PlayMatch(o);
        benchmark::DoNotOptimize(s.homeGoals);
        if (!s.finished || s.errors != 0) state.SkipWithError("the match did not finish cleanly");
    }
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->Iterations(20);

// One AI tick of a team and its eleven players, with the ball in play in midfield and both sides
// close around it: the team moves its lines and picks markers, the players decide.
void BM_TeamAiTick(benchmark::State& state) {
    MatchInPlay match(9);
    Touchline::MatchDriver& driver = match.Driver();
    Entities::Stadium& stadium = *Entities::Stadium::Instance();
    // On in open play until the away side defends with the ball in its half.
    for (int i = 0; i < 60 * 60 && !(stadium.MatchStatus() == Others::Enums::MatchStatus::on && i > 60 * 20 &&
                                     stadium.HomeTeam()->InControl());
         ++i) {
        driver.Frame();
    }
    Entities::Team& team = *stadium.AwayTeam();
    for (auto _ : state) {
        team.Custom();
        for (Entities::Player* p : team.Players()) p->Custom();
    }
}
BENCHMARK(BM_TeamAiTick)->Unit(benchmark::kMicrosecond);

}  // namespace
