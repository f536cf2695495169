/*
 * Plays clips through scene sources into OpenAL and compares what comes out with the clips' own
 * samples. The fixture installs a loopback device as the host's global back end, so the mix is
 * rendered into memory instead of being heard. Render first hands the device what a scene's
 * sources asked for and then pulls frames, so a Play, Stop or SetVolume is judged by the next
 * Render. FitTo, Peak and Rms turn the mix into numbers: gain and error against a clip, loudest
 * sample, mean loudness. The OpenAlDevice tests do without the fixture, for a start with no device
 * and for the lifetime of an installed output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/SoundData.h"
#include "host/Log.h"
#include "host/Scene.h"
#include "host/audio/AudioSource.h"
#include "host/audio/Synth.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/SoundOutput.h"
#include "presentation/SoundManager.h"

namespace {

using host::audio::AudioClip;
using host::audio::AudioSource;
using platform::audio::OpenAlBackend;

// The clip rate, so that the mix holds the clip's own samples, unresampled.
constexpr int kRate = AudioClip::kSampleRate;

// A loopback device as every source's back end, and a scene for the sources.
class OpenAlBackendTest : public ::testing::Test {
protected:
    // The host gets a plain pointer and the fixture stays the owner. A failed assertion here makes
    // the test framework skip the test body, so no test runs on a null back end.
    void SetUp() override {
        backend = OpenAlBackend::OpenLoopback(kRate);
        ASSERT_NE(backend, nullptr) << "OpenAL Soft offers the loopback extension";
        host::audio::SetBackend(backend.get());
    }
    // Runs before the members are destroyed, so the global is let go of while the device still
    // exists.
    void TearDown() override { host::audio::SetBackend(nullptr); }

    // The false makes the source wait for Play; the test of a vanished scene passes true there and
    // hears its source without calling Play.
    AudioSource& Source(std::shared_ptr<const AudioClip> clip, bool loop = false, float volume = 1.0f) {
        return scene.CreateNode("sound").AddComponent<AudioSource>(std::move(clip), loop, false, volume);
    }
    // The left channel of the next `frames` frames, after what the sources asked for since the
    // last; the right must be the same (nothing is placed in space).
    std::vector<float> Render(std::size_t frames, host::Scene* of = nullptr) {
        (of ? *of : scene).Sounds().PlayThrough(*backend);
        // Frames are interleaved: frame i has its left sample at 2 * i and its right at 2 * i + 1,
        // so 500 frames are 1000 floats.
        const std::vector<float> stereo = backend->Render(frames);
        std::vector<float> left(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            left[i] = stereo[2 * i];
            EXPECT_FLOAT_EQ(stereo[2 * i + 1], stereo[2 * i]) << "frame " << i;
        }
        return left;
    }

    // Declared before the scene and so destroyed after it: the sources go while their device is
    // still there.
    std::unique_ptr<OpenAlBackend> backend;
    host::Scene scene;
};

// A clip with a bright, changing shape: a falling tone under noise.
std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
    host::audio::ClipRecipe recipe;
    recipe.length = seconds;
    host::audio::Layer tone;
    tone.frequency = 700.0f;
    tone.frequencyEnd = 200.0f;
    tone.gain = 0.5f;
    host::audio::Layer noise;
    noise.kind = host::audio::Layer::Kind::noise;
    noise.lowPass = 3000.0f;
    noise.gain = 0.4f;
    recipe.layers = {tone, noise};
    return host::audio::MakeClip(name, recipe);
}

// How much louder `mix` is than `clip` over `count` samples, fitted; and how far it strays from
// that multiple of the clip.
struct Fit {
    float scale = 0.0f;
    float worst = 0.0f;
};

// Least squares: the scale is the sum of mix times clip over the sum of clip squared. A clip of
// {1, 2} heard as {0.5, 1} gives 2.5 / 5 = 0.5 and a worst error of 0. Both ranges must lie inside
// their vectors, and the clip's must not be silent, since its power is the divisor.
Fit FitTo(const std::vector<float>& mix, std::size_t mixFrom, const std::vector<float>& clip, std::size_t clipFrom,
          std::size_t count) {
    double cross = 0.0;
    double power = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        cross += static_cast<double>(mix[mixFrom + i]) * clip[clipFrom + i];
        power += static_cast<double>(clip[clipFrom + i]) * clip[clipFrom + i];
    }
    Fit fit;
    fit.scale = static_cast<float>(cross / power);
    for (std::size_t i = 0; i < count; ++i) {
        fit.worst = std::max(fit.worst, std::fabs(mix[mixFrom + i] - fit.scale * clip[clipFrom + i]));
    }
    return fit;
}

// The range ends before `to`; its default is the largest size, so the vector's end decides. An
// empty range has a peak of 0.
float Peak(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = ~std::size_t{0}) {
    float peak = 0.0f;
    for (std::size_t i = from; i < samples.size() && i < to; ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

// The test on the size keeps an empty range from dividing by zero.
float Rms(const std::vector<float>& samples, std::size_t from) {
    double sum = 0.0;
    for (std::size_t i = from; i < samples.size(); ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return samples.size() > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size() - from)))
                                 : 0.0f;
}

TEST_F(OpenAlBackendTest, TheMixOfAStartedClipIsTheClipAtAFixedLoudnessThenSilence) {
    const auto clip = Clip("kick", 0.2f);
    Source(clip).Play();
    const std::size_t length = clip->Samples().size();
    // A tenth of a second more than the clip, to have something to hear after its end.
    const std::vector<float> mix = Render(length + kRate / 10);
    const Fit fit = FitTo(mix, 0, clip->Samples(), 0, length);
    EXPECT_GT(fit.scale, 0.3f) << "heard at about the clip's own loudness";
    EXPECT_LT(fit.worst, 1e-3f) << "sample for sample the clip, from its first";
    EXPECT_EQ(Peak(mix, length), 0.0f) << "nothing after its end";
}

TEST_F(OpenAlBackendTest, ALoopingSourceKeepsPlayingUntilStoppedAndStopSilencesAtOnce) {
    const auto clip = Clip("crowd", 0.1f);
    AudioSource& source = Source(clip, true);
    source.Play();
    const std::size_t length = clip->Samples().size();
    const std::vector<float> mix = Render(length * 5);
    const Fit first = FitTo(mix, 0, clip->Samples(), 0, length);
    // A gap or repeated sample where the clip joins itself would shift each later round, so by the
    // fifth the fit would fail.
    const Fit fifth = FitTo(mix, 4 * length, clip->Samples(), 0, length);
    EXPECT_LT(fifth.worst, 1e-3f) << "the fifth time round is the clip again";
    EXPECT_NEAR(fifth.scale, first.scale, 1e-4f);

    source.Stop();
    EXPECT_EQ(Peak(Render(length)), 0.0f);
    EXPECT_EQ(backend->Voices(), 0u) << "a stopped source gives its voice back";
}

TEST_F(OpenAlBackendTest, VolumeScalesTheMixWhenStartedAndWhilePlaying) {
    const auto clip = Clip("crowd", 0.5f);
    AudioSource& full = Source(clip, true, 1.0f);
    full.Play();
    // The device's own gain is not assumed: full volume is measured first and the other volumes
    // are held against it.
    const float fullScale = FitTo(Render(2000), 0, clip->Samples(), 0, 2000).scale;
    full.Stop();

    AudioSource& half = Source(clip, true, 0.5f);
    half.Play();
    const std::vector<float> start = Render(4000);
    EXPECT_NEAR(FitTo(start, 0, clip->Samples(), 0, 2000).scale, fullScale * 0.5f, fullScale * 0.01f);

    // The source has played 4000 samples by now, so the next mix begins at clip sample 4000 and
    // its sample 2500 is clip sample 6500. The last fit reads up to sample 8000, which the clip
    // has to be long enough to hold.
    half.SetVolume(0.25f);
    // The device glides to a new gain over a tenth of a second or so rather than jumping (which
    // would click); past that the mix is at the new loudness.
    const std::vector<float> later = Render(4000);
    EXPECT_LT(FitTo(later, 0, clip->Samples(), 4000, 500).scale, fullScale * 0.5f);
    EXPECT_NEAR(FitTo(later, 2500, clip->Samples(), 6500, 1500).scale, fullScale * 0.25f, fullScale * 0.01f);
}

TEST_F(OpenAlBackendTest, PlayingAgainRestartsFromTheBeginningAndOneClipIsUploadedOnce) {
    const auto clip = Clip("kick", 0.2f);
    AudioSource& a = Source(clip);
    AudioSource& b = Source(clip);
    a.Play();
    // Moves the voice 1000 samples on; without a restart the next mix would begin there and not
    // fit the clip's start.
    Render(1000);
    a.Play();
    const Fit restarted = FitTo(Render(2000), 0, clip->Samples(), 0, 2000);
    EXPECT_LT(restarted.worst, 1e-3f) << "the clip from its first sample again";
    b.Play();
    // One frame is enough: rendering is what carries b's Play to the device.
    Render(1);
    EXPECT_EQ(backend->Buffers(), 1u);
    EXPECT_EQ(backend->Voices(), 2u) << "each source its own voice";
}

TEST_F(OpenAlBackendTest, ASourceGoneWithItsSceneFallsSilent) {
    const auto clip = Clip("crowd", 0.1f);
    {
        host::Scene other;
        other.CreateNode("sound").AddComponent<AudioSource>(clip, true, true, 1.0f);
        EXPECT_GT(Peak(Render(500, &other)), 0.0f);
    }
    // The looping source went with its scene in mid-sound; this renders the fixture's own scene,
    // which has no sources.
    EXPECT_EQ(Peak(Render(500)), 0.0f);
    EXPECT_EQ(backend->Voices(), 0u);
}

TEST_F(OpenAlBackendTest, TheGamesSoundManagerIsHeardThroughTheDevice) {
    auto& sound = scene.CreateNode("SoundManager").AddComponent<Managers::SoundManager>(Content::LoadSounds(), 1.0f);
    sound.Init(true, 1.0f);
    sound.PlayStadiumAtmosphereAC();
    sound.PlayBallKickAC();
    // The windows follow the kick's length: its first quarter holds the blow, and from twice its
    // length on only the crowd is left.
    const std::size_t kick = sound.ballKickAudioClip->Samples().size();
    const std::vector<float> mix = Render(kick * 3);
    EXPECT_GT(Peak(mix, 0, kick / 4), 3.0f * Rms(mix, 2 * kick)) << "the kick stands out of the crowd";
    EXPECT_GT(Rms(mix, 2 * kick), 0.01f) << "the crowd goes on after it";
    sound.StopStadiumAtmosphereSound();
    EXPECT_EQ(Peak(Render(1000)), 0.0f);
}

TEST(OpenAlDevice, WithoutADeviceTheGamePlaysSilentlyAndSaysSoOnce) {
    // Set up before the sound starts, so it catches lines from the start-up as well as from the
    // sounds played below.
    host::LogCapture log;
    const platform::audio::SoundOutput sound = platform::audio::StartSound("Touchline: no such device");
    EXPECT_FALSE(sound.Audible());
    EXPECT_EQ(sound.Backend(), nullptr);
    EXPECT_EQ(sound.Status(), "no sound device: the game plays silently");

    host::Scene scene;
    auto& manager = scene.CreateNode("SoundManager").AddComponent<Managers::SoundManager>(Content::LoadSounds(), 1.0f);
    manager.Init(true, 1.0f);
    manager.PlayGameSoundAC();
    manager.PlayButtonClickAC();
    manager.PlayBallKickAC();
    manager.StopGameSoundAC();
    scene.RunFrame(1.0 / 60.0);
    EXPECT_EQ(scene.ErrorCount(), 0);
    EXPECT_TRUE(log.Lines().empty()) << "no word per sound";
    EXPECT_TRUE(log.Errors().empty());
}

TEST(OpenAlDevice, AnOutputIsTheBackEndWhileItLivesAndTheSilentOneIsBackAfter) {
    auto loopback = OpenAlBackend::OpenLoopback(kRate);
    ASSERT_NE(loopback, nullptr);
    // Kept because the owner is moved away below; after the block it serves only as an address to
    // compare.
    OpenAlBackend* device = loopback.get();
    {
        platform::audio::SoundOutput output(std::move(loopback), "sound: loopback");
        EXPECT_EQ(&host::audio::Backend(), device);
        // Both outputs live to the end of the block, and the emptied one is destroyed last.
        const platform::audio::SoundOutput moved = std::move(output);
        EXPECT_EQ(&host::audio::Backend(), device) << "a moved output keeps its device installed";
        EXPECT_TRUE(moved.Audible());
        EXPECT_EQ(moved.Status(), "sound: loopback");
    }
    EXPECT_NE(&host::audio::Backend(), device);
    // The address alone would not rule out some other OpenAL device, so the type is checked too.
    EXPECT_EQ(dynamic_cast<OpenAlBackend*>(&host::audio::Backend()), nullptr) << "and without one, no device";
}

}  // namespace
