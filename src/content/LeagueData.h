#pragma once
// The league the game plays with, from data/league.json: either the authored clubs of the file it
// names ("clubs": "clubs.json", read by ClubData) or, with "useRandomData": true, a league
// generated at start-up in the sizes it gives.

#include <optional>
#include <string>

#include "content/DataFile.h"
#include "game/DataManager.h"

namespace Content {

// Counts larger than this make a league nobody can browse.
inline constexpr int kMaxLeagueCount = 64;

struct LeagueChoice {
    Managers::DataManager::Configuration configuration;  // countries empty when generated
    std::string clubsFile;                               // the authored league's file, empty when generated
};

// The choice and the sizes, without reading the clubs' file.
LeagueChoice ReadLeagueChoice(const DataValue& root);
Managers::DataManager::Configuration ReadLeague(const DataValue& root);
// Loads and checks data/league.json, and the clubs' file it names; DataError naming the file,
// key path and reason otherwise.
Managers::DataManager::Configuration LoadLeague(const std::string& fileName = "league.json");
// The clubs' file the league names, or none when it is generated.
std::optional<std::string> AuthoredClubsFile(const std::string& fileName = "league.json");

}  // namespace Content
