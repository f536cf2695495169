#include "WebGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "Screen.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "net/web/WebSocketTransport.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/gl/Gles.h"
#include "play/OnlineMatch.h"
#include "statemachine/State.h"

namespace Touchline::Web {
namespace {

constexpr const char* kPauseButton = "GameOnMenu/Pause";
constexpr const char* kMainMenuState = "States.GameManager.MainMenu";
// Share of the newest picture in the running averages.
constexpr double kAverageWeight = 0.05;
constexpr double kTouchTargetCss = 44.0;
constexpr double kLeastTextCss = 12.0;
// The 3D scene's sharpness: pictures are to take no more than a thirtieth of a second, for which
// the scene may be drawn as coarse as three quarters of a device pixel a CSS pixel.
constexpr double kPictureBudget = 1.0 / 30.0;
constexpr float kLeastSceneScale = 0.75f;
// How often the safe-area insets are asked for again, in ms: by the clock rather than by the
// pictures, which a slow phone draws few of a second.
constexpr double kInsetsInterval = 250.0;

bool MainMenuInFront() {
    const auto* manager = Managers::GameManager::Instance();
    const State* state = manager ? manager->CurrentStatePointer() : nullptr;
    return state && state->FullTypeName() == kMainMenuState;
}

// Whether the page is on a screen that takes touches (a phone or a tablet).
EM_JS(int, touchline_touch_screen, (), { return navigator.maxTouchPoints > 0 || "ontouchstart" in window ? 1 : 0; });

// The page's safe-area inset at an edge (0 left, 1 top, 2 right, 3 bottom), in CSS pixels: what a
// notch or a rounded corner covers, as the browser tells it through env(). A test may stand in
// for a phone's notch by setting Module.safeInsets = [left, top, right, bottom].
EM_JS(double, touchline_safe_inset, (int edge), {
    if (Module.safeInsets) return Module.safeInsets[edge] || 0;
    let probe = document.getElementById("safe-area-probe");
    if (!probe) {
        probe = document.createElement("div");
        probe.id = "safe-area-probe";
        probe.style.cssText = "position: fixed; visibility: hidden; pointer-events: none; " +
                              "padding-left: env(safe-area-inset-left); padding-top: env(safe-area-inset-top); " +
                              "padding-right: env(safe-area-inset-right); padding-bottom: env(safe-area-inset-bottom)";
        document.body.appendChild(probe);
    }
    const style = getComputedStyle(probe);
    return parseFloat([ style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom ][edge]) || 0;
});

// The insets as shares of the canvas, which fills the page.
host::input::InputSystem::SafeArea PageSafeArea(double cssWidth, double cssHeight) {
    if (!(cssWidth > 0.0) || !(cssHeight > 0.0)) return {};
    return {static_cast<float>(touchline_safe_inset(0) / cssWidth),
            static_cast<float>(touchline_safe_inset(1) / cssHeight),
            static_cast<float>(touchline_safe_inset(2) / cssWidth),
            static_cast<float>(touchline_safe_inset(3) / cssHeight)};
}

}  // namespace

WebGame::WebGame(std::unique_ptr<platform::web::WebCanvas> canvas, std::uint64_t seed, bool relay)
    : canvas_(std::move(canvas)),
      renderer_(LoadRendererAssets()),
      // The sound device before the game, whose loading screen starts the menu music. The
      // browser starts it at the first touch, click or key.
      sound_(platform::audio::StartSound()),
      game_(std::make_unique<Content::Game>(seed)),
      router_(game_->Scene()),
      focus_(game_->Scene()),
      loop_(*game_) {
    devices_.emplace(game_->Scene().Input(), router_, focus_, *canvas_);
    game_->Scene().Input().SetTouchScreen(touchline_touch_screen() != 0);
    devices_->Listen();
    // A screen come to the front gets its first focus in the frame it opens.
    loop_.OnFrameEnd([this](std::uint64_t) { focus_.Refresh(); });
    if (relay) MakeLobby();
}

WebGame::~WebGame() = default;

Content::Game& WebGame::Game() {
    OnlinePlay* online = lobby_ ? lobby_->Play() : nullptr;
    OnlineMatch* match = online ? online->Match() : nullptr;
    return match ? match->Game() : *game_;
}

void WebGame::MakeLobby() {
    if (lobby_) return;
    const auto hostEntry = [this] {
        game_->MakeCurrent();
        return OnlineLobby::StoredEntry(static_cast<std::uint64_t>(emscripten_get_now() * 1000.0));
    };
    lobby_.emplace([] { return std::make_unique<Net::WebSocketTransport>(Net::WebSocketTransport::PageRelayUrl()); },
                   hostEntry, OnlineLobby::SiteOf(Net::WebSocketTransport::PageRelayUrl()));
    lobby_->Publish(game_->Scene());
    lobby_->OnMatchMade([this](Content::Game& match) {
        host::input::InputSystem& mine = game_->Scene().Input();
        host::input::InputSystem& input = match.Scene().Input();
        input.SetTouchScreen(mine.TouchScreen());
        input.SetScreenSafeArea(mine.ScreenSafeArea());
        input.SetTouchTargetPixels(mine.TouchTargetPixels());
        input.SetLeastTextPixels(mine.LeastTextPixels());
    });
}

void WebGame::PlayOnline(const std::string& room, bool watch) {
    MakeLobby();
    game_->MakeCurrent();
    OnlinePlay::Entry entry = OnlineLobby::StoredEntry(static_cast<std::uint64_t>(emscripten_get_now() * 1000.0));
    if (!room.empty() && !Net::ParseRoomCode(room, entry.room)) {
        onlineFailure_ = "a room's code is six letters";
        return;
    }
    entry.wish = watch ? Net::Wish::Watch : Net::Wish::Play;
    onlineFailure_.clear();
    lobby_->Start(entry);
    onlineFromAddress_ = true;
}

void WebGame::HandsTo(host::Scene& scene) {
    devices_.reset();
    if (&scene == &game_->Scene()) {
        matchRouter_.reset();
        matchFocus_.reset();
        devices_.emplace(scene.Input(), router_, focus_, *canvas_);
    } else {
        matchRouter_.emplace(scene);
        matchFocus_.emplace(scene);
        devices_.emplace(scene.Input(), *matchRouter_, *matchFocus_, *canvas_);
    }
    devices_->Listen();
}

void WebGame::Picture() {
    const double now = emscripten_performance_now();
    if (!Running()) return;
    // The first picture (and the first after a pause) shows one frame on: never a scene that no
    // frame has set up yet.
    const double real = last_ < 0.0 ? Content::Game::kFrameSeconds : (now - last_) / 1000.0;
    if (last_ >= 0.0) {
        const double interval = now - last_;
        times_.intervalAverage = times_.intervalAverage <= 0.0
                                     ? interval
                                     : times_.intervalAverage * (1.0 - kAverageWeight) + interval * kAverageWeight;
    }
    last_ = now;

    devices_->PollControllers();
    canvas_->Fit();
    // The time between two pictures is what the browser took to draw the last one.
    if (sceneDrawn_) (handsOn_ ? handsOn_->Loop() : loop_).PictureTook(real);
    if (const double ratio = canvas_->PixelRatio() > 0.0 ? canvas_->PixelRatio() : 1.0; ratio != sceneRatio_) {
        loop_.ChooseSceneScale(std::min(kLeastSceneScale, static_cast<float>(ratio)), static_cast<float>(ratio),
                               kPictureBudget);
        sceneRatio_ = ratio;
    }
    // Turning the phone moves the notch: the insets are asked for again now and then.
    if (insetsAskedAt_ < 0.0 || now - insetsAskedAt_ >= kInsetsInterval) {
        insetsAskedAt_ = now;
        const double ratio = canvas_->PixelRatio() > 0.0 ? canvas_->PixelRatio() : 1.0;
        Game().Scene().Input().SetScreenSafeArea(PageSafeArea(canvas_->Width() / ratio, canvas_->Height() / ratio));
        // A finger is sure of a target 44 CSS pixels across, and a phone's small screen is read
        // at 12 CSS pixels and more.
        host::input::InputSystem& input = Game().Scene().Input();
        input.SetTouchTargetPixels(static_cast<float>(kTouchTargetCss * ratio));
        input.SetLeastTextPixels(input.TouchScreen() ? static_cast<float>(kLeastTextCss * ratio) : 0.0f);
    }
    // A touch screen's menus are pressed with a finger: no focus waits on them.
    (matchFocus_ ? *matchFocus_ : focus_).SetFocusesNewScreens(!game_->Scene().Input().TouchScreen());
    if (!handsOn_) loop_.Advance(real);
    // The menus may have hosted, joined or left a room.
    OnlinePlay* online = lobby_ ? lobby_->Play() : nullptr;
    if (online) {
        try {
            lobby_->Update(now / 1000.0);
        } catch (const DriveError& e) {
            onlineFailure_ = e.what();
            lobby_->Leave();
            online = nullptr;
        }
        for (const std::string& line : online ? online->TakeLines() : std::vector<std::string>{})
            emscripten_log(EM_LOG_CONSOLE, "touchline: %s", line.c_str());
    }
    onlineStatus_ = online ? online->StatusLine(now / 1000.0) : onlineFailure_;
    OnlineMatch* match = online ? online->Match() : nullptr;
    if (match != handsOn_) {
        // The person's hands go to the room's match from its start, and back to his own game's
        // menus if the room is gone.
        HandsTo(match ? match->Game().Scene() : game_->Scene());
        handsOn_ = match;
        if (match) {
            const double ratio = canvas_->PixelRatio() > 0.0 ? canvas_->PixelRatio() : 1.0;
            match->Loop().ChooseSceneScale(std::min(kLeastSceneScale, static_cast<float>(ratio)),
                                           static_cast<float>(ratio), kPictureBudget);
        }
    }
    GameLoop& shown = match ? match->Loop() : loop_;

    const int width = canvas_->Width();
    const int height = canvas_->Height();
    Router().SetScreen(static_cast<float>(width), static_cast<float>(height));
    Touchline::Picture& picture = shown.Draw({static_cast<float>(width), static_cast<float>(height)});
    // The online screens say the room's state themselves; the match and a room the address asked
    // for show it over the picture.
    if (match || onlineFromAddress_ || !online) AddOnlineStatus(picture.draws, onlineStatus_, match != nullptr);
    sound_.Play(picture.sounds);
    renderer_.SetSceneScale(picture.sceneShare);
    renderer_.Draw(picture.draws, width, height, 0, Game().Scene().GetTime().unscaledTime);
    sceneDrawn_ = !renderer_.Stats().sceneKept;

    const double work = emscripten_performance_now() - now;
    times_.workAverage =
        times_.workAverage <= 0.0 ? work : times_.workAverage * (1.0 - kAverageWeight) + work * kAverageWeight;
    ++times_.pictures;
    if (times_.firstPicture < 0.0) times_.firstPicture = now;
    if (times_.firstMenu < 0.0 && MainMenuInFront()) times_.firstMenu = now;
}

void WebGame::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    const bool wasRunning = Running();
    hidden_ = hidden;
    if (wasRunning && !Running()) Suspend();
    if (!wasRunning && Running()) Resume();
}

void WebGame::SetUpright(bool upright) {
    if (upright == upright_) return;
    const bool wasRunning = Running();
    upright_ = upright;
    if (wasRunning && !Running()) Suspend();
    if (!wasRunning && Running()) Resume();
}

void WebGame::Suspend() {
    PauseMatch();
    // The pause is the next frame's to carry out: run it now, before the frames stop.
    loop_.RunFrame();
    if (platform::audio::OpenAlBackend* backend = sound_.Backend()) backend->SetPaused(true);
    emscripten_pause_main_loop();
}

void WebGame::Resume() {
    if (platform::audio::OpenAlBackend* backend = sound_.Backend()) backend->SetPaused(false);
    // The time away is not played: the match waits on its pause screen for the person.
    last_ = -1.0;
    emscripten_resume_main_loop();
}

// As the match's pause button does; nothing when no match is in play or it is paused already.
void WebGame::PauseMatch() { game_->Click(kPauseButton); }

}  // namespace Touchline::Web
