#include "presentation/SoundManager.h"

#include "host/Node.h"
#include "host/ui/ActionRegistry.h"
#include "statemachine/Errors.h"

namespace Managers {

using host::audio::AudioSource;

SoundManager::SoundManager(const Clips& clips, float volume)
    : buttonClickAudioClip(clips.buttonClickAudioClip),
      ballKickAudioClip(clips.ballKickAudioClip),
      goalCelebrateAudioClip(clips.goalCelebrateAudioClip),
      stadiumAtmosphereAudioClip(clips.stadiumAtmosphereAudioClip),
      gameSoundAudioClip(clips.gameSoundAudioClip),
      ballBounceAudioClip(clips.ballBounceAudioClip),
      soundVolume(volume) {}

void SoundManager::OnCreate() {
    instance = this;
    ballKickAS = AddAudio(ballKickAudioClip, false, false, soundVolume);
    buttonClickAS = AddAudio(buttonClickAudioClip, false, false, soundVolume);
    goalCelebrateAS = AddAudio(goalCelebrateAudioClip, false, false, soundVolume);
    stadiumAtmosphereAS = AddAudio(stadiumAtmosphereAudioClip, true, false, soundVolume);
    gameSoundAS = AddAudio(gameSoundAudioClip, true, false, soundVolume);
}

AudioSource* SoundManager::AddAudio(Clip clip, bool loop, bool playAwake, float vol) {
    return &GetNode().AddComponent<AudioSource>(std::move(clip), loop, playAwake, vol);
}

void SoundManager::Init(bool sound_, float volume) {
    sound = sound_;
    soundVolume = volume;
    // The user's volume is how loud all the sound is; each source keeps its own share of it.
    host::audio::SetMasterVolume(volume);
}

void SoundManager::PlayIfOn(AudioSource* source) {
    if (sound) Checked(source).Play();
}

void SoundManager::PlayBallKickAC() { PlayIfOn(ballKickAS); }
void SoundManager::PlayButtonClickAC() { PlayIfOn(buttonClickAS); }
void SoundManager::PlayStadiumGoalCelebrateAC() { PlayIfOn(goalCelebrateAS); }
void SoundManager::PlayStadiumAtmosphereAC() { PlayIfOn(stadiumAtmosphereAS); }
void SoundManager::PlayGameSoundAC() { PlayIfOn(gameSoundAS); }
void SoundManager::StopGameSoundAC() { Checked(gameSoundAS).Stop(); }
void SoundManager::StopStadiumAtmosphereSound() { Checked(stadiumAtmosphereAS).Stop(); }

void SoundManager::RefreshSoundManager() {
    AudioSource& music = Checked(gameSoundAS);
    if (sound && !music.IsPlaying())
        music.Play();
    else if (!sound && music.IsPlaying())
        music.Stop();
}

void SoundManager::RegisterActions(host::ui::ActionRegistry& actions) {
    actions.Register("PlayButtonClickAC", [this] { PlayButtonClickAC(); });
}

}  // namespace Managers
