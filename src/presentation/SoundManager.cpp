/*
 * Holds one audio source for each sound the game plays and starts or stops them on request. The
 * constructor only keeps the clips; OnCreate makes the sources from them, so the play and stop
 * calls belong after it. Playing depends on the switch that Init sets, while stopping does not.
 * The five basic sources are required and go through Checked, but the whistles and the crowd's
 * extra layers may be null and are then passed over.
 */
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
      whistleAudioClip(clips.whistleAudioClip),
      longWhistleAudioClip(clips.longWhistleAudioClip),
      fullTimeWhistleAudioClip(clips.fullTimeWhistleAudioClip),
      crowdBedAudioClip(clips.crowdBedAudioClip),
      crowdChantAudioClip(clips.crowdChantAudioClip),
      crowdChanceAudioClip(clips.crowdChanceAudioClip),
      soundVolume(volume) {}

// The order of the calls is the order in which the sources are added to the node. The atmosphere,
// the menu music, the crowd's bed and its chants loop; the others play once for each request.
void SoundManager::OnCreate() {
    GetScene().SetSingle<SoundManager>(this);
    ballKickAS = AddAudio(ballKickAudioClip, false, false, soundVolume);
    buttonClickAS = AddAudio(buttonClickAudioClip, false, false, soundVolume);
    goalCelebrateAS = AddAudio(goalCelebrateAudioClip, false, false, soundVolume);
    stadiumAtmosphereAS = AddAudio(stadiumAtmosphereAudioClip, true, false, soundVolume);
    gameSoundAS = AddAudio(gameSoundAudioClip, true, false, soundVolume);
    // A scene made without the whistles has none.
    if (whistleAudioClip) whistleAS = AddAudio(whistleAudioClip, false, false, soundVolume);
    if (longWhistleAudioClip) longWhistleAS = AddAudio(longWhistleAudioClip, false, false, soundVolume);
    if (fullTimeWhistleAudioClip) fullTimeWhistleAS = AddAudio(fullTimeWhistleAudioClip, false, false, soundVolume);
    if (crowdBedAudioClip) crowdBedAS = AddAudio(crowdBedAudioClip, true, false, soundVolume);
    if (crowdChantAudioClip) crowdChantAS = AddAudio(crowdChantAudioClip, true, false, soundVolume);
    if (crowdChanceAudioClip) crowdChanceAS = AddAudio(crowdChanceAudioClip, false, false, soundVolume);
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

// The switch is tested first, so a source is checked only when it is about to play.
void SoundManager::PlayIfOn(AudioSource* source) {
    if (sound) Checked(source).Play();
}

void SoundManager::PlayBallKickAC() { PlayIfOn(ballKickAS); }
void SoundManager::PlayButtonClickAC() { PlayIfOn(buttonClickAS); }
void SoundManager::PlayStadiumGoalCelebrateAC() { PlayIfOn(goalCelebrateAS); }
void SoundManager::PlayStadiumAtmosphereAC() { PlayIfOn(stadiumAtmosphereAS); }
void SoundManager::PlayGameSoundAC() { PlayIfOn(gameSoundAS); }
// Stopping ignores the switch, so music already running can be silenced after the sound is turned
// off.
void SoundManager::StopGameSoundAC() { Checked(gameSoundAS).Stop(); }
void SoundManager::StopStadiumAtmosphereSound() { Checked(stadiumAtmosphereAS).Stop(); }

void SoundManager::PlayCrowd() {
    if (!sound) return;
    for (AudioSource* layer : {stadiumAtmosphereAS, crowdBedAS, crowdChantAS}) {
        // A layer already playing is left alone, so repeated calls don't start its loop again from
        // the beginning.
        if (layer && !layer->IsPlaying()) layer->Play();
    }
}

void SoundManager::StopCrowd() {
    // The chance is stopped too, though PlayCrowd doesn't start it, so that no rise of voices
    // outlasts the crowd.
    for (AudioSource* layer : {stadiumAtmosphereAS, crowdBedAS, crowdChantAS, crowdChanceAS}) {
        if (layer) layer->Stop();
    }
}

void SoundManager::PlayCrowdChance() {
    if (sound && crowdChanceAS) crowdChanceAS->Play();
}

void SoundManager::PlayWhistle(Whistle kind) {
    AudioSource* source = kind == Whistle::blast   ? whistleAS
                          : kind == Whistle::long_ ? longWhistleAS
                                                   : fullTimeWhistleAS;
    if (sound && source) source->Play();
}

// Acts only when the music and the switch disagree, so it can be called repeatedly without
// restarting the tune.
void SoundManager::RefreshSoundManager() {
    AudioSource& music = Checked(gameSoundAS);
    if (sound && !music.IsPlaying())
        music.Play();
    else if (!sound && music.IsPlaying())
        music.Stop();
}

void SoundManager::RegisterActions(host::ui::ActionRegistry& actions) {
    // The action holds a bare pointer to this manager, so it must not be run once the manager is
    // gone.
    actions.Register("PlayButtonClickAC", [this] { PlayButtonClickAC(); });
}

}  // namespace Managers
