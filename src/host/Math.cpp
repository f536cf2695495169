#include "host/Math.h"

#include <cmath>

namespace host {

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    // Level directions with the world up are a turn about the vertical axis alone.
    if (forward.y == 0.0f && up == Vec3::Up() && (forward.x != 0.0f || forward.z != 0.0f)) {
        float s = 0.0f;
        float c = 1.0f;
        SinCos(0.5f * Atan2(forward.x, forward.z), s, c);
        return {0.0f, s, 0.0f, c};
    }
    const Vec3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vec3 r = Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f) {
        // Looking straight along `up`: any right vector perpendicular to f will do.
        r = Cross(Vec3::Forward(), f).Normalized();
        if (r.SqrMagnitude() == 0.0f) r = Vec3::Right();
    }
    const Vec3 u = Cross(f, r);
    // Rotation matrix with columns r, u, f converted to a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Slerp(const Quat& a, const Quat& bIn, float t) {
    t = Clamp01(t);
    if (a.x == 0.0f && a.z == 0.0f && bIn.x == 0.0f && bIn.z == 0.0f) {
        // Both are turns about the vertical axis (every turn a figure on the pitch makes): the
        // result is `a` turned further by a fraction of the half angle between them, one atan2
        // and one sine and cosine instead of the general case's work.
        float ay = a.y;
        float aw = a.w;
        const float length = std::sqrt(ay * ay + aw * aw);
        if (length > 0.0f) {
            ay /= length;
            aw /= length;
        } else {
            aw = 1.0f;
        }
        float by = bIn.y;
        float bw = bIn.w;
        float dot = aw * bw + ay * by;
        if (dot < 0.0f) {  // the shorter arc
            by = -by;
            bw = -bw;
            dot = -dot;
        }
        const float half = Atan2(aw * by - ay * bw, dot) * t;
        float s = 0.0f;
        float c = 1.0f;
        SinCos(half, s, c);
        return {0.0f, ay * c + aw * s, 0.0f, aw * c - ay * s};
    }
    Quat b = bIn;
    float cosTheta = QuatDot(a, b);
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa;
    float wb;
    if (cosTheta > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = Acos(cosTheta);
        const float sinTheta = Sin(theta);
        wa = Sin((1.0f - t) * theta) / sinTheta;
        wb = Sin(t * theta) / sinTheta;
    }
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Mat4 Mat4::FromPose(Vec3 position, const Quat& q, Vec3 scale) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    r.m[0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
    r.m[1] = 2.0f * (xy + wz) * scale.x;
    r.m[2] = 2.0f * (xz - wy) * scale.x;
    r.m[3] = 0.0f;
    r.m[4] = 2.0f * (xy - wz) * scale.y;
    r.m[5] = (1.0f - 2.0f * (xx + zz)) * scale.y;
    r.m[6] = 2.0f * (yz + wx) * scale.y;
    r.m[7] = 0.0f;
    r.m[8] = 2.0f * (xz + wy) * scale.z;
    r.m[9] = 2.0f * (yz - wx) * scale.z;
    r.m[10] = (1.0f - 2.0f * (xx + yy)) * scale.z;
    r.m[11] = 0.0f;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1.0f;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    }
    return r;
}

}  // namespace host
