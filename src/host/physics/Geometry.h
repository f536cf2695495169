#pragma once
// Shapes in world space and the queries the physics world asks of them: closest surface point,
// swept sphere, ray, overlap. Everything here is plain math on values; no scene, no components.

#include "host/Math.h"

namespace host::geometry {

// Axis-aligned bounds, used to skip pairs that cannot touch.
struct Bounds {
    Vec3 min;
    Vec3 max;

    static Bounds Around(Vec3 centre, Vec3 halfSize) { return {centre - halfSize, centre + halfSize}; }
    // The bounds of the segment from `a` to `b` grown by `margin` on every side.
    static Bounds OfSegment(Vec3 a, Vec3 b, float margin);

    bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    Bounds Shifted(Vec3 offset) const { return {min + offset, max + offset}; }
};

enum class ShapeKind { Sphere, Capsule, Box };

// A collider's shape placed in the world. A capsule is the set of points within `radius` of the
// segment a-b; a box is centred at `centre`, turned by `rotation`, with `halfExtents` on its local
// axes.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 centre;
    float radius = 0.0f;
    Vec3 a;
    Vec3 b;
    Vec3 halfExtents;
    Quat rotation;
    Bounds bounds;

    static WorldShape Sphere(Vec3 centre, float radius);
    static WorldShape Capsule(Vec3 a, Vec3 b, float radius);
    static WorldShape Box(Vec3 centre, Quat rotation, Vec3 halfExtents);

    WorldShape Translated(Vec3 offset) const;
};

// The point of a shape's surface nearest to a query point. `distance` is signed: negative when
// the query point lies inside. `normal` points out of the shape towards the query point.
struct SurfacePoint {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
};

SurfacePoint Closest(const WorldShape& shape, Vec3 p);

// Where along a motion something first touches a shape: the motion's fraction 0..1 and the
// surface normal there (pointing away from the shape).
struct SweepHit {
    float fraction = 0.0f;
    Vec3 normal;
};

// A sphere of `radius` centred at `from` moving by `motion`: the earliest fraction at which it
// touches the shape. A sphere that already touches the shape (within `slop`) reports fraction 0
// when it moves further in and nothing when it moves along or away, so that a resting or sliding
// body is not caught by the surface it lies on.
bool SweepSphere(const WorldShape& shape, Vec3 from, Vec3 motion, float radius, float slop, SweepHit& hit);

// A ray from `from` along `motion` (its length is the range). A ray that starts inside the shape
// does not hit it.
bool CastRay(const WorldShape& shape, Vec3 from, Vec3 motion, SweepHit& hit);

// Whether two shapes share any point.
bool Overlap(const WorldShape& s, const WorldShape& t);

// The closest points of segments p1-q1 and p2-q2.
void ClosestSegmentPoints(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& onFirst, Vec3& onSecond);

Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p);

}  // namespace host::geometry
