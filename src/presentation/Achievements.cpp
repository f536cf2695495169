/*
 * Keeps lifetime counts of goals, wins and days, and reports the achievements they reach. OnStart
 * must load the counters before the first Tick, since each count adds to the loaded value and is
 * written back at once. Tick reads the score text, works out the user's side and the minute, then
 * counts and reports goals, wins and days in that order. Counting and reporting are separate
 * steps: the report methods look only at the current totals, and a flag per block stops them
 * repeating themselves every tick.
 */
#include "presentation/Achievements.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/services/Platform.h"
#include "host/storage/Files.h"
#include "host/storage/PreferencesStore.h"
#include "host/ui/Widgets.h"
#include "presentation/TouchOverlay.h"

std::string ReadableDate(const std::string& yyyymmdd) {
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    // Checking for eight digits first means the std::stoi calls below cannot throw. "20270102"
    // gives month 1 and day 2, the leading zeros dropped.
    if (yyyymmdd.size() != 8 ||
        !std::all_of(yyyymmdd.begin(), yyyymmdd.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return yyyymmdd;
    const int month = std::stoi(yyyymmdd.substr(4, 2));
    const int day = std::stoi(yyyymmdd.substr(6, 2));
    // The month indexes kMonths, so it must be in range before the lookup.
    if (month < 1 || month > 12) return yyyymmdd;
    return std::to_string(day) + " " + kMonths[month - 1] + " " + yyyymmdd.substr(0, 4);
}

namespace {

// The whole number a score part reads as; 0 for anything else.
int ScorePart(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "2" reads as 2, while "2x", an empty text or a value
    // too large for an int reads as 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

Achievements::Achievements(GPGSIds ids, host::storage::PreferencesStore& store,
                           host::services::AchievementsService& service, const host::services::DateSource& today)
    : ids_(std::move(ids)), store_(store), service_(service), today_(today) {}

int Achievements::StoredCounter(const host::storage::PreferencesStore& store, const char* key) {
    return std::max(0, store.GetInt(key));
}

void Achievements::OnStart() {
    goal = StoredCounter(store_, kGoalKey);
    win = StoredCounter(store_, kWinKey);
    day = StoredCounter(store_, kDayKey);
    // Read once and kept for the life of the scene; CountDay compares the last counted day with
    // this value, not with the clock.
    dateInt = today_.Today();
    dateInt2 = StoredCounter(store_, kDateKey);
}

void Achievements::CountOne(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}

void Achievements::ReadScore() {
    const auto* score = textScore ? textScore->GetComponent<host::ui::Text>() : nullptr;
    totalScoreString = score ? score->Value() : std::string();
    // "2 - 1" splits into "2 " and " 1", which ScorePart trims to 2 and 1. Without a dash the
    // whole text is the home part and the away score is 0; without a text component both are 0.
    const std::size_t dash = totalScoreString.find('-');
    homeScoreString = totalScoreString.substr(0, dash);
    awayScoreString = dash == std::string::npos ? std::string() : totalScoreString.substr(dash + 1);
    homeScoreInt = ScorePart(homeScoreString);
    awayScoreInt = ScorePart(awayScoreString);
}

void Achievements::Store(const char* key, int value) {
    store_.SetInt(key, value);
    // A failed save is reported and not passed on, so the rest of Tick still runs.
    try {
        store_.Save();
    } catch (const host::storage::StorageError& e) {
        // The count stays in memory and is written with the next save.
        GetScene().ReportError(this, "Achievements", e.what());
    }
}

void Achievements::ReportBlock(bool& flag, std::initializer_list<const std::string*> ids, const std::string& label) {
    if (flag) return;
    // The flag is a plain member and is not stored, so a new component reports its block again
    // from the stored totals.
    flag = true;
    for (const std::string* id : ids)
        service_.ReportProgress(
            *id, 100.0, [](bool) {}, today_.Today());
    if (auto* label_ = text ? text->GetComponent<host::ui::Text>() : nullptr) label_->SetValue(label);
}

// Each band lists the lower levels as well, so a total loaded at 17 reports the 1, 5 and 15 goal
// achievements together. Passing from 14 to 15 enters a band with its own flag, which is what lets
// the new label appear. A total of 0 reports nothing.
void Achievements::ReportGoals() {
    const GPGSIds& g = ids_;
    if (goal >= 1 && goal <= 4) {
        ReportBlock(achievement1bool, {&g.achievement_score_1_goal}, "1 goal");
    } else if (goal >= 5 && goal <= 14) {
        ReportBlock(achievement2bool, {&g.achievement_score_1_goal, &g.achievement_score_5_goals}, "5 goal");
    } else if (goal >= 15 && goal <= 24) {
        ReportBlock(achievement3bool,
                    {&g.achievement_score_1_goal, &g.achievement_score_5_goals, &g.achievement_score_15_goals},
                    "15 goal");
    } else if (goal >= 25 && goal <= 49) {
        ReportBlock(achievement4bool,
                    {&g.achievement_score_1_goal, &g.achievement_score_5_goals, &g.achievement_score_15_goals,
                     &g.achievement_score_25_goals},
                    "25 goal");
    } else if (goal >= 50) {
        ReportBlock(achievement5bool,
                    {&g.achievement_score_1_goal, &g.achievement_score_5_goals, &g.achievement_score_15_goals,
                     &g.achievement_score_25_goals, &g.achievement_score_50_goals},
                    "50 goal");
    }
}

// Built in bands like ReportGoals: a total of 7 reports the levels 1, 2, 3 and 5 under the label
// "5 win".
void Achievements::ReportWins() {
    const GPGSIds& g = ids_;
    if (win == 1) {
        ReportBlock(achievement6bool, {&g.achievement_win_1_game}, "1 win");
    } else if (win == 2) {
        ReportBlock(achievement7bool, {&g.achievement_win_1_game, &g.achievement_win_2_games}, "2 win");
    } else if (win >= 3 && win <= 4) {
        ReportBlock(achievement8bool,
                    {&g.achievement_win_1_game, &g.achievement_win_2_games, &g.achievement_win_3_games}, "3 win");
    } else if (win >= 5 && win <= 9) {
        ReportBlock(achievement9bool,
                    {&g.achievement_win_1_game, &g.achievement_win_2_games, &g.achievement_win_3_games,
                     &g.achievement_win_5_games},
                    "5 win");
    } else if (win >= 10) {
        ReportBlock(achievement10bool,
                    {&g.achievement_win_1_game, &g.achievement_win_2_games, &g.achievement_win_3_games,
                     &g.achievement_win_5_games, &g.achievement_win_10_games},
                    "10 win");
    }
}

// Runs on every tick while the overlay's start flag is set, so the dates must make repeated calls
// harmless. As yyyyMMdd numbers they compare in calendar order: last counted 20270102 and started
// on 20270105 adds one day, not three.
void Achievements::CountDay() {
    if (day == 0) {
        day = 1;
        // Setting the date here also keeps the comparison below from counting the very first day
        // twice.
        dateInt2 = today_.Today();
        Store(kDateKey, dateInt2);
        Store(kDayKey, day);
    }
    // At most once per calendar day; the days need not follow each other.
    if (dateInt2 < dateInt) {
        CountOne(day);
        // From here on the last counted day is no longer before dateInt, so later calls in this
        // scene add nothing.
        dateInt2 = today_.Today();
        Store(kDateKey, dateInt2);
        Store(kDayKey, day);
    }
}

// Needs no match under way: Tick calls it every time, and a stored total is enough to report. A
// total of 0 matches no branch.
void Achievements::ReportDays() {
    const GPGSIds& g = ids_;
    if (day == 1) {
        // The label and the day it was won, each on its own line.
        ReportBlock(achievement11bool, {&g.achievement_soccer_rookie}, "1 Day\n" + ReadableDate(today_.TodayText()));
    } else if (day == 2) {
        ReportBlock(achievement12bool, {&g.achievement_soccer_rookie, &g.achievement_soccer_fan}, "2 Day");
    } else if (day == 3) {
        ReportBlock(achievement13bool,
                    {&g.achievement_soccer_rookie, &g.achievement_soccer_fan, &g.achievement_soccer_master}, "3 Day");
    } else if (day == 4) {
        ReportBlock(achievement14bool,
                    {&g.achievement_soccer_rookie, &g.achievement_soccer_fan, &g.achievement_soccer_master,
                     &g.achievement_soccer_professional},
                    "4 Day");
    } else if (day >= 5) {
        ReportBlock(achievementBool,
                    {&g.achievement_soccer_rookie, &g.achievement_soccer_fan, &g.achievement_soccer_master,
                     &g.achievement_soccer_professional, &g.achievement_soccer_guru},
                    "5 Day");
    }
}

void Achievements::Tick() {
    ReadScore();

    // The match's own minute where the scene tells it (the overlay only follows a match it
    // started).
    int m = touchOverlay ? touchOverlay->d : 0;
    // An empty minute leaves the overlay's value in place; with neither source m is 0, and no goal
    // or win is counted.
    if (matchMinute) {
        if (const std::optional<int> minute = matchMinute()) m = *minute;
    }
    using Others::Enums::Side;
    // The side the menus hold, which the side screen's marks and line show too.
    const Side menuSide = chosenSide ? chosenSide() : Side::none;
    const bool awaySide = menuSide == Side::away;
    const bool homeSide = menuSide == Side::home;
    const bool sideChosen = awaySide || homeSide;
    // Before minute 1 goal2 keeps its old value, so whatever the display shows before the match
    // starts is not taken for goals.
    if (awaySide && m >= 1) {
        goal2 = awayScoreInt;
    } else if (homeSide && m >= 1) {
        goal2 = homeScoreInt;
    }

    // A score below the one last counted is a new match of the same scene: its goals count from
    // its own start.
    if (goal2 < goal3) goal3 = goal2;
    // One goal per change of the score, however much it rose.
    if (sideChosen && m >= 1 && goal3 < goal2) {
        // goal3 moves up with the count; otherwise the same goal would be counted again on the
        // next tick. After a 3-goal match a new score of 0 has already pulled goal3 down to 0, so
        // the first new goal counts.
        goal3 = goal2;
        CountOne(goal);
        Store(kGoalKey, goal);
    }
    if (sideChosen && m >= 1) ReportGoals();

    // Ahead on goals, or level and through on penalties.
    const Side wonBy = winner ? winner() : Side::none;
    // With no side chosen both halves are false. A level score counts only when winner names the
    // user's side.
    const bool leads = (awaySide && (homeScoreInt < awayScoreInt || wonBy == Side::away)) ||
                       (homeSide && (awayScoreInt < homeScoreInt || wonBy == Side::home));
    const bool won = gamePause && gamePause->ActiveSelf() && m >= 71 && leads;
    // The panel stays up for many ticks, and winBool holds them to a single win. Counting comes
    // before ReportWins so that the report sees the new total.
    if (won && !winBool) {
        CountOne(win);
        Store(kWinKey, win);
        winBool = true;
    }
    if (won) ReportWins();

    if (touchOverlay && touchOverlay->matchStartPressed) CountDay();
    ReportDays();
}
