#pragma once
// Lifetime counters of the user's goals, wins and days of play, kept in the preferences store,
// and the achievements reported to the achievements service when they cross fixed levels. It
// reads the match score display, the pause panel and the touch overlay's side and minute.

#include <functional>
#include <optional>
#include <string>

#include "common/Enums.h"
#include "host/Component.h"
#include "presentation/GPGSIds.h"

namespace host {
class Node;
namespace services {
class AchievementsService;
class DateSource;
}  // namespace services
namespace storage {
class PreferencesStore;
}
}  // namespace host

class TouchOverlay;

// "20270102" as "2 January 2027"; the text as it is when it is no such date.
std::string ReadableDate(const std::string& yyyymmdd);

class Achievements : public host::Component {
public:
    static constexpr const char* kGoalKey = "Goal";
    static constexpr const char* kWinKey = "Win";
    static constexpr const char* kDayKey = "Day";
    static constexpr const char* kDateKey = "DateInt2";

    // The store, the service and the date source outlive the component.
    Achievements(GPGSIds ids, host::storage::PreferencesStore& store, host::services::AchievementsService& service,
                 const host::services::DateSource& today);

    // A counter as stored, or 0 when the stored value is negative: no count goes below nothing.
    static int StoredCounter(const host::storage::PreferencesStore& store, const char* key);

    // Reads the counters and today's date.
    void OnStart() override;
    // Counts and reports.
    void Tick() override;

    std::string totalScoreString;
    std::string homeScoreString;
    std::string awayScoreString;
    std::string date;  // not read
    int homeScoreInt = 0;
    int awayScoreInt = 0;
    int goal = 0;   // goals by the user's side, ever
    int goal2 = 0;  // the user's side's score now
    int goal3 = 0;  // its score when a goal was last counted
    int win = 0;
    int day = 0;
    int dateInt = 0;   // today, yyyyMMdd, at start
    int dateInt2 = 0;  // the last day counted

    host::Node* textScore = nullptr;  // the score display: home goals, "-", away goals
    host::Node* gamePause = nullptr;  // the pause panel: shown late in the match, play is over
    host::Node* text = nullptr;       // where the labels go
    TouchOverlay* touchOverlay = nullptr;
    // For a match started from the menus rather than the overlay, set by the scene: the side the
    // person chose there (none when nobody plays), the match minute (none without a match), and
    // the side that won once play is over (none before, and for a draw).
    std::function<Others::Enums::Side()> chosenSide;
    std::function<std::optional<int>()> matchMinute;
    std::function<Others::Enums::Side()> winner;

    // One per report block, set once the block has reported in this scene: goals 1-5, wins 6-10,
    // days 11-14 and the last.
    bool achievement1bool = false, achievement2bool = false, achievement3bool = false, achievement4bool = false,
         achievement5bool = false, achievement6bool = false, achievement7bool = false, achievement8bool = false,
         achievement9bool = false, achievement10bool = false, achievement11bool = false, achievement12bool = false,
         achievement13bool = false, achievement14bool = false, achievementBool = false;
    bool winBool = false;  // a win has been counted in this scene

    const GPGSIds& Ids() const { return ids_; }

private:
    void ReadScore();
    // A lifetime counter one up, staying at the largest count rather than wrapping round.
    static void CountOne(int& counter);
    void Store(const char* key, int value);
    // Reports each identifier once for this block and shows the label.
    void ReportBlock(bool& flag, std::initializer_list<const std::string*> ids, const std::string& label);
    void ReportGoals();
    void ReportWins();
    void CountDay();
    void ReportDays();

    GPGSIds ids_;
    host::storage::PreferencesStore& store_;
    host::services::AchievementsService& service_;
    const host::services::DateSource& today_;
};
