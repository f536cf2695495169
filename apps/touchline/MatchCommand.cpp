// touchline match: a computer-against-computer match through the game's menus, with a live ticker
// and the final report.

#include <iostream>
#include <memory>

#include "Commands.h"
#include "Options.h"
#include "content/DataFile.h"
#include "play/MatchDriver.h"

namespace Touchline {
namespace {

// The options of the match itself are a separate struct so that AddMatchOptions can fill them. A
// digestEvery of 0 means that no digests were asked for.
struct MatchCommandOptions {
    MatchOptions match;
    bool json = false;
    int digestEvery = 0;
};

int RunMatch(const CLI::App& command, const MatchCommandOptions& options) {
    try {
        MatchDriver driver(options.match);
        // Choosing the teams comes before play, and a refusal is the user's argument at fault,
        // hence exit code 2; the data and drive errors caught below give 1.
        if (auto refused = driver.ChooseTeams()) return Fail(command, *refused, kExitUsage);
        nlohmann::ordered_json digests = nlohmann::ordered_json::array();
        // Registered before Play, which is when the digests arrive. The JSON form drops the seven
        // characters of "digest " from the line and keeps "FRAME HEX".
        driver.ListenToDigests(options.digestEvery, [&](std::uint64_t frame, std::uint64_t digest) {
            if (options.json)
                digests.push_back(DigestLine(frame, digest).substr(7));
            else
                std::cout << DigestLine(frame, digest) << "\n";
        });
        if (options.json) {
            // An empty listener means no ticker, so nothing but the document reaches stdout.
            const MatchReport report = driver.Play({});
            nlohmann::ordered_json out = {{"seed", options.match.seed}};
            // Merges the report's keys in after the seed, which therefore stays first.
            out.update(ReportJson(report));
            out["frames"] = driver.Frames();
            if (options.digestEvery > 0) out["digests"] = std::move(digests);
            std::cout << out.dump(2) << "\n";
            return 0;
        }
        const MatchReport report = driver.Play([&](const TickerEvent& event) {
            const MatchReport& now = driver.CurrentReport();
            // The heading belongs to the opening kick-off alone. That one is the sole event in the
            // report at that moment; a later kick-off finds more of them.
            if (event.kind == TickerEvent::Kind::kickOff && now.events.size() == 1) {
                std::cout << MatchHeading(now, options.match.seed) << "\n";
            }
            // Flushed line by line, so that the ticker is live even through a pipe.
            std::cout << TickerLine(event, now) << std::endl;
        });
        std::cout << "\n";
        std::cout << ReportText(report);
        return 0;
    } catch (const Content::DataError& e) {
        return Fail(command, e.what(), kExitFailure);
    } catch (const DriveError& e) {
        return Fail(command, e.what(), kExitFailure);
    }
}

}  // namespace

Command AddMatchCommand(CLI::App& program) {
    auto* command = program.add_subcommand(
        "match", "Play a computer-against-computer match through the game's menus, with a live ticker and a report.");
    auto options = std::make_shared<MatchCommandOptions>();
    AddMatchOptions(*command, options->match);
    command->add_flag("--json", options->json, "Print the ticker and the report as one JSON document at the end");
    // The range starts at 1, which leaves 0 free to mean that the option was not given.
    command
        ->add_option("--digest", options->digestEvery,
                     "Every N frames of the match, the digest of its state (\"digest FRAME HEX\"; with --json, "
                     "the list \"digests\" of \"FRAME HEX\")")
        ->check(CLI::Range(1, 1000000));
    return {command, [command, options] { return RunMatch(*command, *options); }};
}

}  // namespace Touchline
