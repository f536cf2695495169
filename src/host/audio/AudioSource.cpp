/*
 * Sends each source's starts, stops and volume changes to one process-wide back end, or to a
 * silent one when none is set. Whether a source is playing is judged from its own flag, the
 * scene's clock and the clip's length, without asking the back end.
 */
#include "host/audio/AudioSource.h"

#include <algorithm>

#include "host/Node.h"
#include "host/Scene.h"

namespace host::audio {
namespace {

AudioBackend*& CurrentBackend() {
    static AudioBackend* backend = nullptr;
    return backend;
}

}  // namespace

AudioBackend& Backend() {
    static SilentBackend silent;
    AudioBackend* backend = CurrentBackend();
    return backend ? *backend : silent;
}

namespace {

float& StoredMasterVolume() {
    static float volume = 1.0f;
    return volume;
}

}  // namespace

void SetBackend(AudioBackend* backend) {
    CurrentBackend() = backend;
    // Goes through Backend() because `backend` may be null, in which case the silent one gets the
    // volume.
    Backend().SetMasterVolume(StoredMasterVolume());
}

void SetMasterVolume(float volume) {
    StoredMasterVolume() = std::clamp(volume, 0.0f, 1.0f);
    Backend().SetMasterVolume(StoredMasterVolume());
}

float MasterVolume() { return StoredMasterVolume(); }

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // An idle source only stores the volume; Play hands it over with the next start.
    if (IsPlaying()) Backend().SetVolume(*this, volume_);
}

void AudioSource::Play() {
    if (!clip_) return;
    playing_ = true;
    startedAt_ = GetScene().GetTime().unscaledTime;
    Backend().Start(*this, *clip_, volume_, loop_);
}

void AudioSource::Stop() {
    // Makes a second call do nothing, so OnDestroy followed by the destructor sends one stop.
    if (!playing_) return;
    playing_ = false;
    Backend().Stop(*this);
}

bool AudioSource::IsPlaying() const {
    if (!playing_ || !clip_) return false;
    if (loop_) return true;
    return GetScene().GetTime().unscaledTime - startedAt_ < static_cast<double>(clip_->Length());
}

}  // namespace host::audio
