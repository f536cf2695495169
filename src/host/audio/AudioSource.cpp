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

class NoBackend : public AudioBackend {
public:
    void Start(const AudioSource&, const AudioClip&, float, bool) override {}
    void Stop(const AudioSource&) override {}
    void SetVolume(const AudioSource&, float) override {}
    void SetMasterVolume(float) override {}
};

}  // namespace

AudioBackend& Backend() {
    static NoBackend none;
    AudioBackend* backend = CurrentBackend();
    return backend ? *backend : none;
}

void SetBackend(AudioBackend* backend) { CurrentBackend() = backend; }

void SetMasterVolume(float volume) {
    if (Scene* scene = Scene::Current()) scene->Sounds().SetMasterVolume(volume);
}

float MasterVolume() {
    const Scene* scene = Scene::Current();
    return scene ? const_cast<Scene*>(scene)->Sounds().MasterVolume() : 1.0f;
}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (IsPlaying()) GetScene().Sounds().SetVolume(*this, volume_);
}

void AudioSource::Play() {
    if (!clip_) return;
    playing_ = true;
    startedAt_ = GetScene().GetTime().unscaledTime;
    GetScene().Sounds().Start(*this, clip_, volume_, loop_);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    GetScene().Sounds().Stop(*this);
}

bool AudioSource::IsPlaying() const {
    if (!playing_ || !clip_) return false;
    if (loop_) return true;
    return GetScene().GetTime().unscaledTime - startedAt_ < static_cast<double>(clip_->Length());
}

}  // namespace host::audio
