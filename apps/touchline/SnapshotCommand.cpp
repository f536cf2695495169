// touchline snapshot: one frame of the match of `touchline match`, or of the game a script plays,
// drawn offscreen into a PNG file with no display and no window: the frame at a time, or the first
// moment of a kind after it (a sprint, a pass, a shot, a dive, ...) seen close up.

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

#include <fmt/format.h>

#include "Commands.h"
#include "Options.h"
#include "Screen.h"
#include "SnapshotMoment.h"
#include "content/DataFile.h"
#include "host/Scene.h"
#include "host/render/DrawList.h"
#include "host/resources/Model.h"
#include "platform/gl/Gles.h"
#include "platform/gl/OffscreenContext.h"
#include "play/GameLoop.h"
#include "play/MatchDriver.h"
#include "play/ScriptRunner.h"

namespace Touchline {
namespace {

// Turns checked options into one PNG by playing the game forward until the wanted frame and
// drawing that frame once. Run refuses bad arguments first, then sets up the drawing context, then
// advances either a script's game or a driven match. Both ways end in the same `take` step, which
// draws into the offscreen framebuffer that is read back for the file. The options are filled
// while the command line is parsed and read only afterwards, when the command's callback calls
// Run.
struct SnapshotOptions {
    MatchOptions match;
    std::string script;
    double at = 0.0;
    std::string out;
    std::string size = "1280x720";
    std::string moment;  // empty: the frame at `at`
    bool close = false;
};

// Returns 0 once the picture is written, kExitUsage when the arguments or the script are refused,
// and kExitFailure when playing, drawing or writing goes wrong.
int Run(const CLI::App& command, const SnapshotOptions& options) {
    int width = 0, height = 0;
    if (!ParseSize(options.size, width, height)) {
        return Fail(
            command,
            "--size: \"" + options.size.substr(0, 40) + "\" is not WIDTHxHEIGHT with each from 16 to 8192 pixels",
            kExitUsage);
    }
    // Asked before anything is played, so that a long match is not simulated for a picture that
    // could not be saved. The write itself can still fail later and is checked again there.
    if (const std::string why = UnwritableReason(options.out); !why.empty())
        return Fail(command, "--out: " + why, kExitUsage);
    // Stays empty without --moment, and the match branch below reads that as "the frame at --at".
    std::optional<MomentKind> moment;
    if (!options.moment.empty()) {
        moment = ParseMomentKind(options.moment);
        if (!moment) {
            return Fail(command, "--moment: \"" + options.moment.substr(0, 40) + "\" is none of " + MomentNames(),
                        kExitUsage);
        }
    }
    try {
        const platform::RendererAssets assets = LoadRendererAssets();
        // Declared before the renderer, so that it is destroyed after it and the renderer never
        // outlives its context.
        platform::gl::OffscreenContext context(width, height);
        platform::Renderer renderer(assets);
        bool taken = false;
        // The frame as the game left it, the moment it shows caught as it is.
        const auto take = [&](GameLoop& loop, const std::optional<Focus>& focus) {
            // A reference, so that moving the camera below changes the very list that is drawn.
            host::render::DrawList& list =
                loop.DrawLastFrame({static_cast<float>(width), static_cast<float>(height)}).draws;
            // Without a focus, or with one of the referee's moments, the match camera stays as the
            // game set it.
            if (focus && !focus->matchCamera) CloseUp(*focus, list.camera);
            renderer.Draw(list, width, height, context.Framebuffer(), loop.Game().Scene().GetTime().time);
            taken = true;
        };
        if (!options.script.empty()) {
            std::string error;
            std::optional<Script> script = ReadScript(options.script, error);
            if (!script) return Fail(command, error, kExitUsage);
            Content::Game game(options.match.seed);
            game.Scene().RequestPoses(true);
            GameLoop loop(game);
            ScriptRunner runner(game, std::move(*script));
            if (auto refused = runner.Check()) return Fail(command, options.script + ": " + *refused, kExitUsage);
            // The frame that ends at or after the moment asked for.
            const auto due = [&] {
                // The small tolerance keeps rounding in the product from costing one frame more.
                // If a frame were 0.02 s, --at 0.05 would be met after three frames, at 0.06 s.
                return static_cast<double>(runner.Frames()) * Content::Game::kFrameSeconds >= options.at - 1e-9;
            };
            while (!due() && runner.BeforeFrame()) loop.RunFrame();
            // Tested before the time, so that a script that broke off reports its own failure and
            // not that --at lies past its end.
            if (!runner.Failure().empty()) return Fail(command, options.script + ": " + runner.Failure(), kExitFailure);
            if (!due()) {
                return Fail(command,
                            fmt::format("--at {} is past the end of the script, which stops at {:.2f} s", options.at,
                                        static_cast<double>(runner.Frames()) * Content::Game::kFrameSeconds),
                            kExitFailure);
            }
            take(loop, std::nullopt);
            if (std::string why; !WritePngFile(context.Read(), options.out, &why))
                return Fail(command, "--out: " + why, kExitFailure);
            return 0;
        }
        MatchDriver driver(options.match);
        if (auto refused = driver.ChooseTeams()) return Fail(command, *refused, kExitUsage);
        driver.StartMatch();
        host::Scene& scene = driver.Game().Scene();
        // The bodies are posed from the start, so that a moment is seen as it has played.
        scene.RequestPoses(true);
        // Times are counted from here, so --at does not depend on what the scene clock already
        // showed.
        const double start = scene.GetTime().time;
        const auto closeFocus = [&]() -> std::optional<Focus> { return options.close ? BallFocus() : std::nullopt; };
        // Time zero needs no play, so the match is drawn just as it was started. A moment asked
        // for at zero still has to be looked for while the match runs.
        if (options.at <= 0.0 && !moment) {
            take(driver.Loop(), closeFocus());
        } else {
            driver.Listen({}, [&](Content::Game&) {
                // Once the picture is taken, further calls must not draw over it. With --at 10,
                // calls at 9.9 s after the start return here and the first one at 10 s goes on.
                if (taken || scene.GetTime().time - start < options.at - 1e-9) return;
                if (!moment) {
                    take(driver.Loop(), closeFocus());
                } else if (const std::optional<Focus> focus = FindMoment(*moment)) {
                    // The focus comes from the moment found, so --close changes nothing when
                    // --moment is given. When none is found, the match plays on and the next call
                    // looks again.
                    take(driver.Loop(), focus);
                }
                if (taken) driver.Stop();
            });
            driver.PlayToEnd();
        }
        // The match ended before --at, or after it without the moment turning up, and the message
        // tells the two apart.
        if (!taken) {
            const std::string what =
                moment ? "no " + options.moment + " came after --at " + std::to_string(options.at) + ": "
                       : "--at " + std::to_string(options.at) + " is past the end of the match: ";
            return Fail(command,
                        what + "the match lasted " + std::to_string(static_cast<int>(scene.GetTime().time - start)) +
                            " s of game time after its kick-off",
                        kExitFailure);
        }
        if (std::string why; !WritePngFile(context.Read(), options.out, &why))
            return Fail(command, "--out: " + why, kExitFailure);
        return 0;
    } catch (const Content::DataError& e) {
        return Fail(command, e.what(), kExitFailure);
    } catch (const host::resources::ModelError& e) {
        return Fail(command, e.what(), kExitFailure);
    } catch (const platform::gl::GlError& e) {
        return Fail(command, std::string("cannot draw: ") + e.what(), kExitFailure);
    } catch (const DriveError& e) {
        return Fail(command, e.what(), kExitFailure);
    }
}

}  // namespace

Command AddSnapshotCommand(CLI::App& program) {
    auto* command = program.add_subcommand("snapshot", kSnapshotSummary);
    // Shared because the parser writes into these fields after this function has returned. The
    // callback's copy of the pointer keeps them alive until then.
    auto options = std::make_shared<SnapshotOptions>();
    AddMatchOptions(*command, options->match);
    auto* script =
        command
            ->add_option("--script", options->script,
                         "Play the whole game from this script (as `touchline play` does) instead of the match")
            ->check(CLI::ExistingFile);
    // The match options must already be added, since looking up an unknown name throws. The seed
    // is not excluded, because a script's game uses it too.
    for (const char* name : {"--home", "--away", "--difficulty"}) script->excludes(command->get_option(name));
    command
        ->add_option("--at", options->at,
                     "Seconds of game time after the first kick-off; with --script, after the start of the game")
        ->required()
        ->check(NumberFromTo(0.0, 100000.0));
    command->add_option("--out", options->out, "The PNG file to write")->required();
    command->add_option("--size", options->size, "WIDTHxHEIGHT in pixels (default 1280x720)");
    command->add_option(
        "--moment", options->moment,
        std::string("The first moment of this kind at or after --at, seen close up (the referee's through the "
                    "match camera): ") +
            MomentNames());
    command->add_flag("--close", options->close, "A camera a few metres from the ball rather than the match camera");
    // Has to come after both options are added, for the same lookup by name.
    for (const char* name : {"--moment", "--close"}) script->excludes(command->get_option(name));
    return {command, [command, options] { return Run(*command, *options); }};
}

}  // namespace Touchline
