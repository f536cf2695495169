#pragma once
// The tuning of the game manager, read from data/tuning.json.

#include "common/MatchParameters.h"
#include "content/DataFile.h"

namespace Content {

struct Tuning {
    int loadWaitTime = 0;
    Managers::AIUpdateFrequency aiUpdateFrequencies;
    Managers::MatchParameters matchParameters;
};

Tuning ReadTuning(const DataValue& root);
// Loads and checks data/tuning.json; DataError naming the file, key path and reason otherwise.
Tuning LoadTuning(const std::string& fileName = "tuning.json");

}  // namespace Content
