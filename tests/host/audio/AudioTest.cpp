#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/Scene.h"
#include "host/audio/AudioSource.h"

namespace {

using host::Scene;
using host::audio::AudioSource;
using host::audio::SilentBackend;
using host::audio::Synthesise;

// Routes sources through a recording back end for the test.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { host::audio::SetBackend(&backend); }
    void TearDown() override { host::audio::SetBackend(nullptr); }
    SilentBackend backend;
    Scene scene;
};

TEST(AudioClip, EveryGeneratorMakesAnAudibleBoundedRepeatableClip) {
    for (const char* name : {"kickThud", "click", "crowdCheer", "stadiumMurmur", "menuTune"}) {
        const auto clip = Synthesise(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->Length(), 0.01f) << name;
        EXPECT_LT(clip->Length(), 10.0f) << name;
        float peak = 0.0f;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s)) << name;
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_GT(peak, 0.1f) << name << " is nearly silent";
        EXPECT_EQ(Synthesise(name), clip) << name << " is made once and shared";
    }
    EXPECT_EQ(Synthesise("airHorn"), nullptr);
}

TEST_F(AudioTest, ANonLoopingClipStopsPlayingAfterItsLengthInUnscaledTime) {
    auto clip = Synthesise("click");
    auto& source = scene.CreateNode("sound").AddComponent<AudioSource>(clip, false, false, 0.8f);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    scene.SetTimeScale(0.0f);  // a paused game still hears its clicks end
    scene.RunFrame(clip->Length() * 0.5);
    EXPECT_TRUE(source.IsPlaying());
    scene.RunFrame(clip->Length());
    EXPECT_FALSE(source.IsPlaying());
    ASSERT_EQ(backend.events.size(), 1u);
    EXPECT_EQ(backend.events[0].clip, "click");
    EXPECT_FLOAT_EQ(backend.events[0].volume, 0.8f);
    EXPECT_FALSE(backend.events[0].loop);
}

TEST_F(AudioTest, ALoopingClipPlaysUntilStopped) {
    auto& source = scene.CreateNode("music").AddComponent<AudioSource>(Synthesise("click"), true, false, 1.0f);
    source.Play();
    for (int i = 0; i < 10; ++i) scene.RunFrame(0.1);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.Stop();  // stopping twice reports one stop
    EXPECT_EQ(backend.events.size(), 2u);
}

TEST_F(AudioTest, PlayingAgainRestartsAndPlayOnAwakePlaysAtCreation) {
    auto& source = scene.CreateNode("kick").AddComponent<AudioSource>(Synthesise("kickThud"), false, false, 1.0f);
    source.Play();
    scene.RunFrame(0.1);
    source.Play();
    scene.RunFrame(0.1);
    EXPECT_TRUE(source.IsPlaying()) << "the second play started the clip afresh";
    EXPECT_EQ(backend.Started(), (std::vector<std::string>{"kickThud", "kickThud"}));

    scene.CreateNode("awake").AddComponent<AudioSource>(Synthesise("menuTune"), true, true, 1.0f);
    EXPECT_EQ(backend.Started().back(), "menuTune");
}

TEST_F(AudioTest, WithoutAClipNothingPlays) {
    auto& source = scene.CreateNode("empty").AddComponent<AudioSource>();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(backend.events.empty());
}

}  // namespace
