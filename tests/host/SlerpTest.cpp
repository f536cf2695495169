/*
 * Compares host::Slerp with a separate double-precision calculation, component by component, for a
 * table of rotation pairs and fractions. A further test needs no reference: it feeds Slerp's
 * output back in as the next start and checks which way the result finally faces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "host/Math.h"

namespace {

using host::Quat;
using host::Vec3;

// Textbook spherical interpolation in double precision, along the shorter arc.
Quat Reference(Quat a, Quat b, double t) {
    double dot = static_cast<double>(host::QuatDot(a, b));
    double sign = 1.0;
    // q and -q are the same turn, so a negative dot means b is stored on the far side. For yaws of
    // -170 and 170 the half angles are -85 and 85, the dot is cos 170 = -0.98, and b's weight is
    // negated to take the 20 degree way.
    if (dot < 0.0) {
        sign = -1.0;
        dot = -dot;
    }
    double wa = 1.0 - t;
    double wb = t;
    // Near a dot of 1, sin(theta) nears zero and the division breaks down, and a dot rounded above
    // 1 would make acos return NaN. The linear weights stand there.
    if (dot < 1.0 - 1e-9) {
        const double theta = std::acos(dot);
        wa = std::sin((1.0 - t) * theta) / std::sin(theta);
        wb = std::sin(t * theta) / std::sin(theta);
    }
    wb *= sign;
    const auto mix = [&](float p, float q) { return static_cast<float>(p * wa + q * wb); };
    return Quat{mix(a.x, b.x), mix(a.y, b.y), mix(a.z, b.z), mix(a.w, b.w)}.Normalized();
}

struct SlerpCase {
    const char* name;
    Quat from;
    Quat to;
    float t;
};
void PrintTo(const SlerpCase& c, std::ostream* os) { *os << c.name; }

class SlerpCases : public ::testing::TestWithParam<SlerpCase> {};

TEST_P(SlerpCases, MatchesTheTextbookArc) {
    const SlerpCase& c = GetParam();
    const Quat got = host::Slerp(c.from, c.to, c.t);
    // Reference would run past the end of the arc, so t is clamped here: 1.5 becomes 1.
    const Quat want = Reference(c.from, c.to, host::Clamp01(c.t));
    // Same quaternion, sign included: the result starts from `from` and stays on the shorter arc.
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
    EXPECT_NEAR(got.w, want.w, 1e-5f);
}

// Turns about x. A quaternion holds half the angle, so 60 degrees gives x = 0.5 and w = 0.866.
Quat Tilted(float degrees) {
    const float half = degrees * 0.5f * 3.14159265f / 180.0f;
    return Quat{std::sin(half), 0.0f, 0.0f, std::cos(half)};
}

INSTANTIATE_TEST_SUITE_P(Turns, SlerpCases,
                         ::testing::Values(SlerpCase{"SmallYawStep", Quat::Yaw(10.0f), Quat::Yaw(40.0f), 0.12f},
                                           SlerpCase{"YawAcrossNorth", Quat::Yaw(-170.0f), Quat::Yaw(170.0f), 0.5f},
                                           SlerpCase{"YawOverAHalfTurnGoesTheShortWay", Quat::Yaw(0.0f),
                                                     Quat::Yaw(200.0f), 0.25f},
                                           SlerpCase{"YawFromANegatedQuaternion", Quat{0.0f, -0.5f, 0.0f, -0.8660254f},
                                                     Quat::Yaw(90.0f), 0.3f},
                                           SlerpCase{"YawToItself", Quat::Yaw(33.0f), Quat::Yaw(33.0f), 0.7f},
                                           SlerpCase{"YawPastTheEndIsClamped", Quat::Yaw(0.0f), Quat::Yaw(90.0f), 1.5f},
                                           SlerpCase{"TiltedUsesTheGeneralArc", Tilted(30.0f), Quat::Yaw(120.0f), 0.4f},
                                           SlerpCase{"TiltedBothWays", Tilted(-60.0f), Tilted(80.0f), 0.6f}),
                         [](const ::testing::TestParamInfo<SlerpCase>& info) { return std::string(info.param.name); });

TEST(Slerp, RepeatedStepsTurnAFigureOntoItsTarget) {
    Quat q = Quat::Yaw(-120.0f);
    const Quat target = Quat::LookRotation(Vec3{1.0f, 0.0f, 1.0f});
    // Each step leaves 88% of the remaining angle, and 0.88^200 is about 8e-12, so rounding is all
    // that should remain.
    for (int i = 0; i < 200; ++i) q = host::Slerp(q, target, 0.12f);
    EXPECT_GT(host::Dot(q.Forward(), Vec3{1.0f, 0.0f, 1.0f}.Normalized()), 0.99999f);
}

}  // namespace
