#pragma once
// Settings of the platform services from data/services.json: the identifiers the achievements
// service gives the game's achievements, and the address of the game's store page.
//
// {"achievements": {"achievement_score_1_goal": "...", ...}, "storePage": "https://..."}

#include <map>
#include <string>

#include "content/DataFile.h"

namespace Content {

struct ServiceSettings {
    std::map<std::string, std::string, std::less<>> achievementIds;  // the game's constant name -> service id
    std::string storePage;
};

ServiceSettings ReadServiceSettings(const DataValue& root);
ServiceSettings LoadServiceSettings(const std::string& fileName = "services.json");

}  // namespace Content
