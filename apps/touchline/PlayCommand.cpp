// touchline play: the whole game driven by a script of timed inputs, headless: the menus, a side
// a user plays, the pause menu and team management, the touch overlay. With --watch the terminal
// view of `touchline watch` shows it as it plays; with --trace a line every tenth of a second of
// game time tells a script writer where things are.

#include <cmath>
#include <iostream>
#include <memory>

#include <fmt/format.h>

#include "Commands.h"
#include "OnlinePeer.h"
#include "Options.h"
#include "TerminalView.h"
#include "Trace.h"
#include "content/DataFile.h"
#include "content/GameScene.h"
#include "game/GameManager.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "host/services/Platform.h"
#include "host/storage/Files.h"
#include "host/text/Printable.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/Stadium.h"
#include "play/GameLoop.h"
#include "play/MatchDriver.h"
#include "play/MatchObserver.h"
#include "play/Quoted.h"
#include "play/ScriptRunner.h"
#include "player/Player.h"
#include "player/states/ChaseBall.h"
#include "player/states/ControlBall.h"
#include "player/states/KickBall.h"
#include "player/states/SavePenalty.h"
#include "player/states/TakePenalty.h"
#include "statemachine/State.h"
#include "team/Formation.h"
#include "team/Team.h"

namespace Touchline {
namespace {

// CLI11 writes into these fields through the references bound in AddPlayCommand, and Run reads
// them after parsing. The seed and json members belong to both ways of playing: Run copies them
// into the online options when a server is named.
struct PlayOptions {
    std::string script;
    std::uint64_t seed = 1;
    // Empty means the date service is left as it is; otherwise the text has already passed
    // IsCalendarDate.
    std::string date;
    bool watch = false;
    bool trace = false;
    double speed = 1.0;
    // Zero turns digest lines off. The option itself accepts 1 to 1000000, so the modulo in Run
    // never divides by zero.
    int digestEvery = 0;
    bool json = false;
    OnlinePeerOptions online;
};

// Game seconds between two trace lines.
constexpr double kTraceInterval = 0.1;

// yyyyMMdd of a day that exists.
bool IsCalendarDate(const std::string& text) {
    // The length and digit tests come first, so that the fixed cuts below are in range and
    // std::stoi cannot throw on them.
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(4, 2));
    const int day = std::stoi(text.substr(6, 2));
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    // Gregorian rule: 2024 and 2000 are leap years, 1900 and 2023 are not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month was checked above, so the index stays within 0 to 11. For 20240229 the limit is 28
    // + 1 and day 29 passes; for 20230229 it stays 28 and the date is refused.
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Prints one side's squad, the players first with their index in the team's list, then the
// substitutes. A team without a formation is printed with "none".
void PrintTeam(const char* side, Entities::Team& team) {
    const Entities::Formation* formation = team.Formation();
    std::cout << fmt::format("{} {}: formation {}, attack {}, defence {}{}\n", side, team.Name(),
                             formation ? Others::Enums::ToString(formation->name) : "none",
                             Others::Enums::ToString(team.Attack()), Others::Enums::ToString(team.Defence()),
                             team.IsUserControlled() ? ", played by a user" : "");
    const auto& players = team.Players();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const Entities::Player& p = *players[i];
        // The cast only serves to call FormationPositions() through a const reference; nothing is
        // changed here. A player without a kick-off node gets "-" as the slot.
        const host::Node* slot = const_cast<Entities::Player&>(p).FormationPositions().kickOff;
        std::cout << fmt::format("  {:>2}  {:<4} {:>2}. {} {} (id {}, slot {})\n", i,
                                 Others::Enums::ToString(p.matchRole), p.kitNumber, p._name, p.surname, p.id,
                                 slot ? slot->Name() : "-");
    }
    for (const auto& s : team.Substitutes()) {
        std::cout << fmt::format("  sub      {:>2}. {} {} (id {})\n", s.kitNumber, s.name, s.surname, s.id);
    }
}

// The summary after the run has stopped, whatever stopped it. Each layer may be absent: no manager
// skips the users, no current state prints "none", and no match ends the summary early.
void PrintState(Content::Game& game, const MatchObserver& observer) {
    const auto& time = game.Scene().GetTime();
    const auto* manager = Managers::GameManager::Instance();
    const State* state = manager ? manager->CurrentStatePointer() : nullptr;
    std::cout << fmt::format("\nStopped at {:.2f} s ({} frames), menu state {}\n", time.unscaledTime, time.frameCount,
                             state ? state->FullTypeName() : "none");
    if (manager) {
        const auto user = [](const Managers::UserController& u) {
            const bool pad = u.controllingDevice == Others::Enums::ControllingDevice::joystick;
            // Device IDs count from 0 and are shown from 1, so deviceID 0 reads "controller 1".
            // The keyboard is shown as number 1 whatever its ID holds.
            return fmt::format("{} ({} {})", Others::Enums::ToString(u.side), pad ? "controller" : "keyboard",
                               pad ? u.deviceID + 1 : 1);
        };
        // Fetched again because `manager` above points to const, and the user controllers are
        // reached through a non-const reference.
        auto& users = *Managers::GameManager::Instance();
        std::cout << fmt::format("User one: {}; user two: {}\n", user(users.UserControllerOne()),
                                 user(users.UserControllerTwo()));
    }
    // Everything below dereferences the stadium and its teams, so a run that ends in the menus has
    // to return here.
    const Entities::Stadium* stadium = CurrentMatch();
    if (!stadium) {
        std::cout << "No match is being played.\n";
        return;
    }
    const MatchReport& report = observer.Report();
    std::cout << fmt::format("Match at {}, status {}: {} {}-{} {}\n", Clock(stadium->Minutes(), stadium->Seconds()),
                             Others::Enums::ToString(stadium->MatchStatus()), report.home.name, report.home.goals,
                             report.away.goals, report.away.name);
    PrintTeam("Home", *stadium->HomeTeam());
    PrintTeam("Away", *stadium->AwayTeam());
}

// Picks one of three ways to play, in this order: online when a server is named, a replay when the
// script is a room's log, else a scripted local game. The result is the process's exit code, with
// kExitUsage for bad input and kExitFailure for a run that went wrong.
int Run(const CLI::App& command, const PlayOptions& options) {
    std::string error;
    if (!options.online.server.empty()) {
        // Online play can do without a script, so the optional stays empty when no path is given;
        // only a path that cannot be read is an error.
        std::optional<Script> script;
        if (!options.script.empty() && !(script = ReadScript(options.script, error)))
            return Fail(command, error, kExitUsage);
        // A copy, because the options are const here and the shared seed and json values have to
        // be added.
        OnlinePeerOptions online = options.online;
        online.seed = options.seed;
        online.json = options.json;
        return PlayOnline(command, online, script);
    }
    if (options.script.empty()) return Fail(command, "--script is required, or --online", kExitUsage);
    // Tested before the --json refusal below, since a room's log can be reported as JSON while a
    // plain script cannot. Only the path and the json flag are passed on, so --seed, --date,
    // --watch, --trace and --digest have no effect on a replay.
    if (IsRoomLog(options.script)) return PlayRoomLog(command, options.script, options.json);
    if (options.json) return Fail(command, "--json needs --online or a room's log", kExitUsage);
    std::optional<Script> script = ReadScript(options.script, error);
    if (!script) return Fail(command, error, kExitUsage);
    // Fixed before the game is built, so that its construction already sees the chosen day. The
    // option's validator let only eight digits through, so std::stoi cannot fail.
    if (!options.date.empty()) host::services::Services::Current().date.Fix(std::stoi(options.date));

    try {
        // Declared before the objects and lambdas that refer to it, so that it is destroyed after
        // them.
        Content::Game game(options.seed);
        ScriptRunner runner(game, std::move(*script));
        // Checked before the view is created and the first frame runs, so a script refused here
        // ends as a usage error with nothing drawn.
        if (auto refused = runner.Check()) return Fail(command, options.script + ": " + *refused, kExitUsage);
        std::optional<TerminalView> view;
        if (options.watch) {
            RestoreTerminalOnInterrupt();
            view.emplace(game, options.speed);
        }
        // The one way out for lines during the run. With a view they go to its ticker, because
        // printing straight to standard output would break up the picture it draws.
        const auto say = [&](const std::string& line) {
            if (view)
                view->AddTickerLine(line);
            else
                std::cout << line << "\n";
        };
        // The callback reads the report of the very observer it is passed to. It captures that
        // observer by reference, so it must not be called before the constructor has finished.
        MatchObserver observer([&](const TickerEvent& event) {
            say(Seconds(game.Scene().GetTime().unscaledTime) + "  match " + TickerLine(event, observer.Report()));
        });
        double nextTrace = 0.0;
        GameLoop loop(game);
        // Each turn applies the script first, then runs the frame, then observes it, so an input
        // takes effect in the frame it precedes and the trace and digest describe the finished
        // frame. BeforeFrame returning false ends the run.
        while (runner.BeforeFrame(say)) {
            loop.RunFrame();
            observer.Observe();
            // The small tolerance lets a time that rounding left just under the mark still count
            // as having reached it. Marks follow `time`, not `unscaledTime`, so no further trace
            // lines come while that clock stands still.
            if (options.trace && game.Scene().GetTime().time + 1e-9 >= nextTrace) {
                say(TraceLine(game));
                // The next mark is the next multiple of 0.1 s after the current time, so a long
                // frame that passes several marks gives one line, not a burst. At 0.25 s:
                // floor(2.5) + 1 = 3, so 0.3 s. The 1e-6 matters at 0.3 s, where 0.3 / 0.1 comes
                // out just below 3 and would otherwise set the same mark again.
                nextTrace = (std::floor(game.Scene().GetTime().time / kTraceInterval + 1e-6) + 1.0) * kTraceInterval;
            }
            if (options.digestEvery > 0) {
                const std::uint64_t frame = game.Scene().GetTime().frameCount;
                // Frames are counted from the game's start, not the match's: with 60, lines can
                // come at frames 60, 120, 180. Frames for which CurrentDigest gives nothing are
                // skipped silently.
                if (frame % static_cast<std::uint64_t>(options.digestEvery) == 0) {
                    if (const auto digest = CurrentDigest()) say(DigestLine(frame, *digest));
                }
            }
            // Comes after the trace and digest so that this frame's lines are in the ticker when
            // the view gets the frame.
            if (view) view->OnFrame(runner.Frames());
            // Looked at last, so the frame in which the game quit is still observed, traced and
            // shown. Quitting is not a failure in itself.
            if (game.QuitRequested()) {
                say(Seconds(game.Scene().GetTime().unscaledTime) + "  the game quit");
                break;
            }
        }
        // The view has to be finished before PrintState, which writes to standard output directly
        // and not through `say`.
        if (view) view->Finish("");
        PrintState(game, observer);
        // Reported after the state has been printed, so that a script writer sees where the game
        // stood when the line failed.
        if (!runner.Failure().empty()) return Fail(command, options.script + ": " + runner.Failure(), kExitFailure);
        // A run that played to its end still exits with a failure if some of its saves did not
        // reach the disk. The paths are joined with commas and made printable before they are
        // shown.
        if (const auto unkept = host::storage::UnkeptFiles(); !unkept.empty()) {
            std::string files;
            for (const auto& file : unkept) files += (files.empty() ? "" : ", ") + file.string();
            return Fail(command, "could not keep what the game saved: " + host::text::Printable(files), kExitFailure);
        }
        return 0;
    } catch (const Content::DataError& e) {
        return Fail(command, e.what(), kExitFailure);
    }
}

}  // namespace

Command AddPlayCommand(CLI::App& program) {
    auto* command = program.add_subcommand(
        "play", "Play the whole game headless from a script of timed inputs (see --help for the line format).");
    command->footer(
        "Script lines, one input each, times in seconds since the game started, in order:\n"
        "  5 click StartMenu/Play          press a control of the panels (path of node names)\n"
        "  8 down MatchKickOffInfo/Start   pointer down on a control; `up` releases it\n"
        "  20 press Pass/Press             hold a virtual button; `release` lets go\n"
        "  21 key Space                    hold a key; `keyup` lets go\n"
        "  22 axis Horizontal 1            set an axis (-1 to 1)\n"
        "  23 pointer down                 the pointer anywhere (a tap); `pointer up`\n"
        "  60 end                          stop (else at the last line's time)\n"
        "  # comments and blank lines are skipped\n"
        "Buttons, axes, keys and controls are named exactly as the game knows them; a control that\n"
        "cannot be pressed when its line comes stops the run with a failure.\n"
        "Buttons: Pass/Press, Shoot/Tackle, Sprint, Submit. Axes: Horizontal, Vertical (the stick's\n"
        "direction on the pitch is (-Vertical, 0, Horizontal)). Keys: Space, X, LeftShift, arrows, ...");
    // Shared with the returned lambda: the options below keep references into this object, which
    // must stay alive through parsing and until Run has finished.
    auto options = std::make_shared<PlayOptions>();
    // Not marked as required, because --online works without it; Run refuses a command line that
    // has neither.
    command
        ->add_option("--script", options->script,
                     "The script file; a room's log that a relay kept (.tlroom) plays that online match again; "
                     "with --online, this side's command lines, timed from the kick-off")
        ->check(CLI::ExistingFile);
    command->add_option("--online", options->online.server, "Play one side of a room on a relay: ws://HOST:PORT");
    // `needs` makes the parser refuse the option without --online. get_option looks up an option
    // already added, so --online has to be registered before this and the others that depend on
    // it.
    command->add_option("--room", options->online.room, "The room's code (default: a new room)")
        ->needs(command->get_option("--online"));
    command->add_option("--side", options->online.side, "The side to play, or watch (default: the seat that is free)")
        ->check(CLI::IsMember({"home", "away", "watch"}))
        ->needs(command->get_option("--online"));
    command->add_option("--team", options->online.team, "This side's team: a name or country/competition/team")
        ->needs(command->get_option("--online"));
    // The transformer turns the word into the enum value during parsing and refuses words that are
    // not in the map.
    command->add_option("--kit", options->online.kit, "This side's kit")
        ->transform(CLI::CheckedTransformer(std::map<std::string, Others::Enums::Kit>{
            {"home", Others::Enums::Kit::home}, {"away", Others::Enums::Kit::away}}))
        ->needs(command->get_option("--online"));
    command->add_option("--half", options->online.halfLength, "The host's half length in minutes")
        ->check(CLI::Range(1, 3))
        ->needs(command->get_option("--online"));
    command->add_option("--difficulty", options->online.difficulty, "The host's difficulty")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, Others::Enums::Difficulty>{{"easy", Others::Enums::Difficulty::easy},
                                                             {"normal", Others::Enums::Difficulty::normal},
                                                             {"hard", Others::Enums::Difficulty::hard}}))
        ->needs(command->get_option("--online"));
    command
        ->add_option("--seat", options->online.seatFile,
                     "Keep this seat's key in the file, and take the seat back with the key it holds")
        ->needs(command->get_option("--online"));
    command->add_flag("--json", options->json, "Print the match's report as `touchline match --json` does");
    AddSeedOption(*command, options->seed);
    // A CLI11 validator accepts by returning an empty string and refuses by returning the message,
    // so 20230230 is turned down while parsing. The value stays text until Run converts it.
    command
        ->add_option("--date", options->date, "Today as yyyyMMdd for the achievements' day count (default: the clock)")
        ->check(CLI::Validator(
            [](std::string& text) {
                return IsCalendarDate(text) ? std::string() : "must be a date as yyyyMMdd, not " + Quoted(text);
            },
            ""));
    command->add_flag("--watch", options->watch, "Draw the game live in the terminal, as `touchline watch` does");
    AddSpeedOption(*command, options->speed)->needs(command->get_option("--watch"));
    command->add_flag("--trace", options->trace,
                      "Every tenth of a second of game time, a line with the clock, the ball, the user's player and "
                      "who has the ball");
    command
        ->add_option("--digest", options->digestEvery,
                     "Every N frames while a match is played, a line with the digest of its state")
        ->check(CLI::Range(1, 1000000));
    // The command is a plain pointer owned by `program`, which therefore has to outlive the
    // returned Command.
    return {command, [command, options] { return Run(*command, *options); }};
}

}  // namespace Touchline
