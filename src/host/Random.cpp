/*
 * Expands one seed into four words of state, steps them to make 64-bit values, and shapes those
 * into floats and ints; GameRandom picks the current scene's generator, or the thread's own when
 * there is no current scene.
 */
#include "host/Random.h"

#include "host/Scene.h"

namespace host {
namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t st = seed;
    // SplitMix64 maps different states to different results, so the four words are distinct; even
    // seed 0 cannot give the all-zero state, from which NextU64 would return 0 forever.
    for (auto& s : s_) s = SplitMix64(st);
}

// xoshiro256**
std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: exactly representable and reaching both 0 and 1.
    constexpr float kSteps = 16777215.0f;
    return static_cast<float>(NextU64() >> 40) / kSteps;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widening to 64 bits first keeps max - min from overflowing int: Range(-2000000000,
    // 2000000000) has a span of 4000000000.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw exactly uniform.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t r;
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

Random& OutsideSceneRandom() {
    thread_local Random outside;
    return outside;
}

Random& GameRandom() {
    if (Scene* scene = Scene::Current()) return scene->GameRandom();
    return OutsideSceneRandom();
}

}  // namespace host
