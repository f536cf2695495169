#include "content/LeagueData.h"

#include <algorithm>
#include <cctype>

#include "content/ClubData.h"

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

LeagueChoice ReadLeagueChoice(const DataValue& root) {
    root.OnlyKeys({"useRandomData", "clubs", "countriesRange", "competitionsRange", "teamsRange"});
    LeagueChoice choice;
    auto& configuration = choice.configuration;
    configuration.useRandomData = true;
    if (auto generated = root.Find("useRandomData")) configuration.useRandomData = generated->Bool();
    configuration.countriesRange = ReadRange(root["countriesRange"]);
    configuration.competitionsRange = ReadRange(root["competitionsRange"]);
    configuration.teamsRange = ReadRange(root["teamsRange"]);
    if (!configuration.useRandomData) {
        // A file of the data folder itself, named plainly: the league names no other path.
        choice.clubsFile = root["clubs"].String();
        const bool plain =
            choice.clubsFile.size() > 5 && choice.clubsFile.ends_with(".json") &&
            std::all_of(choice.clubsFile.begin(), choice.clubsFile.end(),
                        [](char c) {
                            return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
                        }) &&
            choice.clubsFile.find("..") == std::string::npos;
        if (!plain) root["clubs"].Fail("names a .json file of the data folder, such as \"clubs.json\"");
    }
    return choice;
}

Managers::DataManager::Configuration ReadLeague(const DataValue& root) {
    LeagueChoice choice = ReadLeagueChoice(root);
    if (!choice.clubsFile.empty()) choice.configuration.countries = LoadClubs(choice.clubsFile).countries;
    return std::move(choice.configuration);
}

Managers::DataManager::Configuration LoadLeague(const std::string& fileName) {
    const DataFile file = DataFile::Load(fileName);
    return ReadLeague(file.Root());
}

std::optional<std::string> AuthoredClubsFile(const std::string& fileName) {
    const DataFile file = DataFile::Load(fileName);
    LeagueChoice choice = ReadLeagueChoice(file.Root());
    if (choice.clubsFile.empty()) return std::nullopt;
    return choice.clubsFile;
}

}  // namespace Content
