// touchline with no command: the game in a window, run by the game loop: the game's logic runs in
// its fixed frames of 1/60 s, as many as are due, and each picture shows the moment it is drawn.
// Every match played is kept as a script of what the person pressed, under Saves/replays/, which
// `touchline play --script` plays again.

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Commands.h"
#include "Screen.h"
#include "Trace.h"
#include "content/DataFile.h"
#include "content/GameScene.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/states/MatchInfo.h"
#include "host/Scene.h"
#include "host/render/DrawList.h"
#include "host/resources/Model.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/PointerRouter.h"
#include "host/ui/Press.h"
#include "host/ui/Widgets.h"
#include "match/Stadium.h"
#include "net/lws/ClientTransport.h"
#include "platform/audio/SoundOutput.h"
#include "platform/gl/Gles.h"
#include "platform/render/Renderer.h"
#include "platform/window/BrowserOpener.h"
#include "platform/window/Devices.h"
#include "platform/window/VirtualController.h"
#include "platform/window/Window.h"
#include "play/GameLoop.h"
#include "play/MatchDriver.h"
#include "play/MatchObserver.h"
#include "play/OnlineLobby.h"
#include "play/OnlineMatch.h"
#include "play/OnlinePlay.h"
#include "play/ReplayRecorder.h"
#include "play/ScriptRunner.h"
#include "presentation/InputController.h"
#include "presentation/TouchDetection.h"
#include "statemachine/State.h"

namespace Touchline {
namespace {

using Clock = std::chrono::steady_clock;

// The frame-time overlay (F3): how long pictures take, the draw calls of the last one and the
// game's physics steps in the last frame.
class Overlay {
public:
    void Picture(double seconds, int drawCalls, std::uint64_t physicsSteps) {
        average_ = average_ <= 0.0 ? seconds : average_ * 0.95 + seconds * 0.05;
        text_ = fmt::format("{:.2f} ms  {:.0f} fps  {} draw calls  {} physics steps", average_ * 1000.0, 1.0 / average_,
                            drawCalls, physicsSteps);
    }
    // In the bottom left corner, clear of the scoreboard and the pause button along the top.
    void AddTo(host::render::DrawList& list) const {
        host::render::WidgetDraw& w = list.widgets.emplace_back();
        w.kind = host::render::WidgetDraw::Kind::text;
        w.rect = {list.screen.x + 8.0f, list.screen.y + list.screen.height - 32.0f, 600.0f, 28.0f};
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

bool IsPressable(const host::Node& node) {
    if (!node.ActiveInHierarchy()) return false;
    if (const auto* control = node.GetComponent<host::ui::Control>(); control && !control->Interactable()) return false;
    return (node.GetComponent<host::ui::Control>() || node.GetComponent<TouchDetection>()) &&
           !host::ui::IsCovered(node);
}

void ForEachNode(const host::Node& node, const std::function<void(const host::Node&)>& visit) {
    visit(node);
    for (std::size_t i = 0; i < node.ChildCount(); ++i) ForEachNode(*node.Child(i), visit);
}

// What --trace prints, a line each, after the game's time: each screen as the game goes to it
// with the controls a person can press on it (their rectangles in window pixels: x, y, width,
// height), the keyboard focus as it moves, the match's events, and twice a second of a match the
// trace line of `touchline play --trace`.
class WindowTrace {
public:
    WindowTrace(Content::Game& game, const host::ui::PointerRouter& router, host::ui::FocusNavigator& focus)
        : game_(game),
          router_(router),
          focus_(focus),
          observer_([this](const TickerEvent& event) { Say("match " + TickerLine(event, observer_.Report())); }) {}

    void AfterFrame() {
        observer_.Observe();
        const double time = game_.Scene().GetTime().time;
        const double beat = (std::floor(time / kTraceInterval + 1e-6) + 1.0) * kTraceInterval;
        if (!CurrentMatch()) {
            nextTrace_ = -1.0;
            return;
        }
        // On the same beat as play --trace's, so that the two can be laid side by side: the first
        // line of a match waits for the beat.
        if (nextTrace_ < 0.0) nextTrace_ = beat;
        if (time + 1e-9 >= nextTrace_) {
            const std::string line = TraceLine(game_);
            const std::size_t trace = line.find("trace ");
            Say(trace == std::string::npos ? line : line.substr(trace));
            nextTrace_ = beat;
        }
    }
    // After a picture is drawn, `realSeconds` after the last one, its scene drawn at `sceneShare`
    // of the window's size: every two seconds, how many pictures a second were drawn.
    void PictureRate(double realSeconds, float sceneShare) {
        rateSeconds_ += realSeconds;
        ++ratePictures_;
        if (rateSeconds_ < kRateInterval) return;
        Say(fmt::format("pictures {:.1f} a second, the scene at {:.2f} of the window", ratePictures_ / rateSeconds_,
                        sceneShare));
        rateSeconds_ = 0.0;
        ratePictures_ = 0;
    }
    // After a picture is drawn: the screen and its controls as the person sees them.
    void AfterPicture() {
        const std::string screen = ScreenName();
        if (screen != screen_) Say("screen " + screen);
        screen_ = screen;
        // Walked every picture, as a panel shown or hidden uncovers or covers controls.
        std::string controls;
        ForEachNode(game_.Scene().Root(), [&](const host::Node& node) {
            if (!IsPressable(node)) return;
            const host::ui::Rect area = host::ui::AreaOf(node, host::ui::CanvasMapping::Reference());
            float x = 0.0f, y = 0.0f;
            router_.Mapping().CanvasToScreen(area.x, area.y, x, y);
            const float scale = router_.Mapping().scale;
            controls += fmt::format("control {} {:.0f} {:.0f} {:.0f} {:.0f}\n", host::ui::ControlPath(node), x, y,
                                    area.width * scale, area.height * scale);
        });
        if (controls != controls_) {
            for (std::size_t from = 0, to; (to = controls.find('\n', from)) != std::string::npos; from = to + 1) {
                Say(controls.substr(from, to - from));
            }
            controls_ = std::move(controls);
        }
        const host::Node* focused = focus_.Focused();
        const std::string focus = focused ? host::ui::ControlPath(*focused) : std::string();
        if (focus != focus_path_) {
            Say("focus " + (focus.empty() ? std::string("none") : focus));
            focus_path_ = focus;
        }
    }
    void Say(const std::string& line) const {
        std::cout << fmt::format("{:.2f} {}", game_.Scene().GetTime().unscaledTime, line) << std::endl;
    }

private:
    static constexpr double kTraceInterval = 0.5;
    static constexpr double kRateInterval = 2.0;

    Content::Game& game_;
    const host::ui::PointerRouter& router_;
    host::ui::FocusNavigator& focus_;
    MatchObserver observer_;
    std::string screen_;
    std::string controls_;
    std::string focus_path_;
    double nextTrace_ = -1.0;  // the game time of the next trace line; below 0 outside a match
    double rateSeconds_ = 0.0;
    int ratePictures_ = 0;
};

}  // namespace

int PlayInWindow(const CLI::App& program, const WindowGameOptions& options) {
    std::optional<Script> script;
    if (!options.replay.empty()) {
        std::string error;
        script = ReadScript(options.replay, error);
        if (!script) return Fail(program, error, kExitUsage);
    }
    std::string why;
    platform::WindowOptions windowOptions;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    std::unique_ptr<platform::Window> window = platform::Window::Open(windowOptions, why);
    if (!window) {
        std::cout << "touchline: " << why << "; playing a match in the terminal instead" << std::endl;
        MatchOptions match;
        match.seed = options.seed;
        return WatchInTerminal(program, match, 1.0);
    }
    try {
        platform::RendererAssets assets = LoadRendererAssets();
        // Where the processor draws, a live game keeps its frame rate rather than the snapshot's
        // finish: no slant filtering (a third of the frame there).
        if (platform::DrawnBySoftware()) assets.anisotropy = 1.0f;
        platform::Renderer renderer(assets);
        // The sound device before the game, whose loading screen starts the menu music.
        const platform::audio::SoundOutput sound = platform::audio::StartSound();
        if (!sound.Audible()) std::cout << "touchline: " << sound.Status() << std::endl;
        // Rate opens the project's page in the person's browser.
        host::services::Services::Current().urls = std::make_shared<platform::BrowserOpener>();
        Content::Game game(options.seed);
        host::Scene& scene = game.Scene();
        host::ui::PointerRouter router(scene);
        host::ui::FocusNavigator focus(scene);
        platform::Devices devices(scene.Input(), router, focus);
        // A replay drives the game in place of the person, until it is over.
        std::optional<ScriptRunner> replaying;
        if (script) {
            replaying.emplace(game, *script);
            if (auto refused = replaying->Check()) return Fail(program, options.replay + ": " + *refused, kExitUsage);
            devices.SetGameInput(false);
        }
        // What the person does is kept as a replay; a replay played keeps what the person does
        // once it has handed the game over, after its own lines.
        ReplayRecorder replay(options.seed);
        bool recording = !replaying;
        devices.SetRecorder([&](const platform::InputNote& note) {
            if (recording) replay.Note(note.kind, note.name, note.value, scene.GetTime().frameCount);
        });
        // For tests: a controller made of software, driven by lines on standard input.
        std::optional<platform::VirtualController> virtualPad;
        if (const char* wanted = std::getenv("TOUCHLINE_VIRTUAL_CONTROLLER");
            wanted && std::string(wanted) == "stdin") {
            virtualPad.emplace(STDIN_FILENO);
            if (!virtualPad->Attached())
                std::cout << "touchline: no virtual controller: " << SDL_GetError() << std::endl;
        }
        devices.OpenControllers();
        std::optional<WindowTrace> trace;
        if (options.trace) trace.emplace(game, router, focus);

        // Online: the person's menus stay in this game (its online screens host, join or watch
        // through the lobby, or --room goes to a room at once); the room's match plays in one of
        // its own, which the window shows and the person's hands steer from its start.
        std::optional<OnlineLobby> lobby;
        bool onlineFromCommandLine = false;
        std::optional<host::ui::PointerRouter> matchRouter;
        std::optional<host::ui::FocusNavigator> matchFocus;
        std::optional<platform::Devices> matchDevices;
        platform::Devices* hands = &devices;
        host::ui::PointerRouter* pointer = &router;
        const Clock::time_point onlineSince = Clock::now();
        if (!options.server.empty()) {
            Net::RoomCode room{};
            if (!options.room.empty() && !Net::ParseRoomCode(options.room, room))
                return Fail(program, "--room: a room's code is six letters, not " + options.room, kExitUsage);
            const auto hostEntry = [&game, seed = options.seed] {
                game.MakeCurrent();
                return OnlineLobby::StoredEntry(seed);
            };
            lobby.emplace([server = options.server] { return std::make_unique<Net::ClientTransport>(server); },
                          hostEntry, OnlineLobby::SiteOf(options.server));
            lobby->Publish(game.Scene());
            if (!options.room.empty() || options.watch) {
                OnlinePlay::Entry entry = hostEntry();
                entry.room = room;
                entry.wish = options.watch ? Net::Wish::Watch : Net::Wish::Play;
                lobby->Start(entry);
                onlineFromCommandLine = true;
            }
        }

        std::string statusText;
        GameLoop loop(game);
        // Where pictures come slower than the display's refresh, the scene is drawn with fewer
        // pixels (down to half the window's each way) and stretched; the interface stays sharp.
        loop.ChooseSceneScale(0.5f * window->PixelRatio(), window->PixelRatio(), window->RefreshSeconds());
        bool matchSeen = false;  // a match is being played whose replay is to be kept
        bool wasAtKickOffScreen = false;
        // The replay's inputs for the frame, until it is over and the person's take over.
        loop.OnFrameStart([&](std::uint64_t) {
            if (!replaying || replaying->BeforeFrame()) return;
            if (!replaying->Failure().empty())
                std::cout << "touchline: " << options.replay << ": " << replaying->Failure() << std::endl;
            std::cout << "touchline: the replay is over; the game is yours" << std::endl;
            replaying.reset();
            devices.SetGameInput(true);
            const auto* input = Others::InputController::Instance();
            replay.Continue(*script, scene.GetTime().frameCount,
                            input ? input->Commands() : std::array<Others::UserCommand, 2>{});
            recording = true;
            // A match the replay played to its end is its own; one the person plays on is kept.
            if (Entities::Stadium::Instance() == nullptr) matchSeen = false;
        });
        // A screen come to the front gets its first focus in the frame it opens.
        loop.OnFrameEnd([&](std::uint64_t) {
            focus.Refresh();
            // The commands the person gave, kept with the replay (while one plays, its own stand).
            // The match's settings are kept as the kick-off screen comes up.
            Managers::GameManager* manager = Managers::GameManager::Instance();
            const bool atKickOffScreen = manager && manager->IsCurrentState<States::GameManager::MatchInfo>();
            if (recording && atKickOffScreen && !wasAtKickOffScreen)
                replay.Settings(manager->MatchSettings(), scene.GetTime().frameCount - 1);
            wasAtKickOffScreen = atKickOffScreen;
            if (recording) {
                if (const auto* input = Others::InputController::Instance())
                    replay.Commands(input->Commands(), scene.GetTime().frameCount - 1);
            }
            if (trace) trace->AfterFrame();
        });
        Overlay overlay;
        bool showOverlay = false;
        Clock::time_point last = Clock::now();
        double waited = 0.0;      // by the last swap, for the display's refresh
        bool sceneDrawn = false;  // by the last picture, rather than shown again
        for (bool running = true; running;) {
            SDL_Event event;
            bool screenshot = false;
            if (virtualPad) virtualPad->Poll();
            while (SDL_PollEvent(&event)) {
                switch (hands->Handle(event, *window)) {
                    case platform::WindowAction::quit: {
                        // Closing the window in a match asks first (a second close goes). An
                        // online match is the room's, left as the relay tells the other side.
                        const bool online = lobby && lobby->Play() && lobby->Play()->Match();
                        if (online) {
                            running = false;
                            break;
                        }
                        game.MakeCurrent();
                        Managers::GameManager* manager = Managers::GameManager::Instance();
                        if (!manager || manager->MayQuit()) running = false;
                        break;
                    }
                    case platform::WindowAction::toggleFullscreen:
                        window->ToggleFullscreen();
                        break;
                    case platform::WindowAction::toggleOverlay:
                        showOverlay = !showOverlay;
                        break;
                    case platform::WindowAction::screenshot:
                        screenshot = true;
                        break;
                    case platform::WindowAction::resized:
                    case platform::WindowAction::none:
                        break;
                }
            }
            const Clock::time_point now = Clock::now();
            const double real = std::chrono::duration<double>(now - last).count();
            // What the last picture took to make and show, without waiting for the display.
            if (sceneDrawn) loop.PictureTook(real - waited);
            last = now;
            const std::uint64_t stepsBefore = scene.GetTime().physicsStepCount;
            OnlinePlay* online = lobby ? lobby->Play() : nullptr;
            OnlineMatch* match = online ? online->Match() : nullptr;
            if (running && !match) loop.Advance(real);
            // The menus may have hosted, joined or left a room.
            online = lobby ? lobby->Play() : nullptr;
            if (online) {
                const double onlineNow = std::chrono::duration<double>(now - onlineSince).count();
                const auto stageBefore = online->GetStage();
                lobby->Update(onlineNow);
                for (const std::string& line : online->TakeLines()) std::cout << "touchline: " << line << std::endl;
                if (stageBefore == OnlinePlay::Stage::Joining && online->GetStage() != stageBefore) {
                    // The relay's own site serves the game to a phone: the same address over HTTP.
                    const std::string code = Net::ToString(online->Session().Room());
                    std::cout << "touchline: room " << code << "; on a phone open " << lobby->Site()
                              << "?online=" << code << std::endl;
                }
                if (!match && (match = online->Match())) {
                    // The person's hands go to the match's game.
                    Content::Game& played = match->Game();
                    matchRouter.emplace(played.Scene());
                    matchFocus.emplace(played.Scene());
                    matchDevices.emplace(played.Scene().Input(), *matchRouter, *matchFocus);
                    matchDevices->OpenControllers();
                    hands = &*matchDevices;
                    pointer = &*matchRouter;
                }
                if (match && match->Game().QuitRequested()) running = false;
            }
            if (game.QuitRequested()) running = false;
            // A match that has been played and is gone: its replay is kept.
            const bool inMatch = Entities::Stadium::Instance() != nullptr;
            if (inMatch) matchSeen = true;
            if (matchSeen && (!inMatch || !running) && recording) {
                const std::string saved = replay.Save(scene.GetTime().frameCount);
                if (!saved.empty()) {
                    std::cout << "touchline: the match is kept in " << saved << " (touchline --replay " << saved
                              << " --seed " << options.seed << ")" << std::endl;
                }
                matchSeen = false;
            }

            int width = 0, height = 0;
            window->DrawableSize(width, height);
            pointer->SetScreen(static_cast<float>(width), static_cast<float>(height));
            OnlineMatch* shownMatch = online ? online->Match() : nullptr;
            Picture& picture =
                (shownMatch ? shownMatch->Loop() : loop).Draw({static_cast<float>(width), static_cast<float>(height)});
            sound.Play(picture.sounds);
            host::render::DrawList& list = picture.draws;
            if (showOverlay) overlay.AddTo(list);
            // The online screens say the room's state themselves; the match and the menus of a room
            // entered from the command line show it over the picture.
            if (online && (shownMatch || onlineFromCommandLine)) {
                statusText = online->StatusLine(std::chrono::duration<double>(Clock::now() - onlineSince).count());
                AddOnlineStatus(list, statusText, shownMatch != nullptr);
            }
            renderer.SetSceneScale(picture.sceneShare);
            renderer.Draw(list, width, height, 0,
                          (shownMatch ? shownMatch->Game() : game).Scene().GetTime().unscaledTime);
            sceneDrawn = !renderer.Stats().sceneKept;
            if (trace) {
                trace->AfterPicture();
                trace->PictureRate(real, picture.sceneShare);
            }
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
                const std::string path =
                    (dir / fmt::format("screen-{:06d}.png",
                                       (shownMatch ? shownMatch->Game() : game).Scene().GetTime().frameCount))
                        .string();
                if (std::string why; WritePngFile(upright, path, &why))
                    std::cout << "touchline: screenshot " << path << std::endl;
                else
                    std::cerr << "touchline: no screenshot: " << why << std::endl;
            }
            waited = window->Swap();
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
