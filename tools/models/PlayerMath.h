#pragma once
// The little vector algebra the footballer's generator needs: points, rotations as unit
// quaternions and rigid transforms. Angles are in degrees where a person writes them (poses) and
// in radians inside.

#include <array>
#include <cmath>

namespace Models::PlayerMath {

constexpr float kPi = 3.14159265358979f;

constexpr float Radians(float degrees) { return degrees * kPi / 180.0f; }

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(float s, const Vec3& a) { return a * s; }
inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const Vec3& a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalised(const Vec3& a) {
    const float length = Length(a);
    return length > 1e-9f ? a * (1.0f / length) : Vec3{0.0f, 1.0f, 0.0f};
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

// x y z w, as glTF stores them.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

inline Quat operator*(const Quat& a, const Quat& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline Quat Conjugate(const Quat& q) { return {-q.x, -q.y, -q.z, q.w}; }
inline float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline Quat Normalised(const Quat& q) {
    const float length = std::sqrt(Dot(q, q));
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

inline Quat AxisAngle(const Vec3& axis, float radians) {
    const Vec3 a = Normalised(axis);
    const float s = std::sin(radians * 0.5f);
    return {a.x * s, a.y * s, a.z * s, std::cos(radians * 0.5f)};
}

inline Vec3 Rotate(const Quat& q, const Vec3& v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = 2.0f * Cross(u, v);
    return v + q.w * t + Cross(u, t);
}

// Degrees about the joint's own axes, applied roll (z) first, then pitch (x), then yaw (y). For a
// trunk joint +x bends forward and +y turns towards the model's left; for a limb hanging down, -x
// swings it forward.
inline Quat Euler(const Vec3& degrees) {
    return AxisAngle({0, 1, 0}, Radians(degrees.y)) * AxisAngle({1, 0, 0}, Radians(degrees.x)) *
           AxisAngle({0, 0, 1}, Radians(degrees.z));
}

// The rotation whose columns are the given orthonormal axes.
inline Quat FromAxes(const Vec3& x, const Vec3& y, const Vec3& z) {
    const float trace = x.x + y.y + z.z;
    Quat q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
    } else if (x.x > y.y && x.x > z.z) {
        const float s = std::sqrt(1.0f + x.x - y.y - z.z) * 2.0f;
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (y.y > z.z) {
        const float s = std::sqrt(1.0f + y.y - x.x - z.z) * 2.0f;
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        const float s = std::sqrt(1.0f + z.z - x.x - y.y) * 2.0f;
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return Normalised(q);
}

// The shortest rotation taking direction `from` onto direction `to`.
inline Quat FromTo(const Vec3& from, const Vec3& to) {
    const Vec3 a = Normalised(from);
    const Vec3 b = Normalised(to);
    const float d = Dot(a, b);
    if (d < -0.9999f) {
        const Vec3 side = std::fabs(a.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        return AxisAngle(Cross(a, side), kPi);
    }
    const Vec3 c = Cross(a, b);
    return Normalised(Quat{c.x, c.y, c.z, 1.0f + d});
}

inline Quat Slerp(const Quat& a, Quat b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        return Normalised({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    const float angle = std::acos(d);
    const float sa = std::sin((1.0f - t) * angle) / std::sin(angle);
    const float sb = std::sin(t * angle) / std::sin(angle);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

// A rotation followed by a translation.
struct Transform {
    Quat rotation;
    Vec3 translation;
};

inline Vec3 Apply(const Transform& t, const Vec3& p) { return Rotate(t.rotation, p) + t.translation; }
inline Transform operator*(const Transform& parent, const Transform& child) {
    return {parent.rotation * child.rotation, Apply(parent, child.translation)};
}

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Smoothstep(float t) {
    const float c = Clamp(t, 0.0f, 1.0f);
    return c * c * (3.0f - 2.0f * c);
}

}  // namespace Models::PlayerMath
