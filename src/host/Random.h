#pragma once
// The game's one source of randomness: a fixed 64-bit generator with our own distributions, so
// that a seed gives the same sequence with every compiler and standard library.

#include <cstdint>

namespace host {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t NextU64();

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [min, max); min when max <= min.
    int Range(int min, int max);

    // The generator's whole state, for a digest of the game's state.
    const std::uint64_t (&State() const)[4] { return s_; }

private:
    std::uint64_t s_[4] = {};
};

// The random source the game draws from: the current scene's (host/Scene.h), which a game seeds
// when it starts; a source of its thread's own where no scene is.
Random& GameRandom();
// The source of the thread where no scene is: the last scene of a thread leaves its source's state
// to it as it goes, so that draws made around a scene that came and went follow on.
Random& OutsideSceneRandom();

}  // namespace host
