#include "game/DataManager.h"

#include "game/SettingsFile.h"
#include "host/Log.h"

namespace Managers {

DataManager::DataManager(Configuration configuration)
    : useRandomData(configuration.useRandomData),
      countriesRange(configuration.countriesRange),
      competitionsRange(configuration.competitionsRange),
      teamsRange(configuration.teamsRange),
      countries(std::move(configuration.countries)) {}

DataManager::~DataManager() {
    if (host::Scene* scene = SceneOrNull()) scene->ClearSingle(this);
}

void DataManager::OnCreate() {
    GetScene().SetSingle<DataManager>(this);
    if (useRandomData) GenerateRandomData(countriesRange, competitionsRange, teamsRange);
}

void DataManager::GenerateRandomData(Range countriesRange_, Range competitionsRange_, Range teamsRange_) {
    const int count = countriesRange_.Draw();
    for (int i = 0; i < count; ++i) countries.emplace_back(i, competitionsRange_, teamsRange_);
}

Settings DataManager::GetGameSettings() {
    std::vector<std::string> corrections;
    const std::optional<Settings> stored = SettingsFile::Read(SettingsFile::kPath, &corrections);
    for (const std::string& line : corrections) host::Log::Write(SettingsFile::kPath.string() + ": " + line);
    return stored.value_or(SettingsFile::Defaults());
}

void DataManager::SaveGameSettings(Settings settings) { SettingsFile::Write(settings); }

}  // namespace Managers
