// touchline with no command: the game in a window. The game's logic runs in its fixed frames of
// 1/60 s, as many as the frame clock says are due; each picture is drawn between the last two.
// Every match played is kept as a script of what the person pressed, under Saves/replays/, which
// `touchline play --script` plays again.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Commands.h"
#include "Screen.h"
#include "content/DataFile.h"
#include "content/GameScene.h"
#include "game/GameManager.h"
#include "host/FrameClock.h"
#include "host/Scene.h"
#include "host/render/DrawList.h"
#include "host/resources/Model.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/PointerRouter.h"
#include "match/Stadium.h"
#include "platform/audio/SoundOutput.h"
#include "platform/gl/Gles.h"
#include "platform/render/Renderer.h"
#include "platform/window/Devices.h"
#include "platform/window/Window.h"
#include "play/MatchDriver.h"
#include "statemachine/State.h"

namespace Touchline {
namespace {

using Clock = std::chrono::steady_clock;

// What the person pressed, as the lines of a script, timed by the frame each lands on.
class ReplayRecorder {
public:
    explicit ReplayRecorder(std::uint64_t seed) : seed_(seed) {}

    void Note(const platform::InputNote& note, std::uint64_t framesRun) {
        // Halfway into the frame about to run: `play` applies a line on the first frame that ends
        // at or after its time.
        const double time = (static_cast<double>(framesRun) + 0.5) * Content::Game::kFrameSeconds;
        std::string line = fmt::format("{:.4f} {}", time, note.kind);
        if (!note.name.empty()) line += " " + note.name;
        if (note.kind == "axis") line += fmt::format(" {}", note.value);
        lines_.push_back(std::move(line));
    }
    // Writes the replay so far; the path written, or empty.
    std::string Save(std::uint64_t framesRun) const {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::create_directories("Saves/replays", ec);
        const std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        const std::string path = fmt::format("Saves/replays/match-{}.txt", stamp);
        std::ofstream out(path + ".writing");
        out << "# A match played in the window. Play it again with:\n"
            << "#   touchline play --seed " << seed_ << " --script " << path << "\n";
        for (const std::string& line : lines_) out << line << "\n";
        out << fmt::format("{:.4f} end\n", (static_cast<double>(framesRun) + 0.5) * Content::Game::kFrameSeconds);
        out.close();
        if (!out) return {};
        fs::rename(path + ".writing", path, ec);
        return ec ? std::string() : path;
    }

private:
    std::uint64_t seed_;
    std::vector<std::string> lines_;
};

// The frame-time overlay (F3): how long pictures take, the draw calls of the last one and the
// game's physics steps in the last frame.
class Overlay {
public:
    void Picture(double seconds, int drawCalls, std::uint64_t physicsSteps) {
        average_ = average_ <= 0.0 ? seconds : average_ * 0.95 + seconds * 0.05;
        text_ = fmt::format("{:.2f} ms  {:.0f} fps  {} draw calls  {} physics steps", average_ * 1000.0, 1.0 / average_, drawCalls,
                            physicsSteps);
    }
    void AddTo(host::render::DrawList& list) const {
        host::render::WidgetDraw& w = list.widgets.emplace_back();
        w.kind = host::render::WidgetDraw::Kind::text;
        w.rect = {list.screen.x + 8.0f, list.screen.y + 4.0f, 600.0f, 28.0f};
        w.text = text_;
        w.style.size = 20.0f;
        w.style.align = host::ui::HorizontalAlign::left;
        w.style.colour = {255, 255, 120, 255};
    }

private:
    double average_ = 0.0;
    std::string text_;
};

std::string ScreenName() {
    const auto* manager = Managers::GameManager::Instance();
    const State* state = manager ? manager->CurrentStatePointer() : nullptr;
    return state ? std::string(state->FullTypeName()) : std::string("starting");
}

}  // namespace

int PlayInWindow(const CLI::App& program, std::uint64_t seed, bool fullscreen, bool traceScreens) {
    std::string why;
    platform::WindowOptions options;
    options.fullscreen = fullscreen;
    std::unique_ptr<platform::Window> window = platform::Window::Open(options, why);
    if (!window) {
        std::cout << "touchline: " << why << "; playing a match in the terminal instead" << std::endl;
        MatchOptions match;
        match.seed = seed;
        return WatchInTerminal(program, match, 1.0);
    }
    try {
        const platform::RendererAssets assets = LoadRendererAssets();
        platform::Renderer renderer(assets);
        // The sound device before the game, whose loading screen starts the menu music.
        const platform::audio::SoundOutput sound = platform::audio::StartSound();
        if (!sound.Audible()) std::cout << "touchline: " << sound.Status() << std::endl;
        Content::Game game(seed);
        host::Scene& scene = game.Scene();
        host::ui::PointerRouter router(scene);
        host::ui::FocusNavigator focus(scene);
        platform::Devices devices(scene.Input(), router, focus);
        ReplayRecorder replay(seed);
        devices.SetRecorder([&](const platform::InputNote& note) { replay.Note(note, scene.GetTime().frameCount); });
        devices.OpenControllers();

        host::FrameClock clock;
        host::render::DrawList list;
        Overlay overlay;
        bool showOverlay = false;
        bool matchSeen = false;
        std::string lastScreen;
        Clock::time_point last = Clock::now();
        for (bool running = true; running;) {
            SDL_Event event;
            bool screenshot = false;
            while (SDL_PollEvent(&event)) {
                switch (devices.Handle(event, *window)) {
                    case platform::WindowAction::quit: running = false; break;
                    case platform::WindowAction::toggleFullscreen: window->ToggleFullscreen(); break;
                    case platform::WindowAction::toggleOverlay: showOverlay = !showOverlay; break;
                    case platform::WindowAction::screenshot: screenshot = true; break;
                    case platform::WindowAction::resized:
                    case platform::WindowAction::none: break;
                }
            }
            const Clock::time_point now = Clock::now();
            const double real = std::chrono::duration<double>(now - last).count();
            last = now;
            const std::uint64_t stepsBefore = scene.GetTime().physicsStepCount;
            for (int due = clock.Advance(real); due > 0; --due) {
                game.RunFrame();
                if (game.QuitRequested()) running = false;
            }
            // A match that has been played and is gone: its replay is kept.
            const bool inMatch = Entities::Stadium::Instance() != nullptr;
            if (inMatch) matchSeen = true;
            if (matchSeen && (!inMatch || !running)) {
                const std::string saved = replay.Save(scene.GetTime().frameCount);
                if (!saved.empty()) std::cout << "touchline: the match is kept in " << saved << std::endl;
                matchSeen = false;
            }
            if (traceScreens) {
                const std::string screen = ScreenName();
                if (screen != lastScreen) {
                    std::cout << fmt::format("{:.2f} screen {}", scene.GetTime().unscaledTime, screen) << std::endl;
                    lastScreen = screen;
                }
            }

            int width = 0, height = 0;
            window->DrawableSize(width, height);
            router.SetScreen(static_cast<float>(width), static_cast<float>(height));
            host::render::Extract(scene, clock.Alpha(), list, {static_cast<float>(width), static_cast<float>(height)});
            if (showOverlay) overlay.AddTo(list);
            renderer.Draw(list, width, height, 0, scene.GetTime().unscaledTime);
            overlay.Picture(real, renderer.Stats().drawCalls, scene.GetTime().physicsStepCount - stepsBefore);
            if (screenshot) {
                platform::Image image(width, height);
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
                platform::Image upright(width, height);
                for (int y = 0; y < height; ++y) {
                    std::copy_n(image.At(0, height - 1 - y), static_cast<std::size_t>(width) * 4, upright.At(0, y));
                }
                const char* folder = std::getenv("TOUCHLINE_SCREENSHOTS");
                std::error_code ec;
                const std::filesystem::path dir = folder ? folder : "Saves/screenshots";
                std::filesystem::create_directories(dir, ec);
                const std::string path = (dir / fmt::format("screen-{:06d}.png", scene.GetTime().frameCount)).string();
                if (WritePngFile(upright, path)) std::cout << "touchline: screenshot " << path << std::endl;
            }
            window->Swap();
        }
        return 0;
    } catch (const Content::DataError& e) {
        return Fail(program, e.what(), kExitFailure);
    } catch (const host::resources::ModelError& e) {
        return Fail(program, e.what(), kExitFailure);
    } catch (const platform::gl::GlError& e) {
        return Fail(program, std::string("cannot draw: ") + e.what(), kExitFailure);
    }
}

}  // namespace Touchline
