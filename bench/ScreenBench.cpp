// A frame of the live window on a screen of the game: the game's frame, then its picture until
// the pixels are done on Mesa's software rasteriser at 1280 x 720, drawn as the window draws it
// there (4 samples where the scene is drawn, no slant filtering): the match, the team management
// screen over it and the pause panel, each reached by the script its screenshot is taken from.
// Their frames a second are what a machine without a graphics card can reach on each screen.
// Run with LP_NUM_THREADS=0 (the rasteriser then works on the calling thread) for the work a
// picture costs, which the CPU column then holds whole.

#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <string>

#include "Screen.h"
#include "content/GameScene.h"
#include "host/Scene.h"
#include "host/render/DrawList.h"
#include "platform/gl/Gles.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/render/Renderer.h"
#include "play/ScriptRunner.h"
#include "support/TestFiles.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct ScreenMoment {
    const char* script;  // under docs/screenshots/scripts
    double at;           // seconds since the game started
};
// By the benchmark's first argument.
constexpr std::array<ScreenMoment, 3> kScreens{{
    {"match.txt", 14.0},
    {"team-management.txt", 21.9},
    {"pause.txt", 30.8},
}};

platform::RendererAssets Assets() {
    platform::RendererAssets assets = Touchline::LoadRendererAssets();
    assets.anisotropy = 1.0f;
    return assets;
}

// The samples a pixel takes and the share of the picture's size the scene is drawn at, in
// hundredths (the live window on a software rasteriser draws it at 75).
void BM_DrawScreenToItsPixels(benchmark::State& state) {
    const ScreenMoment& moment = kScreens[static_cast<std::size_t>(state.range(0))];
    TestSupport::TempDirectory directory;
    TestSupport::WorkingDirectory inside(directory.Path());
    std::string error;
    std::optional<Touchline::Script> script =
        Touchline::ReadScript(std::string(TOUCHLINE_SOURCE_DIR "/docs/screenshots/scripts/") + moment.script, error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::gl::OffscreenContext context(kWidth, kHeight);
    platform::Renderer renderer(Assets());
    renderer.SetSamples(static_cast<int>(state.range(1)));
    renderer.SetSceneScale(static_cast<float>(state.range(2)) / 100.0f);
    Content::Game game(1);
    Touchline::ScriptRunner runner(game, std::move(*script));
    while (static_cast<double>(runner.Frames()) * Content::Game::kFrameSeconds < moment.at - 1e-9 &&
           runner.BeforeFrame()) {
        game.RunFrame();
    }
    if (!runner.Failure().empty()) {
        state.SkipWithError(runner.Failure().c_str());
        return;
    }
    host::render::DrawList list;
    const auto draw = [&] {
        host::render::Extract(game.Scene(), {}, list, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
        renderer.Draw(list, kWidth, kHeight, context.Framebuffer(), game.Scene().GetTime().time);
        glFinish();
    };
    // Warm: every picture painted and packed, every buffer grown.
    for (int i = 0; i < 3; ++i) draw();
    for (auto _ : state) {
        game.RunFrame();
        draw();
    }
    const platform::FrameStats& stats = renderer.Stats();
    state.counters["drawCalls"] = static_cast<double>(stats.drawCalls);
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["framesPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawScreenToItsPixels)
    ->ArgNames({"screen", "samples", "scenePercent"})
    ->Args({0, 4, 100})
    ->Args({1, 4, 100})
    ->Args({2, 4, 100})
    ->Args({0, 4, 75})
    ->Args({1, 4, 75})
    ->Args({2, 4, 75})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
