#include "content/LeagueData.h"

#include <gtest/gtest.h>

namespace {

using Content::DataError;
using Content::DataFile;

TEST(LeagueData, TheShippedFileGivesABrowsableLeague) {
    const auto config = Content::LoadLeague();
    EXPECT_TRUE(config.useRandomData);
    // At least one of everything, and two teams in every competition so that two users can
    // pick different teams; counts are drawn from [min, max).
    EXPECT_GE(config.countriesRange.min, 1);
    EXPECT_GE(config.competitionsRange.min, 1);
    EXPECT_GE(config.teamsRange.min, 2);
    EXPECT_GT(config.countriesRange.max, config.countriesRange.min);
    EXPECT_GT(config.competitionsRange.max, config.competitionsRange.min);
    EXPECT_GT(config.teamsRange.max, config.teamsRange.min);
}

TEST(LeagueData, BadFilesAreRefusedNamingThePlaceAndReason) {
    const std::string good = R"("countriesRange": {"min": 3, "max": 6}, "competitionsRange": {"min": 1, "max": 4})";
    const struct {
        const char* name;
        std::string text;
        const char* path;
        const char* reason;
    } cases[] = {
        {"no teams range", "{" + good + "}", "(top level)", "missing key \"teamsRange\""},
        {"min of 0", "{" + good + R"(, "teamsRange": {"min": 0, "max": 4}})", "teamsRange.min", "between 1 and 64"},
        {"max below min", "{" + good + R"(, "teamsRange": {"min": 5, "max": 4}})", "teamsRange.max",
         "between 5 and 64"},
        {"absurd max", "{" + good + R"(, "teamsRange": {"min": 2, "max": 100000}})", "teamsRange.max",
         "between 2 and 64"},
        {"not a whole number", "{" + good + R"(, "teamsRange": {"min": 2.5, "max": 4}})", "teamsRange.min",
         "whole number"},
        {"misspelt key", "{" + good + R"(, "teamsRange": {"min": 2, "max": 4, "maks": 5}})", "teamsRange.maks",
         "unknown key"},
        {"unknown range", "{" + good + R"(, "teamsRange": {"min": 2, "max": 4}, "playersRange": {}})", "playersRange",
         "unknown key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Content::ReadLeague(DataFile::FromText("league.json", c.text).Root());
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.File(), "league.json");
            EXPECT_EQ(e.KeyPath(), c.path);
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
