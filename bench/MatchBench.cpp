// A whole computer-against-computer match, one logic frame of open play, and one AI tick of a full
// team in open play.

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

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

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One logic frame (1/60 s: the physics steps due, every tick, the routines, the animators) of a
// whole match while the ball is in play, as the game runs it headless. Only frames of open play
// are timed, by the processor time of this thread (so that a busy machine does not inflate it):
// the frames between them (restarts, the half-time break) run untimed, and a match played to its
// end is followed by the next seed's.
void BM_OpenPlayLogicFrame(benchmark::State& state) {
    std::uint64_t seed = 1;
    auto match = std::make_unique<MatchInPlay>(seed);
    int frames = 0;
    for (auto _ : state) {
        for (;;) {
            const Entities::Stadium* stadium = Entities::Stadium::Instance();
            if (stadium && stadium->MatchStatus() == Others::Enums::MatchStatus::on) break;
            if (!stadium || ++frames > 60 * 60 * 30) {
                match.reset();
                match = std::make_unique<MatchInPlay>(++seed);
                frames = 0;
                continue;
            }
            match->Driver().Frame();
        }
        const double start = ThreadSeconds();
        match->Driver().Frame();
        state.SetIterationTime(ThreadSeconds() - start);
        ++frames;
    }
    state.counters["matches"] = static_cast<double>(seed);
}
BENCHMARK(BM_OpenPlayLogicFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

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
