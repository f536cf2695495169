/*
 * Answers distance, sweep, ray and overlap questions about spheres, capsules and boxes without
 * keeping any state between calls. The shape constructors fill in the bounds together with the
 * shape, and Overlap relies on them for its early rejection. SweepSphere reduces a moving sphere
 * to a ray against the shape grown by the sphere's radius, so it and CastRay share the same ray
 * solvers. Those solvers express time as a fraction of the motion vector, which need not be a unit
 * vector. Box queries work in the box's local frame and turn normals back into world space
 * afterwards.
 */
#include "host/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host::geometry {
namespace {

// Compared with a single motion component in RayAabb but with squared lengths in RaySphere and
// RayCapsule, where it stands for a length of about 1e-6.
constexpr float kParallel = 1e-12f;
// A motion counts as going into a surface it touches only beyond rounding noise: after a body has
// been projected onto a surface its motion along the normal is a few ulps, not zero.
constexpr float kInwardTolerance = 1e-6f;

float& At(Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
float At(const Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

Vec3 Axis(int i) {
    Vec3 v;
    At(v, i) = 1.0f;
    return v;
}

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Any unit vector perpendicular to `v`.
Vec3 Perpendicular(Vec3 v) {
    // The helper axis must not be nearly parallel to `v`, or the cross product would shrink
    // towards zero and lose its direction. A unit vector with |x| of 0.9 or more has |y| below
    // 0.44, so Up is far enough from it.
    const Vec3 other = std::fabs(v.x) < 0.9f ? Vec3::Right() : Vec3::Up();
    return Cross(v, other).Normalized();
}

// Inside is kept apart from Miss because SweepRoundedBox may start within the corner of its
// enclosing box and still be outside the rounded shape.
enum class RayResult { Miss, Inside, Hit };

// Ray p + d·s, s in [0, 1], against the box |x_i| <= h_i centred at the origin.
RayResult RayAabb(Vec3 p, Vec3 d, Vec3 h, float& fraction, Vec3& normal) {
    // Each axis gives an interval of s during which the ray is between its two faces; the ray is
    // in the box where the three intervals intersect. From p = (-3,0,0) with d = (4,0,0) and h =
    // (1,1,1), x gives 0.5 to 1, y and z set no limit, and the hit is at 0.5 with normal (-1,0,0).
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float pi = At(p, i);
        const float di = At(d, i);
        const float hi = At(h, i);
        // A ray that does not move on this axis cannot cross its faces, so dividing is pointless:
        // it is either between them throughout or misses the box.
        if (std::fabs(di) < kParallel) {
            if (pi < -hi || pi > hi) return RayResult::Miss;
            continue;
        }
        float t1 = (-hi - pi) / di;
        float t2 = (hi - pi) / di;
        float sign = -1.0f;  // entering through the -h face when moving towards +
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The last axis to be entered decides the face that is hit. On an exact tie, as on an
        // edge, the earlier axis keeps the normal.
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return RayResult::Miss;
    }
    if (exit < 0.0f) return RayResult::Miss;
    // With no motion on any axis `enterAxis` stays -1, so a motionless point within the box also
    // ends here and Axis is not called with -1.
    if (enter < 0.0f || enterAxis < 0) return RayResult::Inside;
    if (enter > 1.0f) return RayResult::Miss;
    fraction = enter;
    normal = Axis(enterAxis) * enterSign;
    return RayResult::Hit;
}

// Ray p + d·s against a sphere; the start must lie outside it.
bool RaySphere(Vec3 p, Vec3 d, Vec3 c, float r, float& fraction, Vec3& normal) {
    const Vec3 m = p - c;
    const float a = Dot(d, d);
    if (a < kParallel) return false;
    // Solves a·s² + 2b·s + cc = 0 for the smaller root, the near side. With m = (-3,0,0), d =
    // (4,0,0) and r = 1: a = 16, b = -12, cc = 8, disc = 16 and s = (12 - 4) / 16 = 0.5.
    const float b = Dot(m, d);
    const float cc = Dot(m, m) - r * r;
    // Rejects a start in or on the sphere and a motion that does not approach the centre, so the
    // root below cannot lie behind the start except by rounding.
    if (cc <= 0.0f || b >= 0.0f) return false;
    const float disc = b * b - a * cc;
    if (disc < 0.0f) return false;
    const float s = std::max(0.0f, (-b - std::sqrt(disc)) / a);
    if (s > 1.0f) return false;
    fraction = s;
    normal = (m + d * s).Normalized();
    return true;
}

// Ray p + d·s against the capsule of radius r around segment a-b; the start must lie outside it.
bool RayCapsule(Vec3 p, Vec3 d, Vec3 a, Vec3 b, float r, float& fraction, Vec3& normal) {
    const Vec3 axis = b - a;
    const float length = axis.Magnitude();
    // A segment this short has no usable direction, and dividing by its length would blow up, so
    // the capsule is treated as a sphere.
    if (length < 1e-6f) return RaySphere(p, d, a, r, fraction, normal);
    const Vec3 u = axis / length;
    const Vec3 m = p - a;
    const float mu = Dot(m, u);
    const float du = Dot(d, u);
    // Removing the parts along the axis leaves a ray against a circle of radius r, which is the
    // capsule's side seen end on.
    const Vec3 mPerp = m - u * mu;
    const Vec3 dPerp = d - u * du;

    // Any value above 1 means no hit yet, since a valid fraction is at most 1.
    float best = 2.0f;
    const float qa = Dot(dPerp, dPerp);
    const float qc = Dot(mPerp, mPerp) - r * r;
    // A start within the endless cylinder but outside the capsule lies beyond an end, so it can
    // reach only a cap first. A motion parallel to the axis cannot cross the side either.
    if (qa > kParallel && qc > 0.0f) {
        const float qb = Dot(mPerp, dPerp);
        const float disc = qb * qb - qa * qc;
        if (qb < 0.0f && disc >= 0.0f) {
            const float s = (-qb - std::sqrt(disc)) / qa;
            const float along = mu + du * s;
            // The circle test ignores the ends, so the hit counts only where it falls between a
            // and b; beyond them the two cap spheres decide.
            if (s >= 0.0f && s <= 1.0f && along >= 0.0f && along <= length) {
                best = s;
                normal = (mPerp + dPerp * s).Normalized();
            }
        }
    }
    float s = 0.0f;
    Vec3 n;
    if (RaySphere(p, d, a, r, s, n) && s < best) {
        best = s;
        normal = n;
    }
    if (RaySphere(p, d, b, r, s, n) && s < best) {
        best = s;
        normal = n;
    }
    if (best > 1.0f) return false;
    fraction = best;
    return true;
}

// Sphere of radius r swept along p + d·s against the box of half extents h at the origin, i.e. the
// ray against the box rounded by r: three boxes each grown along one axis, and the twelve edges as
// capsules of radius r. The start lies outside the rounded box.
bool SweepRoundedBox(Vec3 p, Vec3 d, Vec3 h, float r, float& fraction, Vec3& normal) {
    float s = 0.0f;
    Vec3 n;
    // The box grown on all three axes encloses the rounded box, so missing it rules out the
    // fifteen tests below. An Inside result must go on, because the start may be in a corner that
    // the rounding cuts away.
    if (RayAabb(p, d, h + Vec3{r, r, r}, s, n) == RayResult::Miss) return false;
    float best = 2.0f;
    for (int i = 0; i < 3; ++i) {
        Vec3 grown = h;
        At(grown, i) += r;
        // Side faces of a grown box lie within the edge capsules, which the sphere's centre
        // reaches sooner. Taking the smallest fraction over all parts therefore gives the outer
        // surface.
        if (RayAabb(p, d, grown, s, n) == RayResult::Hit && s < best) {
            best = s;
            normal = n;
        }
    }
    for (int i = 0; i < 3; ++i) {
        // Edges run along axis i, and the signs choose one of four positions on the other two
        // axes. For i = 0 these are the edges parallel to x at y = ±h.y, z = ±h.z. The capsules'
        // round ends also cover the box's corners.
        const int j = (i + 1) % 3;
        const int k = (i + 2) % 3;
        for (int sj = -1; sj <= 1; sj += 2) {
            for (int sk = -1; sk <= 1; sk += 2) {
                Vec3 a;
                At(a, j) = static_cast<float>(sj) * At(h, j);
                At(a, k) = static_cast<float>(sk) * At(h, k);
                Vec3 b = a;
                At(a, i) = -At(h, i);
                At(b, i) = At(h, i);
                if (RayCapsule(p, d, a, b, r, s, n) && s < best) {
                    best = s;
                    normal = n;
                }
            }
        }
    }
    if (best > 1.0f) return false;
    fraction = best;
    return true;
}

// Clamping the local point to the box gives the nearest point when the query lies outside. When
// clamping changes nothing, the point is inside or on the surface and a face must be chosen
// instead.
SurfacePoint ClosestOnBox(const WorldShape& box, Vec3 p) {
    const Vec3 local = box.rotation.Inverse().Rotate(p - box.centre);
    const Vec3 h = box.halfExtents;
    const Vec3 clamped{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z)};
    SurfacePoint out;
    const Vec3 outside = local - clamped;
    const float gap = outside.Magnitude();
    Vec3 surface = clamped;
    Vec3 n;
    if (gap > 0.0f) {
        n = outside / gap;
        out.distance = gap;
    } else {
        // Inside: leave through the nearest face.
        int axis = 0;
        float depth = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 3; ++i) {
            // With h = (1,2,3) and local = (0.5,0,0) the depths are 0.5, 2 and 3, so the point
            // leaves through +x with distance -0.5. Equal depths keep the lower axis, and a
            // coordinate of zero goes to the positive side.
            const float di = At(h, i) - std::fabs(At(local, i));
            if (di < depth) {
                depth = di;
                axis = i;
            }
        }
        const float sign = At(local, axis) < 0.0f ? -1.0f : 1.0f;
        n = Axis(axis) * sign;
        At(surface, axis) = sign * At(h, axis);
        out.distance = -depth;
    }
    out.normal = box.rotation.Rotate(n);
    out.point = box.centre + box.rotation.Rotate(surface);
    return out;
}

// `core` is the sphere's centre or the nearest point of the capsule's segment. A query point on
// the core itself has no direction outwards, so the caller supplies one; without it the division
// would yield no usable normal.
SurfacePoint ClosestOnRound(Vec3 core, float radius, Vec3 p, Vec3 fallbackNormal) {
    const Vec3 v = p - core;
    const float len = v.Magnitude();
    SurfacePoint out;
    out.normal = len > 1e-6f ? v / len : fallbackNormal;
    out.distance = len - radius;
    out.point = core + out.normal * radius;
    return out;
}

// Two convex boxes are apart exactly when some axis separates their projections. The candidates
// are three face normals of A, three of B and nine cross products of their edges; surviving all
// fifteen means overlap, and mere touching counts.
bool BoxBox(const WorldShape& A, const WorldShape& B) {
    constexpr float kEps = 1e-6f;
    Vec3 ua[3];
    Vec3 ub[3];
    for (int i = 0; i < 3; ++i) {
        ua[i] = A.rotation.Rotate(Axis(i));
        ub[i] = B.rotation.Rotate(Axis(i));
    }
    float R[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Dot(ua[i], ub[j]);
            // Nearly parallel edges make a cross product close to zero, where rounding noise could
            // pass for a gap. The small addition tips such cases towards overlap.
            absR[i][j] = std::fabs(R[i][j]) + kEps;
        }
    }
    const Vec3 tw = B.centre - A.centre;
    // The centre offset is expressed in A's frame. For unrotated boxes with half extents of 1, an
    // offset of 1.9 on x is within 1 + 1 and does not separate them; 2.1 does.
    const float t[3] = {Dot(tw, ua[0]), Dot(tw, ua[1]), Dot(tw, ua[2])};
    const float a[3] = {A.halfExtents.x, A.halfExtents.y, A.halfExtents.z};
    const float b[3] = {B.halfExtents.x, B.halfExtents.y, B.halfExtents.z};
    for (int i = 0; i < 3; ++i) {
        const float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        if (std::fabs(t[i]) > a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + b[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The cross product axes are not normalised. That is harmless, as the offset and both
            // radii are scaled by the same factor.
            const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            const float tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(tl) > ra + rb) return false;
        }
    }
    return true;
}

// The distance from a box to the points of a segment is a convex function along the segment, so a
// golden-section search finds its minimum.
bool CapsuleBox(const WorldShape& capsule, const WorldShape& box) {
    const auto distanceAt = [&](float t) { return ClosestOnBox(box, Lerp(capsule.a, capsule.b, t)).distance; };
    const float r = capsule.radius;
    constexpr float kInvPhi = 0.618034f;
    float lo = 0.0f;
    float hi = 1.0f;
    // The search below probes only points between the ends, so the ends are tested first.
    if (distanceAt(lo) <= r || distanceAt(hi) <= r) return true;
    float x1 = hi - kInvPhi * (hi - lo);
    float x2 = lo + kInvPhi * (hi - lo);
    float f1 = distanceAt(x1);
    float f2 = distanceAt(x2);
    // A step keeps about 0.618 of the interval and reuses one of its two probes, costing one new
    // distance. From [0,1] the probes are 0.382 and 0.618; if the first is nearer, the interval
    // becomes [0,0.618] with probes 0.236 and 0.382. Some 24 steps reach 1e-5, so 32 is a
    // backstop.
    for (int i = 0; i < 32 && hi - lo > 1e-5f; ++i) {
        if (f1 <= r || f2 <= r) return true;
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = distanceAt(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = distanceAt(x2);
        }
    }
    return std::min(f1, f2) <= r;
}

}  // namespace

Bounds Bounds::OfSegment(Vec3 a, Vec3 b, float margin) {
    const Vec3 m{margin, margin, margin};
    return {Vec3{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)} - m,
            Vec3{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)} + m};
}

WorldShape WorldShape::Sphere(Vec3 centre, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.centre = centre;
    s.radius = radius;
    // Both segment ends sit at the centre, which lets Overlap treat a sphere as a capsule of zero
    // length.
    s.a = s.b = centre;
    s.bounds = Bounds::Around(centre, {radius, radius, radius});
    return s;
}

WorldShape WorldShape::Capsule(Vec3 a, Vec3 b, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.centre = (a + b) * 0.5f;
    s.radius = radius;
    s.a = a;
    s.b = b;
    s.bounds = Bounds::OfSegment(a, b, radius);
    return s;
}

WorldShape WorldShape::Box(Vec3 centre, Quat rotation, Vec3 halfExtents) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.centre = centre;
    s.rotation = rotation;
    s.halfExtents = halfExtents;
    // Adding the absolute reach of the three turned half axes gives the tightest aligned bounds.
    // Half extents (2,1,1) turned a quarter about y become (1,1,2).
    const Vec3 extent = Abs(rotation.Rotate({halfExtents.x, 0, 0})) + Abs(rotation.Rotate({0, halfExtents.y, 0})) +
                        Abs(rotation.Rotate({0, 0, halfExtents.z}));
    s.bounds = Bounds::Around(centre, extent);
    return s;
}

WorldShape WorldShape::Translated(Vec3 offset) const {
    WorldShape s = *this;
    s.centre += offset;
    s.a += offset;
    s.b += offset;
    // Moving without turning leaves the size of the bounds unchanged, so they are shifted rather
    // than worked out again.
    s.bounds = bounds.Shifted(offset);
    return s;
}

Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    const Vec3 ab = b - a;
    const float len2 = Dot(ab, ab);
    if (len2 < 1e-12f) return a;
    // Projects p onto the line and clamps to the ends: for a = (0,0,0), b = (4,0,0) and p =
    // (6,1,0), 24 / 16 = 1.5 becomes 1, which gives b.
    return a + ab * std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

void ClosestSegmentPoints(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& onFirst, Vec3& onSecond) {
    constexpr float kEps = 1e-12f;
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = Dot(d1, d1);
    const float e = Dot(d2, d2);
    const float f = Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEps && e <= kEps) {
        // both degenerate
    } else if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have no single closest pair and a zero denominator, so s starts at
            // 0 and t follows from it.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the second point, so s has to be solved again for that end. For
            // (0,0,0)-(2,0,0) and (3,1,0)-(3,5,0), s is clamped to 1 and t comes out as -0.25; t
            // becomes 0, s stays 1, and the points are (2,0,0) and (3,1,0).
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    onFirst = p1 + d1 * s;
    onSecond = p2 + d2 * t;
}

SurfacePoint Closest(const WorldShape& shape, Vec3 p) {
    switch (shape.kind) {
        case ShapeKind::Sphere:
            return ClosestOnRound(shape.centre, shape.radius, p, Vec3::Up());
        case ShapeKind::Capsule:
            return ClosestOnRound(ClosestOnSegment(shape.a, shape.b, p), shape.radius, p,
                                  Perpendicular((shape.b - shape.a).Normalized()));
        case ShapeKind::Box:
            return ClosestOnBox(shape, p);
    }
    return {};
}

bool SweepSphere(const WorldShape& shape, Vec3 from, Vec3 motion, float radius, float slop, SweepHit& hit) {
    const SurfacePoint start = Closest(shape, from);
    // Handling contact here also meets the solvers' precondition that the ray starts outside the
    // grown shape.
    if (start.distance <= radius + slop) {
        if (Dot(motion, start.normal) < -kInwardTolerance) {
            hit = {0.0f, start.normal};
            return true;
        }
        return false;
    }
    float s = 0.0f;
    Vec3 n;
    bool found = false;
    switch (shape.kind) {
        case ShapeKind::Sphere:
            found = RaySphere(from, motion, shape.centre, shape.radius + radius, s, n);
            break;
        case ShapeKind::Capsule:
            found = RayCapsule(from, motion, shape.a, shape.b, shape.radius + radius, s, n);
            break;
        case ShapeKind::Box: {
            // The position is moved and turned into the box's frame but the motion is only turned.
            // Turning keeps lengths, so the fraction holds in both frames and only the normal
            // needs turning back.
            const Quat inv = shape.rotation.Inverse();
            found =
                SweepRoundedBox(inv.Rotate(from - shape.centre), inv.Rotate(motion), shape.halfExtents, radius, s, n);
            n = shape.rotation.Rotate(n);
            break;
        }
    }
    if (!found) return false;
    hit = {s, n};
    return true;
}

bool CastRay(const WorldShape& shape, Vec3 from, Vec3 motion, SweepHit& hit) {
    float s = 0.0f;
    Vec3 n;
    bool found = false;
    switch (shape.kind) {
        case ShapeKind::Sphere:
            found = RaySphere(from, motion, shape.centre, shape.radius, s, n);
            break;
        case ShapeKind::Capsule:
            // RayCapsule tests side and caps separately, so from inside the middle it could report
            // a cap sphere within the capsule. The distance test prevents that; RaySphere and
            // RayAabb recognise an inside start themselves.
            found =
                Closest(shape, from).distance > 0.0f && RayCapsule(from, motion, shape.a, shape.b, shape.radius, s, n);
            break;
        case ShapeKind::Box: {
            const Quat inv = shape.rotation.Inverse();
            found =
                RayAabb(inv.Rotate(from - shape.centre), inv.Rotate(motion), shape.halfExtents, s, n) == RayResult::Hit;
            n = shape.rotation.Rotate(n);
            break;
        }
    }
    if (!found) return false;
    hit = {s, n};
    return true;
}

bool Overlap(const WorldShape& s, const WorldShape& t) {
    if (!s.bounds.Overlaps(t.bounds)) return false;
    // Order the pair so that s.kind <= t.kind: Sphere < Capsule < Box.
    if (static_cast<int>(s.kind) > static_cast<int>(t.kind)) return Overlap(t, s);
    // After the ordering, a box in `s` can only meet another box. The code for two round shapes
    // compares squared distances, which avoids a square root and counts touching as overlap.
    switch (s.kind) {
        case ShapeKind::Sphere:
            if (t.kind == ShapeKind::Box) return ClosestOnBox(t, s.centre).distance <= s.radius;
            {
                // A sphere is a capsule with a point for its segment.
                const Vec3 q = ClosestOnSegment(t.a, t.b, s.centre);
                const float reach = s.radius + t.radius;
                return SqrDistance(q, s.centre) <= reach * reach;
            }
        case ShapeKind::Capsule:
            if (t.kind == ShapeKind::Box) return CapsuleBox(s, t);
            {
                Vec3 p;
                Vec3 q;
                ClosestSegmentPoints(s.a, s.b, t.a, t.b, p, q);
                const float reach = s.radius + t.radius;
                return SqrDistance(p, q) <= reach * reach;
            }
        case ShapeKind::Box:
            return BoxBox(s, t);
    }
    return false;
}

}  // namespace host::geometry
