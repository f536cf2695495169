#pragma once
// A small synthesiser: a clip is made from a recipe of layers (tones, filtered noise, melodies),
// each with its own envelope, so that the sounds are authored as data rather than as code. The
// same recipe always gives the same samples, on every platform's libraries.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host::audio {

enum class Wave { sine, triangle, square, saw };

// How loud a layer is over its life: a linear rise over `attack`, then an exponential fall with
// time constant `decay` (0: it holds), a linear fade over the last `release` seconds, and a slow
// random wobble of `wobbleDepth` (0..1) at about `wobbleRate` changes a second.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float release = 0.0f;
    float wobbleRate = 0.0f;
    float wobbleDepth = 0.0f;
};

struct Note {
    float midi = 60.0f;  // 69 is the A at 440 Hz; fractions bend the pitch
    float beats = 1.0f;
    bool rest = false;
    bool layerPitch = false;  // plays the layer's own `frequency` instead of `midi`
};

// A layer is a source (an oscillator, or white noise) through its filters, shaped by its
// envelope. A layer with notes plays the source once a note, each note with the whole envelope:
// a tune for an oscillator, a rhythm of hits for noise (whose notes' pitches are not used).
struct Layer {
    enum class Kind { tone, noise, melody };
    Kind kind = Kind::tone;
    float start = 0.0f;   // seconds into the clip
    float length = 0.0f;  // seconds; 0: to the end of the clip
    float gain = 1.0f;
    Envelope envelope;
    // Tones and melodies.
    Wave wave = Wave::sine;
    float frequency = 440.0f;
    float frequencyEnd = 0.0f;     // glides exponentially towards it when set
    float glide = 0.05f;           // time constant of that glide, seconds
    std::vector<float> harmonics;  // amplitudes of the 2nd, 3rd, ... partials, relative to the first
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;  // semitones
    // An ensemble: this many oscillators spread evenly over `detune` cents, each starting at its
    // own phase, together as loud as one.
    int voices = 1;
    float detune = 0.0f;
    // Filters of every layer: a low-pass and a high-pass (0: that filter is off), each of
    // `poles` one-pole stages (6 dB an octave each), and an optional resonant band-pass around
    // `band` Hz.
    float lowPass = 0.0f;
    float highPass = 0.0f;
    int poles = 1;
    float band = 0.0f;
    float bandWidth = 1.0f;  // octaves
    std::uint32_t seed = 1;  // of the noise, the wobble and the ensemble's phases
    // The notes one after another at `tempo` beats a minute, `repeat` times over.
    std::vector<Note> notes;
    float tempo = 120.0f;
    int repeat = 1;
};

struct ClipRecipe {
    float length = 1.0f;  // seconds
    float gain = 1.0f;
    // A clip that loops has its ends blended over this many seconds so that it loops without a
    // click.
    float loopBlend = 0.0f;
    std::vector<Layer> layers;
};

// Mono samples in [-1, 1] at `sampleRate`.
std::vector<float> Synthesise(const ClipRecipe& recipe, int sampleRate);
// How many samples Synthesise makes of `recipe`, without making them.
std::size_t SampleCount(const ClipRecipe& recipe, int sampleRate);

}  // namespace host::audio
