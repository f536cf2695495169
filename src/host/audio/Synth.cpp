#include "host/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace host::audio {
namespace {

constexpr float kTwoPi = 6.28318531f;

// A fixed noise source, so that a clip is the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_;
};

float WaveAt(Wave wave, float phase) {  // phase in [0, 1)
    switch (wave) {
        case Wave::sine: return std::sin(kTwoPi * phase);
        case Wave::triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::square: return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::saw: return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

float OnePole(float cutoff, int rate) { return 1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(rate)); }

// A resonant band-pass filter (the audio cookbook's constant-peak form).
class BandPass {
public:
    BandPass(float centre, float octaves, int rate) {
        const float w = kTwoPi * centre / static_cast<float>(rate);
        const float alpha = std::sin(w) * std::sinh(0.34657359f * octaves * w / std::sin(w));
        const float a0 = 1.0f + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.0f * std::cos(w) / a0;
        a2_ = (1.0f - alpha) / a0;
    }
    float Filter(float x) {
        const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The envelope's level `u` seconds into a stretch `length` seconds long.
float Level(const Envelope& e, float u, float length) {
    float level = e.attack > 0.0f ? std::min(1.0f, u / e.attack) : 1.0f;
    if (e.decay > 0.0f && u > e.attack) level *= std::exp(-(u - e.attack) / e.decay);
    if (e.release > 0.0f && length - u < e.release) level *= std::max(0.0f, (length - u) / e.release);
    return level;
}

// A slow random wobble around 1, the swell and fall of many voices.
class Wobble {
public:
    Wobble(const Envelope& e, std::uint32_t seed, int rate)
        : depth_(e.wobbleDepth), k_(e.wobbleRate > 0.0f ? OnePole(e.wobbleRate, rate) : 0.0f), noise_(seed + 7919u) {}
    float Next() {
        if (k_ == 0.0f || depth_ == 0.0f) return 1.0f;
        // Two passes of the smoothing keep the wobble slow; the gain restores its size.
        a_ += (noise_.Next() - a_) * k_;
        b_ += (a_ - b_) * k_;
        return std::max(0.0f, 1.0f + depth_ * std::clamp(b_ * 4.0f, -1.0f, 1.0f));
    }

private:
    float depth_;
    float k_;
    Noise noise_;
    float a_ = 0.0f;
    float b_ = 0.0f;
};

float MidiToHertz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

void AddTone(const Layer& layer, float frequency, std::size_t first, std::size_t count, float length, int rate,
             std::vector<float>& out, Wobble& wobble) {
    float phase = 0.0f;
    std::vector<float> partialPhases(layer.harmonics.size(), 0.0f);
    float f = frequency;
    const float glideK = layer.frequencyEnd > 0.0f && layer.glide > 0.0f ? 1.0f - std::exp(-1.0f / (layer.glide * static_cast<float>(rate))) : 0.0f;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(rate);
        if (glideK > 0.0f) f += (layer.frequencyEnd - f) * glideK;
        float bent = f;
        if (layer.vibratoDepth > 0.0f) bent *= std::pow(2.0f, layer.vibratoDepth / 12.0f * std::sin(kTwoPi * layer.vibratoRate * u));
        phase += bent / static_cast<float>(rate);
        phase -= std::floor(phase);
        float v = WaveAt(layer.wave, phase);
        for (std::size_t h = 0; h < layer.harmonics.size(); ++h) {
            partialPhases[h] += bent * static_cast<float>(h + 2) / static_cast<float>(rate);
            partialPhases[h] -= std::floor(partialPhases[h]);
            v += layer.harmonics[h] * WaveAt(layer.wave, partialPhases[h]);
        }
        out[first + i] += layer.gain * Level(layer.envelope, u, length) * wobble.Next() * v;
    }
}

void AddNoise(const Layer& layer, std::size_t first, std::size_t count, float length, int rate, std::vector<float>& out,
              Wobble& wobble) {
    Noise noise(layer.seed);
    const float lowK = layer.lowPass > 0.0f ? OnePole(layer.lowPass, rate) : 1.0f;
    const float highK = layer.highPass > 0.0f ? OnePole(layer.highPass, rate) : 0.0f;
    BandPass band(std::max(layer.band, 1.0f), layer.bandWidth, rate);
    float low = 0.0f;
    float high = 0.0f;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(rate);
        low += (noise.Next() - low) * lowK;
        high += (low - high) * highK;
        float v = low - high;
        if (layer.band > 0.0f) v = band.Filter(v);
        out[first + i] += layer.gain * Level(layer.envelope, u, length) * wobble.Next() * v;
    }
}

}  // namespace

std::vector<float> Synthesise(const ClipRecipe& recipe, int sampleRate) {
    const auto samples = [sampleRate](float seconds) {
        return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
    };
    const std::size_t total = samples(recipe.length);
    const std::size_t blend = samples(recipe.loopBlend);
    std::vector<float> out(total + blend, 0.0f);
    for (const Layer& layer : recipe.layers) {
        const std::size_t first = samples(layer.start);
        if (first >= out.size()) continue;
        const float length = layer.length > 0.0f ? layer.length : recipe.length + recipe.loopBlend - layer.start;
        Wobble wobble(layer.envelope, layer.seed, sampleRate);
        switch (layer.kind) {
            case Layer::Kind::tone: AddTone(layer, layer.frequency, first, samples(length), length, sampleRate, out, wobble); break;
            case Layer::Kind::noise: AddNoise(layer, first, samples(length), length, sampleRate, out, wobble); break;
            case Layer::Kind::melody: {
                const float beat = 60.0f / std::max(layer.tempo, 1.0f);
                std::size_t at = first;
                for (const Note& note : layer.notes) {
                    const float seconds = note.beats * beat;
                    if (!note.rest) AddTone(layer, MidiToHertz(note.midi), at, samples(seconds), seconds, sampleRate, out, wobble);
                    at += samples(seconds);
                }
                break;
            }
        }
    }
    // A loop's end runs on past its length; that tail is blended into its start.
    for (std::size_t i = 0; i < blend && i < total; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(blend);
        out[i] = w * out[i] + (1.0f - w) * out[total + i];
    }
    out.resize(total);
    for (float& s : out) s = std::clamp(s * recipe.gain, -1.0f, 1.0f);
    return out;
}

}  // namespace host::audio
