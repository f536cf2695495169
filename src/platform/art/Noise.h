#pragma once
// Seeded randomness for painting: the same seed paints the same texels on every machine, since
// nothing here comes from the standard library's distributions.

#include <cmath>
#include <cstdint>
#include <string_view>

namespace platform::paint {

// A stable seed from a text (FNV-1a), so that each description varies in its own way.
inline std::uint32_t SeedOf(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (const char c : text) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

// A well-mixed 32-bit hash of a lattice point.
inline std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t h =
        seed ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^ (static_cast<std::uint32_t>(y) * 0xd8163841u);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}
// In [0, 1).
inline float HashUnit(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

// Smooth value noise in [0, 1) on a lattice of unit cells. With a period the lattice wraps, so that
// the noise tiles every `period` cells (0: no wrap).
inline float ValueNoise(float x, float y, std::uint32_t seed, int periodX = 0, int periodY = 0) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    auto ix = static_cast<std::int32_t>(fx);
    auto iy = static_cast<std::int32_t>(fy);
    const float tx = x - fx;
    const float ty = y - fy;
    const float sx = tx * tx * (3.0f - 2.0f * tx);
    const float sy = ty * ty * (3.0f - 2.0f * ty);
    const auto wrap = [](std::int32_t v, int period) { return period > 0 ? ((v % period) + period) % period : v; };
    const std::int32_t x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX);
    const std::int32_t y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
    const float a = HashUnit(x0, y0, seed), b = HashUnit(x1, y0, seed);
    const float c = HashUnit(x0, y1, seed), d = HashUnit(x1, y1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Octaves of value noise, each twice as fine and half as strong, in about [0, 1).
inline float FractalNoise(float x, float y, std::uint32_t seed, int octaves, int periodX = 0, int periodY = 0) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 1013u, periodX, periodY);
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        periodX *= 2;
        periodY *= 2;
        weight *= 0.5f;
    }
    return sum / total;
}

// A small seeded generator (SplitMix64).
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // In [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }
    float Between(float low, float high) { return low + (high - low) * Unit(); }
    // In [0, n).
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(float p) { return Unit() < p; }

private:
    std::uint64_t state_;
};

}  // namespace platform::paint
