// The lifetime counters of goals, wins and days, and the achievements they report.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

#include "host/Scene.h"
#include "host/services/Achievements.h"
#include "host/services/Platform.h"
#include "host/storage/PreferencesStore.h"
#include "host/ui/Widgets.h"
#include "presentation/Achievements.h"
#include "presentation/TouchOverlay.h"
#include "support/TestFiles.h"

namespace {

using host::services::AchievementsService;
using host::storage::PreferencesStore;
using Others::Enums::Side;

// Gives each entry an id equal to its own name, so a test can look an achievement up in the
// service by the name it is listed under.
GPGSIds NamesAsIds() {
    GPGSIds ids;
    for (const GPGSIds::Entry& entry : GPGSIds::kEntries) ids.Set(entry.name, std::string(entry.name));
    return ids;
}

// One game scene's worth: the score display, the pause panel, the label, the overlay (whose side,
// minute and match start the test sets) and the achievements, over files in a scratch folder.
class AchievementsTest : public ::testing::Test {
protected:
    // Dates are whole numbers, year then month then day, so this is 1 January 2025. One test
    // expects that day spelled out on the label.
    AchievementsTest() { today.Fix(20250101); }

    // A new scene, as after a reload: the counters come back from the store.
    void NewScene() {
        // The nodes and components belong to the scene, so these raw pointers would dangle once
        // the old scene is replaced below. The store, the service and the date stay as they are,
        // which is how counts carry over from one scene to the next.
        achievements = nullptr;
        overlay = nullptr;
        scene = std::make_unique<host::Scene>();
        host::Node& score = scene->CreateNode("Score");
        scoreText = &score.AddComponent<host::ui::Text>("0-0");
        pause = &scene->CreateNode("GamePaused");
        pause->SetActive(false);
        host::Node& label = scene->CreateNode("Label");
        labelText = &label.AddComponent<host::ui::Text>();
        overlay = &scene->CreateNode("TouchOverlay").AddComponent<TouchOverlay>();
        achievements =
            &scene->CreateNode("Achievements").AddComponent<Achievements>(NamesAsIds(), store, service, today);
        achievements->textScore = &score;
        achievements->gamePause = pause;
        achievements->text = &label;
        achievements->touchOverlay = overlay;
        // Reads the fixture's side at each call, so a test can change `side` after the scene is
        // built.
        achievements->chosenSide = [this]() { return side; };
        side = Side::none;
        // One frame runs with no side chosen and no match started. Goals wait for a side, but
        // stored days are already reported here, so a test must fill the store before it calls
        // NewScene.
        Frame();
    }
    // The component picks up a new score, minute or pause only when a frame runs, so a change
    // needs a Frame before it is checked.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) scene->RunFrame(1.0 / 60.0);
    }
    void Score(const char* text) { scoreText->SetValue(text); }
    // What the file holds, not the store in memory.
    int Stored(const char* key) const { return PreferencesStore(store.File()).GetInt(key); }
    // Looks in a second service opened on the same file, so an unlock counts only if it was
    // written out.
    bool Reported(const char* name) const { return AchievementsService(service.File()).IsUnlocked(name); }

    // Members are destroyed in reverse order: the scene goes before the store, service and date
    // its component was given, and the folder goes last.
    TestSupport::TempDirectory dir;
    PreferencesStore store{dir / "Saves" / "preferences.json"};
    AchievementsService service{dir / "Saves" / "achievements.txt"};
    host::services::DateSource today;
    std::unique_ptr<host::Scene> scene;
    host::ui::Text* scoreText = nullptr;
    host::ui::Text* labelText = nullptr;
    host::Node* pause = nullptr;
    TouchOverlay* overlay = nullptr;
    Achievements* achievements = nullptr;
    // The side the menus hold for the person.
    Side side = Side::none;
};

TEST_F(AchievementsTest, ScoresOfTwoDigitsAreReadOnBothSides) {
    NewScene();
    const struct {
        const char* text;
        // The empty text comes straight after 12-11, so its zeros show that the scores are reset
        // and not left at the last values read.
        int home, away;
    } cases[] = {{"0-0", 0, 0}, {"10-3", 10, 3}, {"3-10", 3, 10}, {"12-11", 12, 11}, {"", 0, 0}};
    for (const auto& c : cases) {
        Score(c.text);
        Frame();
        EXPECT_EQ(achievements->homeScoreInt, c.home) << c.text;
        EXPECT_EQ(achievements->awayScoreInt, c.away) << c.text;
    }
}

TEST_F(AchievementsTest, EachRiseOfTheUsersScoreCountsOneGoal) {
    NewScene();
    side = Side::home;
    // The overlay's `d` serves as the match minute here. It has to be at least 1 for goals to
    // count.
    overlay->d = 5;
    Score("2-0");  // two goals between two frames
    Frame();
    EXPECT_EQ(achievements->goal, 1);
    EXPECT_EQ(Stored("Goal"), 1) << "saved at once";
    Frame(10);
    EXPECT_EQ(achievements->goal, 1) << "the same score counts once";
    Score("2-4");
    Frame();
    EXPECT_EQ(achievements->goal, 1) << "the other side's goals are not the user's";
    Score("3-4");
    Frame();
    EXPECT_EQ(achievements->goal, 2);
    EXPECT_TRUE(Reported("achievement_score_1_goal"));
    // Two goals are counted by now, but the label still names the level reached at one. The next
    // goal level is five.
    EXPECT_EQ(labelText->Value(), "1 goal");
}

TEST_F(AchievementsTest, TheGoalsOfASecondMatchInTheSameSceneCountFromItsOwnStart) {
    NewScene();
    side = Side::home;
    overlay->d = 80;
    Score("3-0");
    Frame();
    EXPECT_EQ(achievements->goal, 1);
    // The next match starts from nothing and the user scores once.
    Score("0-0");
    // The fall to 0-0 needs a frame of its own. Without it the component would go from 3-0
    // straight to 1-0, which is a drop and not a rise.
    Frame();
    Score("1-0");
    Frame();
    EXPECT_EQ(achievements->goal, 2);
}

TEST_F(AchievementsTest, NothingIsCountedAtMinuteZeroOrWithoutASide) {
    NewScene();
    side = Side::away;
    overlay->d = 0;
    Score("0-1");
    Frame(5);
    EXPECT_EQ(achievements->goal, 0);
    // The 0-1 score is still up, so now only the missing side holds the count back, where before
    // it was only the minute.
    side = Side::none;
    overlay->d = 30;
    Frame(5);
    EXPECT_EQ(achievements->goal, 0);
    // Not even a zero may be written, so the key itself must be absent.
    EXPECT_FALSE(store.HasKey("Goal"));
    EXPECT_TRUE(service.Entries().empty());
}

// A win needs three things at once: the chosen side in front, the pause panel active and a late
// enough minute. Minute 70 is still too early, while 95 and 120 count.
TEST_F(AchievementsTest, AWinIsCountedOncePerSceneAndADrawOrALossNever) {
    const struct {
        const char* name;
        const char* score;
        bool homeSide;
        int minute;
        bool paused;
        int wins;
    } cases[] = {
        {"home leads at the end", "2-1", true, 95, true, 1},
        {"away leads at the end", "0-3", false, 120, true, 1},
        {"a draw", "1-1", true, 95, true, 0},
        {"a loss", "0-1", true, 95, true, 0},
        {"leading before minute 71", "2-0", true, 70, true, 0},
        {"leading but not paused", "2-0", true, 95, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before NewScene, which reads the counters back. Otherwise the win of the first
        // case would show up in the later ones.
        store.DeleteAll();
        NewScene();
        side = c.homeSide ? Side::home : Side::away;
        overlay->d = c.minute;
        pause->SetActive(c.paused);
        Score(c.score);
        // The panel stays active for all 30 frames, so a win counted per frame would give far more
        // than one.
        Frame(30);
        EXPECT_EQ(achievements->win, c.wins);
        EXPECT_EQ(store.GetInt("Win"), c.wins);
        if (c.wins) {
            EXPECT_EQ(labelText->Value(), "1 win");
        }
    }
    // A later scene counts its own win on top of the stored ones.
    store.DeleteAll();
    // Not saved to the file: the component shares this store object and sees the 1 in memory. The
    // 2 read from the file below therefore shows that the component saved its own count.
    store.SetInt("Win", 1);
    NewScene();
    side = Side::home;
    overlay->d = 95;
    pause->SetActive(true);
    Score("3-0");
    Frame(30);
    EXPECT_EQ(Stored("Win"), 2);
    EXPECT_EQ(labelText->Value(), "2 win");
    EXPECT_TRUE(Reported("achievement_win_2_games"));
}

// The store is kept between visits. The second visit on 20250101 adds nothing, and the jump from
// 20250102 to 20250110 adds one day, not eight, so days played are counted and not days elapsed.
TEST_F(AchievementsTest, DaysOfPlayAreCountedOncePerCalendarDay) {
    const struct {
        int date;
        int days;  // after a match is started on that date
    } visits[] = {{20250101, 1}, {20250101, 1}, {20250102, 2}, {20250102, 2}, {20250110, 3}, {20250111, 4}};
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.date);
        today.Fix(visit.date);
        NewScene();
        // Set after NewScene has run its own frame, so the day is counted in the frames that
        // follow.
        overlay->matchStartPressed = true;
        Frame(3);
        EXPECT_EQ(achievements->day, visit.days);
        EXPECT_EQ(Stored("Day"), visit.days);
        EXPECT_EQ(Stored("DateInt2"), visit.date);
    }
    EXPECT_TRUE(Reported("achievement_soccer_professional"));
    EXPECT_FALSE(Reported("achievement_soccer_guru"));
    EXPECT_EQ(labelText->Value(), "4 Day");
}

TEST_F(AchievementsTest, NoMatchStartedCountsNoDayButTheStoredDaysAreReported) {
    NewScene();
    Frame(10);
    EXPECT_EQ(achievements->day, 0);
    EXPECT_FALSE(store.HasKey("Day"));

    store.SetInt("Day", 1);
    store.SetInt("DateInt2", 20241231);
    store.Save();
    NewScene();
    // The stored date differs from today's, yet the count stays at 1 because no match has been
    // started.
    EXPECT_EQ(achievements->day, 1) << "counted only once a match is started";
    EXPECT_TRUE(Reported("achievement_soccer_rookie"));
    EXPECT_EQ(labelText->Value(), "1 Day\n1 January 2025") << "the label, then the day it was won";
}

TEST_F(AchievementsTest, RestoredGoalsReportTheirLevelsAtTheFirstChance) {
    store.SetInt("Goal", 7);
    store.Save();
    NewScene();
    side = Side::home;
    Frame(5);
    EXPECT_TRUE(service.Entries().empty()) << "not before the match minute is at least 1";
    // The score is still 0-0, so no goal is added and the reports come from the restored 7 alone.
    // Levels 1 and 5 are both reported in this one frame, 15 is out of reach, and the label keeps
    // the higher of the two.
    overlay->d = 1;
    Frame();
    EXPECT_TRUE(Reported("achievement_score_1_goal"));
    EXPECT_TRUE(Reported("achievement_score_5_goals"));
    EXPECT_FALSE(Reported("achievement_score_15_goals"));
    EXPECT_EQ(labelText->Value(), "5 goal");
    EXPECT_EQ(service.Entries().size(), 2u);
    Frame(20);
    EXPECT_EQ(service.Entries().size(), 2u) << "each block reports once per scene";
}

}  // namespace

namespace {

// A match played through the menus: the side the person chose there and the match's own minute
// are what the counting goes by, and the full-time screen (here `pause`) marks the end of play.
TEST_F(AchievementsTest, AMatchPlayedThroughTheMenusCountsTheChosenSidesGoalsAndItsWin) {
    for (const auto side : {Others::Enums::Side::home, Others::Enums::Side::away}) {
        SCOPED_TRACE(side == Others::Enums::Side::home ? "home" : "away");
        NewScene();
        // The store is not cleared between the two sides, so the second round starts from the
        // first one's counts and is checked by difference.
        const int goalsBefore = achievements->goal;
        const int winsBefore = achievements->win;
        int minute = 0;
        achievements->chosenSide = [side] { return side; };
        // Holds a reference to this round's `minute`, so no frame may run on this component after
        // the round ends. The next NewScene replaces it before running one.
        achievements->matchMinute = [&minute]() -> std::optional<int> { return minute; };
        minute = 30;
        Score(side == Others::Enums::Side::home ? "1-0" : "0-1");
        Frame();
        EXPECT_EQ(achievements->goal, goalsBefore + 1) << "the overlay chose no side, the menus did";
        Score(side == Others::Enums::Side::home ? "1-1" : "1-1");
        Frame();
        EXPECT_EQ(achievements->goal, goalsBefore + 1) << "the other side's goal";
        // Late enough and soon in the lead, so only the inactive pause panel keeps the win from
        // counting in the next frame.
        minute = 90;
        Score(side == Others::Enums::Side::home ? "2-1" : "1-2");
        Frame();
        EXPECT_EQ(achievements->win, winsBefore) << "not over yet";
        pause->SetActive(true);
        Frame(3);
        EXPECT_EQ(achievements->goal, goalsBefore + 2);
        EXPECT_EQ(achievements->win, winsBefore + 1) << "once, however long the screen shows";
        EXPECT_EQ(Stored("Win"), winsBefore + 1);
    }
}

// Level on goals, through on penalties: a win.
TEST_F(AchievementsTest, AShootOutWonIsAMatchWon) {
    for (const auto winner : {Others::Enums::Side::home, Others::Enums::Side::away}) {
        // The stored wins carry over, so the count is compared with `before`. The person is the
        // home side in both rounds: an away winner must add nothing.
        NewScene();
        const int before = achievements->win;
        achievements->chosenSide = [] { return Others::Enums::Side::home; };
        achievements->matchMinute = []() -> std::optional<int> { return 120; };
        achievements->winner = [winner] { return winner; };
        Score("2-2");
        pause->SetActive(true);
        Frame(2);
        EXPECT_EQ(achievements->win, before + (winner == Others::Enums::Side::home ? 1 : 0));
    }
}

TEST_F(AchievementsTest, CountersStayAtTheLargestCountAndANegativeStoredCountIsRefused) {
    store.SetInt("Goal", std::numeric_limits<int>::max());
    store.SetInt("Win", -4);
    // A negative count is read as 0, so the first day played makes 1. Adding to the raw -1 would
    // give 0.
    store.SetInt("Day", -1);
    store.SetInt("DateInt2", -20250101);
    store.Save();
    NewScene();
    EXPECT_EQ(achievements->win, 0);
    EXPECT_EQ(achievements->dateInt2, 0);
    EXPECT_EQ(Achievements::StoredCounter(store, "Day"), 0);
    side = Side::home;
    overlay->d = 10;
    Score("1-0");
    // The rise from 0-0 to 1-0 is a goal that would normally add one, but the counter is already
    // at the top of int.
    Frame();
    EXPECT_EQ(achievements->goal, std::numeric_limits<int>::max()) << "no wrap into the negative";
    EXPECT_EQ(Stored("Goal"), std::numeric_limits<int>::max());
    // The day count starts again from nothing once a match is started.
    overlay->matchStartPressed = true;
    Frame();
    EXPECT_EQ(achievements->day, 1);
}

}  // namespace
