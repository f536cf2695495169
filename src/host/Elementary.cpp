#include "host/Elementary.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace host {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kTwoOverPi = 0.63661977236758134308;
// pi/2 in two parts: the first with its low bits zero, so that k times it is exact for the
// quarter turns any float argument of interest has (|k| < 2^20).
constexpr double kHalfPiHigh = 1.57079632673412561417;  // 33 significant bits
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kSqrt3 = 1.73205080756887729353;
constexpr double kTanPiOver12 = 0.26794919243112270647;  // 2 - sqrt(3)
constexpr double kPiOver6 = 0.52359877559829887308;

// Taylor series about 0 for |r| <= pi/4, whose first omitted terms are below 1e-19.
double SinSeries(double r) {
    const double r2 = r * r;
    double sum = 1.0 / 355687428096000.0;  // 1/17!
    sum = sum * -r2 + 1.0 / 1307674368000.0;
    sum = sum * -r2 + 1.0 / 6227020800.0;
    sum = sum * -r2 + 1.0 / 39916800.0;
    sum = sum * -r2 + 1.0 / 362880.0;
    sum = sum * -r2 + 1.0 / 5040.0;
    sum = sum * -r2 + 1.0 / 120.0;
    sum = sum * -r2 + 1.0 / 6.0;
    sum = sum * -r2 + 1.0;
    return r * sum;
}

double CosSeries(double r) {
    const double r2 = r * r;
    double sum = 1.0 / 6402373705728000.0;  // 1/18!
    sum = sum * -r2 + 1.0 / 20922789888000.0;
    sum = sum * -r2 + 1.0 / 87178291200.0;
    sum = sum * -r2 + 1.0 / 479001600.0;
    sum = sum * -r2 + 1.0 / 3628800.0;
    sum = sum * -r2 + 1.0 / 40320.0;
    sum = sum * -r2 + 1.0 / 720.0;
    sum = sum * -r2 + 1.0 / 24.0;
    sum = sum * -r2 + 0.5;
    return sum * -r2 + 1.0;
}

// The same series cut short, for the usual case that its float is already settled (below): the
// sine to r^11/11!, which leaves out less than |r|^13/13!, the cosine to r^12/12!, which leaves
// out less than r^14/14! (for |r| <= pi/4 the terms fall, so the first left out bounds the rest).
double SinQuick(double r) {
    const double r2 = r * r;
    double sum = 1.0 / 39916800.0;  // 1/11!
    sum = sum * -r2 + 1.0 / 362880.0;
    sum = sum * -r2 + 1.0 / 5040.0;
    sum = sum * -r2 + 1.0 / 120.0;
    sum = sum * -r2 + 1.0 / 6.0;
    sum = sum * -r2 + 1.0;
    return r * sum;
}

double CosQuick(double r) {
    const double r2 = r * r;
    double sum = 1.0 / 479001600.0;  // 1/12!
    sum = sum * -r2 + 1.0 / 3628800.0;
    sum = sum * -r2 + 1.0 / 40320.0;
    sum = sum * -r2 + 1.0 / 720.0;
    sum = sum * -r2 + 1.0 / 24.0;
    sum = sum * -r2 + 0.5;
    return sum * -r2 + 1.0;
}

// Far more than the roundings of a short and a full sum of these series can set them apart, as a
// share of the value.
constexpr double kRoundingShare = 1e-13;

// A function's float is the full sum rounded once. A shorter sum within `bound` of the full one
// gives the same float wherever no float's rounding boundary lies that near: rounding to nearest
// keeps order, so every value between two that round alike rounds alike. Then `out` is that float;
// else (a few arguments in ten thousand) the full sum decides. Either way the bits are those of the
// full sum on every platform.
bool Settled(double quick, double bound, float& out) {
    const float low = static_cast<float>(quick - bound);
    const float high = static_cast<float>(quick + bound);
    // Equal floats of one sign are the same bits (neither is NaN: the sums are finite).
    if (low != high || std::signbit(low) != std::signbit(high)) return false;
    out = low;
    return true;
}

// x = quarter * pi/2 + r with |r| <= pi/4. Past a million radians (no angle of the game) x is
// first taken modulo 2 pi in double, which fmod does exactly: the same result everywhere, if
// not the true sine of so large a float.
double Reduce(double x, std::int64_t& quarter) {
    if (std::fabs(x) > 1e6) x = std::fmod(x, 2.0 * kPi);
    const double k = std::floor(x * kTwoOverPi + 0.5);
    // k is a whole number well inside 64 bits; its two low bits are the quarter turn, negative
    // counts included (-1 is the fourth quarter).
    quarter = static_cast<std::int64_t>(k) & 3;
    return (x - k * kHalfPiHigh) - k * kHalfPiLow;
}

// Sine (cosine: quarter + 1) of a reduced argument.
double SinOfReduced(double r, std::int64_t quarter) {
    switch (quarter & 3) {
        case 0:
            return SinSeries(r);
        case 1:
            return CosSeries(r);
        case 2:
            return -SinSeries(r);
        default:
            return -CosSeries(r);
    }
}

// The float of SinOfReduced.
float SinFloat(double r, std::int64_t quarter) {
    const bool cosine = (quarter & 1) != 0;
    const double quick = cosine ? CosQuick(r) : SinQuick(r);
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double r12 = r4 * r4 * r4;
    const double omitted = cosine ? r12 * r2 / 87178291200.0 : r12 * std::fabs(r) / 6227020800.0;
    float out = 0.0f;
    if (Settled((quarter & 2) != 0 ? -quick : quick, omitted + kRoundingShare * std::fabs(quick), out)) return out;
    return static_cast<float>(SinOfReduced(r, quarter));
}

// 1/31, 1/29, ... 1/1, the alternating series' coefficients from the last term: rounded here as a
// division at run time would round them.
constexpr std::array<double, 16> kAtanCoefficients = [] {
    std::array<double, 16> c{};
    for (int i = 0; i < 16; ++i) c[static_cast<std::size_t>(i)] = 1.0 / (31 - 2 * i);
    return c;
}();

// The angle of (x, y) summing the last `terms` of the series for atan(t), 0 <= t <= 1: t above
// tan(pi/12) is moved below it through atan(t) = pi/6 + atan((t sqrt3 - 1) / (t + sqrt3)), where
// all 16 terms sum to well below double rounding. `omitted`, if given, is told a bound of the terms
// left out (the series alternates and its terms fall: the first left out bounds them).
template <std::size_t terms>
double Atan2Series(double y, double x, double* omitted) {
    static_assert(terms >= 1 && terms <= kAtanCoefficients.size());
    const double ay = std::fabs(y);
    const double ax = std::fabs(x);
    const bool steep = ay > ax;
    double t = steep ? ax / ay : ay / ax;
    double offset = 0.0;
    if (t > kTanPiOver12) {
        t = (t * kSqrt3 - 1.0) / (t + kSqrt3);
        offset = kPiOver6;
    }
    const double t2 = t * t;
    double sum = 0.0;
    for (std::size_t i = kAtanCoefficients.size() - terms; i < kAtanCoefficients.size(); ++i)
        sum = kAtanCoefficients[i] - t2 * sum;
    double angle = offset + t * sum;
    if (steep) angle = kHalfPi - angle;
    if (std::signbit(x)) angle = kPi - angle;
    if (omitted) {
        double power = std::fabs(t);
        for (std::size_t i = 0; i < terms; ++i) power *= t2;
        *omitted = power / static_cast<double>(2 * terms + 1);
    }
    return std::signbit(y) ? -angle : angle;
}

// Half the series leaves out less than |t|^17/17: a few parts in 10^11 of the angle.
constexpr std::size_t kQuickAtanTerms = 8;

// The float of the angle of (x, y), finite and not both zero.
float Atan2Float(double y, double x) {
    double omitted = 0.0;
    const double quick = Atan2Series<kQuickAtanTerms>(y, x, &omitted);
    float out = 0.0f;
    if (Settled(quick, omitted + kRoundingShare * std::fabs(quick), out)) return out;
    return static_cast<float>(Atan2Series<kAtanCoefficients.size()>(y, x, nullptr));
}

// The sine and cosine of a finite float, whole (quick: from a short sum where that settles it).
template <bool quick>
float SinOf(float x, std::int64_t turn) {
    std::int64_t quarter = 0;
    const double r = Reduce(x, quarter);
    quarter += turn;
    if constexpr (quick) {
        return SinFloat(r, quarter);
    } else {
        return static_cast<float>(SinOfReduced(r, quarter));
    }
}

template <bool quick>
float Atan2Of(double y, double x) {
    if constexpr (quick) {
        return Atan2Float(y, x);
    } else {
        return static_cast<float>(Atan2Series<kAtanCoefficients.size()>(y, x, nullptr));
    }
}

template <bool quick>
float AcosOf(float x) {
    if (std::isnan(x) || x < -1.0f || x > 1.0f) return std::numeric_limits<float>::quiet_NaN();
    const double d = x;
    // (1 - x)(1 + x) is exact in double for a float x.
    return Atan2Of<quick>(std::sqrt((1.0 - d) * (1.0 + d)), d);
}

template <bool quick>
float Atan2Floats(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
    const bool yZero = y == 0.0f;
    const bool xZero = x == 0.0f;
    if (yZero) {
        // +-0 towards +x (or +0), +-pi towards -x (or -0).
        const double angle = std::signbit(x) ? kPi : 0.0;
        return static_cast<float>(std::signbit(y) ? -angle : angle);
    }
    if (xZero) return static_cast<float>(std::signbit(y) ? -kHalfPi : kHalfPi);
    const bool yInf = std::isinf(y);
    const bool xInf = std::isinf(x);
    if (yInf || xInf) {
        double angle;
        if (yInf && xInf) {
            angle = std::signbit(x) ? 3.0 * kPi / 4.0 : kPi / 4.0;
        } else if (yInf) {
            angle = kHalfPi;
        } else {
            angle = std::signbit(x) ? kPi : 0.0;
        }
        return static_cast<float>(std::signbit(y) ? -angle : angle);
    }
    return Atan2Of<quick>(y, x);
}

}  // namespace

float Sin(float x) { return std::isfinite(x) ? SinOf<true>(x, 0) : std::numeric_limits<float>::quiet_NaN(); }

float Cos(float x) { return std::isfinite(x) ? SinOf<true>(x, 1) : std::numeric_limits<float>::quiet_NaN(); }

void SinCos(float x, float& sine, float& cosine) {
    if (!std::isfinite(x)) {
        sine = cosine = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    std::int64_t quarter = 0;
    const double r = Reduce(x, quarter);
    sine = SinFloat(r, quarter);
    cosine = SinFloat(r, quarter + 1);
}

float Acos(float x) { return AcosOf<true>(x); }

float Atan2(float y, float x) { return Atan2Floats<true>(y, x); }

namespace full {

float Sin(float x) { return std::isfinite(x) ? SinOf<false>(x, 0) : std::numeric_limits<float>::quiet_NaN(); }

float Cos(float x) { return std::isfinite(x) ? SinOf<false>(x, 1) : std::numeric_limits<float>::quiet_NaN(); }

float Acos(float x) { return AcosOf<false>(x); }

float Atan2(float y, float x) { return Atan2Floats<false>(y, x); }

}  // namespace full

}  // namespace host
