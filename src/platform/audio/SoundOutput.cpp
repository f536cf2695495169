/*
 * Owns the OpenAL backend and keeps the host's global backend pointer in step with it. StartSound
 * opens the device and wraps it, the constructor installs it, and Release withdraws it before
 * destroying it. Without a backend the object still works, and only discards sound requests.
 */
#include "platform/audio/SoundOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "host/audio/AudioSource.h"
#include "host/audio/SoundList.h"
#include "platform/audio/OpenAlBackend.h"

namespace platform::audio {

SoundOutput::SoundOutput(std::string status) : status_(std::move(status)) {}

SoundOutput::SoundOutput(std::unique_ptr<OpenAlBackend> backend, std::string status)
    : backend_(std::move(backend)), status_(std::move(status)) {
    // The host gets a raw pointer. Moving a SoundOutput hands over the same heap object, so the
    // pointer stays valid and the moves need not install it again.
    if (backend_) host::audio::SetBackend(backend_.get());
}

SoundOutput::~SoundOutput() { Release(); }

void SoundOutput::Play(host::audio::SoundList& sounds) const {
    // The list is emptied in silence too, so requests do not pile up from picture to picture.
    if (backend_)
        sounds.PlayThrough(*backend_);
    else
        sounds.Clear();
}

SoundOutput::SoundOutput(SoundOutput&& other) noexcept
    : backend_(std::move(other.backend_)), status_(std::move(other.status_)) {}

SoundOutput& SoundOutput::operator=(SoundOutput&& other) noexcept {
    if (this != &other) {
        // The old backend must be withdrawn before the assignment below destroys it.
        Release();
        backend_ = std::move(other.backend_);
        status_ = std::move(other.status_);
    }
    return *this;
}

void SoundOutput::Release() {
    // Another output installed since keeps its place.
    if (backend_ && &host::audio::Backend() == backend_.get()) host::audio::SetBackend(nullptr);
    backend_.reset();
}

namespace {

// The sound libraries below OpenAL write their own complaints to stderr while a device fails to
// open (ALSA's configuration, OpenAL Soft's log); the game says it once in its own words instead.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only if the original descriptor was saved, as otherwise stderr could not be
        // brought back.
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        // Anything still buffered goes to /dev/null before the real stderr returns.
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SoundOutput StartSound(const char* deviceName) {
    std::unique_ptr<OpenAlBackend> backend;
    {
        // The inner block ends the silence as soon as the opening is over, whether it worked or
        // not.
        const QuietStderr quiet;
        backend = OpenAlBackend::OpenDevice(deviceName);
    }
    if (!backend) return SoundOutput("no sound device: the game plays silently");
    std::string status = "sound: " + backend->DeviceName() + " at " + std::to_string(backend->SampleRate()) + " Hz";
    return SoundOutput(std::move(backend), std::move(status));
}

}  // namespace platform::audio
