/*
 * Checks the sounds and the layer names that come from data files. The shipped files are loaded as
 * they are and their clips measured, while faulty recipes and files must raise a DataError with
 * the right place or reason. Single recipes are parsed straight from text; whole files are written
 * to a temporary directory first, because LoadSounds and LoadLayers are given a path. Rms and
 * Brightness boil samples down to one number, so sounds can be compared by ratio and retuned
 * freely within those limits. Layer names are reached through static calls and are shared by
 * everything in the process.
 */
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
        // The clip is dereferenced from here on, so a null one must end the test.
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 0.01f) << clip->name;
        // The largest sample by size, whatever its sign. Full scale is 1, so anything above it
        // would be out of bounds.
        float peak = 0.0f;
        for (float s : clip->Samples()) peak = std::max(peak, std::fabs(s));
        EXPECT_LE(peak, 1.0f) << clip->name;
        EXPECT_GT(peak, 0.1f) << clip->name << " is nearly silent";
    }
    // Compares which clip it is, not its samples: a second load must hand back the one already
    // made.
    EXPECT_EQ(Content::LoadSounds().ballKickAudioClip, clips.ballKickAudioClip) << "read again, nothing is made anew";
}

TEST(SoundData, ABadRecipeIsRefusedWithItsPlaceAndReason) {
    struct Case {
        const char* what;
        // Only the recipe. It is put under the key "clip" before parsing, which is why the
        // expected paths start there.
        nlohmann::json clip;
        std::string path;
        std::string reason;
    };
    // In these brace lists, a list of pairs that each start with a string becomes an object and
    // any other list an array, so the extra braces around a layer make an array of one. An empty
    // list would not become an array, hence the explicit json::array(). A fault in a single string
    // of notes is placed at "notes", one in a list of bars at its index, as in "notes[1]".
    const std::vector<Case> cases = {
        {"unknown kind",
         {{"length", 1}, {"layers", {{{"kind", "drum"}}}}},
         "clip.layers[0].kind",
         "\"drum\" is not one of: tone, noise, melody"},
        {"note without beats",
         {{"length", 1}, {"layers", {{{"kind", "melody"}, {"notes", "C4"}}}}},
         "clip.layers[0].notes",
         "note \"C4\" must be name:beats, e.g. C4:1"},
        {"note without octave",
         {{"length", 1}, {"layers", {{{"kind", "melody"}, {"notes", "C#:1"}}}}},
         "clip.layers[0].notes",
         "note \"C#:1\" needs an octave from 0 to 8"},
        {"melody without notes",
         {{"length", 1}, {"layers", {{{"kind", "melody"}}}}},
         "clip.layers[0]",
         "a melody needs notes"},
        {"wave misspelt",
         {{"length", 1}, {"layers", {{{"kind", "tone"}, {"wave", "sinus"}}}}},
         "clip.layers[0].wave",
         "\"sinus\" is not one of: sine, triangle, square, saw"},
        {"loop blend longer than half the clip",
         {{"length", 1}, {"loopBlend", 0.8}, {"layers", nlohmann::json::array()}},
         "clip.loopBlend",
         "must be between 0 and 0.5, found 0.8"},
        {"an ensemble of no voices",
         {{"length", 1}, {"layers", {{{"kind", "tone"}, {"voices", 0}}}}},
         "clip.layers[0].voices",
         "must be between 1 and 16, found 0"},
        {"a filter of five poles",
         {{"length", 1}, {"layers", {{{"kind", "noise"}, {"poles", 5}}}}},
         "clip.layers[0].poles",
         "must be between 1 and 4, found 5"},
        {"a bad note in the second bar",
         {{"length", 1}, {"layers", {{{"kind", "melody"}, {"notes", {"C4:1", "H4:1"}}}}}},
         "clip.layers[0].notes[1]",
         "note \"H4:1\" must start with A to G or be - or x"},
    };
    for (const Case& c : cases) {
        const nlohmann::json doc = {{"clip", c.clip}};
        try {
            Content::ReadClipRecipe(DataFile::FromText("sounds.json", doc.dump()).Root()["clip"]);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const DataError& e) {
            EXPECT_EQ(e.KeyPath(), c.path) << c.what;
            // The reason is compared whole, so rewording a message means changing it here too.
            EXPECT_EQ(e.Reason(), c.reason) << c.what;
        }
    }
}

// The first bar holds two notes and the second one, which makes three in a single run. The repeat
// is kept as a number and does not multiply the notes. C#4 is 61, a semitone above middle C at 60.
TEST(SoundData, BarsOfNotesAreReadInTurnAndAnXIsTheLayersOwnPitch) {
    const nlohmann::json clip = {{"length", 1},
                                 {"layers", {{{"kind", "noise"}, {"notes", {"x:1 -:0.5", "C#4:0.5"}}, {"repeat", 2}}}}};
    // Here the recipe is the root of the text, not a value under "clip".
    const auto recipe = Content::ReadClipRecipe(DataFile::FromText("sounds.json", clip.dump()).Root());
    ASSERT_EQ(recipe.layers.size(), 1u);
    const auto& notes = recipe.layers[0].notes;
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_TRUE(notes[0].layerPitch);
    EXPECT_TRUE(notes[1].rest);
    EXPECT_FLOAT_EQ(notes[1].beats, 0.5f);
    EXPECT_FLOAT_EQ(notes[2].midi, 61.0f);
    EXPECT_EQ(recipe.layers[0].repeat, 2);
}

// What the shipped sounds must keep being, whoever retunes them.
float Rms(const std::vector<float>& s, float from, float to) {
    // Turns seconds into a sample index.
    const auto first = static_cast<std::size_t>(from * host::audio::AudioClip::kSampleRate);
    // The window may reach past the end of the clip and is cut there. If it starts past the end,
    // last is below first and the result is 0: a clip of 0.1 s has an Rms of 0 from 0.15 to 0.3 s.
    const auto last = std::min(s.size(), static_cast<std::size_t>(to * host::audio::AudioClip::kSampleRate));
    // Summed in double, as adding many small squares in float would lose precision.
    double sum = 0.0;
    for (std::size_t i = first; i < last; ++i) sum += static_cast<double>(s[i]) * s[i];
    return last > first ? static_cast<float>(std::sqrt(sum / static_cast<double>(last - first))) : 0.0f;
}

// Sign changes a second, a rough measure of how bright a noise is.
float Brightness(const std::vector<float>& s) {
    int changes = 0;
    // Zero counts as positive, so a stretch of silence between two positive samples adds no
    // change.
    for (std::size_t i = 1; i < s.size(); ++i) changes += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    // Divides by the length in seconds, so s must not be empty. 800 changes in a clip of 2 s give
    // 400.
    return static_cast<float>(changes) / (static_cast<float>(s.size()) / host::audio::AudioClip::kSampleRate);
}

TEST(SoundData, TheShippedSoundsHaveTheShapesOfWhatTheyStandFor) {
    const Managers::SoundManager::Clips clips = Content::LoadSounds();
    const auto& kick = clips.ballKickAudioClip->Samples();
    EXPECT_LE(clips.ballKickAudioClip->Length(), 0.3f);
    // If the kick ends before 0.15 s, the right side is 0 and any sound at the start is enough.
    EXPECT_GT(Rms(kick, 0.0f, 0.02f), 10.0f * Rms(kick, 0.15f, 0.3f)) << "a kick is struck and gone";
    const auto& click = clips.buttonClickAudioClip;
    EXPECT_LE(click->Length(), 0.05f) << "a click is crisp";

    const auto& roar = clips.goalCelebrateAudioClip->Samples();
    const auto& murmur = clips.stadiumAtmosphereAudioClip->Samples();
    // The yardstick for the roar. The other windows are compared with it as ratios, so a change of
    // volume alone does not fail them.
    const float loudest = Rms(roar, 0.2f, 0.6f);
    EXPECT_GT(loudest, 3.0f * Rms(roar, 0.0f, 0.05f)) << "the roar swells from quiet";
    EXPECT_GT(loudest, 4.0f * Rms(roar, 3.5f, 4.5f)) << "and fades over seconds";
    // This window keeps the fade slow: a roar over before 1.5 s would pass the check above with 0
    // but fail here.
    EXPECT_GT(Rms(roar, 1.5f, 2.5f), 0.2f * loudest) << "not at once";
    EXPECT_GT(Brightness(roar), 1.3f * Brightness(murmur)) << "brighter than the murmur";

    // The looping clips: the jump from the last sample to the first is no bigger than the steps
    // inside the clip, so that the loop does not click.
    for (const auto& clip : {clips.stadiumAtmosphereAudioClip, clips.gameSoundAudioClip}) {
        const auto& s = clip->Samples();
        float step = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), step) << clip->name;
        // Without a lowest loudness a silent clip would pass the loop check, as 0 is no bigger
        // than 0.
        EXPECT_GT(Rms(s, 0.0f, clip->Length()), 0.03f) << clip->name;
    }
    // Takes whole seconds only; a clip of 12.5 s is measured in twelve windows and its last half
    // second is left out.
    for (float t = 0.0f; t + 1.0f <= clips.stadiumAtmosphereAudioClip->Length(); t += 1.0f) {
        EXPECT_GT(Rms(murmur, t, t + 1.0f), 0.04f) << "the murmur never drops out, at " << t << " s";
    }
}

// Five sources name the clip that exists, so the sixth is the only fault, and the path must lead
// to that source and not to the clips.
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
    // The shipped names have to be in force first, as the bad files are judged by whether they
    // disturb them.
    Content::LoadLayers();
    EXPECT_EQ(host::LayerMask::NameToLayer("Ground"), 1);
    EXPECT_EQ(host::LayerMask::LayerToName(3), "Ball");
    TestSupport::TempDirectory dir;
    // Each text with the reason it must give: one number used for two names, and a number just
    // past the last layer, 31.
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
        // Neither bad text mentions Players, so a loader that cleared the old names before
        // checking the new ones would be caught here.
        EXPECT_EQ(host::LayerMask::NameToLayer("Players"), 2) << "the names in force stay";
    }
}

}  // namespace
