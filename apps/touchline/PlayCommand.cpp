// touchline play: the whole game driven by a script of timed inputs, headless: the menus, a side
// a user plays, the pause menu and team management, the touch overlay.

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>

#include <fmt/format.h>

#include "Commands.h"
#include "play/MatchObserver.h"
#include "Options.h"
#include "PlayScript.h"
#include "content/DataFile.h"
#include "content/GameScene.h"
#include "game/GameManager.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/services/Platform.h"
#include "host/ui/Press.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "statemachine/State.h"
#include "team/Formation.h"
#include "team/Team.h"

namespace Touchline {
namespace {

using Kind = ScriptLine::Kind;

struct PlayOptions {
    std::string script;
    std::uint64_t seed = 1;
    std::string date;
};

bool IsControlPath(Kind kind) { return kind == Kind::click || kind == Kind::down || kind == Kind::up; }

// Why a path names no node of the game, with what there is at the point it goes wrong.
std::string MissingControl(Content::Game& game, const std::string& path) {
    std::string found;
    host::Node* node = nullptr;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        const std::string prefix = path.substr(0, slash);
        host::Node* next = game.Find(prefix);
        if (!next) break;
        node = next;
        found = prefix;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::string reason = "no control " + path;
    if (!node) return reason;
    std::string children;
    for (std::size_t i = 0; i < node->ChildCount() && i < 16; ++i) children += (i ? ", " : "") + node->Child(i)->Name();
    return reason + " (" + found + " has: " + (children.empty() ? "nothing" : children) + ")";
}

std::string Seconds(double time) { return fmt::format("{:8.2f}", time); }

void PrintTeam(const char* side, Entities::Team& team) {
    const Entities::Formation* formation = team.Formation();
    std::cout << fmt::format("{} {}: formation {}, attack {}, defence {}{}\n", side, team.Name(),
                             formation ? Others::Enums::ToString(formation->name) : "none",
                             Others::Enums::ToString(team.Attack()), Others::Enums::ToString(team.Defence()),
                             team.IsUserControlled() ? ", played by a user" : "");
    const auto& players = team.Players();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const Entities::Player& p = *players[i];
        const host::Node* slot = const_cast<Entities::Player&>(p).FormationPositions().kickOff;
        std::cout << fmt::format("  {:>2}  {:<4} {:>2}. {} {} (id {}, slot {})\n", i,
                                 Others::Enums::ToString(p.matchRole), p.kitNumber, p._name, p.surname, p.id,
                                 slot ? slot->Name() : "-");
    }
    for (const auto& s : team.Substitutes()) {
        std::cout << fmt::format("  sub      {:>2}. {} {} (id {})\n", s.kitNumber, s.name, s.surname, s.id);
    }
}

void PrintState(Content::Game& game, const MatchObserver& observer) {
    const auto& time = game.Scene().GetTime();
    const auto* manager = Managers::GameManager::Instance();
    const State* state = manager ? manager->CurrentStatePointer() : nullptr;
    std::cout << fmt::format("\nStopped at {:.2f} s ({} frames), menu state {}\n", time.unscaledTime, time.frameCount,
                             state ? state->FullTypeName() : "none");
    Entities::Stadium* stadium = Entities::Stadium::Instance();
    if (!stadium || stadium->GetNode().IsDestroyed() || !stadium->HomeTeam() || !stadium->AwayTeam()) {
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

int Run(const CLI::App& command, const PlayOptions& options) {
    std::ifstream file(options.script);
    if (!file) return Fail(command, "cannot read the script " + options.script, kExitUsage);
    std::string error;
    const std::optional<Script> script = ParseScript(file, error);
    if (!script) return Fail(command, options.script + ": " + error, kExitUsage);
    if (!options.date.empty()) {
        const int date = std::stoi(options.date);
        host::services::Services::Current().date.Fix(date);
    }

    try {
        Content::Game game(options.seed);
        for (const ScriptLine& line : script->lines) {
            if (IsControlPath(line.kind) && !game.Find(line.name)) {
                return Fail(command, options.script + ": line " + std::to_string(line.line) + ": " + MissingControl(game, line.name),
                            kExitUsage);
            }
        }
        const double stop = script->lines.empty() ? 0.0 : script->lines.back().time;
        MatchObserver observer([&](const TickerEvent& event) {
            std::cout << Seconds(game.Scene().GetTime().unscaledTime) << "  match " << TickerLine(event, observer.Report())
                      << "\n";
        });
        std::size_t next = 0;
        host::input::InputSystem& input = game.Scene().Input();
        for (std::uint64_t frame = 0;; ++frame) {
            const double frameEnd = static_cast<double>(frame + 1) * Content::Game::kFrameSeconds;
            bool ended = false;
            // Each input lands on the first frame that ends at or after its time.
            for (; next < script->lines.size() && script->lines[next].time <= frameEnd + 1e-9; ++next) {
                const ScriptLine& line = script->lines[next];
                std::string note;
                switch (line.kind) {
                    case Kind::click:
                        if (!game.Click(line.name)) note = "  (not pressed: it is not on the screen)";
                        break;
                    case Kind::down:
                    case Kind::up: {
                        host::Node* control = game.Find(line.name);
                        const bool done = control && (line.kind == Kind::down ? host::ui::PointerDown(*control)
                                                                              : host::ui::PointerUp(*control));
                        if (!done) note = "  (not pressed: it is not on the screen)";
                        break;
                    }
                    case Kind::press: input.PressButton(line.name); break;
                    case Kind::release: input.ReleaseButton(line.name); break;
                    case Kind::key: input.PressKey(line.name); break;
                    case Kind::keyup: input.ReleaseKey(line.name); break;
                    case Kind::axis: input.SetAxis(line.name, line.value); break;
                    case Kind::pointer: input.SetPointer(line.value > 0.5f); break;
                    case Kind::end: ended = true; break;
                }
                std::string what = std::string(KindName(line.kind)) + (line.name.empty() ? "" : " " + line.name);
                if (line.kind == Kind::axis) what += fmt::format(" {}", line.value);
                std::cout << Seconds(line.time) << "  " << what << note << "\n";
                if (ended) break;
            }
            if (ended || (next >= script->lines.size() && frameEnd > stop + 1e-9)) break;
            game.RunFrame();
            observer.Observe();
            if (game.QuitRequested()) {
                std::cout << Seconds(game.Scene().GetTime().unscaledTime) << "  the game quit\n";
                break;
            }
        }
        PrintState(game, observer);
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
        "  3 down TouchOverlay/Intro/SelectSide   pointer down on a control; `up` releases it\n"
        "  20 press Pass/Press             hold a virtual button; `release` lets go\n"
        "  21 key Space                    hold a key; `keyup` lets go\n"
        "  22 axis Horizontal 1            set an axis (-1 to 1)\n"
        "  23 pointer down                 the pointer anywhere (a tap); `pointer up`\n"
        "  60 end                          stop (else at the last line's time)\n"
        "  # comments and blank lines are skipped");
    auto options = std::make_shared<PlayOptions>();
    command->add_option("--script", options->script, "The script file")->required()->check(CLI::ExistingFile);
    AddSeedOption(*command, options->seed);
    command->add_option("--date", options->date, "Today as yyyyMMdd for the achievements' day count (default: the clock)")
        ->check(CLI::Validator(
            [](std::string& text) {
                const bool digits = text.size() == 8 && text.find_first_not_of("0123456789") == std::string::npos;
                const int month = digits ? std::stoi(text.substr(4, 2)) : 0;
                const int day = digits ? std::stoi(text.substr(6, 2)) : 0;
                return digits && month >= 1 && month <= 12 && day >= 1 && day <= 31
                           ? std::string()
                           : "must be a date as yyyyMMdd, not " + text;
            },
            ""));
    return {command, [command, options] { return Run(*command, *options); }};
}

}  // namespace Touchline
