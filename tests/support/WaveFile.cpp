/*
 * Turns a wave file's bytes into interleaved float samples, and mixes a Wave's channels down to
 * one. ReadWave loads the whole file, checks the outer header, then steps from chunk to chunk: the
 * format chunk fills in the Wave's fields and must come before the data chunk, which ends the
 * walk. A failure sets the error and returns no samples, though the format fields may be filled;
 * success leaves the error as the caller passed it.
 */
#include "support/WaveFile.h"

#include <cstdint>
#include <cstring>

#include "support/TestFiles.h"

namespace TestSupport {
namespace {

// Works from the highest byte down, so 0x34 0x12 gives 0x1234. Callers check the range first.
std::uint32_t Le(const std::vector<std::byte>& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | std::to_integer<std::uint32_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

bool Tag(const std::vector<std::byte>& bytes, std::size_t at, const char* tag) {
    return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<float> Wave::Mono() const {
    std::vector<float> mono(Frames(), 0.0f);
    for (std::size_t f = 0; f < mono.size(); ++f) {
        for (int c = 0; c < channels; ++c)
            mono[f] += samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        mono[f] /= static_cast<float>(channels);
    }
    return mono;
}

Wave ReadWave(const std::filesystem::path& file, std::string& error) {
    Wave wave;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        error = file.string() + " does not exist";
        return wave;
    }
    const std::vector<std::byte> bytes = ReadBytes(file);
    if (!Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return wave;
    }
    bool formatSeen = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::size_t size = Le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (Tag(bytes, at, "fmt ") && body + 16 <= bytes.size()) {
            const std::uint32_t format = Le(bytes, body, 2);
            wave.channels = static_cast<int>(Le(bytes, body + 2, 2));
            wave.sampleRate = static_cast<int>(Le(bytes, body + 4, 4));
            wave.bitsPerSample = static_cast<int>(Le(bytes, body + 14, 2));
            // 1 is plain PCM; 0xFFFE the extensible header, whose sub-format is PCM for 16 bits.
            if ((format != 1 && format != 0xFFFE) || wave.bitsPerSample != 16 || wave.channels < 1) {
                error = "not 16-bit PCM (format " + std::to_string(format) + ", " + std::to_string(wave.bitsPerSample) +
                        " bits)";
                return wave;
            }
            formatSeen = true;
        } else if (Tag(bytes, at, "data")) {
            if (!formatSeen) {
                error = "data before the format";
                return wave;
            }
            // A size past the end is cut to the bytes present; an odd last byte is dropped by the
            // halving below.
            if (size == 0 || body + size > bytes.size()) size = bytes.size() - body;
            wave.samples.resize(size / 2);
            for (std::size_t i = 0; i < wave.samples.size(); ++i) {
                // The narrowing restores the sign: 0x8000 becomes -32768, hence -1.0.
                const auto value = static_cast<std::int16_t>(Le(bytes, body + 2 * i, 2));
                wave.samples[i] = static_cast<float>(value) / 32768.0f;
            }
            return wave;
        }
        // Chunks are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at = body + size + (size & 1);
    }
    error = "no data chunk";
    return wave;
}

}  // namespace TestSupport
