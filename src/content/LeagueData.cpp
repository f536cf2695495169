#include "content/LeagueData.h"

namespace Content {
namespace {

// Every browse of the league starts at index 0, so each level needs at least one entry: a range's
// min is at least 1 (counts never fall below min) and its max at least min.
Managers::DataManager::Range ReadRange(const DataValue& value) {
    value.OnlyKeys({"min", "max"});
    Managers::DataManager::Range range;
    range.min = value["min"].IntIn(1, kMaxLeagueCount);
    range.max = value["max"].IntIn(range.min, kMaxLeagueCount);
    return range;
}

}  // namespace

Managers::DataManager::Configuration ReadLeague(const DataValue& root) {
    root.OnlyKeys({"countriesRange", "competitionsRange", "teamsRange"});
    Managers::DataManager::Configuration configuration;
    configuration.useRandomData = true;
    configuration.countriesRange = ReadRange(root["countriesRange"]);
    configuration.competitionsRange = ReadRange(root["competitionsRange"]);
    configuration.teamsRange = ReadRange(root["teamsRange"]);
    return configuration;
}

Managers::DataManager::Configuration LoadLeague(const std::string& fileName) {
    const DataFile file = DataFile::Load(fileName);
    return ReadLeague(file.Root());
}

}  // namespace Content
