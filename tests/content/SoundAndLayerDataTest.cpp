#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "content/LayerData.h"
#include "content/SoundData.h"
#include "host/audio/AudioClip.h"
#include "host/physics/LayerMask.h"
#include "support/TestFiles.h"

namespace {

using Content::DataError;
using Content::DataFile;

TEST(SoundData, EveryShippedSourceGetsAnAudibleBoundedClipMadeOncePerProcess) {
    const Managers::SoundManager::Clips clips = Content::LoadSounds();
    for (const auto& clip : {clips.buttonClickAudioClip, clips.ballKickAudioClip, clips.goalCelebrateAudioClip,
                             clips.stadiumAtmosphereAudioClip, clips.gameSoundAudioClip, clips.ballBounceAudioClip}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 0.01f) << clip->name;
        float peak = 0.0f;
        for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_LE(peak, 1.0f) << clip->name;
        EXPECT_GT(peak, 0.1f) << clip->name << " is nearly silent";
    }
    EXPECT_EQ(Content::LoadSounds().ballKickAudioClip, clips.ballKickAudioClip) << "read again, nothing is made anew";
}

TEST(SoundData, ABadRecipeIsRefusedWithItsPlaceAndReason) {
    struct Case {
        const char* what;
        nlohmann::json clip;
        std::string path;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"unknown kind", {{"length", 1}, {"layers", {{{"kind", "drum"}}}}}, "clip.layers[0].kind",
         "\"drum\" is not one of: tone, noise, melody"},
        {"note without beats", {{"length", 1}, {"layers", {{{"kind", "melody"}, {"notes", "C4"}}}}}, "clip.layers[0].notes",
         "note \"C4\" must be name:beats, e.g. C4:1"},
        {"note without octave", {{"length", 1}, {"layers", {{{"kind", "melody"}, {"notes", "C#:1"}}}}},
         "clip.layers[0].notes", "note \"C#:1\" needs an octave from 0 to 8"},
        {"melody without notes", {{"length", 1}, {"layers", {{{"kind", "melody"}}}}}, "clip.layers[0]",
         "a melody needs notes"},
        {"wave misspelt", {{"length", 1}, {"layers", {{{"kind", "tone"}, {"wave", "sinus"}}}}}, "clip.layers[0].wave",
         "\"sinus\" is not one of: sine, triangle, square, saw"},
        {"loop blend longer than half the clip", {{"length", 1}, {"loopBlend", 0.8}, {"layers", nlohmann::json::array()}},
         "clip.loopBlend", "must be between 0 and 0.5, found 0.8"},
    };
    for (const Case& c : cases) {
        const nlohmann::json doc = {{"clip", c.clip}};
        try {
            Content::ReadClipRecipe(DataFile::FromText("sounds.json", doc.dump()).Root()["clip"]);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.KeyPath(), c.path) << c.what;
            EXPECT_EQ(e.Reason(), c.reason) << c.what;
        }
    }
}

TEST(SoundData, ASourceNamingNoClipIsRefused) {
    TestSupport::TempDirectory dir;
    TestSupport::WriteText(dir / "sounds.json",
                           R"({"sources": {"buttonClick": "tick", "ballKick": "tick", "goalCelebrate": "tick",
                                "stadiumAtmosphere": "tick", "gameSound": "tune", "ballBounce": "tick"},
                               "clips": {"tick": {"length": 0.1, "layers": [{"kind": "tone"}]}}})");
    try {
        Content::LoadSounds((dir / "sounds.json").string());
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(e.KeyPath(), "sources.gameSound");
        EXPECT_EQ(e.Reason(), "no clip is named \"tune\"");
    }
}

TEST(LayerData, TheShippedLayersAreNamedAndABadFileChangesNothing) {
    Content::LoadLayers();
    EXPECT_EQ(host::LayerMask::NameToLayer("Ground"), 1);
    EXPECT_EQ(host::LayerMask::LayerToName(3), "Ball");
    TestSupport::TempDirectory dir;
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"layers": {"Ball": 3, "Zones": 3}})", "layer 3 is named \"Ball\" already"},
        {R"({"layers": {"Ground": 32}})", "must be between 0 and 31, found 32"},
    };
    for (const auto& [text, reason] : bad) {
        TestSupport::WriteText(dir / "layers.json", text);
        try {
            Content::LoadLayers((dir / "layers.json").string());
            ADD_FAILURE() << text << ": accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.Reason(), reason);
        }
        EXPECT_EQ(host::LayerMask::NameToLayer("Players"), 2) << "the names in force stay";
    }
}

}  // namespace
