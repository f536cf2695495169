// touchline watch: the match of `touchline match`, drawn live in the terminal.

#include <csignal>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <iostream>
#include <memory>
#include <thread>

#include <fmt/format.h>

#include "Commands.h"
#include "Options.h"
#include "PitchView.h"
#include "content/DataFile.h"
#include "game/GameManager.h"
#include "host/Scene.h"
#include "host/render/DrawList.h"
#include "play/MatchDriver.h"
#include "statemachine/State.h"

namespace Touchline {
namespace {

using WallClock = std::chrono::steady_clock;

struct WatchOptions {
    MatchOptions match;
    double speed = 1.0;
};

// Pictures drawn per second of real time.
constexpr double kPicturesPerSecond = 8.0;
constexpr std::size_t kTickerLines = 4;

class Viewer {
public:
    Viewer(MatchDriver& driver, double speed) : driver_(driver), speed_(speed), start_(WallClock::now()) {}

    void OnEvent(const TickerEvent& event) {
        ticker_.push_back(TickerLine(event, driver_.CurrentReport()));
        if (ticker_.size() > kTickerLines) ticker_.pop_front();
        dirty_ = true;
    }

    void OnFrame(Content::Game&) {
        // Game time runs `speed` times as fast as real time.
        const auto due = start_ + std::chrono::duration_cast<WallClock::duration>(
                                      std::chrono::duration<double>(static_cast<double>(driver_.Frames()) *
                                                                    Content::Game::kFrameSeconds / speed_));
        std::this_thread::sleep_until(due);
        const auto now = WallClock::now();
        if (!dirty_ && now - lastDrawn_ < std::chrono::duration<double>(1.0 / kPicturesPerSecond)) return;
        Draw();
        lastDrawn_ = now;
        dirty_ = false;
    }

    void Draw() {
        std::string picture = "\x1b[H";
        if (!cleared_) {
            picture = "\x1b[2J\x1b[H\x1b[?25l";
            cleared_ = true;
        }
        // What the screen shows at the last frame.
        host::render::Extract(driver_.Game().Scene(), 1.0f, list_);
        if (ShowsPitch(list_)) {
            picture += fmt::format("(x{})\x1b[K\n", speed_);
            picture += DrawPitch(list_, {ticker_.begin(), ticker_.end()});
        } else {
            const auto* manager = Managers::GameManager::Instance();
            const State* state = manager ? manager->CurrentStatePointer() : nullptr;
            picture += fmt::format("Touchline: in the menus ({})\x1b[K\n", state ? state->FullTypeName() : "starting");
        }
        std::cout << picture << std::flush;
    }

    void Finish(const MatchReport& report) {
        Draw();
        std::cout << "\x1b[?25h\n" << ReportText(report) << std::flush;
    }

private:
    MatchDriver& driver_;
    double speed_;
    WallClock::time_point start_;
    WallClock::time_point lastDrawn_{};
    std::deque<std::string> ticker_;
    host::render::DrawList list_;
    bool dirty_ = true;
    bool cleared_ = false;
};

// Interrupted, the terminal gets its cursor back.
extern "C" void RestoreCursorAndQuit(int) {
    constexpr char kShowCursor[] = "\x1b[0m\x1b[?25h\n";
    (void)::write(STDOUT_FILENO, kShowCursor, sizeof kShowCursor - 1);
    ::_exit(130);
}

}  // namespace

int WatchInTerminal(const CLI::App& command, const MatchOptions& match, double speed) {
    std::signal(SIGINT, RestoreCursorAndQuit);
    std::signal(SIGTERM, RestoreCursorAndQuit);
    try {
        MatchDriver driver(match);
        if (auto refused = driver.ChooseTeams()) return Fail(command, *refused, kExitUsage);
        Viewer viewer(driver, speed);
        const MatchReport report = driver.Play([&viewer](const TickerEvent& e) { viewer.OnEvent(e); },
                                               [&viewer](Content::Game& game) { viewer.OnFrame(game); });
        viewer.Finish(report);
        return 0;
    } catch (const Content::DataError& e) {
        return Fail(command, e.what(), kExitFailure);
    } catch (const DriveError& e) {
        std::cout << "\x1b[?25h" << std::flush;
        return Fail(command, e.what(), kExitFailure);
    }
}

Command AddWatchCommand(CLI::App& program) {
    auto* command = program.add_subcommand("watch", "Watch the match of `touchline match` drawn live in the terminal.");
    auto options = std::make_shared<WatchOptions>();
    AddMatchOptions(*command, options->match);
    command->add_option("--speed", options->speed, "Seconds of game time per second of real time (default 1)")
        ->check(CLI::Range(0.01, 10000.0));
    return {command, [command, options] { return WatchInTerminal(*command, options->match, options->speed); }};
}

}  // namespace Touchline
