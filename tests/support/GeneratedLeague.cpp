/*
 * Builds a scratch copy of the game's data with the generated league switched on, and points the
 * game at it while a GeneratedLeague is in scope.
 */
#include "support/GeneratedLeague.h"

#include <cstdlib>
#include <string>

#include "content/DataFile.h"

namespace TestSupport {

const std::filesystem::path& GeneratedLeagueData() {
    static const TempDirectory folder;
    static const std::filesystem::path data = [] {
        namespace fs = std::filesystem;
        const fs::path shipped = Content::DataDirectory();
        const fs::path out = folder / "data";
        fs::create_directories(out);
        for (const auto& entry : fs::directory_iterator(shipped)) {
            // Left out of the links, because writing through a link would change the shipped file.
            if (entry.path().filename() == "league.json") continue;
            // The target is made absolute, as a relative one would be looked up from the scratch
            // folder.
            fs::create_symlink(fs::absolute(entry.path()), out / entry.path().filename());
        }
        std::string league = ReadText(shipped / "league.json");
        const std::string authored = R"("useRandomData": false)";
        if (const auto at = league.find(authored); at != std::string::npos)
            league.replace(at, authored.size(), R"("useRandomData": true)");
        WriteText(out / "league.json", league);
        return out;
    }();
    return data;
}

GeneratedLeague::GeneratedLeague() : previous_(Content::DataDirectory()) {
    Content::SetDataDirectory(GeneratedLeagueData());
}

// Restores the folder noted at construction, so nested scopes unwind in turn.
GeneratedLeague::~GeneratedLeague() { Content::SetDataDirectory(previous_); }

}  // namespace TestSupport
