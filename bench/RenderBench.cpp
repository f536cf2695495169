// The renderer's cost for a frame of the match at 1280 x 720: what building and submitting the
// frame costs the game's thread (the draw list, the draw calls and uploads, without waiting for
// the pixels), and the whole frame until its pixels are done on Mesa's software rasteriser, which
// sets the frame rate a machine without a GPU can reach.
//
// The software rasteriser also shades every vertex on the thread that submits; run the first
// benchmark with GALLIUM_NOOP=1 (the driver then draws nothing) for what the game and GL's own
// bookkeeping cost, as they would with a graphics card.

#include <benchmark/benchmark.h>

#include "Screen.h"
#include "host/Scene.h"
#include "host/render/DrawList.h"
#include "platform/gl/Gles.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "play/MatchDriver.h"
#include "support/AllocationCounter.h"
#include "support/SeededMatch.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

platform::RendererAssets Assets(float anisotropy) {
    platform::RendererAssets assets = Touchline::LoadRendererAssets();
    assets.anisotropy = anisotropy;
    return assets;
}

// The pictures of two frames one after the other, drawn in turn: the renderer shows a picture
// the same as the last one again without drawing it, and each must be drawn whole.

struct Frame {
    MatchInPlay match{3};
    platform::gl::OffscreenContext context{kWidth, kHeight};
    platform::Renderer renderer;
    host::render::DrawList lists[2];
    int next = 0;

    explicit Frame(float anisotropy = 8.0f) : renderer(Assets(anisotropy)) {
        Touchline::MatchDriver& driver = match.Driver();
        driver.Frames(60 * 5);  // into open play
        for (host::render::DrawList& list : lists) {
            driver.Frames(1);
            host::render::Extract(Scene(), {}, list, {kWidth, kHeight});
        }
        // Warm: every texture painted and uploaded, every buffer grown.
        for (int i = 0; i < 4; ++i) Draw(true);
    }
    host::Scene& Scene() { return match.Driver().Game().Scene(); }
    // The draw list of the moment to draw next.
    host::render::DrawList& List() { return lists[next]; }
    void Draw(bool finish) {
        renderer.Draw(lists[next], kWidth, kHeight, context.Framebuffer(), 0.0);
        next = 1 - next;
        if (finish) glFinish();
    }
};

void Counters(benchmark::State& state, const Frame& frame, long allocations) {
    const platform::FrameStats& stats = frame.renderer.Stats();
    state.counters["drawCalls"] = static_cast<double>(stats.drawCalls);
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_BuildAndSubmitMatchFrame(benchmark::State& state) {
    Frame frame;
    long allocations = 0;
    for (auto _ : state) {
        testing_alloc::Start();
        host::render::Extract(frame.Scene(), {}, frame.List(), {kWidth, kHeight});
        frame.Draw(false);
        allocations += testing_alloc::Stop();
        // The pixels are waited for outside the timing, so that frames do not queue up, and the
        // game moves on a frame, so that the next picture differs.
        state.PauseTiming();
        glFinish();
        frame.match.Driver().Frames(1);
        state.ResumeTiming();
    }
    Counters(state, frame, allocations);
}
BENCHMARK(BM_BuildAndSubmitMatchFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

// By the samples a pixel takes (the renderer multisamples with 4 where it can), the slant
// filtering of textures (8 in a snapshot, 1 in a live game on a software rasteriser) and the
// share of the picture's size the scene is drawn at, in hundredths.
void BM_DrawMatchFrameToItsPixels(benchmark::State& state) {
    Frame frame(static_cast<float>(state.range(1)));
    frame.renderer.SetSamples(static_cast<int>(state.range(0)));
    frame.renderer.SetSceneScale(static_cast<float>(state.range(2)) / 100.0f);
    frame.Draw(true);
    for (auto _ : state) frame.Draw(true);
    Counters(state, frame, 0);
    state.counters["framesPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawMatchFrameToItsPixels)
    ->ArgNames({"samples", "anisotropy", "scenePercent"})
    ->Args({1, 8, 100})
    ->Args({2, 8, 100})
    ->Args({4, 8, 100})
    ->Args({4, 1, 100})
    ->Args({1, 1, 100})
    ->Args({4, 1, 75})
    ->Args({2, 1, 75})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
