#pragma once
// A sound source on a node, and the back end that makes it heard. The silent back end (the
// default) plays nothing and records what would have played, for tests and headless runs.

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

// The back end every source plays through. Setting null restores the built-in silent one; a
// back end set here must outlive the sources that play through it.
AudioBackend& Backend();
void SetBackend(AudioBackend* backend);
// The loudness of all sound, kept here and given to every back end set from now on.
void SetMasterVolume(float volume);
float MasterVolume();

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(std::shared_ptr<const AudioClip> clip, bool loop, bool playOnAwake, float volume)
        : clip_(std::move(clip)), loop_(loop), playOnAwake_(playOnAwake), volume_(std::clamp(volume, 0.0f, 1.0f)) {}
    // A source torn down with its whole scene gets no OnDestroy; its sound must not play on.
    ~AudioSource() override { Stop(); }

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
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
