#pragma once
// The game on a web page: the canvas, the renderer, the sound, the page's input and the game,
// driven by the browser's animation frames through the same game loop as the desktop window
// (fixed frames of 1/60 s, as many as are due before each picture). Where pictures come slower
// than thirty a second (a phone whose processor draws, at its full pixel ratio), the 3D scene is
// drawn with fewer pixels, down to three quarters of the page's own, under a sharp interface. A hidden page pauses the
// match as its pause button does and stops the frames and the sound until the page is shown
// again; so does a phone held upright, which the page asks the person to turn.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/GameScene.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/PointerRouter.h"
#include "platform/audio/SoundOutput.h"
#include "platform/render/Renderer.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebDevices.h"
#include "play/GameLoop.h"
#include "play/OnlineLobby.h"
#include "play/OnlinePlay.h"

namespace Touchline::Web {

// How the page's frames went, for the page's tests and its measurements.
struct FrameTimes {
    double firstPicture = -1.0;    // ms since the page's navigation began, once drawn
    double firstMenu = -1.0;       // the first picture with the main menu in front
    double workAverage = 0.0;      // ms of game frames and drawing per picture, recently
    double intervalAverage = 0.0;  // ms between pictures, recently
    std::uint64_t pictures = 0;
};

class WebGame {
public:
    // Throws what the desktop program reports as a failure (a bad data file, no WebGL 2).
    // With `relay`, the server the page came from relays matches: the main menu offers "Online".
    WebGame(std::unique_ptr<platform::web::WebCanvas> canvas, std::uint64_t seed, bool relay);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // One animation frame of the browser: the game's frames that are due, then the picture.
    void Picture();
    // Online play through the relay of the server the page came from, as the page's address
    // asked (?online=, ?watch=): a new room (no code) or the room of `room`, to play in or, with
    // `watch`, to watch. The main menu's "Online" does the same through the lobby.
    void PlayOnline(const std::string& room, bool watch);

    // The page was hidden (true) or shown again; held upright on a touch screen (true) or turned.
    void SetHidden(bool hidden);
    void SetUpright(bool upright);

    // The game on the screen: the person's own, or the online match's once it has started.
    Content::Game& Game();
    host::ui::PointerRouter& Router() { return matchRouter_ ? *matchRouter_ : router_; }
    // Online play, if the page plays online.
    const OnlinePlay* Online() const { return lobby_ ? lobby_->Play() : nullptr; }
    // Online play's line over the picture, empty for none.
    const std::string& OnlineStatus() const { return onlineStatus_; }
    const platform::web::WebCanvas& Canvas() const { return *canvas_; }
    const FrameTimes& Times() const { return times_; }
    bool Running() const { return !hidden_ && !upright_; }
    const platform::audio::SoundOutput& Sound() const { return sound_; }
    // Device pixels a CSS pixel the 3D scene is drawn at.
    float SceneScale() const { return loop_.SceneScale(); }

private:
    void Suspend();
    void Resume();
    void PauseMatch();
    void MakeLobby();
    // The page's input goes to `game`'s scene: the person's own game, or the room's match.
    void HandsTo(host::Scene& scene);

    std::unique_ptr<platform::web::WebCanvas> canvas_;
    platform::Renderer renderer_;
    platform::audio::SoundOutput sound_;
    std::unique_ptr<Content::Game> game_;
    host::ui::PointerRouter router_;
    host::ui::FocusNavigator focus_;
    std::optional<platform::web::WebDevices> devices_;
    GameLoop loop_;
    // Online: the person's game keeps his menus (its online screens go through the lobby), the
    // room's match plays in one of its own, which the page shows and the person's hands steer
    // from its start.
    std::optional<OnlineLobby> lobby_;
    bool onlineFromAddress_ = false;  // ?online= or ?watch=: no online screen shows the room's state
    OnlineMatch* handsOn_ = nullptr;  // the match the page's input goes to, if any
    std::optional<host::ui::PointerRouter> matchRouter_;
    std::optional<host::ui::FocusNavigator> matchFocus_;
    std::string onlineStatus_;
    std::string onlineFailure_;  // the page's own: a bad code in the address, a match that would not start
    FrameTimes times_;
    double last_ = -1.0;           // ms of the last picture
    double sceneRatio_ = 0.0;      // the pixel ratio the scene's scale is chosen up to
    double insetsAskedAt_ = -1.0;  // ms of the last look at the safe-area insets
    bool sceneDrawn_ = false;      // by the last picture, rather than shown again
    bool hidden_ = false;
    bool upright_ = false;
};

}  // namespace Touchline::Web
