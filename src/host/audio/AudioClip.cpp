#include "host/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>

namespace host::audio {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

std::size_t SampleCount(float seconds) { return static_cast<std::size_t>(seconds * kRate); }

// A fixed noise source, so that a clip is the same on every run and with every library.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// A short low thump: a sine falling from 90 to 45 Hz under a fast decay, with a noise click on top.
std::vector<float> KickThud() {
    std::vector<float> out(SampleCount(0.18f));
    Noise noise(7);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float pitch = 45.0f + 45.0f * std::exp(-t * 30.0f);
        phase += 2.0f * kPi * pitch / kRate;
        const float body = std::sin(phase) * std::exp(-t * 22.0f);
        const float click = noise.Next() * std::exp(-t * 400.0f) * 0.4f;
        out[i] = 0.8f * body + click;
    }
    return out;
}

// A crisp button tick.
std::vector<float> Click() {
    std::vector<float> out(SampleCount(0.035f));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        out[i] = 0.6f * std::sin(2.0f * kPi * 1800.0f * t) * std::exp(-t * 160.0f);
    }
    return out;
}

// Low-passed noise: the sound of many voices far away.
std::vector<float> Crowd(std::size_t count, std::uint32_t seed, float smoothing) {
    std::vector<float> out(count);
    Noise noise(seed);
    float level = 0.0f;
    for (float& s : out) {
        level += (noise.Next() - level) * smoothing;
        s = level;
    }
    return out;
}

// A roar that swells over half a second and fades over three.
std::vector<float> CrowdCheer() {
    std::vector<float> out = Crowd(SampleCount(3.5f), 11, 0.35f);
    const std::size_t swell = SampleCount(0.5f);
    const float fade = std::exp(-0.9f / kRate);  // the decay of one sample
    float envelope = 1.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i < swell) {
            out[i] *= 1.6f * static_cast<float>(i) / static_cast<float>(swell);
        } else {
            out[i] *= 1.6f * envelope;
            envelope *= fade;
        }
    }
    return out;
}

// A steady murmur that loops without a click: its ends are faded into each other.
std::vector<float> StadiumMurmur() {
    const std::size_t count = SampleCount(4.0f);
    const std::size_t overlap = SampleCount(0.25f);
    const std::vector<float> raw = Crowd(count + overlap, 23, 0.08f);
    std::vector<float> out(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::size_t i = 0; i < overlap; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(overlap);
        out[i] = w * raw[i] + (1.0f - w) * raw[count + i];
    }
    for (float& s : out) s *= 1.2f;
    return out;
}

// Eight bars of a bright little march in C, one note per beat at 120 beats per minute. Each note
// is a tone and its octave under a short attack and an exponential decay, stepped sample by
// sample (a turning phasor and a running decay) rather than calling sin and exp for each.
std::vector<float> MenuTune() {
    static constexpr int kNotes[] = {60, 64, 67, 72, 71, 67, 64, 67, 65, 69, 72, 77, 76, 72, 67, 64,
                                     60, 64, 67, 72, 74, 71, 67, 62, 65, 64, 62, 59, 60, 67, 64, 60};
    constexpr float beat = 0.25f;
    const std::size_t n = SampleCount(beat);
    const std::size_t attack = SampleCount(0.01f);
    const float decay = std::exp(-6.0f / kRate);
    std::vector<float> out;
    out.reserve(n * std::size(kNotes));
    for (const int note : kNotes) {
        const float frequency = 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
        const float stepCos = std::cos(2.0f * kPi * frequency / kRate);
        const float stepSin = std::sin(2.0f * kPi * frequency / kRate);
        float c = 1.0f;  // cos and sin of the tone's phase
        float s = 0.0f;
        float fall = 1.0f;
        for (std::size_t i = 0; i < n; ++i) {
            const float rise = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
            const float tone = s + 0.3f * (2.0f * s * c);  // sin(2x) = 2 sin x cos x
            out.push_back(0.35f * rise * fall * tone);
            const float nextC = c * stepCos - s * stepSin;
            s = s * stepCos + c * stepSin;
            c = nextC;
            fall *= decay;
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<const AudioClip> Synthesise(std::string_view generator) {
    // Clips are immutable and the same for a name, so each is made once per process and shared.
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> made;
    const std::lock_guard lock(guard);
    if (const auto found = made.find(generator); found != made.end()) return found->second;

    std::vector<float> samples;
    if (generator == "kickThud") samples = KickThud();
    else if (generator == "click") samples = Click();
    else if (generator == "crowdCheer") samples = CrowdCheer();
    else if (generator == "stadiumMurmur") samples = StadiumMurmur();
    else if (generator == "menuTune") samples = MenuTune();
    else return nullptr;
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    auto clip = std::make_shared<const AudioClip>(AudioClip{std::string(generator), std::move(samples)});
    made.emplace(std::string(generator), clip);
    return clip;
}

}  // namespace host::audio
