// Filling the draw list of a full match frame: 22 footballers with their parts, the ball, the
// pitch, the camera and the game-on bar; and the whole picture of open play through the game loop.

#include <benchmark/benchmark.h>

#include "host/Scene.h"
#include "host/render/DrawList.h"
#include "play/GameLoop.h"
#include "play/MatchDriver.h"
#include "support/AllocationCounter.h"
#include "support/SeededMatch.h"

namespace {

void BM_ExtractMatchFrame(benchmark::State& state) {
    MatchInPlay match(3);
    Touchline::MatchDriver& driver = match.Driver();
    host::render::DrawList list;
    host::render::Extract(driver.Game().Scene(), {0.5f, 0.5f}, list);  // the scene keeps poses from here on
    driver.Frames(60 * 5);                                             // into open play
    host::render::Extract(driver.Game().Scene(), {0.5f, 0.5f}, list);
    long allocations = 0;
    for (auto _ : state) {
        testing_alloc::Start();
        host::render::Extract(driver.Game().Scene(), {0.5f, 0.5f}, list);
        allocations += testing_alloc::Stop();
        benchmark::DoNotOptimize(list.meshes.data());
    }
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    state.counters["widgets"] = static_cast<double>(list.widgets.size());
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ExtractMatchFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A picture of open play as the window makes one at 60 Hz: the frame that is due, with its
// physics step if it has one and the poses taken after it, the bodies posed, and the draw list.
void BM_LoopPictureOfOpenPlay(benchmark::State& state) {
    MatchInPlay match(3);
    Touchline::GameLoop& loop = match.Driver().Loop();
    loop.Draw();  // the scene keeps poses from here on
    match.Driver().Frames(60 * 5);
    for (auto _ : state) {
        loop.Advance(1.0 / 60.0);
        benchmark::DoNotOptimize(loop.Draw().draws.meshes.data());
    }
}
BENCHMARK(BM_LoopPictureOfOpenPlay)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5);

}  // namespace
