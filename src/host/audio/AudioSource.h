#pragma once
// A sound source on a node, and the back end that makes it heard. A source's plays and stops go
// to its scene's sound list (host/audio/SoundList.h), which the platform plays through its back
// end after each frame; the recording back end keeps what it was asked to play, for tests.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/audio/AudioClip.h"

namespace host::audio {

class AudioSource;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A source is named by address only: it may be gone by the time its requests are played.
    // Starts `clip` from its beginning on `source`, replacing whatever the source was playing.
    virtual void Start(const AudioSource& source, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual void SetVolume(const AudioSource& source, float volume) = 0;
    // The loudness of everything together, from 0 (silent) to 1; each source's volume is a
    // share of it.
    virtual void SetMasterVolume(float volume) = 0;
};

class SilentBackend : public AudioBackend {
public:
    struct Event {
        enum class Kind { start, stop, volume };
        Kind kind = Kind::start;
        const AudioSource* source = nullptr;
        std::string clip;  // for starts
        float volume = 0.0f;
        bool loop = false;
    };

    void Start(const AudioSource& source, const AudioClip& clip, float volume, bool loop) override {
        events.push_back({Event::Kind::start, &source, clip.name, volume, loop});
    }
    void Stop(const AudioSource& source) override { events.push_back({Event::Kind::stop, &source, {}, 0.0f, false}); }
    void SetVolume(const AudioSource& source, float volume) override {
        events.push_back({Event::Kind::volume, &source, {}, volume, false});
    }
    void SetMasterVolume(float volume) override { masterVolume = volume; }

    // The names of the clips started, in order.
    std::vector<std::string> Started() const {
        std::vector<std::string> names;
        for (const Event& e : events) {
            if (e.kind == Event::Kind::start) names.push_back(e.clip);
        }
        return names;
    }

    std::vector<Event> events;
    float masterVolume = 1.0f;
};

// The program's sound device, through which the game's sound lists are played; without one set,
// a back end that plays nothing and keeps nothing. Set once by the program (or a test), before
// any game runs; a back end set here must outlive the lists played through it.
AudioBackend& Backend();
void SetBackend(AudioBackend* backend);
// The loudness of all the current scene's sound, a request of its sound list, and what it was
// last set to (1 before).
void SetMasterVolume(float volume);
float MasterVolume();

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(std::shared_ptr<const AudioClip> clip, bool loop, bool playOnAwake, float volume)
        : clip_(std::move(clip)), loop_(loop), playOnAwake_(playOnAwake), volume_(std::clamp(volume, 0.0f, 1.0f)) {}
    // A source torn down with its whole scene gets no OnDestroy; its sound must not play on.
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    bool Loop() const { return loop_; }
    bool PlayOnAwake() const { return playOnAwake_; }
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    // Plays the clip from its start (again, if it is playing). Without a clip nothing plays.
    void Play();
    void Stop();
    // False once a non-looping clip's length has passed in unscaled time, or after Stop.
    bool IsPlaying() const;

    void OnCreate() override {
        if (playOnAwake_) Play();
    }
    void OnDestroy() override { Stop(); }

private:
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    bool playOnAwake_ = false;
    float volume_ = 1.0f;
    bool playing_ = false;
    double startedAt_ = 0.0;
};

}  // namespace host::audio
