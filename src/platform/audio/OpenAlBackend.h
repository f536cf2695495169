#pragma once
// The sources' sound made heard through OpenAL (OpenAL Soft on the desktop): every clip is
// uploaded once into a buffer of the device, every sound source that plays has a voice of its
// own, and a voice is given back when its source stops. Nothing is placed in space: each voice
// plays straight to both speakers at its source's volume.
//
// All calls come from the game's thread. A failure of the library (no voice left, a buffer
// refused) is reported once on the log and costs only the sound it was for.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/audio/AudioSource.h"

namespace platform::audio {

class OpenAlBackend : public host::audio::AudioBackend {
public:
    // The system's default output (or the one named); null when it cannot be opened, as on a
    // machine with no sound card.
    static std::unique_ptr<OpenAlBackend> OpenDevice(const char* deviceName = nullptr);
    // A device that mixes only when asked (Render), into stereo floats at `sampleRate`; null when
    // the library lacks the loopback extension.
    static std::unique_ptr<OpenAlBackend> OpenLoopback(int sampleRate);

    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    void Start(const host::audio::AudioSource& source, const host::audio::AudioClip& clip, float volume,
               bool loop) override;
    void Stop(const host::audio::AudioSource& source) override;
    void SetVolume(const host::audio::AudioSource& source, float volume) override;
    // The listener's gain.
    void SetMasterVolume(float volume) override;

    // Stops the whole mix and starts it again where it was (a page hidden and shown again); nothing
    // where the library cannot.
    void SetPaused(bool paused);
    // The device's name as the library gives it ("OpenAL Soft", "Wave File Writer", ...).
    const std::string& DeviceName() const { return deviceName_; }
    // Loopback devices only: the next `frames` frames of the mix, left and right interleaved.
    // Empty for a device that plays out by itself.
    std::vector<float> Render(std::size_t frames);
    int SampleRate() const { return sampleRate_; }
    // Voices held by playing (or played-out but not stopped) sources, and buffers uploaded.
    std::size_t Voices() const { return voices_.size(); }
    std::size_t Buffers() const { return buffers_.size(); }

private:
    struct Device;
    struct Upload {
        unsigned buffer = 0;
        std::string name;
        std::size_t samples = 0;
        std::uint64_t fingerprint = 0;
    };

    explicit OpenAlBackend(std::unique_ptr<Device> device);
    bool MakeCurrent();
    unsigned BufferFor(const host::audio::AudioClip& clip);
    unsigned VoiceFor(const host::audio::AudioSource& source);
    void Report(const std::string& what);

    std::unique_ptr<Device> device_;
    std::string deviceName_;
    int sampleRate_ = 0;
    std::unordered_map<const host::audio::AudioClip*, Upload> buffers_;
    // Buffers whose clip went away while a voice may still have played them; freed at close.
    std::vector<unsigned> retired_;
    std::unordered_map<const host::audio::AudioSource*, unsigned> voices_;
    std::vector<unsigned> idleVoices_;
    bool reported_ = false;
};

}  // namespace platform::audio
