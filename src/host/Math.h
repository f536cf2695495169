#pragma once
// Vectors and rotations in single precision. The y axis is up; forward is +z.

#include <algorithm>
#include <cmath>

#include "host/Elementary.h"

namespace host {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    // The unit vector in this direction; very short vectors normalise to zero, never to NaN.
    Vec3 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }
    // The same vector shortened to at most maxLength.
    Vec3 ClampedMagnitude(float maxLength) const {
        const float sq = SqrMagnitude();
        if (sq <= maxLength * maxLength) return *this;
        return *this * (maxLength / std::sqrt(sq));
    }
    constexpr Vec3 Flat() const { return {x, 0.0f, z}; }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
constexpr float SqrDistance(Vec3 a, Vec3 b) { return (a - b).SqrMagnitude(); }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Angle in degrees between two directions, 0..180; 0 when either is (nearly) zero.
inline float AngleDegrees(Vec3 from, Vec3 to) {
    const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    const float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return Acos(c) * 57.29578f;
}

constexpr float kDegToRad = 0.017453292f;

struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }

    static Quat AngleAxis(float degrees, Vec3 axis) {
        const Vec3 a = axis.Normalized();
        const float h = degrees * kDegToRad * 0.5f;
        float s = 0.0f;
        float c = 1.0f;
        SinCos(h, s, c);
        return {a.x * s, a.y * s, a.z * s, c};
    }
    // Rotation about the vertical axis; positive angles turn +z towards +x.
    static Quat Yaw(float degrees) { return AngleAxis(degrees, Vec3::Up()); }

    // The rotation whose forward (+z) points along `forward`, with its up as near `up` as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

    constexpr Quat operator*(const Quat& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vec3 Rotate(Vec3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
        const Vec3 q{x, y, z};
        const Vec3 t = Cross(q, v) * 2.0f;
        return v + t * w + Cross(q, t);
    }
    constexpr Vec3 operator*(Vec3 v) const { return Rotate(v); }
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    constexpr bool operator==(const Quat&) const = default;

    Vec3 Forward() const { return Rotate(Vec3::Forward()); }
    Quat Normalized() const {
        const float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-9f ? Quat{x / m, y / m, z / m, w / m} : Identity();
    }
};

constexpr float QuatDot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Spherical interpolation by t, clamped to 0..1, along the shorter arc.
Quat Slerp(const Quat& a, const Quat& b, float t);

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A 4 x 4 matrix in column-major order (m[column * 4 + row]), as the drawing interfaces take it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Mat4 FromPose(Vec3 position, const Quat& rotation, Vec3 scale = {1.0f, 1.0f, 1.0f});
    Vec3 TransformPoint(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    Vec3 Translation() const { return {m[12], m[13], m[14]}; }
    Mat4 operator*(const Mat4& o) const;
};

}  // namespace host
