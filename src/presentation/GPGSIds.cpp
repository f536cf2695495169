/*
 * Links achievement names to the string fields that hold their service identifiers, through one
 * table of member pointers that Set searches by name and NameOf by value.
 */
#include "presentation/GPGSIds.h"

// A new identifier needs a field, a row here and a larger array size. Too few rows would leave
// null member pointers, which both searches would follow.
const std::array<GPGSIds::Entry, 15> GPGSIds::kEntries = {{
    {"achievement_score_1_goal", &GPGSIds::achievement_score_1_goal},
    {"achievement_score_5_goals", &GPGSIds::achievement_score_5_goals},
    {"achievement_score_15_goals", &GPGSIds::achievement_score_15_goals},
    {"achievement_score_25_goals", &GPGSIds::achievement_score_25_goals},
    {"achievement_score_50_goals", &GPGSIds::achievement_score_50_goals},
    {"achievement_win_1_game", &GPGSIds::achievement_win_1_game},
    {"achievement_win_2_games", &GPGSIds::achievement_win_2_games},
    {"achievement_win_3_games", &GPGSIds::achievement_win_3_games},
    {"achievement_win_5_games", &GPGSIds::achievement_win_5_games},
    {"achievement_win_10_games", &GPGSIds::achievement_win_10_games},
    {"achievement_soccer_rookie", &GPGSIds::achievement_soccer_rookie},
    {"achievement_soccer_fan", &GPGSIds::achievement_soccer_fan},
    {"achievement_soccer_master", &GPGSIds::achievement_soccer_master},
    {"achievement_soccer_professional", &GPGSIds::achievement_soccer_professional},
    {"achievement_soccer_guru", &GPGSIds::achievement_soccer_guru},
}};

bool GPGSIds::Set(std::string_view name, std::string value) {
    for (const Entry& entry : kEntries) {
        if (entry.name == name) {
            // The member pointer picks the field in this object, so the shared table holds no
            // values itself.
            this->*entry.field = std::move(value);
            return true;
        }
    }
    return false;
}

std::string_view GPGSIds::NameOf(std::string_view id) const {
    // If two fields hold the same identifier, the earlier row wins.
    for (const Entry& entry : kEntries) {
        if (this->*entry.field == id) return entry.name;
    }
    return {};
}
