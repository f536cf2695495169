/*
 * Records sound calls as plain requests and later replays them on a back end. A request holds its
 * clip by shared pointer, so the clip lives until PlayThrough or Clear drops it, while lists can
 * be joined with Append before playing.
 */
#include "host/audio/SoundList.h"

#include <algorithm>

#include "host/audio/AudioSource.h"

namespace host::audio {

void SoundList::Start(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    requests_.push_back({SoundRequest::Kind::start, &source, std::move(clip), volume, loop});
}

void SoundList::Stop(const AudioSource& source) {
    requests_.push_back({SoundRequest::Kind::stop, &source, {}, 0.0f, false});
}

void SoundList::SetVolume(const AudioSource& source, float volume) {
    requests_.push_back({SoundRequest::Kind::volume, &source, {}, volume, false});
}

void SoundList::SetMasterVolume(float volume) {
    // Clamped once for both uses: MasterVolume reports the new value at once, while the back end
    // hears of it only when the list is played.
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    requests_.push_back({SoundRequest::Kind::master, nullptr, {}, masterVolume_, false});
}

void SoundList::Append(SoundList& other) {
    requests_.insert(requests_.end(), std::make_move_iterator(other.requests_.begin()),
                     std::make_move_iterator(other.requests_.end()));
    // The moved-from requests are still in the vector with empty clips, so they have to be
    // dropped.
    other.requests_.clear();
}

void SoundList::PlayThrough(AudioBackend& backend) {
    for (const SoundRequest& r : requests_) {
        switch (r.kind) {
            case SoundRequest::Kind::start:
                // A start queued without a clip is passed over, since the back end takes the clip
                // by reference.
                if (r.clip) backend.Start(*r.source, *r.clip, r.volume, r.loop);
                break;
            case SoundRequest::Kind::stop:
                backend.Stop(*r.source);
                break;
            case SoundRequest::Kind::volume:
                backend.SetVolume(*r.source, r.volume);
                break;
            case SoundRequest::Kind::master:
                backend.SetMasterVolume(r.volume);
                break;
        }
    }
    requests_.clear();
}

}  // namespace host::audio
