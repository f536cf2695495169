#pragma once
// What the sound sources of a scene asked for since the list was last played: starts, stops and
// volume changes, in order. The platform plays it after each frame, as it draws the draw list; a
// headless game leaves it to be cleared. Each request names its source by address only, as a key
// for the voice that plays it: the source may be gone by the time the list is played.

#include <memory>
#include <vector>

namespace host::audio {

class AudioBackend;
class AudioClip;
class AudioSource;

struct SoundRequest {
    enum class Kind { start, stop, volume, master };
    Kind kind = Kind::start;
    const AudioSource* source = nullptr;  // none for the loudness of all sound (master)
    std::shared_ptr<const AudioClip> clip;  // starts: kept until played
    float volume = 0.0f;                    // starts and volume changes
    bool loop = false;                      // starts
};

class SoundList {
public:
    void Start(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(const AudioSource& source);
    void SetVolume(const AudioSource& source, float volume);
    // The loudness of all sound, 0 to 1, each source's volume a share of it.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }

    const std::vector<SoundRequest>& Requests() const { return requests_; }
    bool Empty() const { return requests_.empty(); }
    void Clear() { requests_.clear(); }
    // Plays every request through `backend`, in order, and clears the list.
    void PlayThrough(AudioBackend& backend);
    // Moves the requests of `other` behind these, leaving it empty.
    void Append(SoundList& other);

private:
    std::vector<SoundRequest> requests_;
    float masterVolume_ = 1.0f;
};

}  // namespace host::audio
