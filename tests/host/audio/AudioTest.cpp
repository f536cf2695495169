/*
 * Checks sound from the recipe of a clip to what a back end receives. The synthesis tests turn
 * recipes into samples and examine their count, peaks and smoothness. The other tests put
 * AudioSource components into a scene, where playing, stopping and changing the volume only add
 * requests to the scene's sound list. The back end receives them once that list is played through
 * it, which the fixture's Heard does. Playing time advances only through the scene's frames, so no
 * test waits for real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/Scene.h"
#include "host/audio/AudioSource.h"
#include "host/audio/Synth.h"

namespace {

using host::Scene;
using host::audio::AudioSource;
using host::audio::SilentBackend;

// Plays the scene's sound list through a recording back end for the test.
class AudioTest : public ::testing::Test {
protected:
    // What the sources asked for so far.
    const SilentBackend& Heard() {
        // Playing the list empties it while the back end keeps its events. Calling this again
        // therefore adds only the requests made since the last call.
        scene.Sounds().PlayThrough(backend);
        return backend;
    }
    SilentBackend backend;
    Scene scene;
};

// One layer with default settings is enough for tests that care about length and playback and not
// about the sound itself.
std::shared_ptr<const host::audio::AudioClip> Tone(const std::string& name, float seconds) {
    host::audio::ClipRecipe recipe;
    recipe.length = seconds;
    recipe.layers.push_back({});
    return host::audio::MakeClip(name, recipe);
}

// Covers from up to but not including to, cut off at the end of the samples. An empty range gives
// 0, just as silence does, so ranges checked for silence must lie within the samples.
float Peak(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = ~std::size_t{0}) {
    float peak = 0.0f;
    for (std::size_t i = from; i < samples.size() && i < to; ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

TEST(Synth, EveryKindOfLayerIsAudibleBoundedAndTheSameEachTime) {
    using host::audio::Layer;
    for (const Layer::Kind kind : {Layer::Kind::tone, Layer::Kind::noise, Layer::Kind::melody}) {
        host::audio::ClipRecipe recipe;
        recipe.length = 0.5f;
        recipe.gain = 3.0f;  // loud enough to need the clamp
        Layer layer;
        layer.kind = kind;
        layer.lowPass = 2000.0f;
        // At 480 beats a minute a beat lasts 0.125 s, so the note, the rest and the second note
        // take 0.375 s and fit into the half second.
        layer.notes = {{60.0f, 1.0f}, {0.0f, 1.0f, true}, {67.0f, 1.0f}};
        layer.tempo = 480.0f;
        recipe.layers.push_back(layer);
        const std::vector<float> a = host::audio::Synthesise(recipe, 22050);
        ASSERT_EQ(a.size(), 11025u);
        for (float v : a) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.0f);
        EXPECT_GT(Peak(a), 0.1f) << static_cast<int>(kind);
        // The noise layer has to repeat exactly too, so it cannot draw on a random source that
        // differs from run to run.
        EXPECT_EQ(host::audio::Synthesise(recipe, 22050), a);
    }
}

TEST(Synth, EnvelopesShapeALayerAndMelodiesRestWhereTheyRest) {
    host::audio::ClipRecipe recipe;
    recipe.length = 1.0f;
    host::audio::Layer tone;
    tone.start = 0.25f;
    tone.length = 0.5f;
    tone.envelope.attack = 0.0f;
    tone.envelope.release = 0.1f;
    recipe.layers.push_back(tone);
    // At 1000 samples a second an index is a time in milliseconds: the layer sounds from 250 to
    // 750 and fades over its last 100.
    const std::vector<float> out = host::audio::Synthesise(recipe, 1000);
    EXPECT_EQ(Peak(out, 0, 250), 0.0f) << "silent before it starts";
    EXPECT_GT(Peak(out, 300, 600), 0.9f);
    // With 5 ms of the 100 ms release left, a straight fade is down to 0.05, just under the limit.
    EXPECT_LT(Peak(out, 745, 750), 0.06f) << "faded out at its end";
    EXPECT_EQ(Peak(out, 751, 1000), 0.0f) << "silent after it ends";

    host::audio::ClipRecipe tune;
    tune.length = 0.75f;
    host::audio::Layer melody;
    melody.kind = host::audio::Layer::Kind::melody;
    melody.tempo = 240.0f;  // a quarter of a second a beat
    melody.envelope.attack = 0.0f;
    melody.notes = {{69.0f, 1.0f}, {0.0f, 1.0f, true}, {81.0f, 1.0f}};
    tune.layers.push_back(melody);
    const std::vector<float> played = host::audio::Synthesise(tune, 8000);
    EXPECT_GT(Peak(played, 0, 2000), 0.9f);
    // A beat is 2000 samples at this rate. The rest must be exactly silent, so the first note may
    // not ring on into it.
    EXPECT_EQ(Peak(played, 2000, 4000), 0.0f) << "the rest";
    EXPECT_GT(Peak(played, 4000, 6000), 0.9f);
}

TEST(Synth, ALoopBlendsItsTailIntoItsStartSoThatItLoopsWithoutAJump) {
    host::audio::ClipRecipe recipe;
    recipe.length = 1.0f;
    recipe.loopBlend = 0.2f;
    host::audio::Layer noise;
    noise.kind = host::audio::Layer::Kind::noise;
    noise.lowPass = 50.0f;  // smooth enough that neighbouring samples are close
    recipe.layers.push_back(noise);
    const std::vector<float> out = host::audio::Synthesise(recipe, 8000);
    ASSERT_EQ(out.size(), 8000u);
    float step = 0.0f;
    // The largest step between neighbouring samples is the measure for the jump from the last
    // sample back to the first, which no neighbouring pair inside the clip covers.
    for (std::size_t i = 1; i < out.size(); ++i) step = std::max(step, std::fabs(out[i] - out[i - 1]));
    EXPECT_LE(std::fabs(out.front() - out.back()), step * 1.5f) << "the end runs on into the start";
}

TEST_F(AudioTest, ANonLoopingClipStopsPlayingAfterItsLengthInUnscaledTime) {
    auto clip = Tone("click", 0.035f);
    // At 22050 samples a second, 0.035 s is 771.75 samples; the fraction is dropped.
    EXPECT_EQ(clip->SampleCount(), 771u) << "its length is known before its samples are made";
    // After the clip come whether it loops, whether it plays on creation, and its volume.
    auto& source = scene.CreateNode("sound").AddComponent<AudioSource>(clip, false, false, 0.8f);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    scene.SetTimeScale(0.0f);  // a paused game still hears its clicks end
    scene.RunFrame(clip->Length() * 0.5);
    EXPECT_TRUE(source.IsPlaying());
    scene.RunFrame(clip->Length());
    EXPECT_FALSE(source.IsPlaying());
    // A clip that runs out by itself adds no stop request; the start is the only event.
    ASSERT_EQ(Heard().events.size(), 1u);
    EXPECT_EQ(Heard().events[0].clip, "click");
    EXPECT_FLOAT_EQ(Heard().events[0].volume, 0.8f);
    EXPECT_FALSE(Heard().events[0].loop);
    EXPECT_FALSE(clip->Synthesised()) << "the silent back end hears nothing, so nothing is made";
}

TEST(AudioClip, ARecipesSamplesAreMadeOnceOnFirstUseAsTheSynthesiserMakesThem) {
    host::audio::ClipRecipe recipe;
    recipe.length = 0.3f;
    recipe.loopBlend = 0.05f;
    recipe.layers.push_back({});
    recipe.layers.back().kind = host::audio::Layer::Kind::noise;
    const auto clip = host::audio::MakeClip("hiss", recipe);
    EXPECT_FALSE(clip->Synthesised());
    EXPECT_FLOAT_EQ(clip->Length(), 0.3f);
    const std::vector<float>& samples = clip->Samples();
    EXPECT_TRUE(clip->Synthesised());
    // Stored samples must match a direct synthesis at the clip's own sample rate, loop blend
    // included.
    EXPECT_EQ(samples, host::audio::Synthesise(recipe, host::audio::AudioClip::kSampleRate));
    EXPECT_EQ(samples.size(), clip->SampleCount());
    EXPECT_EQ(&clip->Samples(), &samples) << "made once";

    // A clip built from finished samples has nothing left to make and counts as synthesised from
    // the start.
    const host::audio::AudioClip given("given", std::vector<float>{0.5f, -0.5f});
    EXPECT_TRUE(given.Synthesised());
    EXPECT_EQ(given.SampleCount(), 2u);
    EXPECT_NE(given.id, clip->id);
}

TEST_F(AudioTest, ALoopingClipPlaysUntilStopped) {
    auto& source = scene.CreateNode("music").AddComponent<AudioSource>(Tone("click", 0.035f), true, false, 1.0f);
    source.Play();
    // One second in all, more than 28 times the clip's length.
    for (int i = 0; i < 10; ++i) scene.RunFrame(0.1);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();  // stopping twice reports one stop
    EXPECT_EQ(Heard().events.size(), 2u);
}

TEST_F(AudioTest, PlayingAgainRestartsAndPlayOnAwakePlaysAtCreation) {
    auto& source = scene.CreateNode("kick").AddComponent<AudioSource>(Tone("kick", 0.18f), false, false, 1.0f);
    source.Play();
    scene.RunFrame(0.1);
    source.Play();
    // By now 0.2 s have passed since the first play, longer than the 0.18 s clip, but only 0.1 s
    // since the second.
    scene.RunFrame(0.1);
    EXPECT_TRUE(source.IsPlaying()) << "the second play started the clip afresh";
    EXPECT_EQ(Heard().Started(), (std::vector<std::string>{"kick", "kick"}));

    scene.CreateNode("awake").AddComponent<AudioSource>(Tone("menuTune", 2.0f), true, true, 1.0f);
    EXPECT_EQ(Heard().Started().back(), "menuTune");
}

// Play without a clip is allowed: the source stays stopped and no request is added.
TEST_F(AudioTest, WithoutAClipNothingPlays) {
    auto& source = scene.CreateNode("empty").AddComponent<AudioSource>();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Heard().events.empty());
}

// The requests wait in the scene's list, in order, until the platform plays them.
TEST_F(AudioTest, RequestsWaitInTheScenesListUntilPlayed) {
    auto& source = scene.CreateNode("crowd").AddComponent<AudioSource>(Tone("crowd", 1.0f), true, false, 0.5f);
    source.Play();
    source.SetVolume(0.25f);
    source.Stop();
    using Kind = host::audio::SoundRequest::Kind;
    const auto& requests = scene.Sounds().Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].kind, Kind::start);
    EXPECT_EQ(requests[0].source, &source);
    EXPECT_TRUE(requests[0].loop);
    EXPECT_FLOAT_EQ(requests[0].volume, 0.5f);
    EXPECT_EQ(requests[1].kind, Kind::volume);
    EXPECT_FLOAT_EQ(requests[1].volume, 0.25f);
    EXPECT_EQ(requests[2].kind, Kind::stop);
    // Looks at the back end directly, because Heard would play the list and so empty the requests
    // checked above.
    EXPECT_TRUE(backend.events.empty()) << "nothing is heard before the list is played";
    EXPECT_EQ(Heard().events.size(), 3u);
    EXPECT_TRUE(scene.Sounds().Empty()) << "a list played is a list emptied";
}

}  // namespace
