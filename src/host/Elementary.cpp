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

// 1/31, 1/29, ... 1/1, the alternating series' coefficients from the last term: rounded here as a
// division at run time would round them.
constexpr std::array<double, 16> kAtanCoefficients = [] {
    std::array<double, 16> c{};
    for (int i = 0; i < 16; ++i) c[static_cast<std::size_t>(i)] = 1.0 / (31 - 2 * i);
    return c;
}();

// atan(t) for 0 <= t <= 1: t above tan(pi/12) is moved below it through
// atan(t) = pi/6 + atan((t sqrt3 - 1) / (t + sqrt3)), then the alternating series sums to
// well below double rounding within 16 terms.
double AtanUnit(double t) {
    double offset = 0.0;
    if (t > kTanPiOver12) {
        t = (t * kSqrt3 - 1.0) / (t + kSqrt3);
        offset = kPiOver6;
    }
    const double t2 = t * t;
    double sum = 0.0;
    for (const double c : kAtanCoefficients) sum = c - t2 * sum;
    return offset + t * sum;
}

double Atan2Double(double y, double x) {
    const double ay = std::fabs(y);
    const double ax = std::fabs(x);
    double angle;
    if (ay <= ax) {
        angle = AtanUnit(ay / ax);
    } else {
        angle = kHalfPi - AtanUnit(ax / ay);
    }
    if (std::signbit(x)) angle = kPi - angle;
    return std::signbit(y) ? -angle : angle;
}

}  // namespace

float Sin(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    std::int64_t quarter = 0;
    const double r = Reduce(x, quarter);
    return static_cast<float>(SinOfReduced(r, quarter));
}

float Cos(float x) {
    if (!std::isfinite(x)) return std::numeric_limits<float>::quiet_NaN();
    std::int64_t quarter = 0;
    const double r = Reduce(x, quarter);
    return static_cast<float>(SinOfReduced(r, quarter + 1));
}

void SinCos(float x, float& sine, float& cosine) {
    if (!std::isfinite(x)) {
        sine = cosine = std::numeric_limits<float>::quiet_NaN();
        return;
    }
    std::int64_t quarter = 0;
    const double r = Reduce(x, quarter);
    // Both series at once: the same operations as Sin and Cos, side by side.
    const double s = SinSeries(r);
    const double c = CosSeries(r);
    switch (quarter) {
        case 0:
            sine = static_cast<float>(s);
            cosine = static_cast<float>(c);
            break;
        case 1:
            sine = static_cast<float>(c);
            cosine = static_cast<float>(-s);
            break;
        case 2:
            sine = static_cast<float>(-s);
            cosine = static_cast<float>(-c);
            break;
        default:
            sine = static_cast<float>(-c);
            cosine = static_cast<float>(s);
            break;
    }
}

float Acos(float x) {
    if (std::isnan(x) || x < -1.0f || x > 1.0f) return std::numeric_limits<float>::quiet_NaN();
    const double d = x;
    // (1 - x)(1 + x) is exact in double for a float x.
    return static_cast<float>(Atan2Double(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

float Atan2(float y, float x) {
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
    return static_cast<float>(Atan2Double(y, x));
}

}  // namespace host
