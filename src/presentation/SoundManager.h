#pragma once
// The game's five sound sources (ball kick, button click, goal celebration, stadium atmosphere,
// menu music), played on request while the user's sound switch is on.

#include <memory>

#include "host/Component.h"
#include "host/Scene.h"
#include "host/audio/AudioSource.h"

namespace host::ui {
class ActionRegistry;
}

namespace Managers {

class SoundManager : public host::Component {
public:
    using Clip = std::shared_ptr<const host::audio::AudioClip>;

    // The clips a scene sets on the manager; they must be in place before it is created.
    struct Clips {
        Clip buttonClickAudioClip;
        Clip ballKickAudioClip;
        Clip goalCelebrateAudioClip;
        Clip stadiumAtmosphereAudioClip;
        Clip gameSoundAudioClip;
        Clip ballBounceAudioClip;
        // The referee's whistle: a short blast, a long one, the three of full time.
        Clip whistleAudioClip;
        Clip longWhistleAudioClip;
        Clip fullTimeWhistleAudioClip;
        // The crowd's other layers, heard with the atmosphere: a bed of far voices, the chants
        // and clapping of the ends, and the rise of voices at a chance. Each loops over a length
        // of its own (the chance plays once), so that together they never come round the same.
        Clip crowdBedAudioClip;
        Clip crowdChantAudioClip;
        Clip crowdChanceAudioClip;
    };
    SoundManager(const Clips& clips, float volume);
    ~SoundManager() override {
        if (host::Scene* scene = SceneOrNull()) scene->ClearSingle(this);
    }

    static SoundManager* Instance() { return host::Scene::CurrentSingle<SoundManager>(); }

    // Sets Instance and makes the sources, in order, each at soundVolume and silent.
    void OnCreate() override;

    host::audio::AudioSource* AddAudio(Clip clip, bool loop, bool playAwake, float vol);
    // Existing sources keep their volume.
    void Init(bool sound, float volume);

    void PlayBallKickAC();
    void PlayButtonClickAC();
    void PlayStadiumGoalCelebrateAC();
    void PlayStadiumAtmosphereAC();
    void PlayGameSoundAC();
    void StopGameSoundAC();
    void StopStadiumAtmosphereSound();
    // The crowd's layers together: the atmosphere, its bed and its chants.
    void PlayCrowd();
    void StopCrowd();
    void PlayCrowdChance();
    enum class Whistle { blast, long_, fullTime };
    void PlayWhistle(Whistle kind);
    // Starts or stops the menu music to match the sound switch.
    void RefreshSoundManager();

    // Registers the operations the panels bind (the button click).
    void RegisterActions(host::ui::ActionRegistry& actions);

    Clip buttonClickAudioClip;
    Clip ballKickAudioClip;
    Clip goalCelebrateAudioClip;
    Clip stadiumAtmosphereAudioClip;
    Clip gameSoundAudioClip;
    Clip ballBounceAudioClip;  // no source plays it
    Clip whistleAudioClip;
    Clip longWhistleAudioClip;
    Clip fullTimeWhistleAudioClip;
    Clip crowdBedAudioClip;
    Clip crowdChantAudioClip;
    Clip crowdChanceAudioClip;
    float soundVolume = 1.0f;
    bool sound = false;

    host::audio::AudioSource* ballKickAS = nullptr;
    host::audio::AudioSource* buttonClickAS = nullptr;
    host::audio::AudioSource* goalCelebrateAS = nullptr;
    host::audio::AudioSource* stadiumAtmosphereAS = nullptr;
    host::audio::AudioSource* gameSoundAS = nullptr;
    host::audio::AudioSource* whistleAS = nullptr;
    host::audio::AudioSource* longWhistleAS = nullptr;
    host::audio::AudioSource* fullTimeWhistleAS = nullptr;
    host::audio::AudioSource* crowdBedAS = nullptr;
    host::audio::AudioSource* crowdChantAS = nullptr;
    host::audio::AudioSource* crowdChanceAS = nullptr;

private:
    void PlayIfOn(host::audio::AudioSource* source);
};

}  // namespace Managers
