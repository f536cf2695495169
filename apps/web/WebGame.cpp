#include "WebGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "Screen.h"
#include "game/GameManager.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/gl/Gles.h"
#include "statemachine/State.h"

namespace Touchline::Web {
namespace {

constexpr const char* kPauseButton = "GameOnMenu/Pause";
constexpr const char* kMainMenuState = "States.GameManager.MainMenu";
// Share of the newest picture in the running averages.
constexpr double kAverageWeight = 0.05;

bool MainMenuInFront() {
    const auto* manager = Managers::GameManager::Instance();
    const State* state = manager ? manager->CurrentStatePointer() : nullptr;
    return state && state->FullTypeName() == kMainMenuState;
}

// Whether the page is on a screen that takes touches (a phone or a tablet).
EM_JS(int, touchline_touch_screen, (), { return navigator.maxTouchPoints > 0 || "ontouchstart" in window ? 1 : 0; });

}  // namespace

WebGame::WebGame(std::unique_ptr<platform::web::WebCanvas> canvas, std::uint64_t seed)
    : canvas_(std::move(canvas)),
      renderer_(LoadRendererAssets()),
      // The sound device before the game, whose loading screen starts the menu music. The
      // browser starts it at the first touch, click or key.
      sound_(platform::audio::StartSound()),
      game_(std::make_unique<Content::Game>(seed)),
      router_(game_->Scene()),
      focus_(game_->Scene()),
      devices_(game_->Scene().Input(), router_, focus_, *canvas_),
      loop_(*game_) {
    game_->Scene().Input().SetTouchScreen(touchline_touch_screen() != 0);
    devices_.Listen();
}

WebGame::~WebGame() = default;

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

    devices_.PollControllers();
    canvas_->Fit();
    loop_.Advance(real);

    const int width = canvas_->Width();
    const int height = canvas_->Height();
    router_.SetScreen(static_cast<float>(width), static_cast<float>(height));
    const Touchline::Picture& picture = loop_.Draw({static_cast<float>(width), static_cast<float>(height)});
    renderer_.Draw(picture.draws, width, height, 0, game_->Scene().GetTime().unscaledTime);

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
