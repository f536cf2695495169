#pragma once
// The sizes of the generated league, read from data/league.json.

#include "content/DataFile.h"
#include "game/DataManager.h"

namespace Content {

// Counts larger than this make a league nobody can browse.
inline constexpr int kMaxLeagueCount = 64;

Managers::DataManager::Configuration ReadLeague(const DataValue& root);
// Loads and checks data/league.json; DataError naming the file, key path and reason otherwise.
Managers::DataManager::Configuration LoadLeague(const std::string& fileName = "league.json");

}  // namespace Content
