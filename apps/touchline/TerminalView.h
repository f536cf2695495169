#pragma once
// The game drawn live in the terminal: the pitch view of what the screen shows, the score bar and
// the latest ticker lines, redrawn in place a few times a second and paced so that game time runs
// `speed` times as fast as real time. Escape codes go only to a terminal: written anywhere else,
// each picture is plain text. A terminal too small for the pitch gets one line saying so.

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

#include "host/render/DrawList.h"

namespace Content {
class Game;
}

namespace Touchline {

class TerminalView {
public:
    // Pictures drawn per second of real time, and ticker lines kept under the pitch.
    static constexpr double kPicturesPerSecond = 8.0;
    static constexpr std::size_t kTickerLines = 4;

    TerminalView(Content::Game& game, double speed);

    void AddTickerLine(std::string line);
    // After each frame: waits until the frame is due and draws when a picture is due.
    void OnFrame(std::uint64_t frames);
    // The last picture, then `report` on a cleared screen.
    void Finish(const std::string& report);
    // The cursor back after an interruption.
    void Restore() const;

    bool Terminal() const { return terminal_; }

private:
    void Draw();
    std::string Picture();

    Content::Game& game_;
    double speed_;
    bool terminal_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastDrawn_{};
    std::deque<std::string> ticker_;
    host::render::DrawList list_;
    bool dirty_ = true;
    bool cleared_ = false;
};

// Interrupted (SIGINT, SIGTERM), a terminal gets its cursor and colours back before the program
// quits with 130.
void RestoreTerminalOnInterrupt();

// The text without its terminal escape sequences.
std::string WithoutEscapes(const std::string& text);
// The columns and rows the pitch view needs, and whether a terminal of that size is enough.
struct TerminalSize {
    int columns = 0;
    int rows = 0;
};
TerminalSize PitchViewNeeds();
bool FitsPitchView(TerminalSize terminal);

}  // namespace Touchline
