/*
 * Runs SoundManager in a scene and checks its sources, its on and off switch and its stop, replay
 * and refresh calls. Each test builds the manager with Make, sets the switch with Init where it
 * matters, then reads a source's state or plays the scene's sounds through the recording back end.
 * One recorder serves a whole test, so the expected starts add up from one look to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/SoundData.h"
#include "host/Scene.h"
#include "host/audio/AudioSource.h"
#include "presentation/SoundManager.h"

namespace {

using host::Scene;
using host::audio::AudioSource;
using host::audio::SilentBackend;
using Managers::SoundManager;

class SoundManagerTest : public ::testing::Test {
protected:
    // What the manager's sources asked for so far, played through a recording back end.
    const SilentBackend& Heard() {
        scene.Sounds().PlayThrough(backend);
        return backend;
    }

    SoundManager& Make(float volume = 0.6f) {
        return scene.CreateNode("SoundManager").AddComponent<SoundManager>(Content::LoadSounds(), volume);
    }

    // Members are destroyed in reverse order, so the scene goes before the back end its sounds
    // were played through.
    SilentBackend backend;
    Scene scene;
};

TEST_F(SoundManagerTest, MakesItsSilentSourcesInOrderAtTheSoundVolume) {
    SoundManager& sound = Make(0.6f);
    EXPECT_EQ(SoundManager::Instance(), &sound);
    std::vector<AudioSource*> sources;
    // Walks the node's components in their own order; the cast passes over the manager itself, so
    // only audio sources are collected.
    for (const auto& c : sound.GetNode().Components()) {
        if (auto* s = dynamic_cast<AudioSource*>(c.get())) sources.push_back(s);
    }
    const std::vector<AudioSource*> expected = {
        sound.ballKickAS,  sound.buttonClickAS, sound.goalCelebrateAS, sound.stadiumAtmosphereAS,
        sound.gameSoundAS, sound.whistleAS,     sound.longWhistleAS,   sound.fullTimeWhistleAS,
        sound.crowdBedAS,  sound.crowdChantAS,  sound.crowdChanceAS};
    EXPECT_EQ(sources, expected);
    // In the order of the list above, so the four loops are the stadium atmosphere, the game
    // sound, the crowd bed and the crowd chant.
    const bool loops[] = {false, false, false, true, true, false, false, false, true, true, false};
    // An assertion that ends the test, since the loop below indexes the flags by source and must
    // not run past them.
    ASSERT_EQ(sources.size(), std::size(loops));
    for (std::size_t i = 0; i < sources.size(); ++i) {
        EXPECT_FLOAT_EQ(sources[i]->Volume(), 0.6f);
        EXPECT_EQ(sources[i]->Loop(), loops[i]) << i;
        EXPECT_FALSE(sources[i]->IsPlaying());
    }
    EXPECT_EQ(sound.ballKickAS->Clip(), sound.ballKickAudioClip);
    EXPECT_EQ(sound.gameSoundAS->Clip(), sound.gameSoundAudioClip);
    EXPECT_TRUE(Heard().events.empty());
}

TEST_F(SoundManagerTest, EveryPlayRequestIsSilentWhileSoundIsOff) {
    SoundManager& sound = Make();
    sound.Init(false, 1.0f);
    sound.PlayBallKickAC();
    sound.PlayButtonClickAC();
    sound.PlayStadiumGoalCelebrateAC();
    sound.PlayStadiumAtmosphereAC();
    sound.PlayGameSoundAC();
    EXPECT_TRUE(Heard().Started().empty());

    sound.Init(true, 1.0f);
    sound.PlayBallKickAC();
    sound.PlayButtonClickAC();
    sound.PlayStadiumGoalCelebrateAC();
    sound.PlayStadiumAtmosphereAC();
    sound.PlayGameSoundAC();
    // Only the five requests made after the switch came on are listed: those refused earlier are
    // dropped, not kept for later.
    EXPECT_EQ(Heard().Started(), (std::vector<std::string>{"kick", "click", "goalRoar", "crowd", "menuTune"}));
}

TEST_F(SoundManagerTest, StopsWhateverTheSwitchAndReplayRestarts) {
    SoundManager& sound = Make();
    sound.Init(true, 1.0f);
    sound.PlayStadiumAtmosphereAC();
    sound.PlayGameSoundAC();
    sound.Init(false, 1.0f);
    // The stops come after the switch is off, so a stop that obeyed the switch as the play calls
    // do would leave these two looping sources running and fail here.
    sound.StopStadiumAtmosphereSound();
    sound.StopGameSoundAC();
    EXPECT_FALSE(sound.stadiumAtmosphereAS->IsPlaying());
    EXPECT_FALSE(sound.gameSoundAS->IsPlaying());

    sound.Init(true, 1.0f);
    sound.PlayBallKickAC();
    // Replay in clip lengths: 0.75 passes, the kick starts again, and after another 0.75 it still
    // plays, though the first start would have ended at 1.0. A further 0.5 puts the second start
    // at 1.25, past its end.
    scene.RunFrame(sound.ballKickAudioClip->Length() * 0.75);
    sound.PlayBallKickAC();  // still playing: starts again from the beginning
    scene.RunFrame(sound.ballKickAudioClip->Length() * 0.75);
    EXPECT_TRUE(sound.ballKickAS->IsPlaying());
    scene.RunFrame(sound.ballKickAudioClip->Length() * 0.5);
    EXPECT_FALSE(sound.ballKickAS->IsPlaying());
}

TEST_F(SoundManagerTest, RefreshStartsOrStopsTheMenuMusicToMatchTheSwitch) {
    SoundManager& sound = Make();
    sound.Init(true, 1.0f);
    sound.PlayGameSoundAC();
    ASSERT_TRUE(sound.gameSoundAS->IsPlaying());
    sound.RefreshSoundManager();
    EXPECT_EQ(Heard().Started().size(), 1u) << "music already playing is not restarted";

    sound.Init(false, 1.0f);
    sound.RefreshSoundManager();
    EXPECT_FALSE(sound.gameSoundAS->IsPlaying()) << "turning sound off stops the music at once";

    sound.Init(true, 1.0f);
    sound.RefreshSoundManager();
    EXPECT_TRUE(sound.gameSoundAS->IsPlaying());
    // Two starts in all: the first play request and this refresh. The refresh made while the music
    // was playing added none.
    EXPECT_EQ(Heard().Started().size(), 2u);
}

TEST_F(SoundManagerTest, InitChangesTheNumberButNotTheExistingSources) {
    SoundManager& sound = Make(0.6f);
    sound.Init(true, 0.1f);
    EXPECT_FLOAT_EQ(sound.soundVolume, 0.1f);
    EXPECT_TRUE(sound.sound);
    for (AudioSource* s :
         {sound.ballKickAS, sound.buttonClickAS, sound.goalCelebrateAS, sound.stadiumAtmosphereAS, sound.gameSoundAS}) {
        EXPECT_FLOAT_EQ(s->Volume(), 0.6f);
    }
    // The back end must hear the old 0.6 as well, so the new number does not slip in when a clip
    // is played.
    sound.PlayButtonClickAC();
    EXPECT_FLOAT_EQ(Heard().events.back().volume, 0.6f);
}

}  // namespace
