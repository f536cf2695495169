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

struct MatchCommandOptions {
    MatchOptions match;
    bool json = false;
};

int RunMatch(const CLI::App& command, const MatchCommandOptions& options) {
    try {
        MatchDriver driver(options.match);
        if (auto refused = driver.ChooseTeams()) return Fail(command, *refused, kExitUsage);
        if (options.json) {
            const MatchReport report = driver.Play({});
            nlohmann::ordered_json out = {{"seed", options.match.seed}};
            out.update(ReportJson(report));
            out["frames"] = driver.Frames();
            std::cout << out.dump(2) << "\n";
            return 0;
        }
        const MatchReport report = driver.Play([&](const TickerEvent& event) {
            const MatchReport& now = driver.CurrentReport();
            if (event.kind == TickerEvent::Kind::kickOff && now.events.size() == 1) {
                std::cout << MatchHeading(now, options.match.seed) << "\n";
            }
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
    return {command, [command, options] { return RunMatch(*command, *options); }};
}

}  // namespace Touchline
