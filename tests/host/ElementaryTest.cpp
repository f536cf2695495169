// The game's own sine, cosine, arc cosine and arc tangent: the correctly rounded single-precision
// value (the double-precision library function rounded once) for all but a vanishing share of
// the arguments a match gives them, never more than a unit in the last place away, and the
// library's answers at zeros, infinities, NaN and outside the domain.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "host/Elementary.h"

namespace {

std::int32_t Ordered(float f) {
    std::int32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits < 0 ? std::numeric_limits<std::int32_t>::min() - bits : bits;
}

// Units in the last place between two finite floats.
std::int64_t UlpsApart(float a, float b) { return std::llabs(std::int64_t{Ordered(a)} - std::int64_t{Ordered(b)}); }

struct Sweep {
    const char* name;
    std::function<float(float)> ours;
    std::function<double(double)> reference;
    float from, to;
};

TEST(Elementary, MatchesTheCorrectlyRoundedValueOverTheAnglesOfAMatch) {
    const Sweep sweeps[] = {
        {"Sin", host::Sin, [](double x) { return std::sin(x); }, -40.0f, 40.0f},
        {"Cos", host::Cos, [](double x) { return std::cos(x); }, -40.0f, 40.0f},
        {"Acos", host::Acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
        {"Atan2 against 0.37", [](float y) { return host::Atan2(y, 0.37f); },
         [](double y) { return std::atan2(y, 0.37f); }, -50.0f, 50.0f},
        {"Atan2 from -x", [](float x) { return host::Atan2(-1.5f, x); }, [](double x) { return std::atan2(-1.5f, x); },
         -50.0f, 50.0f},
    };
    constexpr int kSteps = 200000;
    for (const Sweep& s : sweeps) {
        SCOPED_TRACE(s.name);
        int exact = 0;
        std::int64_t worst = 0;
        for (int i = 0; i <= kSteps; ++i) {
            const float x = s.from + (s.to - s.from) * static_cast<float>(i) / kSteps;
            const float want = static_cast<float>(s.reference(x));
            const float got = s.ours(x);
            const std::int64_t apart = UlpsApart(got, want);
            worst = std::max(worst, apart);
            if (apart == 0) ++exact;
        }
        EXPECT_LE(worst, 1);
        EXPECT_GE(exact, kSteps - kSteps / 10000) << "correctly rounded but for a vanishing share";
    }
}

TEST(Elementary, EdgesAnswerAsTheLibraryDoes) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float atan2Cases[][2] = {{0.0f, 1.0f},  {-0.0f, 1.0f},  {0.0f, -1.0f},  {-0.0f, -1.0f}, {0.0f, 0.0f},
                                   {0.0f, -0.0f}, {-0.0f, -0.0f}, {1.0f, 0.0f},   {-1.0f, -0.0f}, {kInf, 1.0f},
                                   {1.0f, kInf},  {1.0f, -kInf},  {-kInf, -kInf}, {kInf, kInf},   {-2.0f, -kInf}};
    for (const auto& [y, x] : atan2Cases) {
        SCOPED_TRACE(testing::Message() << "Atan2(" << y << ", " << x << ")");
        const float want = std::atan2(y, x);
        const float got = host::Atan2(y, x);
        EXPECT_EQ(got, want);
        EXPECT_EQ(std::signbit(got), std::signbit(want));
    }
    EXPECT_TRUE(std::isnan(host::Atan2(kNaN, 1.0f)));
    EXPECT_TRUE(std::isnan(host::Atan2(1.0f, kNaN)));
    for (const float outside : {1.0000001f, -1.5f, kInf, kNaN}) EXPECT_TRUE(std::isnan(host::Acos(outside))) << outside;
    EXPECT_EQ(host::Acos(1.0f), 0.0f);
    EXPECT_EQ(host::Acos(-1.0f), static_cast<float>(std::acos(-1.0)));
    for (const float x : {kInf, -kInf, kNaN}) {
        EXPECT_TRUE(std::isnan(host::Sin(x))) << x;
        EXPECT_TRUE(std::isnan(host::Cos(x))) << x;
    }
    EXPECT_EQ(host::Sin(0.0f), 0.0f);
    EXPECT_TRUE(std::signbit(host::Sin(-0.0f))) << "the sine keeps the sign of zero";
    EXPECT_EQ(host::Cos(0.0f), 1.0f);
    // Far out, still a sine: the same on every platform, whatever its last bits.
    EXPECT_NEAR(host::Sin(3.0e6f), std::sin(3.0e6), 1e-6);
}

// Sine and cosine at once are the same bits as each alone, in every quarter turn, on both sides
// of zero, far out and at the edges.
TEST(Elementary, SineAndCosineTogetherAreEachAlone) {
    const auto same = [](float a, float b) {
        return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
    };
    std::vector<float> args = {
        0.0f,  -0.0f, 3.0e6f, -7.5e6f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
        1e-30f};
    for (int i = -40000; i <= 40000; ++i) args.push_back(static_cast<float>(i) * 0.00113f);
    for (const float x : args) {
        float s = 2.0f;
        float c = 2.0f;
        host::SinCos(x, s, c);
        EXPECT_TRUE(same(s, host::Sin(x))) << x;
        EXPECT_TRUE(same(c, host::Cos(x))) << x;
    }
}

// Most arguments are answered from a short sum that settles the float; the rest from the full sum.
// Both ways give the full sum's bits, over the game's angles and directions, far out and tiny.
TEST(Elementary, AnswersTheFullSumsBitsWhereverTheShortSumIsUsed) {
    const auto bits = [](float f) {
        std::uint32_t b = 0;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    std::mt19937 random(25);
    const auto uniform = [&random](float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(random);
    };
    const auto anyFloat = [&random] {
        for (;;) {
            const std::uint32_t b = static_cast<std::uint32_t>(random());
            float f = 0.0f;
            std::memcpy(&f, &b, sizeof f);
            if (std::isfinite(f)) return f;
        }
    };
    constexpr int kDraws = 150000;
    for (int i = 0; i < kDraws; ++i) {
        const float angle = i % 3 == 0 ? anyFloat() : uniform(-20.0f, 20.0f);
        ASSERT_EQ(bits(host::Sin(angle)), bits(host::full::Sin(angle))) << angle;
        ASSERT_EQ(bits(host::Cos(angle)), bits(host::full::Cos(angle))) << angle;
        float s = 0.0f;
        float c = 0.0f;
        host::SinCos(angle, s, c);
        ASSERT_EQ(bits(s), bits(host::full::Sin(angle))) << angle;
        ASSERT_EQ(bits(c), bits(host::full::Cos(angle))) << angle;
        const float cosine = uniform(-1.0f, 1.0f);
        ASSERT_EQ(bits(host::Acos(cosine)), bits(host::full::Acos(cosine))) << cosine;
        const float y = i % 3 == 1 ? anyFloat() : uniform(-60.0f, 60.0f);
        const float x = i % 3 == 2 ? anyFloat() : uniform(-60.0f, 60.0f);
        ASSERT_EQ(bits(host::Atan2(y, x)), bits(host::full::Atan2(y, x))) << y << ", " << x;
    }
}

}  // namespace
