#pragma once
// The program's sound for as long as it runs: the system's sound device opened and set as the
// back end of every sound source, or, on a machine with none, the game playing silently. When it
// goes, the sources fall back to the silent back end.
//
//     const platform::audio::SoundOutput sound = platform::audio::StartSound();
//     std::fprintf(stderr, "%s\n", sound.Status().c_str());

#include <memory>
#include <string>

namespace host::audio {
class SoundList;
}

namespace platform::audio {

class OpenAlBackend;

class SoundOutput {
public:
    // Silent, with `status` as the reason.
    explicit SoundOutput(std::string status);
    // Plays through `backend` from now on.
    SoundOutput(std::unique_ptr<OpenAlBackend> backend, std::string status);
    ~SoundOutput();
    SoundOutput(SoundOutput&& other) noexcept;
    SoundOutput& operator=(SoundOutput&& other) noexcept;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    bool Audible() const { return backend_ != nullptr; }
    // One line for the program to print: the device in use, or that the game plays silently.
    const std::string& Status() const { return status_; }
    // The device's back end; null when silent.
    OpenAlBackend* Backend() const { return backend_.get(); }
    // Plays a picture's sound requests (nothing, silent) and empties the list.
    void Play(host::audio::SoundList& sounds) const;

private:
    void Release();

    std::unique_ptr<OpenAlBackend> backend_;
    std::string status_;
};

// Opens the default sound device (or the one named) and installs it. Never fails: without a
// device the status says "no sound device: the game plays silently".
SoundOutput StartSound(const char* deviceName = nullptr);

}  // namespace platform::audio
