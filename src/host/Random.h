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

// The random source the game draws from. Every draw of the game goes through this one object,
// which is reseeded when a game starts.
Random& GameRandom();

}  // namespace host
