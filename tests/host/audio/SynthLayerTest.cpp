/*
 * Renders short clips of a single synth layer and judges them by measurement, not against stored
 * samples. One wraps the layer in a recipe, Synthesise renders it at kRate, and Rms or Crossings
 * reduces the samples to a level or a pitch. The filter and ensemble tests set their limits
 * against a plain layer rendered first, so the synth's absolute loudness doesn't matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/audio/Synth.h"

namespace {

using host::audio::ClipRecipe;
using host::audio::Layer;
using host::audio::Note;
using host::audio::Synthesise;

constexpr int kRate = 22050;

// Reads [from, to), cut off at the clip's end, which the default for to relies on. An empty range
// gives 0, the same as silence.
float Rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = ~std::size_t{0}) {
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t i = from; i < s.size() && i < to; ++i, ++n) sum += static_cast<double>(s[i]) * s[i];
    return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

// Sign changes a second: twice the frequency of a plain tone.
float Crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int changes = 0;
    // Zero counts as positive, so silence adds no changes. The divisor is to - from even if the
    // clip ends sooner, so the range must lie inside it.
    for (std::size_t i = from + 1; i < to && i < s.size(); ++i) changes += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return static_cast<float>(changes) * kRate / static_cast<float>(to - from);
}

std::vector<float> One(const Layer& layer, float seconds) {
    ClipRecipe recipe;
    recipe.length = seconds;
    recipe.layers = {layer};
    return Synthesise(recipe, kRate);
}

TEST(SynthLayers, FiltersShapeTonesAsWellAsNoiseAndMorePolesCutHarder) {
    Layer tone;
    tone.frequency = 3000.0f;
    tone.envelope.attack = 0.0f;
    const float open = Rms(One(tone, 0.5f));
    struct Case {
        const char* what;
        float lowPass, highPass;
        int poles;
        float band;
        float most;  // of the open tone's level
    };
    // 300 Hz is a tenth of the tone's 3000 Hz, where a first-order low-pass lets through about a
    // tenth of the level, just under the 0.15 allowed.
    const std::vector<Case> cases = {
        {"a low-pass far below", 300.0f, 0.0f, 1, 0.0f, 0.15f},
        {"the same with four poles", 300.0f, 0.0f, 4, 0.0f, 0.01f},
        {"a band an octave away", 0.0f, 0.0f, 1, 750.0f, 0.2f},
    };
    for (const Case& c : cases) {
        Layer filtered = tone;
        filtered.lowPass = c.lowPass;
        filtered.highPass = c.highPass;
        filtered.poles = c.poles;
        filtered.band = c.band;
        EXPECT_LT(Rms(One(filtered, 0.5f)), c.most * open) << c.what;
    }
    Layer passed = tone;
    passed.highPass = 100.0f;
    passed.poles = 4;
    EXPECT_GT(Rms(One(passed, 0.5f)), 0.9f * open) << "a high-pass far below lets it through";
}

TEST(SynthLayers, AnEnsembleIsAsLoudAsOneVoiceAndItsVoicesDriftInAndOutOfStep) {
    Layer one;
    one.wave = host::audio::Wave::saw;
    one.frequency = 220.0f;
    one.envelope.attack = 0.0f;
    Layer many = one;
    many.voices = 8;
    many.detune = 40.0f;
    const std::vector<float> a = One(one, 1.0f);
    const std::vector<float> b = One(many, 1.0f);
    // Eight unrelated voices simply added would be about sqrt(8) = 2.8 times as loud as one, far
    // outside this margin.
    EXPECT_NEAR(Rms(b), Rms(a), 0.35f * Rms(a));
    EXPECT_NE(a, b);
    // Voices a little apart in pitch drift in and out of step: the level of the whole swells
    // and falls where one voice holds steady.
    const auto spread = [](const std::vector<float>& s) {
        float low = 1e9f, high = 0.0f;
        // 1102 samples are about 1/20 s, or 11 periods of 220 Hz, enough to even out the wave
        // itself.
        for (std::size_t w = 0; w + 1102 <= s.size(); w += 1102) {
            const float level = Rms(s, w, w + 1102);
            low = std::min(low, level);
            high = std::max(high, level);
        }
        return high / low;
    };
    EXPECT_LT(spread(a), 1.05f);
    EXPECT_GT(spread(b), 1.2f);
    EXPECT_EQ(One(many, 1.0f), b) << "the same every time";
}

TEST(SynthLayers, NotesOfNoisePlayHitsAndAnXPlaysTheLayersOwnPitchRepeatedAsAsked) {
    Layer hits;
    hits.kind = Layer::Kind::noise;
    hits.tempo = 240.0f;  // a quarter of a second a beat
    hits.envelope.attack = 0.0f;
    hits.envelope.release = 0.02f;
    hits.notes = {{60.0f, 1.0f}, {0.0f, 1.0f, true}};
    hits.repeat = 3;
    const std::vector<float> rhythm = One(hits, 1.75f);
    // Rounded down from 5512.5, so the sixth window opens 2.5 samples early; a hit must have died
    // out by then for the rest to measure exactly 0.
    const std::size_t beat = kRate / 4;
    for (std::size_t b = 0; b < 6; ++b) {
        const float level = Rms(rhythm, b * beat, (b + 1) * beat);
        if (b % 2 == 0)
            EXPECT_GT(level, 0.1f) << "hit " << b / 2;
        else
            EXPECT_EQ(level, 0.0f) << "rest after hit " << b / 2;
    }
    EXPECT_EQ(Rms(rhythm, 6 * beat), 0.0f) << "three times over, then nothing";

    Layer own;
    own.kind = Layer::Kind::melody;
    own.frequency = 1000.0f;
    own.tempo = 60.0f;
    own.notes = {Note{0.0f, 1.0f, false, true}, Note{69.0f, 1.0f}};
    const std::vector<float> tune = One(own, 2.0f);
    // Leaves out 1000 samples at both ends to keep clear of the note's edges.
    EXPECT_NEAR(Crossings(tune, 1000, kRate - 1000), 2000.0f, 40.0f) << "x is the layer's 1000 Hz";
    EXPECT_NEAR(Crossings(tune, kRate + 1000, 2 * kRate - 1000), 880.0f, 40.0f) << "A4 is 440 Hz";
}

}  // namespace
