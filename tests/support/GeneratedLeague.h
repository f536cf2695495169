#pragma once
// The game's data with the league switched to the generated one ("useRandomData": true in
// league.json): a scratch folder holding links to every data file but league.json, which is
// rewritten with the switch on. Tests whose seeded matches were made, and whose outcomes and
// names are pinned, on a generated league keep playing it through this.

#include <filesystem>

#include "support/TestFiles.h"

namespace TestSupport {

// The folder (made once per test process): pass it as --data to a program.
const std::filesystem::path& GeneratedLeagueData();

// Makes the game in this process read that folder while in scope.
class GeneratedLeague {
public:
    GeneratedLeague();
    ~GeneratedLeague();
    GeneratedLeague(const GeneratedLeague&) = delete;
    GeneratedLeague& operator=(const GeneratedLeague&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace TestSupport
