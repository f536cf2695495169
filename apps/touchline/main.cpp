// touchline: the game's command-line program.

#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "Options.h"
#include "content/DataFile.h"
#include "play/Quoted.h"

// Declares the options and commands, parses the arguments, and then either runs the chosen command
// or opens the window game. CLI11 binds options to variables by reference, so the locals declared
// here are filled inside program.parse and hold their defaults until then. Whatever depends on
// them therefore comes after the parse, and a failed parse returns before any of it.
int main(int argc, char** argv) {
    CLI::App program{"Touchline, an eleven-a-side football match game. With no command it opens the game in a window.",
                     "touchline"};
    // At most one command is allowed, and none is valid too: that case falls through to the window
    // at the end.
    program.require_subcommand(0, 1);
    std::string dataDirectory;
    program.add_option("--data", dataDirectory, "Directory of the game's data files (default: the built-in data)")
        ->check(CLI::ExistingDirectory);
    Touchline::WindowGameOptions window;
    Touchline::AddSeedOption(program, window.seed);
    program.add_flag("--fullscreen", window.fullscreen, "Open the window full screen (F11 or Alt+Enter switches)");
    std::string windowSize;
    program.add_option("--size", windowSize, "The window's size, WIDTHxHEIGHT (default 1280x720)")
        ->check(CLI::Validator(
            [](std::string& text) {
                int w = 0, h = 0;
                // An empty string tells CLI11 the value is good, and other text is the error it
                // reports. The width and height found here are thrown away; the size is parsed
                // again after the command line is accepted.
                return Touchline::ParseSize(text, w, h)
                           ? std::string()
                           : "must be WIDTHxHEIGHT with each from 16 to 8192, not " + Touchline::Quoted(text);
            },
            ""));
    program.add_flag("--trace", window.trace,
                     "Print where the game is: each screen with its controls, the keyboard focus, the match's events "
                     "and twice a second the user's player");
    program
        .add_option("--replay", window.replay,
                    "Play a replay (a script of `touchline play`, e.g. Saves/replays/match-....txt) in the window; "
                    "give the --seed it was played with")
        ->check(CLI::ExistingFile);
    // The pointer is kept so that --room and --watch can depend on this option: either one without
    // --server is a parse error.
    auto* server = program.add_option("--server", window.server,
                                      "Play online through the relay of `touchline serve` at ws://HOST:PORT: host a "
                                      "new room, or join --room");
    program.add_option("--room", window.room, "With --server: the room to join, its six letters")->needs(server);
    program.add_flag("--watch", window.watch, "With --server and --room: watch the room's match")->needs(server);

    const std::vector<Touchline::Command> commands = {
        Touchline::AddLeagueCommand(program),       Touchline::AddSettingsCommand(program),
        Touchline::AddMatchCommand(program),        Touchline::AddSimulateCommand(program),
        Touchline::AddWatchCommand(program),        Touchline::AddPlayCommand(program),
        Touchline::AddAchievementsCommand(program), Touchline::AddSnapshotCommand(program),
        Touchline::AddServeCommand(program),
    };

    try {
        program.parse(argc, argv);
    } catch (const CLI::Success& e) {  // --help
        // CLI::Success derives from CLI::ParseError, so it has to be caught first, or asking for
        // help would end as a usage error.
        return program.exit(e);
    } catch (const CLI::ParseError& e) {
        // Name the subcommand whose arguments were wrong.
        const CLI::App* at = &program;
        while (!at->get_subcommands().empty()) at = at->get_subcommands().front();
        // No command was recognised and words are left over: `touchline foo` leaves "foo", which
        // is named along with the commands that exist.
        if (at == &program && !program.remaining().empty()) {
            std::string names;
            for (const Touchline::Command& command : commands)
                names += (names.empty() ? "" : ", ") + command.app->get_name();
            return Touchline::Fail(
                program,
                "unknown command " + Touchline::Quoted(program.remaining().front()) + " (commands: " + names + ")",
                Touchline::kExitUsage);
        }
        return Touchline::Fail(*at, e.what(), Touchline::kExitUsage);
    }

    if (!dataDirectory.empty()) Content::SetDataDirectory(dataDirectory);
    // The option's check has already accepted this text, so the result needs no test. 800x600 sets
    // width 800 and height 600; without --size the options keep their defaults.
    if (!windowSize.empty()) Touchline::ParseSize(windowSize, window.width, window.height);
    for (const Touchline::Command& command : commands) {
        if (command.app->parsed()) return command.run();
    }
    return Touchline::PlayInWindow(program, window);
}
