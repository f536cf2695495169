#pragma once
// The subcommands of touchline. Each lives in its own file and is added to the program by one
// call in main: a new subcommand is a new file, a declaration here and that call.
//
// Exit codes: 0 done, 1 the command failed (a data file or the settings file could not be used),
// 2 bad arguments. Every failure is reported as one line on stderr.

#include <cstdint>
#include <functional>
#include <string>

#include <CLI/CLI.hpp>

namespace Touchline {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct Command {
    CLI::App* app;             // the subcommand, with its options
    std::function<int()> run;  // runs it after a successful parse; returns the exit code
};

// Prints "touchline <command>: <reason>" on one line of stderr and returns `exitCode`.
int Fail(const CLI::App& command, const std::string& reason, int exitCode);

Command AddLeagueCommand(CLI::App& program);
Command AddSettingsCommand(CLI::App& program);
Command AddMatchCommand(CLI::App& program);
Command AddSimulateCommand(CLI::App& program);
Command AddWatchCommand(CLI::App& program);
Command AddPlayCommand(CLI::App& program);
Command AddAchievementsCommand(CLI::App& program);
Command AddSnapshotCommand(CLI::App& program);
inline constexpr const char* kSnapshotSummary =
    "Draw one frame of the match of `touchline match`, or of the game a script plays, into a PNG file, offscreen, "
    "with no display.";
Command AddServeCommand(CLI::App& program);

struct MatchOptions;
// The match of `touchline match` drawn live in the terminal at `speed` times real time.
int WatchInTerminal(const CLI::App& command, const MatchOptions& match, double speed);
struct WindowGameOptions {
    std::uint64_t seed = 1;
    bool fullscreen = false;
    int width = 1280, height = 720;  // the window's size in points
    bool trace = false;              // lines on stdout: screens, controls, focus, match events, the user's player
    std::string replay;              // a script to play in the window instead of the person's hands
    // Online play: the relay (ws://HOST:PORT), the room to join (empty: host a new one), and
    // whether to watch it.
    std::string server;
    std::string room;
    bool watch = false;
};
// The game in a window; where there is no display, the match in the terminal instead.
int PlayInWindow(const CLI::App& program, const WindowGameOptions& options);

}  // namespace Touchline
