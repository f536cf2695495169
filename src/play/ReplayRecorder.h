#pragma once
// A replay in the making: what a person did, as the lines of a script of `touchline play` timed by
// the frame each lands on (the menus' presses and keys as they came), and each user's command of
// every frame in which it changed. Played again, the commands drive the match as they did, however
// the presses that made them land.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Settings.h"
#include "common/UserCommand.h"

namespace Touchline {

struct Script;

class ReplayRecorder {
public:
    explicit ReplayRecorder(std::uint64_t seed) : seed_(seed) {}

    // An input of the devices before the frame `frame` (counted from 0) runs: "click" and a
    // control's path, "key" and a key's name, "axis" with an axis's name and its value, ...
    void Note(const std::string& kind, const std::string& name, float value, std::uint64_t frame);
    // The users' commands of the frame `frame` that has run: a line for each that is not what the
    // last one left held.
    void Commands(const std::array<Others::UserCommand, 2>& commands, std::uint64_t frame);

    // Takes on a replay that was played up to the frame `frame` and has handed the game over: its
    // lines before that frame, and its users' commands as they stood, so that what the person does
    // from here follows it in the replay kept.
    void Continue(const Script& played, std::uint64_t frame, const std::array<Others::UserCommand, 2>& commands);

    // The settings of the match about to be played, as the kick-off screen shows it at the end of
    // the frame `frame`: played again, the match has them whatever settings are in force then.
    void Settings(const Managers::MatchSettings& settings, std::uint64_t frame);

    const std::vector<std::string>& Lines() const { return lines_; }
    // The replay as a script, ending after `framesRun` frames.
    std::string Text(std::uint64_t framesRun) const;
    // Writes the replay so far under Saves/replays; the path written, or empty.
    std::string Save(std::uint64_t framesRun) const;

private:
    std::uint64_t seed_;
    std::vector<std::string> lines_;
    std::array<Others::UserCommand, 2> last_{};
};

}  // namespace Touchline
