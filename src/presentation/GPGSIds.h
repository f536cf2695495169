#pragma once
// The identifiers the achievements service gives the game's achievements, one per achievement,
// under the names the game knows them by. The values are settings (data/services.json).

#include <array>
#include <string>
#include <string_view>

struct GPGSIds {
    std::string achievement_score_1_goal;
    std::string achievement_score_5_goals;
    std::string achievement_score_15_goals;
    std::string achievement_score_25_goals;
    std::string achievement_score_50_goals;
    std::string achievement_win_1_game;
    std::string achievement_win_2_games;
    std::string achievement_win_3_games;
    std::string achievement_win_5_games;
    std::string achievement_win_10_games;
    std::string achievement_soccer_rookie;
    std::string achievement_soccer_fan;
    std::string achievement_soccer_master;
    std::string achievement_soccer_professional;
    std::string achievement_soccer_guru;

    struct Entry {
        std::string_view name;
        std::string GPGSIds::*field;
    };
    // Every constant, in the order of the table above.
    static const std::array<Entry, 15> kEntries;

    // Sets the constant of that name; false for a name the game does not know.
    bool Set(std::string_view name, std::string value);
    // The constant's name for a service identifier, or empty.
    std::string_view NameOf(std::string_view id) const;
};
