// touchline achievements: the lifetime counters and the achievements reported so far, as the game
// keeps them in Saves/. Reads only.

#include <filesystem>
#include <iostream>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Commands.h"
#include "content/DataFile.h"
#include "content/GameScene.h"
#include "content/ServiceData.h"
#include "host/services/Platform.h"
#include "host/storage/PreferencesStore.h"
#include "presentation/Achievements.h"
#include "presentation/GPGSIds.h"

namespace Touchline {
namespace {

// AddAchievementsCommand binds the parser's flag to this object, so it is filled in during the
// parse and read afterwards by Run.
struct AchievementsOptions {
    bool json = false;
};

// What each achievement is for, by the game's name of it.
const char* Describe(std::string_view name) {
    // The names are compared by content in a linear scan, which is enough for so short a list that
    // is read once per printed entry.
    static const std::pair<const char*, const char*> kTable[] = {
        {"achievement_score_1_goal", "1 goal"},     {"achievement_score_5_goals", "5 goals"},
        {"achievement_score_15_goals", "15 goals"}, {"achievement_score_25_goals", "25 goals"},
        {"achievement_score_50_goals", "50 goals"}, {"achievement_win_1_game", "1 win"},
        {"achievement_win_2_games", "2 wins"},      {"achievement_win_3_games", "3 wins"},
        {"achievement_win_5_games", "5 wins"},      {"achievement_win_10_games", "10 wins"},
        {"achievement_soccer_rookie", "1 day"},     {"achievement_soccer_fan", "2 days"},
        {"achievement_soccer_master", "3 days"},    {"achievement_soccer_professional", "4 days"},
        {"achievement_soccer_guru", "5 days"},
    };
    for (const auto& [key, text] : kTable) {
        if (key == name) return text;
    }
    // An unknown name, or the empty one an unrecognised id may have, gives an empty text rather
    // than null, so both the JSON and the formatted output can take the result as it is.
    return "";
}

int Run(const CLI::App& command, const AchievementsOptions& options) {
    GPGSIds ids;
    try {
        // Reported entries carry only ids, so the settings' name and id pairs are loaded first;
        // NameOf below uses them to get back from an id to a name. When the settings cannot be
        // used, the command ends here with exit code 1 and prints nothing on stdout.
        for (const auto& [name, id] : Content::LoadServiceSettings().achievementIds) ids.Set(name, id);
    } catch (const Content::DataError& e) {
        return Fail(command, e.what(), kExitFailure);
    }
    // Both only read their files; neither creates anything.
    const host::storage::PreferencesStore preferences(Content::kPreferencesFile);
    const host::services::AchievementsService service(host::services::Services::kAchievementsFile);

    const int goals = Achievements::StoredCounter(preferences, Achievements::kGoalKey);
    const int wins = Achievements::StoredCounter(preferences, Achievements::kWinKey);
    const int days = Achievements::StoredCounter(preferences, Achievements::kDayKey);
    // A day packed into one number and printed with eight digits. Zero counts as no day yet: the
    // text output then leaves the bracket out, while the JSON still gives 0.
    const int lastDay = Achievements::StoredCounter(preferences, Achievements::kDateKey);

    if (options.json) {
        // Made an array explicitly, so that with nothing reported the output has [] and not null.
        // The ordered kind of JSON keeps the keys in the order they are written here.
        nlohmann::ordered_json reported = nlohmann::ordered_json::array();
        for (const auto& entry : service.Entries()) {
            const std::string_view name = ids.NameOf(entry.id);
            // The name is copied into a string for the document. An entry counts as unlocked from
            // a progress of 100 upwards, the same test the text output uses.
            reported.push_back({{"id", entry.id},
                                {"name", std::string(name)},
                                {"for", Describe(name)},
                                {"progress", entry.progress},
                                {"unlocked", entry.progress >= 100.0}});
        }
        const nlohmann::ordered_json out = {
            {"counters", {{"goals", goals}, {"wins", wins}, {"days", days}, {"lastDay", lastDay}}},
            {"reported", std::move(reported)}};
        std::cout << out.dump(2) << "\n";
        return 0;
    }
    std::cout << "Counters (" << Content::kPreferencesFile << "):\n"
              << fmt::format("  goals  {}\n  wins   {}\n  days   {}", goals, wins, days)
              << (lastDay ? fmt::format(" (last counted {:08d})", lastDay) : std::string()) << "\n";
    std::cout << "Achievements reported (" << host::services::Services::kAchievementsFile << "):\n";
    if (service.Entries().empty()) std::cout << "  none yet\n";
    for (const auto& entry : service.Entries()) {
        const std::string_view name = ids.NameOf(entry.id);
        // An id without a known name takes the name's column itself, and the bracketed id at the
        // end is then left out so that it does not appear twice. A progress of 40 prints as "40%",
        // one of 100 as "unlocked".
        std::cout << fmt::format("  {:<32} {:<9} {}{}\n", name.empty() ? entry.id : std::string(name), Describe(name),
                                 entry.progress >= 100.0 ? "unlocked" : fmt::format("{:.0f}%", entry.progress),
                                 name.empty() ? "" : "  (" + entry.id + ")");
    }
    return 0;
}

}  // namespace

Command AddAchievementsCommand(CLI::App& program) {
    auto* command = program.add_subcommand("achievements",
                                           "Show the goal, win and day counters and the achievements reported so far.");
    // Shared, because the parser writes through this address after the function has returned; the
    // copy held by the returned runner keeps the object alive until the command has run.
    auto options = std::make_shared<AchievementsOptions>();
    command->add_flag("--json", options->json, "Print them as one JSON document");
    return {command, [command, options] { return Run(*command, *options); }};
}

}  // namespace Touchline
