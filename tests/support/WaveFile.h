#pragma once
// Reading 16-bit PCM wave files, as sound devices write them, for tests that listen to what was
// played.

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

struct Wave {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<float> samples;  // interleaved, in [-1, 1)

    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
    // The channels averaged, a frame at a time.
    std::vector<float> Mono() const;
};

// The file's sound; `error` says why there is none (not a wave file, not 16-bit PCM, ...). A
// data chunk whose size was never filled in (a writer that did not close the file) runs to the
// end of the file.
Wave ReadWave(const std::filesystem::path& file, std::string& error);

}  // namespace TestSupport
