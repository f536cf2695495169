/*
 * Checks the host's services: achievements kept in a text file, an opener that records web
 * addresses, a date that can be fixed, quit and reload requests, and the settings read from data.
 * The achievements tests share a fixture that gives each a directory of its own, and they write
 * the file by hand or reopen it with a second service to see what was really stored. The remaining
 * tests make their objects on the spot and share no state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/ServiceData.h"
#include "host/services/Achievements.h"
#include "host/services/Platform.h"

namespace {

namespace fs = std::filesystem;
using host::services::AchievementsService;

class AchievementsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the directories of this fixture's tests apart. The path is only
        // chosen here, not created, so a test that writes a file itself must first create the
        // directory.
        dir = fs::temp_directory_path() /
              ("touchline-achievements-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name, since old achievements
        // would be read back as real ones.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// The inner scope ends the first service, so everything checked on the second one must have come
// from the file. Neither the directory nor "Saves" exists at first; saving has to create both.
TEST_F(AchievementsFile, ReportedIdentifiersSurviveARestart) {
    const fs::path file = dir / "Saves" / "achievements.txt";
    {
        AchievementsService service(file);
        EXPECT_TRUE(service.Entries().empty());
        bool stored = false;
        service.ReportProgress("touchline.score.1", 100.0, [&](bool ok) { stored = ok; });
        // Relies on the callback having run before ReportProgress returns.
        EXPECT_TRUE(stored);
        service.ReportProgress("touchline.win.1", 40.0);
        service.ReportProgress("touchline.win.1", 10.0);  // lower progress does not undo
        service.ReportProgress("touchline.score.1", 100.0);
    }
    EXPECT_TRUE(fs::exists(file));
    // The path is copied before ".tmp" is appended, so file itself stays unchanged for the
    // reopening below.
    EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp")) << "the temporary file is renamed into place";

    AchievementsService reopened(file);
    ASSERT_EQ(reopened.Entries().size(), 2u);
    EXPECT_EQ(reopened.Entries()[0].id, "touchline.score.1");
    EXPECT_DOUBLE_EQ(reopened.Entries()[1].progress, 40.0);
    EXPECT_EQ(reopened.Unlocked(), (std::vector<std::string>{"touchline.score.1"}));
    EXPECT_TRUE(reopened.IsUnlocked("touchline.score.1"));
    EXPECT_FALSE(reopened.IsUnlocked("touchline.win.1"));
}

TEST_F(AchievementsFile, DamagedLinesAreSkippedAndBadIdentifiersRefused) {
    fs::create_directories(dir);
    const fs::path file = dir / "achievements.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the service reads it. Of its four lines one has no number and one is empty; the
    // leading space on the last does no harm.
    std::ofstream(file) << "touchline.days.1 100\nnot-a-number x\n\n touchline.days.2 100\n";
    AchievementsService service(file);
    EXPECT_EQ(service.Unlocked(), (std::vector<std::string>{"touchline.days.1", "touchline.days.2"}));

    // Starts as true, so the first check passes only if the callback really ran and reported a
    // refusal. A space in an identifier would break the file's format, where spaces separate the
    // fields.
    bool stored = true;
    service.ReportProgress("has space", 100.0, [&](bool ok) { stored = ok; });
    EXPECT_FALSE(stored);
    service.ReportProgress("", 100.0, [&](bool ok) { stored = ok; });
    EXPECT_FALSE(stored);
    EXPECT_EQ(service.Entries().size(), 2u);

    service.ShowList();
    EXPECT_EQ(service.ShowListRequests(), 1);
}

// The day an achievement was won is kept from the report that wins it; a file written before
// days were kept still reads, its achievements won on a day not known, and merging two records of
// one achievement keeps the earlier day.
TEST_F(AchievementsFile, TheDayAnAchievementWasWonIsKept) {
    fs::create_directories(dir);
    const fs::path file = dir / "achievements.txt";
    std::ofstream(file) << "touchline.score.1 100\ntouchline.win.1 100 20261231\ntouchline.days.1 40 20260101\n"
                           "touchline.days.2 100 123\n";
    // All four lines become entries: a missing or impossible day costs a line only its day, not
    // its progress.
    AchievementsService service(file);
    ASSERT_EQ(service.Entries().size(), 4u);
    EXPECT_EQ(service.Find("touchline.score.1")->won, 0) << "an old line without a day: won, day not known";
    EXPECT_TRUE(service.IsUnlocked("touchline.score.1"));
    EXPECT_EQ(service.Find("touchline.win.1")->won, 20261231);
    EXPECT_EQ(service.Find("touchline.days.1")->won, 0) << "not won: no day";
    EXPECT_EQ(service.Find("touchline.days.2")->won, 0) << "no such day";
    EXPECT_EQ(service.Find("touchline.win.2"), nullptr);

    // The empty braces pass no callback, which must be accepted. Only this report takes its
    // achievement from below 100 to 100, so among the three reports of 100 it alone sets a day.
    service.ReportProgress("touchline.days.1", 100.0, {}, 20270102);
    service.ReportProgress("touchline.win.1", 100.0, {}, 20270102);
    service.ReportProgress("touchline.score.1", 100.0, {}, 20270102);
    service.ReportProgress("touchline.win.2", 50.0, {}, 20270102);
    EXPECT_EQ(service.Find("touchline.days.1")->won, 20270102) << "the report that wins it dates it";
    EXPECT_EQ(service.Find("touchline.win.1")->won, 20261231) << "won before: its day stays";
    EXPECT_EQ(service.Find("touchline.score.1")->won, 0) << "won on a day not known stays so";
    EXPECT_EQ(service.Find("touchline.win.2")->won, 0);

    // Another program dated the same achievement earlier: the earlier day is kept at the save.
    AchievementsService other(file);
    // The line is added after other was made, so the file now holds two records of days.1, dated
    // 20270102 and 20261001. The next report concerns a different achievement, yet its save must
    // take in both and keep 20261001.
    std::ofstream(file, std::ios::app) << "touchline.days.1 100 20261001\n";
    other.ReportProgress("touchline.win.2", 100.0, {}, 20270103);
    AchievementsService reopened(file);
    EXPECT_EQ(reopened.Find("touchline.days.1")->won, 20261001);
    EXPECT_EQ(reopened.Find("touchline.win.2")->won, 20270103);
    EXPECT_EQ(reopened.Find("touchline.score.1")->won, 0);

    // Without a day given, the clock's.
    reopened.ReportProgress("touchline.win.3", 100.0);
    EXPECT_EQ(reopened.Find("touchline.win.3")->won, host::services::DateSource().Today());
}

// Refused addresses must leave no trace in the record either, so the final list holds only the
// first one. A space is enough to refuse an otherwise proper https address.
TEST(UrlOpener, RecordsWebAddressesAndRefusesAnythingElse) {
    host::services::UrlOpener opener;
    EXPECT_TRUE(opener.Open("https://touchline.example/store"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("https://x.example/a b"));
    EXPECT_FALSE(opener.Open("javascript:alert(1)"));
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://touchline.example/store"}));
}

// A date is the number yyyymmdd: 5 March 2024 is 2024 * 10000 + 3 * 100 + 5 = 20240305. Unfix must
// bring back the clock's date.
TEST(DateSource, FixedDateAndTheClocksDateAreEightDigits) {
    host::services::DateSource date;
    const int today = date.Today();
    EXPECT_GE(today, 20000101);
    EXPECT_LE(today, 99991231);
    date.Fix(20240305);
    EXPECT_EQ(date.Today(), 20240305);
    EXPECT_EQ(date.TodayText(), "20240305");
    date.Unfix();
    EXPECT_EQ(date.Today(), today);
}

// Taking the request also clears it, so a loop that asks again does not reload the scene twice.
TEST(AppRequests, AReloadIsTakenOnce) {
    host::services::AppRequests app;
    EXPECT_FALSE(app.QuitRequested());
    app.RequestReload("GameScene");
    EXPECT_TRUE(app.ReloadRequested());
    EXPECT_EQ(app.TakeReload(), "GameScene");
    EXPECT_FALSE(app.TakeReload().has_value());
    app.RequestQuit();
    EXPECT_TRUE(app.QuitRequested());
}

// The count is pinned, so adding an achievement to the data means changing it here too.
TEST(ServiceSettings, TheAuthoredFileNamesEveryAchievementAndAWebStorePage) {
    const auto settings = Content::LoadServiceSettings();
    EXPECT_EQ(settings.achievementIds.size(), 15u);
    EXPECT_EQ(settings.achievementIds.at("achievement_soccer_rookie"), "touchline.days.1");
    EXPECT_TRUE(host::services::UrlOpener::IsWebAddress(settings.storePage));

    // Two names share the identifier "x", which is refused because progress reported for one would
    // count for the other.
    const auto dup = Content::DataFile::FromText(
        "services.json", R"({"achievements": {"a": "x", "b": "x"}, "storePage": "https://touchline.example"})");
    EXPECT_THROW(Content::ReadServiceSettings(dup.Root()), Content::DataError);
    const auto page = Content::DataFile::FromText("services.json", R"({"achievements": {}, "storePage": "ftp://x"})");
    EXPECT_THROW(Content::ReadServiceSettings(page.Root()), Content::DataError);
}

}  // namespace
