// touchline league: the league the game plays with, as it has it at start-up: the authored clubs,
// or the league a seed generates when the data asks for a generated one.

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Commands.h"
#include "Options.h"
#include "common/Enums.h"
#include "content/LeagueData.h"
#include "game/DataManager.h"
#include "host/Random.h"
#include "host/Scene.h"

namespace Touchline {
namespace {

using Managers::DataManager;
using Others::Enums::ToString;

// Filled by the parser and read by RunLeague. The seed keeps its default of 1 when none is given,
// so two runs without --seed start the random source alike.
struct LeagueOptions {
    std::uint64_t seed = 1;
    bool json = false;
};

// Takes any enum that ToString accepts and makes an owned string of its name, for use both in the
// printed tree and in the JSON.
std::string Name(auto value) { return std::string(ToString(value)); }

// A footballer's position or role, null when he has none.
template <class E>
nlohmann::ordered_json NameOrNull(const std::optional<E>& value) {
    // The null pointer converts to a JSON null, so the key stays in the player's object and
    // readers find the same keys for all players.
    if (!value) return nullptr;
    return Name(*value);
}

// The shortest text that reads back as the same float, as a JSON number.
double JsonNumber(float value) { return std::stod(fmt::format("{}", value)); }

// Walks countries, competitions and teams in the manager's order, indenting by depth. Players are
// only counted here; the JSON form lists them.
void PrintTree(const DataManager& manager, std::uint64_t seed) {
    const auto& countries = manager.Countries();
    // The seed is named only for a generated league, since authored clubs do not come from it.
    if (manager.UseRandomData())
        std::cout << "League of seed " << seed << ": " << countries.size() << " countries\n";
    else
        std::cout << "League: " << countries.size() << " countries\n";
    for (const auto& country : countries) {
        std::cout << "Country " << country.id << ": " << country.name << "\n";
        for (const auto& competition : country.competitions) {
            std::cout << "  Competition " << competition.id << ": " << competition.name << "\n";
            for (const auto& team : competition.teams) {
                std::cout << "    Team " << team.id << ": " << team.name << " (" << team.shortName << ")\n";
                std::cout << "      tactics: attack " << Name(team.attack) << ", defence " << Name(team.defence)
                          << "\n";
                std::cout << "      formation: " << Name(team.formation) << "\n";
                std::cout << "      logo: " << (team.logo.empty() ? "none" : team.logo) << "\n";
                std::cout << "      kits:";
                // The first kit follows the label after a space and later ones after a comma. A
                // team without kits leaves the bare label, and the line is closed by the newline
                // that starts the squad's line.
                for (std::size_t i = 0; i < team.kits.size(); ++i) {
                    std::cout << (i == 0 ? " " : ", ") << Name(team.kits[i].kit) << " " << team.kits[i].kitRoot;
                }
                std::cout << "\n      squad: " << team.players.size() << " players\n";
            }
        }
    }
}

// The ratings go through JsonNumber because a float widened straight to double would show its
// rounding: 0.7f would print as 0.699999988079071, whereas its shortest text "0.7" read back as a
// double prints as 0.7.
nlohmann::ordered_json PlayerJson(const DataManager::Player& p) {
    return {
        {"id", p.id},
        {"name", p.name},
        {"surname", p.surname},
        {"jearsyname", p.jearsyname},
        {"kitNumber", p.kitNumber},
        {"rating", JsonNumber(p.rating)},
        {"acceleration", JsonNumber(p.acceleration)},
        {"accuracy", JsonNumber(p.accuracy)},
        {"energy", JsonNumber(p.energy)},
        {"power", JsonNumber(p.power)},
        {"speed", JsonNumber(p.speed)},
        {"stamina", JsonNumber(p.stamina)},
        {"tackling", JsonNumber(p.tackling)},
        {"boot", Name(p.boot)},
        {"hair", Name(p.hair)},
        {"kitTuck", Name(p.kitTuck)},
        {"skin", Name(p.skin)},
        {"socks", Name(p.socks)},
        {"foot", Name(p.foot)},
        {"position", NameOrNull(p.position)},
        {"role", NameOrNull(p.role)},
    };
}

nlohmann::ordered_json TeamJson(const DataManager::Team& team) {
    // An explicit array, here and for the players, so that a team without any gives [] instead of
    // null.
    nlohmann::ordered_json kits = nlohmann::ordered_json::array();
    // A braced list of name and value pairs becomes a JSON object, so the array holds objects with
    // named fields and not nested arrays.
    for (const auto& kit : team.kits) kits.push_back({{"kit", Name(kit.kit)}, {"kitRoot", kit.kitRoot}});
    nlohmann::ordered_json players = nlohmann::ordered_json::array();
    for (const auto& player : team.players) players.push_back(PlayerJson(player));
    // The two finished arrays are moved in to spare a deep copy. The squad's size is read from the
    // team itself, so it does not depend on the moved array.
    return {
        {"id", team.id},
        {"name", team.name},
        {"shortName", team.shortName},
        {"logo", team.logo},
        {"attack", Name(team.attack)},
        {"defence", Name(team.defence)},
        {"formation", Name(team.formation)},
        {"kits", std::move(kits)},
        {"squadSize", team.players.size()},
        {"players", std::move(players)},
    };
}

// Builds the whole document from the inside out: the teams of a competition, the competitions of a
// country, then the country itself.
nlohmann::ordered_json LeagueJson(const DataManager& manager, std::uint64_t seed) {
    const auto& countries = manager.Countries();
    // An authored league gives a null seed, so a reader cannot take the option's default of 1 for
    // the origin of the clubs. Both branches become JSON values because the conditional needs one
    // common type.
    nlohmann::ordered_json out = {{"generated", manager.UseRandomData()},
                                  {"seed", manager.UseRandomData() ? nlohmann::ordered_json(seed) : nullptr},
                                  {"countries", nlohmann::ordered_json::array()}};
    for (const auto& country : countries) {
        nlohmann::ordered_json competitions = nlohmann::ordered_json::array();
        for (const auto& competition : country.competitions) {
            nlohmann::ordered_json teams = nlohmann::ordered_json::array();
            for (const auto& team : competition.teams) teams.push_back(TeamJson(team));
            competitions.push_back({{"id", competition.id}, {"name", competition.name}, {"teams", std::move(teams)}});
        }
        // Appends to the array created with the document, so a league without countries still has
        // an empty list under this key.
        out["countries"].push_back(
            {{"id", country.id}, {"name", country.name}, {"competitions", std::move(competitions)}});
    }
    return out;
}

int RunLeague(const CLI::App& command, const LeagueOptions& options) {
    DataManager::Configuration configuration;
    // Declared outside the block and filled inside it, the configuration survives for the data
    // manager, while data errors in loading it become one line on stderr and exit code 1.
    try {
        configuration = Content::LoadLeague();
    } catch (const Content::DataError& e) {
        return Fail(command, e.what(), kExitFailure);
    }
    // As at the game's start-up: seed the random source, then create the data manager, whose
    // creation generates the league.
    host::GameRandom().Seed(options.seed);
    // The scene has to stay alive to the end of the function, because the manager below is a
    // reference to a component added to one of its nodes.
    host::Scene scene;
    // The configuration is handed over by move and must not be read after this line; the league is
    // asked of the manager from here on.
    auto& manager = scene.CreateNode("DataManager").AddComponent<DataManager>(std::move(configuration));

    // Exactly one of the two forms is written, so with --json the output can be parsed as a single
    // document.
    if (options.json) {
        std::cout << LeagueJson(manager, options.seed).dump(2) << "\n";
    } else {
        PrintTree(manager, options.seed);
    }
    return 0;
}

}  // namespace

Command AddLeagueCommand(CLI::App& program) {
    auto* command = program.add_subcommand("league",
                                           "Print the league the game plays with: countries, competitions and teams (a "
                                           "generated league's depends on the seed).");
    // Shared with the returned runner, since the parser stores the values only after this function
    // has ended.
    auto options = std::make_shared<LeagueOptions>();
    AddSeedOption(*command, options->seed);
    command->add_flag("--json", options->json, "Print the whole league, players included, as one JSON document");
    return {command, [command, options] { return RunLeague(*command, *options); }};
}

}  // namespace Touchline
