/*
 * Checks how the tuning values are read from JSON. The shipped file is loaded and its values held
 * against sensible ranges. Refusals are tested on copies of that same file with one edit each, so
 * that the edit is the only fault, and the error must name the file, the key path and the reason.
 * Missing and malformed files are tried separately, since they fail before any key is read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/TuningData.h"

namespace {

using Content::DataError;
using Content::DataFile;

// Dumping and parsing again gives a plain copy that can be edited and no longer depends on the
// DataFile, which is gone when this returns.
nlohmann::json RealTuning() { return nlohmann::json::parse(DataFile::Load("tuning.json").Root().Json().dump()); }

// Uses ranges instead of exact values, so the file can be retuned without touching the test.
TEST(TuningData, TheShippedFileLoadsWithSensibleValues) {
    const Content::Tuning t = Content::LoadTuning();
    const auto& p = t.matchParameters;
    EXPECT_GE(p.playerMoveNormalSpeed, 5.0f);
    EXPECT_LE(p.playerMoveNormalSpeed, 8.0f);
    EXPECT_NEAR(p.playerMoveFastSpeed, 9.0f, 1.0f);
    EXPECT_GT(p.randomShotProbability, 0.0f);
    EXPECT_LT(p.randomShotProbability, 1.0f);
    EXPECT_GT(t.aiUpdateFrequencies.normalAIupdateFrequency, 0.0f);
    EXPECT_LT(t.aiUpdateFrequencies.normalAIupdateFrequency, 1.0f);
    EXPECT_LE(p.canPassWaitTimeRange.min, p.canPassWaitTimeRange.max);
    // Looking up a difficulty must pick the field of the same name.
    EXPECT_EQ(p.minSafetyDistancesSq.For(Others::Enums::Difficulty::hard), p.minSafetyDistancesSq.hard);
    // Bands are measured from the own goal and must lie on a 105 m pitch.
    const auto& bands = p.formationTacticsParameters.attackingParameters.normalParameters;
    EXPECT_GE(bands.defendingPlayersRoot.min, 0.0f);
    EXPECT_LE(bands.attackingPlayersRoot.max, 105.0f);
}

TEST(TuningData, ABadFileIsRefusedWithItsFileKeyPathAndReason) {
    struct Case {
        const char* what;
        // Changes the document in place, hence the reference.
        std::function<void(nlohmann::json&)> edit;
        std::string path;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"missing key", [](nlohmann::json& j) { j["matchParameters"].erase("ballKickForce"); }, "matchParameters",
         "missing key \"ballKickForce\""},
        {"wrong type", [](nlohmann::json& j) { j["matchParameters"]["maxShootDistance"] = "far"; },
         "matchParameters.maxShootDistance", "must be a whole number, found \"far\""},
        {"fraction where a whole number is wanted",
         [](nlohmann::json& j) { j["matchParameters"]["minPassDistance"] = 7.5; }, "matchParameters.minPassDistance",
         "must be a whole number, found 7.5"},
        {"probability above one", [](nlohmann::json& j) { j["matchParameters"]["randomShotProbability"] = 1.5; },
         "matchParameters.randomShotProbability", "must be between 0 and 1, found 1.5"},
        {"misspelt key",
         [](nlohmann::json& j) {
             // The index operator adds the misspelt key beside the correct one, which stays. The
             // reader therefore meets an unknown key, not a missing one.
             j["matchParameters"]["formationTacticsParameters"]["attackingParameters"]["fastParameters"]
              ["atackingPlayersRoot"] = 1;
         },
         "matchParameters.formationTacticsParameters.attackingParameters.fastParameters.atackingPlayersRoot",
         "unknown key (expected one of: attackingPlayersRoot, defendingPlayersRoot, midfieldersPlayersRoot)"},
        {"inverted range",
         [](nlohmann::json& j) {
             // Each number is fine by itself, so the path names the range and not one of its ends.
             j["matchParameters"]["canPassWaitTimeRange"] = {{"min", 3}, {"max", 1}};
         },
         "matchParameters.canPassWaitTimeRange", "min must not exceed max"},
        {"zero tick interval", [](nlohmann::json& j) { j["aiUpdateFrequencies"]["hardAIupdateFrequency"] = 0; },
         "aiUpdateFrequencies.hardAIupdateFrequency", "must be more than 0 seconds"},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that edits do not pile up.
        nlohmann::json j = RealTuning();
        c.edit(j);
        try {
            Content::ReadTuning(DataFile::FromText("tuning.json", j.dump()).Root());
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.File(), "tuning.json") << c.what;
            EXPECT_EQ(e.KeyPath(), c.path) << c.what;
            // Compared whole: a new key next to the misspelt one would change the list of expected
            // keys in its message.
            EXPECT_EQ(e.Reason(), c.reason) << c.what;
        }
    }
}

TEST(TuningData, MissingAndMalformedFilesNameTheFile) {
    try {
        Content::LoadTuning("no-such-file.json");
        FAIL();
    } catch (const DataError& e) {
        // Searched for and not compared, so a directory in front of the name does no harm.
        EXPECT_NE(e.File().find("no-such-file.json"), std::string::npos);
        EXPECT_EQ(e.Reason(), "cannot be opened (missing or unreadable)");
    }
    try {
        Content::ReadTuning(
            DataFile::FromText("tuning.json", "// a comment is fine\n{ \"loadWaitTime\": 2,, }").Root());
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.File(), "tuning.json");
        EXPECT_NE(e.Reason().find("is not valid JSON"), std::string::npos);
        EXPECT_NE(e.Reason().find("line 2"), std::string::npos) << e.Reason();
    }
    // A number too large for any type is refused like any other malformed text (found by fuzzing).
    try {
        // Well formed as JSON, but far beyond the largest double, about 1.8e308.
        Content::ReadTuning(DataFile::FromText("tuning.json", "{\"loadWaitTime\": 44e44444}").Root());
        FAIL();
    } catch (const DataError& e) {
        EXPECT_NE(e.Reason().find("number overflow"), std::string::npos) << e.Reason();
    }
}

}  // namespace
