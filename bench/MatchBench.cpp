// A whole computer-against-computer match, and one AI tick of a full team in open play.

#include <benchmark/benchmark.h>

#include "content/MatchWorld.h"
#include "game/GameManager.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "support/MatchRunner.h"
#include "support/MatchSetup.h"
#include "team/Team.h"

namespace {

// Through extra time, at normal difficulty: about 150 s of game time, 9,000 frames.
void BM_WholeMatch(benchmark::State& state) {
    std::uint64_t seed = 1;
    for (auto _ : state) {
        MatchOptions o;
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
    host::GameRandom().Seed(9);
    host::Scene scene;
    Content::MatchWorld world = Content::BuildMatchWorld(scene);
    ChooseMatch(*world.manager, 0, 1);
    scene.Instantiate(*world.stadium, {}, host::Quat::Identity());
    Entities::Stadium& stadium = *Entities::Stadium::Instance();
    for (int i = 0; i < 90; ++i) scene.RunFrame(1.0 / 60.0);
    scene.Input().PressKey("Space");
    // Into open play, then on until the away side defends with the ball in its half.
    for (int i = 0; i < 60 * 60 && !(stadium.MatchStatus() == Others::Enums::MatchStatus::on && i > 60 * 20 &&
                                      stadium.HomeTeam()->InControl());
         ++i) {
        scene.RunFrame(1.0 / 60.0);
    }
    Entities::Team& team = *stadium.AwayTeam();
    for (auto _ : state) {
        team.Custom();
        for (Entities::Player* p : team.Players()) p->Custom();
    }
}
BENCHMARK(BM_TeamAiTick)->Unit(benchmark::kMicrosecond);

}  // namespace
