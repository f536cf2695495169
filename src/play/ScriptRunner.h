#pragma once
// A script of timed inputs played into a game, frame by frame: before each of the game's frames
// the runner applies the lines that fall due by the end of that frame, as a person's hands would
// have. `touchline play`, snapshots of a scripted moment and replays in the window all drive the
// game through it, so a script means the same everywhere.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "play/Script.h"
#include "presentation/InputController.h"

namespace Content {
class Game;
}

namespace Touchline {

class ScriptRunner {
public:
    using Say = std::function<void(const std::string&)>;

    // A script with command lines gives the users' commands from its first on.
    ScriptRunner(Content::Game& game, Script script);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // The first line that names a button, axis, key or control the game does not have, as
    // "line N: why" (a near miss in case is offered).
    std::optional<std::string> Check() const;

    // Applies the lines due by the end of the coming frame, telling `say` of each. False when
    // the script is over (its `end` line, or past its last line's time) or a line failed, in
    // which case the frame should not run.
    bool BeforeFrame(const Say& say = {});

    // "line N: could not press ..." once a control could not be pressed when its line came.
    const std::string& Failure() const { return failure_; }
    // Frames the runner has let run.
    std::uint64_t Frames() const { return frame_; }

private:
    Content::Game& game_;
    Script script_;
    std::size_t next_ = 0;
    std::uint64_t frame_ = 0;
    double stop_ = 0.0;
    std::string failure_;
    bool over_ = false;
    Others::InputController* input_ = nullptr;  // where the script's commands go, if it has any
    Others::InputController::UserCommands commands_{};
    bool commandsGiven_ = false;
};

// The script in `path`, or why it cannot be used (unreadable, or its first bad line).
std::optional<Script> ReadScript(const std::string& path, std::string& error);

}  // namespace Touchline
