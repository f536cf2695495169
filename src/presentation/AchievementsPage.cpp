/*
 * Shows the list of achievements with their progress and the day each was won. Rows combines a
 * fixed table of levels with two sources: the service decides what is won, and the lifetime
 * counters supply the progress of the rest. Fill copies those rows into the page's nodes, and Tick
 * opens the page on a new request and closes it on the back button.
 */
#include "presentation/AchievementsPage.h"

#include <algorithm>

#include "host/Node.h"
#include "host/services/Achievements.h"
#include "host/ui/Widgets.h"
#include "presentation/Achievements.h"
#include "presentation/TouchDetection.h"

namespace {

enum class Counter { goals, wins, days };

struct Level {
    // A pointer to the member that holds the identifier, so the table can be constant while the
    // strings come from counters_.Ids() at run time.
    std::string GPGSIds::*id;
    Counter counter;
    int level;
    const char* title;
};

// The order is the order on the page: entry 0 fills "Row1". Keep kRows equal to the number of
// entries, since a spare element would have a null title and a null id.
constexpr std::array<Level, AchievementsPage::kRows> kLevels{{
    {&GPGSIds::achievement_score_1_goal, Counter::goals, 1, "Score a goal"},
    {&GPGSIds::achievement_score_5_goals, Counter::goals, 5, "Score 5 goals"},
    {&GPGSIds::achievement_score_15_goals, Counter::goals, 15, "Score 15 goals"},
    {&GPGSIds::achievement_score_25_goals, Counter::goals, 25, "Score 25 goals"},
    {&GPGSIds::achievement_score_50_goals, Counter::goals, 50, "Score 50 goals"},
    {&GPGSIds::achievement_win_1_game, Counter::wins, 1, "Win a match"},
    {&GPGSIds::achievement_win_2_games, Counter::wins, 2, "Win 2 matches"},
    {&GPGSIds::achievement_win_3_games, Counter::wins, 3, "Win 3 matches"},
    {&GPGSIds::achievement_win_5_games, Counter::wins, 5, "Win 5 matches"},
    {&GPGSIds::achievement_win_10_games, Counter::wins, 10, "Win 10 matches"},
    {&GPGSIds::achievement_soccer_rookie, Counter::days, 1, "Rookie: play on a day"},
    {&GPGSIds::achievement_soccer_fan, Counter::days, 2, "Fan: play on 2 days"},
    {&GPGSIds::achievement_soccer_master, Counter::days, 3, "Master: play on 3 days"},
    {&GPGSIds::achievement_soccer_professional, Counter::days, 4, "Professional: play on 4 days"},
    {&GPGSIds::achievement_soccer_guru, Counter::days, 5, "Guru: play on 5 days"},
}};

void SetText(host::Node* row, const char* child, const std::string& value) {
    host::Node* node = row ? row->FindChild(child) : nullptr;
    if (auto* text = node ? node->GetComponent<host::ui::Text>() : nullptr) text->SetValue(value);
}

}  // namespace

std::array<AchievementsPage::Row, AchievementsPage::kRows> AchievementsPage::Rows() const {
    std::array<Row, kRows> rows;
    for (std::size_t i = 0; i < kRows; ++i) {
        const Level& level = kLevels[i];
        const host::services::AchievementsService::Entry* entry = service_.Find(counters_.Ids().*level.id);
        const int count = level.counter == Counter::goals  ? counters_.goal
                          : level.counter == Counter::wins ? counters_.win
                                                           : counters_.day;
        Row& row = rows[i];
        row.title = level.title;
        // An achievement the service does not know counts as not won. A won one shows its full
        // level, "25 / 25", even if the counter reads 3; one not won is held within its level, so
        // 30 goals towards 50 show "30 / 50".
        row.isWon = entry && entry->progress >= 100.0;
        // What the service holds is what was won; the counters tell how far the rest has come.
        row.progress = std::to_string(row.isWon ? level.level : std::clamp(count, 0, level.level)) + " / " +
                       std::to_string(level.level);
        // A won date of 0 means no day to show, so the text is "Won" alone; 20270102 gives "Won 2
        // January 2027".
        if (row.isWon) row.won = entry->won != 0 ? "Won " + ReadableDate(std::to_string(entry->won)) : "Won";
    }
    return rows;
}

void AchievementsPage::Fill() {
    host::Node* card = page ? page->FindChild("Card") : nullptr;
    const auto rows = Rows();
    for (std::size_t i = 0; i < kRows; ++i) {
        host::Node* row = card ? card->FindChild("Row" + std::to_string(i + 1)) : nullptr;
        // A page with fewer row nodes is filled as far as it goes.
        if (!row) continue;
        SetText(row, "Title", rows[i].title);
        SetText(row, "Progress", rows[i].progress);
        SetText(row, "Won", rows[i].isWon ? rows[i].won : "Not won yet");
        if (host::Node* mark = row->FindChild("Mark")) mark->SetActive(rows[i].isWon);
    }
}

void AchievementsPage::Tick() {
    // Comparing request totals opens the page once however many requests came since the last tick.
    // Filling happens only here, before the page is shown, so an open page keeps its figures until
    // the next request.
    if (service_.ShowListRequests() != requestsSeen_) {
        requestsSeen_ = service_.ShowListRequests();
        Fill();
        if (page) page->SetActive(true);
    }
    if (back && back->touchEnd) {
        // Clearing the flag uses up the touch; left set, it would close the page again on every
        // later tick.
        back->touchEnd = false;
        if (page) page->SetActive(false);
    }
}
