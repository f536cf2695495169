// touchline-node.js: the game built by Emscripten for the web, run under node with the real file
// system, so that the browser's build of the game can be compared with the desktop program's:
// `match` and `play` are the desktop program's own commands, compiled for the web target.

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "Commands.h"
#include "content/DataFile.h"

int main(int argc, char** argv) {
    CLI::App program{"Touchline's web build under node: the desktop program's match and play commands.",
                     "touchline-node"};
    program.require_subcommand(1);
    std::string dataDirectory;
    program.add_option("--data", dataDirectory, "Directory of the game's data files (default: the built-in data)")
        ->check(CLI::ExistingDirectory);
    const std::vector<Touchline::Command> commands = {
        Touchline::AddMatchCommand(program),
        Touchline::AddPlayCommand(program),
    };
    try {
        program.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return program.exit(e);
    }
    if (!dataDirectory.empty()) Content::SetDataDirectory(dataDirectory);
    for (const Touchline::Command& command : commands) {
        if (command.app->parsed()) return command.run();
    }
    return Touchline::kExitUsage;
}
