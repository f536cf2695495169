/*
 * Renders a recipe into mono samples by summing its layers in one buffer. AddLayer splits a layer
 * into stretches and, for each sample, filters an oscillator or noise source and scales it by
 * envelope and wobble; Synthesise then folds the loop tail into the start and applies the overall
 * gain. The helper classes carry running state from sample to sample, so they must be stepped once
 * per sample and in order.
 */
#include "host/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace host::audio {
namespace {

constexpr float kTwoPi = 6.28318531f;

// A fixed noise source, so that a clip is the same on every run.
class Noise {
public:
    // The multiplier puts neighbouring seeds far apart in the state; overflow wraps, as unsigned
    // arithmetic defines.
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, as the low bits of such a generator repeat quickly. Dividing by
        // 2^23 gives 0 up to just under 2, so the result lies in [-1, 1).
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_;
};

float WaveAt(Wave wave, float phase) {  // phase in [0, 1)
    switch (wave) {
        case Wave::sine:
            return std::sin(kTwoPi * phase);
        case Wave::triangle:
            // Starts at its peak: phase 0 gives 1, 0.5 gives -1, and 0.25 gives 0.
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::saw:
            return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

// The share of the remaining distance a one-pole smoother covers per sample. A cutoff of 1000 Hz
// at 22050 samples a second gives about 0.248.
float OnePole(float cutoff, int rate) { return 1.0f - std::exp(-kTwoPi * cutoff / static_cast<float>(rate)); }

// A resonant band-pass filter (the audio cookbook's constant-peak form).
class BandPass {
public:
    // `octaves` is the bandwidth. The centre must lie above 0 and below half the rate, because
    // sin(w) is a divisor and reaches zero at both ends.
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
        // This form has no term for the previous input, so x1_ is kept only to become x2_.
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

// The envelope's level through a stretch `length` seconds long, a sample at a time (the decay
// as a running product: an exponential a sample is the slow part of a long clip).
class Level {
public:
    // The decay is a time constant: after that many seconds the level has fallen to about 37%.
    // With no decay the factor is 1 and the level holds.
    Level(const Envelope& e, float length, int rate)
        : e_(e),
          length_(length),
          step_(e.decay > 0.0f ? std::exp(-1.0f / (e.decay * static_cast<float>(rate))) : 1.0f) {}

    // The level `u` seconds in; `u` grows by a sample each call.
    float At(float u) {
        float level = e_.attack > 0.0f ? std::min(1.0f, u / e_.attack) : 1.0f;
        // Decay starts once the attack is over. The product counts calls rather than reading `u`,
        // so a skipped or repeated sample would shift the curve.
        if (u > e_.attack) {
            level *= decayed_;
            decayed_ *= step_;
        }
        // The release is measured back from the end of the stretch: with length 1 and release 0.2,
        // u = 0.9 halves the level.
        if (e_.release > 0.0f && length_ - u < e_.release) level *= std::max(0.0f, (length_ - u) / e_.release);
        return level;
    }

private:
    const Envelope& e_;
    float length_;
    float step_;
    float decayed_ = 1.0f;
};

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
        // The clamp bounds the gain to 1 plus or minus the depth, so a depth of 0.3 stays within
        // 0.7 and 1.3; a depth above 1 stops at silence.
        return std::max(0.0f, 1.0f + depth_ * std::clamp(b_ * 4.0f, -1.0f, 1.0f));
    }

private:
    float depth_;
    float k_;
    Noise noise_;
    float a_ = 0.0f;
    float b_ = 0.0f;
};

// Twelve steps double the frequency: 69 gives 440 Hz, 81 gives 880 and 57 gives 220.
float MidiToHertz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// A layer's low-pass, high-pass and band-pass filters, in that order; their state runs on from one
// note of the layer to the next.
class Filters {
public:
    // A filter that is off gets a neutral coefficient: 1 makes each low-pass stage copy its input,
    // and 0 keeps the high-pass state at zero, so nothing is subtracted.
    Filters(const Layer& layer, int rate)
        : lowK_(layer.lowPass > 0.0f ? OnePole(layer.lowPass, rate) : 1.0f),
          highK_(layer.highPass > 0.0f ? OnePole(layer.highPass, rate) : 0.0f),
          poles_(static_cast<std::size_t>(std::clamp(layer.poles, 1, kMaxPoles))),
          useBand_(layer.band > 0.0f),
          band_(std::max(layer.band, 1.0f), layer.bandWidth, rate) {}

    float Filter(float x) {
        // Each stage feeds the next, so more poles cut more steeply.
        for (std::size_t p = 0; p < poles_; ++p) x = low_[p] += (x - low_[p]) * lowK_;
        for (std::size_t p = 0; p < poles_; ++p) {
            // Tracks the slow part of the signal and removes it, which leaves the high part.
            high_[p] += (x - high_[p]) * highK_;
            x -= high_[p];
        }
        return useBand_ ? band_.Filter(x) : x;
    }

private:
    static constexpr int kMaxPoles = 4;
    float lowK_;
    float highK_;
    std::size_t poles_;
    bool useBand_;
    BandPass band_;
    float low_[kMaxPoles] = {};
    float high_[kMaxPoles] = {};
};

// An oscillator of one or more voices with their partials, for one note.
class Oscillator {
public:
    Oscillator(const Layer& layer, float frequency, Noise& phases, int rate)
        : layer_(layer), frequency_(frequency), rate_(static_cast<float>(rate)) {
        const int voices = std::max(layer.voices, 1);
        // The glide is a time constant towards frequencyEnd; without both values the pitch stays
        // put.
        glideK_ =
            layer.frequencyEnd > 0.0f && layer.glide > 0.0f ? 1.0f - std::exp(-1.0f / (layer.glide * rate_)) : 0.0f;
        // Voices with unrelated phases add in power rather than amplitude, so four voices are
        // scaled by 0.5 to keep the loudness level.
        scale_ = 1.0f / std::sqrt(static_cast<float>(voices));
        for (int v = 0; v < voices; ++v) {
            // Voices are spaced evenly over `detune` cents in total: with 20 cents and three
            // voices they sit at -10, 0 and 10.
            const float spread = voices > 1 ? static_cast<float>(v) / static_cast<float>(voices - 1) - 0.5f : 0.0f;
            Voice voice;
            voice.ratio = std::pow(2.0f, layer.detune * spread / 1200.0f);
            // One voice starts at zero; an ensemble's voices start apart, as singers do.
            voice.phase = voices > 1 ? 0.5f * (phases.Next() + 1.0f) : 0.0f;
            voice.partials.assign(layer.harmonics.size(), voice.phase);
            voices_.push_back(std::move(voice));
        }
    }

    float Next(float u) {
        if (glideK_ > 0.0f) frequency_ += (layer_.frequencyEnd - frequency_) * glideK_;
        float bent = frequency_;
        // The depth is in semitones, hence the division by 12 before raising 2 to it; the pitch
        // swings equally far up and down in musical terms.
        if (layer_.vibratoDepth > 0.0f)
            bent *= std::exp2(layer_.vibratoDepth / 12.0f * std::sin(kTwoPi * layer_.vibratoRate * u));
        float sum = 0.0f;
        for (Voice& voice : voices_) {
            const float f = bent * voice.ratio;
            voice.phase = Advance(voice.phase, f);
            float v = WaveAt(layer_.wave, voice.phase);
            for (std::size_t h = 0; h < voice.partials.size(); ++h) {
                // The voice itself is the fundamental, so harmonics[0] belongs to twice the
                // frequency. Each partial keeps its own phase, which lets it glide without jumps.
                voice.partials[h] = Advance(voice.partials[h], f * static_cast<float>(h + 2));
                v += layer_.harmonics[h] * WaveAt(layer_.wave, voice.partials[h]);
            }
            sum += v;
        }
        return sum * scale_;
    }

private:
    struct Voice {
        float ratio = 1.0f;
        float phase = 0.0f;
        std::vector<float> partials;
    };

    float Advance(float phase, float frequency) const {
        phase += frequency / rate_;
        // floor also handles a step of more than one whole cycle, keeping the phase in the range
        // WaveAt expects.
        return phase >= 1.0f ? phase - std::floor(phase) : phase;
    }

    const Layer& layer_;
    float frequency_;
    float rate_;
    float glideK_ = 0.0f;
    float scale_ = 1.0f;
    std::vector<Voice> voices_;
};

// One sounding stretch of a layer: the whole layer, or one of its notes.
struct Stretch {
    std::size_t first = 0;
    std::size_t count = 0;
    float seconds = 0.0f;
    float frequency = 0.0f;
};

// Without notes the layer is one stretch of `length` seconds. With notes, their beats and the
// repeats set the extent, and AddLayer cuts what runs past the buffer.
std::vector<Stretch> Stretches(const Layer& layer, std::size_t first, float length, int rate) {
    const auto samples = [rate](float seconds) {
        return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(rate));
    };
    if (layer.notes.empty()) return {{first, samples(length), length, layer.frequency}};
    std::vector<Stretch> stretches;
    // A tempo of 120 gives 0.5 seconds a beat; the lower bound keeps a zero tempo from dividing by
    // zero.
    const float beat = 60.0f / std::max(layer.tempo, 1.0f);
    std::size_t at = first;
    for (int r = 0; r < std::max(layer.repeat, 1); ++r) {
        for (const Note& note : layer.notes) {
            const float seconds = note.beats * beat;
            if (!note.rest)
                stretches.push_back(
                    {at, samples(seconds), seconds, note.layerPitch ? layer.frequency : MidiToHertz(note.midi)});
            // Rests move the position too. Advancing by the same whole sample count a note gets
            // makes the next one start right where it ends.
            at += samples(seconds);
        }
    }
    return stretches;
}

void AddLayer(const Layer& layer, std::size_t first, float length, int rate, std::vector<float>& out) {
    // Wobble, filters and noise live for the whole layer, while each stretch gets a fresh
    // oscillator and envelope. The seed offsets keep the random streams apart.
    Wobble wobble(layer.envelope, layer.seed, rate);
    Filters filters(layer, rate);
    Noise noise(layer.seed);
    Noise phases(layer.seed + 104729u);
    for (const Stretch& s : Stretches(layer, first, length, rate)) {
        Oscillator oscillator(layer, s.frequency, phases, rate);
        Level level(layer.envelope, s.seconds, rate);
        for (std::size_t i = 0; i < s.count && s.first + i < out.size(); ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(rate);
            const float source = layer.kind == Layer::Kind::noise ? noise.Next() : oscillator.Next(u);
            out[s.first + i] += layer.gain * level.At(u) * wobble.Next() * filters.Filter(source);
        }
    }
}

std::size_t Samples(float seconds, int sampleRate) {
    return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
}

}  // namespace

std::size_t SampleCount(const ClipRecipe& recipe, int sampleRate) { return Samples(recipe.length, sampleRate); }

std::vector<float> Synthesise(const ClipRecipe& recipe, int sampleRate) {
    const auto samples = [sampleRate](float seconds) { return Samples(seconds, sampleRate); };
    const std::size_t total = SampleCount(recipe, sampleRate);
    const std::size_t blend = samples(recipe.loopBlend);
    // Layers are rendered past the clip's end by the blend length, to supply the tail used below.
    std::vector<float> out(total + blend, 0.0f);
    for (const Layer& layer : recipe.layers) {
        const std::size_t first = samples(layer.start);
        if (first >= out.size()) continue;
        // A layer without a length of its own lasts to the end of the buffer, tail included.
        const float length = layer.length > 0.0f ? layer.length : recipe.length + recipe.loopBlend - layer.start;
        AddLayer(layer, first, length, sampleRate, out);
    }
    // A loop's end runs on past its length; that tail is blended into its start.
    for (std::size_t i = 0; i < blend && i < total; ++i) {
        // At i = 0 the sample comes wholly from the tail, which continues out[total - 1], so the
        // loop joins without a step. With total 100 and blend 4, out[1] becomes a quarter of
        // itself plus three quarters of out[101].
        const float w = static_cast<float>(i) / static_cast<float>(blend);
        out[i] = w * out[i] + (1.0f - w) * out[total + i];
    }
    out.resize(total);
    // Applied after the blend, so the clamp acts on the final sum of all layers.
    for (float& s : out) s = std::clamp(s * recipe.gain, -1.0f, 1.0f);
    return out;
}

}  // namespace host::audio
