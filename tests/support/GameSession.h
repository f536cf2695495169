#pragma once
// The whole game in a scratch working directory, for tests that press its controls as a person
// would, frame by frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/GameScene.h"
#include "game/GameManager.h"
#include "play/MatchDriver.h"
#include "support/TestFiles.h"

namespace Entities {
class Stadium;
}

namespace TestSupport {

class GameSession {
public:
    explicit GameSession(std::uint64_t seed = 7);
    ~GameSession();

    Content::Game& Game() { return driver_->Game(); }
    Managers::GameManager& Manager() const;
    const std::filesystem::path& Directory() const { return dir_.Path(); }

    void Frames(int count = 1);
    // Runs frames until `ready` holds; false if it does not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& ready, int maxFrames = 2000);
    // Clicks the control and runs one frame; false when the click did not land.
    bool Press(const std::string& path);
    // Whether the node at `path` is shown.
    bool Shown(const std::string& path);
    template <class State>
    bool In() const {
        return Manager().IsCurrentState(typeid(State));
    }

    // From the start to the main menu.
    bool ToMainMenu();
    // From wherever the game stands through the main menu and the side and team screens to a
    // match in play, as the match driver goes: user one plays the home side when `userHome`,
    // else the computer plays both. Stops once the first kick-off is under way and the pause
    // button shows.
    bool ToMatchInPlay(bool userHome);
    // The same with user one on `userOne` (none: the computer plays both sides).
    bool ToMatchInPlay(Others::Enums::Side userOne);
    Touchline::MatchDriver& Driver() { return *driver_; }
    // The pause panel of a match in play.
    bool Pause();

private:
    TempDirectory dir_;
    WorkingDirectory cwd_;
    std::unique_ptr<Touchline::MatchDriver> driver_;
};

}  // namespace TestSupport
