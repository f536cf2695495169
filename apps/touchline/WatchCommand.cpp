// touchline watch: the match of `touchline match`, drawn live in the terminal.

#include <unistd.h>

#include <iostream>
#include <memory>

#include "Commands.h"
#include "Options.h"
#include "TerminalView.h"
#include "content/DataFile.h"
#include "play/MatchDriver.h"

namespace Touchline {
namespace {

struct WatchOptions {
    MatchOptions match;
    double speed = 1.0;
};

}  // namespace

// Also what PlayInWindow falls back on when no window opens, at speed 1 and with the whole program
// as `command`.
int WatchInTerminal(const CLI::App& command, const MatchOptions& match, double speed) {
    RestoreTerminalOnInterrupt();
    try {
        MatchDriver driver(match);
        // Checked before the view exists, so a refusal is printed on an untouched screen.
        if (auto refused = driver.ChooseTeams()) return Fail(command, *refused, kExitUsage);
        TerminalView view(driver.Game(), speed);
        const MatchReport report =
            driver.Play([&](const TickerEvent& e) { view.AddTickerLine(TickerLine(e, driver.CurrentReport())); },
                        [&](Content::Game&) { view.OnFrame(driver.Frames()); });
        view.Finish(ReportText(report));
        return 0;
    } catch (const Content::DataError& e) {
        return Fail(command, e.what(), kExitFailure);
    } catch (const DriveError& e) {
        // The view is already destroyed here, so its Restore cannot be called and the cursor code
        // is written directly.
        if (::isatty(STDOUT_FILENO) == 1) std::cout << "\x1b[?25h" << std::flush;
        return Fail(command, e.what(), kExitFailure);
    }
}

Command AddWatchCommand(CLI::App& program) {
    auto* command = program.add_subcommand("watch", "Watch the match of `touchline match` drawn live in the terminal.");
    // Shared because the parser fills these fields after this function has returned; the copy in
    // the returned lambda keeps them alive until the command runs.
    auto options = std::make_shared<WatchOptions>();
    AddMatchOptions(*command, options->match);
    AddSpeedOption(*command, options->speed);
    return {command, [command, options] { return WatchInTerminal(*command, options->match, options->speed); }};
}

}  // namespace Touchline
