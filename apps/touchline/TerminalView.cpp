/*
 * Paces a running game against the wall clock and prints it as text pictures. OnFrame sleeps until
 * a frame's due time and then lets Draw print what Picture builds: the pitch when the draw list
 * shows one, otherwise a line about the menus with the ticker under it. A new ticker line marks
 * the picture dirty, so the next frame draws without waiting for the picture rate. Whether
 * standard output is a terminal is settled once, in the constructor, and decides if escape codes
 * are kept or stripped.
 */
#include "TerminalView.h"

#include <csignal>
#include <sys/ioctl.h>
#include <unistd.h>

#include <iostream>
#include <optional>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "PitchView.h"
#include "content/GameScene.h"
#include "game/GameManager.h"
#include "host/Scene.h"
#include "statemachine/State.h"

namespace Touchline {
namespace {

using WallClock = std::chrono::steady_clock;

// The terminal's size, when standard output is one that tells it.
std::optional<TerminalSize> SizeOfTerminal() {
    winsize size{};
    // The call can succeed and still report zero columns or rows. That counts as unknown too, and
    // Picture then skips its size check.
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return std::nullopt;
    return TerminalSize{size.ws_col, size.ws_row};
}

volatile std::sig_atomic_t restoreTerminal = 0;

// Only write and _exit are used, as both may be called in a signal handler; flushing a stream or
// running destructors may not be. SIGTERM also ends with 130.
extern "C" void RestoreAndQuit(int) {
    constexpr char kShowCursor[] = "\x1b[0m\x1b[?25h\n";
    if (restoreTerminal) (void)::write(STDOUT_FILENO, kShowCursor, sizeof kShowCursor - 1);
    ::_exit(130);
}

}  // namespace

void RestoreTerminalOnInterrupt() {
    // Set before the handlers are installed, so that a signal arriving at once already finds the
    // right value.
    restoreTerminal = ::isatty(STDOUT_FILENO) == 1 ? 1 : 0;
    std::signal(SIGINT, RestoreAndQuit);
    std::signal(SIGTERM, RestoreAndQuit);
}

std::string WithoutEscapes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\x1b') {
            out += text[i];
            continue;
        }
        // A control sequence: ESC [ parameters and intermediates, then one final letter.
        if (i + 1 < text.size() && text[i + 1] == '[') {
            std::size_t j = i + 2;
            while (j < text.size() && !(text[j] >= '@' && text[j] <= '~')) ++j;
            // Leaves i on the final letter, which the loop's ++i then passes: in "\x1b[2Ja", j
            // stops at the J (index 3) and copying resumes at the a. A sequence cut off by the end
            // of the text drops the rest; an ESC without [ is dropped alone.
            i = j;
        }
    }
    return out;
}

TerminalSize PitchViewNeeds() {
    const PitchViewSize pitch;
    // The speed line, the score bar, the pitch, the legend and the ticker.
    return {pitch.columns, 1 + 1 + pitch.rows + 1 + static_cast<int>(TerminalView::kTickerLines)};
}

bool FitsPitchView(TerminalSize terminal) {
    const TerminalSize needs = PitchViewNeeds();
    return terminal.columns >= needs.columns && terminal.rows >= needs.rows;
}

TerminalView::TerminalView(Content::Game& game, double speed)
    : game_(game), speed_(speed), terminal_(::isatty(STDOUT_FILENO) == 1), start_(WallClock::now()) {}

void TerminalView::AddTickerLine(std::string line) {
    ticker_.push_back(std::move(line));
    if (ticker_.size() > kTickerLines) ticker_.pop_front();
    dirty_ = true;
}

void TerminalView::OnFrame(std::uint64_t frames) {
    // Game time runs `speed` times as fast as real time.
    const auto due = start_ + std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(
                                  static_cast<double>(frames) * Content::Game::kFrameSeconds / speed_));
    // Due times count from start_, not from the last frame, so oversleeping does not add up and a
    // late game catches up without sleeping. At speed 2, frame 120 (of 1/60 s) is due after one
    // second. speed_ must be above zero, as it divides.
    std::this_thread::sleep_until(due);
    const auto now = WallClock::now();
    if (!dirty_ && now - lastDrawn_ < std::chrono::duration<double>(1.0 / kPicturesPerSecond)) return;
    Draw();
    lastDrawn_ = now;
    dirty_ = false;
}

std::string TerminalView::Picture() {
    if (terminal_) {
        // Asked anew for each picture, so a resized terminal is noticed at the next one.
        if (const auto size = SizeOfTerminal(); size && !FitsPitchView(*size)) {
            const TerminalSize needs = PitchViewNeeds();
            return fmt::format("Touchline: the terminal is {}x{}; the pitch needs at least {}x{}\x1b[K\n\x1b[J",
                               size->columns, size->rows, needs.columns, needs.rows);
        }
    }
    // What the screen shows at the last frame.
    host::render::Extract(game_.Scene(), host::render::PictureTime{}, list_);
    std::string picture;
    if (ShowsPitch(list_)) {
        picture += fmt::format("(x{})\x1b[K\n", speed_);
        picture += DrawPitch(list_, {ticker_.begin(), ticker_.end()});
    } else {
        const auto* manager = Managers::GameManager::Instance();
        const State* state = manager ? manager->CurrentStatePointer() : nullptr;
        picture += fmt::format("Touchline: in the menus ({})\x1b[K\n", state ? state->FullTypeName() : "starting");
        for (const std::string& line : ticker_) picture += line + "\x1b[K\n";
    }
    return picture;
}

void TerminalView::Draw() {
    std::string picture = Picture();
    if (!terminal_) {
        std::cout << WithoutEscapes(picture) << "\n" << std::flush;
        return;
    }
    const char* home = "\x1b[H";
    if (!cleared_) {
        // Only the first picture wipes the screen and hides the cursor. Later ones overwrite it
        // from the top left, which avoids flicker; \x1b[K and the closing \x1b[J erase what a
        // longer line or taller picture left behind.
        home = "\x1b[2J\x1b[H\x1b[?25l";
        cleared_ = true;
    }
    std::cout << home << picture << "\x1b[J" << std::flush;
}

void TerminalView::Finish(const std::string& report) {
    // Draws whatever the picture rate says, so that plain output ends with the final state above
    // the report.
    Draw();
    if (terminal_) {
        std::cout << "\x1b[?25h\x1b[2J\x1b[H" << report << std::flush;
    } else {
        std::cout << "\n" << report << std::flush;
    }
}

void TerminalView::Restore() const {
    if (terminal_) std::cout << "\x1b[0m\x1b[?25h" << std::flush;
}

}  // namespace Touchline
