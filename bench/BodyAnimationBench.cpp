// The footballers' bodies: sampling, blending and skinning all 22 of them for one frame of a
// match in open play, and the measures of how they move over whole seeded matches.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <vector>

#include "host/Node.h"
#include "match/Stadium.h"
#include "play/MatchDriver.h"
#include "player/Player.h"
#include "presentation/BodyAnimation.h"
#include "support/AllocationCounter.h"
#include "support/MotionMeasures.h"
#include "support/SeededMatch.h"
#include "team/Team.h"

namespace {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::vector<Others::BodyAnimation*> Bodies() {
    std::vector<Others::BodyAnimation*> bodies;
    const Entities::Stadium& stadium = *Entities::Stadium::Instance();
    for (const Entities::Team* team : {stadium.HomeTeam(), stadium.AwayTeam()}) {
        for (const Entities::Player* p : team->Players())
            bodies.push_back(p->GetNode().GetComponent<Others::BodyAnimation>());
    }
    return bodies;
}

// The match plays headless (nothing poses by itself); each iteration is one frame of it, and the
// time is what posing the 22 bodies for that frame takes on this thread.
void BM_PoseAllPlayers(benchmark::State& state) {
    MatchInPlay match(3);
    Touchline::MatchDriver& driver = match.Driver();
    const std::vector<Others::BodyAnimation*> bodies = Bodies();
    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < 300; ++i) {  // into open play, posed, so that every path has been taken once
        driver.Frame();
        for (auto* b : bodies) b->Animate(kFrame);
    }
    std::vector<double> samples;
    samples.reserve(1 << 16);
    long allocations = 0;
    for (auto _ : state) {
        driver.Frame();
        testing_alloc::Start();
        const double start = ThreadSeconds();
        for (auto* b : bodies) b->Animate(kFrame);
        const double took = ThreadSeconds() - start;
        allocations += testing_alloc::Stop();
        state.SetIterationTime(took);
        if (samples.size() < samples.capacity()) samples.push_back(took);
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples.empty() ? 0.0 : samples[samples.size() / 2] * 1e3;
    state.counters["players"] = static_cast<double>(bodies.size());
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PoseAllPlayers)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Whole seeded matches with the bodies posed: the planted foot's speed over the ground at jog
// and at sprint, and the kicking boot's distance from the ball at each kick's frame.
void BM_MotionMeasures(benchmark::State& state) {
    MotionMeasures all;
    double jogSum = 0.0, sprintSum = 0.0;
    for (auto _ : state) {
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            const MotionMeasures m = MeasureMotion(seed, 0);
            jogSum += m.jog.meanSpeed * m.jog.frames;
            sprintSum += m.sprint.meanSpeed * m.sprint.frames;
            all.jog.frames += m.jog.frames;
            all.sprint.frames += m.sprint.frames;
            all.kicks += m.kicks;
            all.kicksUnseen += m.kicksUnseen;
            all.kickDistances.insert(all.kickDistances.end(), m.kickDistances.begin(), m.kickDistances.end());
        }
    }
    state.counters["skate_jog_m_s"] = all.jog.frames ? jogSum / all.jog.frames : 0.0;
    state.counters["skate_sprint_m_s"] = all.sprint.frames ? sprintSum / all.sprint.frames : 0.0;
    state.counters["jog_frames"] = all.jog.frames;
    state.counters["sprint_frames"] = all.sprint.frames;
    state.counters["kicks"] = all.kicks;
    state.counters["kicks_unseen"] = all.kicksUnseen;
    state.counters["kick_worst_m"] = all.WorstKick();
}
BENCHMARK(BM_MotionMeasures)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
