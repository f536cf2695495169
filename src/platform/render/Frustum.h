#pragma once
// The part of the world a camera sees, for leaving out what lies wholly outside it.

#include <cmath>

#include "host/Math.h"

namespace platform::render {

class Frustum {
public:
    // From a view-projection matrix (column-major, GL's clip space): its six planes, each facing
    // inwards.
    explicit Frustum(const host::Mat4& viewProjection) {
        const float* m = viewProjection.m;
        const auto row = [m](float sign, int other) {
            Plane p;
            p.a = m[3] + sign * m[other];
            p.b = m[7] + sign * m[4 + other];
            p.c = m[11] + sign * m[8 + other];
            p.d = m[15] + sign * m[12 + other];
            const float length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
            if (length > 0.0f) {
                p.a /= length, p.b /= length, p.c /= length, p.d /= length;
            }
            return p;
        };
        planes_[0] = row(1.0f, 0);   // left
        planes_[1] = row(-1.0f, 0);  // right
        planes_[2] = row(1.0f, 1);   // bottom
        planes_[3] = row(-1.0f, 1);  // top
        planes_[4] = row(1.0f, 2);   // near
        planes_[5] = row(-1.0f, 2);  // far
    }

    // Whether any of the sphere may be seen.
    bool Touches(host::Vec3 centre, float radius) const {
        for (const Plane& p : planes_) {
            if (p.a * centre.x + p.b * centre.y + p.c * centre.z + p.d < -radius) return false;
        }
        return true;
    }

private:
    struct Plane {
        float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    };
    Plane planes_[6];
};

}  // namespace platform::render
