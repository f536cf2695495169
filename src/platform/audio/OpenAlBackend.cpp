/*
 * Plays clips through OpenAL, keeping two caches keyed by address: clips to uploaded buffers, and
 * sources to voices. Start finds or makes both and joins them, while Stop parts them and puts the
 * voice on an idle list for the next source. Calls that touch voices, buffers or the listener
 * first make this backend's context current, since OpenAL acts on whichever context that is.
 * Buffers replaced in the cache are kept until the destructor. A loopback device runs the same
 * path, but its mix is fetched with Render.
 */
#include "platform/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
// OpenAL Soft's extensions (the loopback device of the tests); Emscripten's OpenAL has none of
// its header.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/Log.h"

namespace platform::audio {

using host::audio::AudioClip;
using host::audio::AudioSource;

struct OpenAlBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    void (*render)(ALCdevice*, ALCvoid*, ALCsizei) = nullptr;  // loopback devices only
    int sampleRate = 0;

    // Also cleans up after a half-finished opening, when one or both pointers are still null. The
    // context goes before the device it was created on.
    ~Device() {
        if (context) {
            // A context must not be current when it is destroyed; one that belongs to another
            // backend is left in place.
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

namespace {

// Changes in the samples of a clip that the cache must notice: a clip made anew at the address of
// one that has gone.
std::uint64_t Fingerprint(const std::vector<float>& samples) {
    // Hashes the bit patterns, not the values, so 0.0 and -0.0 differ. The multiplication after
    // each sample makes the order count too.
    std::uint64_t hash = 1469598103934665603ull;
    for (const float s : samples) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &s, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    }
    return hash;
}

// AL_EXT_FLOAT32's format, which OpenAL Soft and Emscripten's OpenAL both take but only OpenAL
// Soft's extension header names.
constexpr ALenum kFormatMonoFloat32 = 0x10010;

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Clamping first keeps the result within 16 bits: 1.5 becomes 32767, -1.0 becomes -32767
        // and 0.5 rounds to 16384.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice(const char* deviceName) {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(deviceName);
    if (!device->device) return nullptr;
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context) return nullptr;
    ALCint rate = 0;
    // No rate was asked for, so the one the device settled on is read back.
    alcGetIntegerv(device->device, ALC_FREQUENCY, 1, &rate);
    device->sampleRate = rate;
    // The constructor is private, out of reach of make_unique.
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(device)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate) {
#ifndef ALC_SOFT_loopback
    (void)sampleRate;
    return nullptr;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    const auto open =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto device = std::make_unique<Device>();
    device->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // Both entry points are needed: one opens the device, the other is the only way to get sound
    // out of it.
    if (!open || !device->render) return nullptr;
    device->device = open(nullptr);
    if (!device->device) return nullptr;
    // No limiter: it would delay and bend the mix that tests compare with the clips.
    const ALCint attributes[] = {ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    device->context = alcCreateContext(device->device, attributes);
    if (!device->context) return nullptr;
    device->sampleRate = sampleRate;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(device)));
#endif
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {
    sampleRate_ = device_->sampleRate;
    const ALCchar* name = alcGetString(device_->device, ALC_DEVICE_SPECIFIER);
    // A std::string cannot be built from a null pointer.
    deviceName_ = name ? name : "";
}

// Voices go before buffers, because OpenAL refuses to delete a buffer still attached to a source.
// The device_ member is destroyed after this body, so the context is still there for these calls.
OpenAlBackend::~OpenAlBackend() {
    if (MakeCurrent()) {
        for (const auto& [source, voice] : voices_) alDeleteSources(1, &voice);
        if (!idleVoices_.empty()) alDeleteSources(static_cast<ALsizei>(idleVoices_.size()), idleVoices_.data());
        for (const auto& [clip, upload] : buffers_) alDeleteBuffers(1, &upload.buffer);
        if (!retired_.empty()) alDeleteBuffers(static_cast<ALsizei>(retired_.size()), retired_.data());
    }
}

bool OpenAlBackend::MakeCurrent() {
    if (alcGetCurrentContext() == device_->context) return true;
    return alcMakeContextCurrent(device_->context) == ALC_TRUE;
}

// The flag covers the backend's whole life and every kind of failure, so only the first one
// reaches the log.
void OpenAlBackend::Report(const std::string& what) {
    if (reported_) return;
    reported_ = true;
    host::Log::Write("sound: " + what + "; the sounds it affects are not heard");
}

// Returns 0, OpenAL's name for no buffer, when the clip is empty or the upload fails. The whole
// clip is hashed on each call, even when its buffer is already cached, so the cost grows with its
// length.
unsigned OpenAlBackend::BufferFor(const AudioClip& clip) {
    const std::uint64_t fingerprint = Fingerprint(clip.samples);
    auto found = buffers_.find(&clip);
    if (found != buffers_.end()) {
        const Upload& upload = found->second;
        if (upload.name == clip.name && upload.samples == clip.samples.size() && upload.fingerprint == fingerprint) {
            return upload.buffer;
        }
        // The old buffer may still be attached to a voice, so it is set aside, not deleted.
        // `upload` refers into the map entry and must be read before the erase.
        retired_.push_back(upload.buffer);
        buffers_.erase(found);
    }
    if (clip.samples.empty()) return 0;
    // Clears any earlier error, so that the check below speaks only of the call between them.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        Report("the device refused a buffer for \"" + clip.name + "\"");
        return 0;
    }
    // Sizes are in bytes: 1000 samples take 4000 as floats, or 2000 after conversion to 16 bits.
    // OpenAL copies the data, so `pcm` may go out of scope afterwards.
    if (alIsExtensionPresent("AL_EXT_FLOAT32")) {
        alBufferData(buffer, kFormatMonoFloat32, clip.samples.data(),
                     static_cast<ALsizei>(clip.samples.size() * sizeof(float)), AudioClip::kSampleRate);
    } else {
        const std::vector<std::int16_t> pcm = ToPcm16(clip.samples);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                     AudioClip::kSampleRate);
    }
    if (alGetError() != AL_NO_ERROR) {
        // Nothing enters the cache, so the next start of this clip tries the upload again.
        alDeleteBuffers(1, &buffer);
        Report("the device refused the samples of \"" + clip.name + "\"");
        return 0;
    }
    buffers_.emplace(&clip, Upload{buffer, clip.name, clip.samples.size(), fingerprint});
    return buffer;
}

unsigned OpenAlBackend::VoiceFor(const AudioSource& source) {
    if (const auto found = voices_.find(&source); found != voices_.end()) return found->second;
    ALuint voice = 0;
    if (!idleVoices_.empty()) {
        // An idle voice keeps the placement settings made when it was generated: Stop changes only
        // its buffer, and Start sets buffer, looping and gain anew.
        voice = idleVoices_.back();
        idleVoices_.pop_back();
    } else {
        alGetError();
        alGenSources(1, &voice);
        if (alGetError() != AL_NO_ERROR) {
            Report("the device has no voice left");
            return 0;
        }
        // Heard as it is, wherever the listener is.
        alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(voice, AL_ROLLOFF_FACTOR, 0.0f);
    }
    voices_.emplace(&source, voice);
    return voice;
}

void OpenAlBackend::Start(const AudioSource& source, const AudioClip& clip, float volume, bool loop) {
    if (!MakeCurrent()) return;
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) {
        // With nothing to play, the source falls silent; otherwise its previous sound would run
        // on.
        Stop(source);
        return;
    }
    const ALuint voice = VoiceFor(source);
    if (voice == 0) return;
    // A buffer can only be swapped on a stopped voice; playing again starts from the beginning.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Limits the gain to 0 to 1: 1.7 plays at 1.0 and -0.2 at 0.0.
    alSourcef(voice, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcePlay(voice);
}

void OpenAlBackend::Stop(const AudioSource& source) {
    const auto found = voices_.find(&source);
    if (found == voices_.end() || !MakeCurrent()) return;
    const ALuint voice = found->second;
    alSourceStop(voice);
    // Detaching the buffer means an idle voice holds on to no clip.
    alSourcei(voice, AL_BUFFER, 0);
    voices_.erase(found);
    idleVoices_.push_back(voice);
}

// A source without a voice is passed over and the volume is not remembered; the next Start brings
// its own.
void OpenAlBackend::SetVolume(const AudioSource& source, float volume) {
    const auto found = voices_.find(&source);
    if (found == voices_.end() || !MakeCurrent()) return;
    alSourcef(found->second, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlBackend::SetMasterVolume(float volume) {
    if (!MakeCurrent()) return;
    alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlBackend::SetPaused(bool paused) {
    // ALC_SOFT_pause_device: OpenAL Soft's, and Emscripten's (which suspends the page's audio).
    using DeviceCall = void (*)(ALCdevice*);
    // Pausing acts on the device, not on a context, so MakeCurrent is not needed here.
    if (!alcIsExtensionPresent(device_->device, "ALC_SOFT_pause_device")) return;
    const auto call = reinterpret_cast<DeviceCall>(
        alcGetProcAddress(device_->device, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (call) call(device_->device);
}

std::vector<float> OpenAlBackend::Render(std::size_t frames) {
    if (!device_->render || frames == 0) return {};
    // Two floats per frame, matching the stereo float format the loopback context was created
    // with: 480 frames give 960 floats. The render call counts frames, not floats.
    std::vector<float> mix(frames * 2);
    device_->render(device_->device, mix.data(), static_cast<ALCsizei>(frames));
    return mix;
}

}  // namespace platform::audio
