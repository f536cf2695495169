#pragma once
// The keeper of the league the users pick their teams from, and of the user's settings file.
// The league is generated from the game's random source when the manager is created (or given as
// authored records) and lives unchanged until the process ends.

#include <string>
#include <vector>

#include "common/Enums.h"
#include "common/LeagueRecords.h"
#include "common/Settings.h"
#include "host/Component.h"
#include "host/Scene.h"

namespace Managers {

class DataManager : public host::Component {
public:
    using Range = League::Range;
    using Kit = League::Kit;
    using Player = League::Player;
    using Team = League::Team;
    using Competition = League::Competition;
    using Country = League::Country;

    // What the scene sets on the manager before it is created.
    struct Configuration {
        bool useRandomData = true;
        Range countriesRange;
        Range competitionsRange;
        Range teamsRange;
        std::vector<Country> countries;  // authored records, used as they stand when useRandomData is false
    };

    DataManager() = default;
    explicit DataManager(Configuration configuration);
    ~DataManager() override;

    static DataManager* Instance() { return host::Scene::CurrentSingle<DataManager>(); }

    // Registers the instance and, when useRandomData is set, generates the league.
    void OnCreate() override;

    // Appends generated countries: their number is one draw from countriesRange.
    void GenerateRandomData(Range countriesRange, Range competitionsRange, Range teamsRange);

    // The settings in the settings file; the defaults when it cannot be read. Never creates a file.
    Settings GetGameSettings();
    // Replaces the settings file. StorageError when it cannot be written (the previous file is
    // then left intact, and the caller's settings stay in force).
    void SaveGameSettings(Settings settings);

    std::vector<Country>& Countries() { return countries; }
    const std::vector<Country>& Countries() const { return countries; }
    void SetCountries(std::vector<Country> value) { countries = std::move(value); }
    bool UseRandomData() const { return useRandomData; }
    void SetUseRandomData(bool value) { useRandomData = value; }

    const std::vector<std::string>& Kits() const { return kits; }
    Range CountriesRange() const { return countriesRange; }
    Range CompetitionsRange() const { return competitionsRange; }
    Range TeamsRange() const { return teamsRange; }

private:
    bool useRandomData = true;
    std::vector<std::string> kits;  // kept for the scene; the game does not read it
    Range countriesRange;
    Range competitionsRange;
    Range teamsRange;
    std::vector<Country> countries;
};

}  // namespace Managers
