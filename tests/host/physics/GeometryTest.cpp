// The shape queries under the world: swept spheres meeting faces, edges and corners at the right
// moment, and overlaps that decide zone membership right at the boundary.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "host/physics/Geometry.h"

namespace {

using host::Quat;
using host::Vec3;
using host::geometry::WorldShape;

// Gap within which a sphere already counts as touching, passed to each sweep. It is also the
// looser tolerance for hits at fraction 0.
constexpr float kSlop = 0.002f;
// A normal shared equally by the two faces of an edge has components of 1/√2, and one shared by
// the three faces of a corner has 1/√3.
const float kRoot2 = std::sqrt(2.0f);
const float kRoot3 = std::sqrt(3.0f);

// `fraction` is the share of `motion` covered at first contact, from 0 to 1, and `normal` is a
// unit vector pointing from the surface towards the sphere. Both are left blank and never read
// when `hits` is false.
struct SweepCase {
    const char* name;
    WorldShape shape;
    Vec3 from;
    Vec3 motion;
    float radius;
    bool hits;
    float fraction;
    Vec3 normal;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class SweptSphere : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweptSphere, TouchesAtTheFirstMomentOfContact) {
    const SweepCase& c = GetParam();
    host::geometry::SweepHit hit;
    const bool found = host::geometry::SweepSphere(c.shape, c.from, c.motion, c.radius, kSlop, hit);
    // Fatal on a mismatch, so `hit` is never examined after a sweep that wrongly missed.
    ASSERT_EQ(found, c.hits);
    if (!c.hits) return;
    EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f);
    // The length of the difference checks all three components at once, and a normal with the
    // wrong sign fails too.
    EXPECT_NEAR(Distance(hit.normal, c.normal), 0.0f, 1e-4f);
    // At that moment the sphere just touches the surface.
    const Vec3 at = c.from + c.motion * hit.fraction;
    // A hit at fraction 0 leaves the sphere where it started, which may be up to kSlop off exact
    // contact: WithinSlopCountsAsTouching stays at distance 0.501 for a radius of 0.5.
    EXPECT_NEAR(host::geometry::Closest(c.shape, at).distance, c.radius, c.fraction > 0.0f ? 1e-4f : kSlop);
}

// The last argument holds half extents, so the faces lie at ±1. In the Face case the centre stops
// at x = 1.5, after 1.5 of 4 units: 0.375.
const WorldShape kCube = WorldShape::Box({0, 0, 0}, Quat{}, {1, 1, 1});
// The quarter-diagonal turn puts a vertical edge on the x axis at √2, so a sphere coming along x
// meets that edge before any face.
const WorldShape kTurnedCube = WorldShape::Box({0, 0, 0}, Quat::Yaw(45.0f), {1, 1, 1});
// The end points are those of the inner segment, and the cap reaches 0.06 beyond them. With a ball
// of 0.11 contact comes 0.17 from the segment.
const WorldShape kPost = WorldShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.06f);

// GrazesTheRoundedEdge passes 0.4 above the edge, so contact comes 0.3 before it in x (0.3, 0.4,
// 0.5 triangle): 1.7 of 6 units, with normal (0.6, 0.8, 0). At 0.6 above, the sphere misses. The
// resting cases start in contact, and there the direction decides: sliding along the face or
// lifting off is no hit, while the slightest push inwards is a hit at fraction 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SweptSphere,
    ::testing::Values(
        SweepCase{"Face", kCube, {3, 0, 0}, {-4, 0, 0}, 0.5f, true, 0.375f, {1, 0, 0}},
        SweepCase{"Edge",
                  kCube,
                  {3, 3, 0},
                  {-4, -4, 0},
                  0.5f,
                  true,
                  (2.0f - 0.5f / kRoot2) / 4.0f,
                  {1 / kRoot2, 1 / kRoot2, 0}},
        SweepCase{"Corner",
                  kCube,
                  {3, 3, 3},
                  {-4, -4, -4},
                  0.5f,
                  true,
                  (2.0f - 0.5f / kRoot3) / 4.0f,
                  {1 / kRoot3, 1 / kRoot3, 1 / kRoot3}},
        SweepCase{"MissesPastTheEdge", kCube, {3, 1.6f, 0}, {-6, 0, 0}, 0.5f, false, 0, {}},
        SweepCase{"GrazesTheRoundedEdge",
                  kCube,
                  {3, 1.4f, 0},
                  {-6, 0, 0},
                  0.5f,
                  true,
                  (2.0f - std::sqrt(0.25f - 0.16f)) / 6.0f,
                  {std::sqrt(0.09f) / 0.5f, 0.8f, 0}},
        SweepCase{"TurnedBoxEdgeFirst",
                  kTurnedCube,
                  {3, 0, 0},
                  {-4, 0, 0},
                  0.5f,
                  true,
                  (3.0f - kRoot2 - 0.5f) / 4.0f,
                  {1, 0, 0}},
        SweepCase{"StopsShort", kCube, {3, 0, 0}, {-1, 0, 0}, 0.5f, false, 0, {}},
        SweepCase{"PostSide", kPost, {0, 0.5f, -2}, {0, 0, 4}, 0.11f, true, (2.0f - 0.17f) / 4.0f, {0, 0, -1}},
        SweepCase{"PostCap", kPost, {0, 3, 0}, {0, -4, 0}, 0.11f, true, (2.0f - 0.17f) / 4.0f, {0, 1, 0}},
        SweepCase{"PostSkewAcross",
                  kPost,
                  {-2, 0, -2},
                  {4, 0.5f, 4},
                  0.11f,
                  true,
                  (2.0f * kRoot2 - 0.17f) / (4.0f * kRoot2),
                  {-1 / kRoot2, 0, -1 / kRoot2}},
        SweepCase{"RestingAndSliding", kCube, {0, 1.5f, 0}, {3, 0, 0}, 0.5f, false, 0, {}},
        SweepCase{"RestingAndPressedIn", kCube, {0, 1.5f, 0}, {1, -0.01f, 0}, 0.5f, true, 0.0f, {0, 1, 0}},
        SweepCase{"RestingAndLifting", kCube, {0, 1.5f, 0}, {0, 1, 0}, 0.5f, false, 0, {}},
        SweepCase{"WithinSlopCountsAsTouching", kCube, {0, 1.501f, 0}, {0, -1, 0}, 0.5f, true, 0.0f, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OverlapCase {
    const char* name;
    WorldShape a;
    WorldShape b;
    bool overlap;
};

void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class Overlap : public ::testing::TestWithParam<OverlapCase> {};

// Both argument orders are asked, so an answer that depends on which shape comes first fails.
TEST_P(Overlap, DecidesRightAtTheBoundaryEitherWayRound) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(host::geometry::Overlap(c.a, c.b), c.overlap);
    EXPECT_EQ(host::geometry::Overlap(c.b, c.a), c.overlap);
}

const WorldShape kZone = WorldShape::Box({0, 0, 0}, Quat{}, {2, 1, 3});

// Two cubes with crossed edges, one's top edge under the other's bottom edge (2√2 apart when the
// gap closes), the pair tilted so that no world axis and no face separates them: only the cross
// product of the two edges does.
const Quat kTilt = Quat::AngleAxis(35.0f, {1, 0.3f, 0.6f});
// Its top edge runs along the tilted z axis, √2 from the centre.
WorldShape EdgeBelow() { return WorldShape::Box({0, 0, 0}, kTilt * Quat::AngleAxis(45.0f, {0, 0, 1}), {1, 1, 1}); }
// `height` is measured along the tilted up axis, and the bottom edge runs along the tilted x axis.
// The edges meet at 2√2, about 2.83: a height of 2.9 leaves a gap and 2.75 overlaps.
WorldShape EdgeAbove(float height) {
    return WorldShape::Box(kTilt.Rotate({0, height, 0}), kTilt * Quat::AngleAxis(45.0f, {1, 0, 0}), {1, 1, 1});
}

// Most pairs straddle the boundary by about a hundredth: a sphere at 2.1 reaches x = 1.99, inside
// the face at 2, and one at 2.12 only 2.01. CapsuleMiddleDipsIn has both segment ends 2 away from
// the box, beyond its radius of 1.5, but passes within 1.06 of the corner between them, so testing
// the ends alone would miss it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overlap,
    ::testing::Values(
        OverlapCase{"SphereJustIn", kZone, WorldShape::Sphere({2.1f, 0, 0}, 0.11f), true},
        OverlapCase{"SphereJustOut", kZone, WorldShape::Sphere({2.12f, 0, 0}, 0.11f), false},
        OverlapCase{"SphereOffTheCorner", kZone, WorldShape::Sphere({2.07f, 1.07f, 0}, 0.11f), true},
        OverlapCase{"SphereBeyondTheCorner", kZone, WorldShape::Sphere({2.08f, 1.08f, 0}, 0.11f), false},
        OverlapCase{"SphereInsideEntirely", kZone, WorldShape::Sphere({0, 0, 0}, 0.11f), true},
        OverlapCase{"CapsuleAlongTheFace", kZone, WorldShape::Capsule({2.29f, -1, -1}, {2.29f, 1, 1}, 0.3f), true},
        OverlapCase{"CapsuleOffTheFace", kZone, WorldShape::Capsule({2.31f, -1, -1}, {2.31f, 1, 1}, 0.3f), false},
        // Diagonally past the corner (2, _, 3): nearest to it in the middle of the segment.
        OverlapCase{"CapsuleClipsTheCorner", kZone, WorldShape::Capsule({1.5f, 0, 3.9f}, {3.5f, 0, 1.9f}, 0.3f), true},
        OverlapCase{"CapsulePastTheCorner", kZone, WorldShape::Capsule({1.5f, 0, 3.95f}, {3.5f, 0, 1.95f}, 0.3f),
                    false},
        OverlapCase{"CapsuleMiddleDipsIn", kZone, WorldShape::Capsule({4, 0, 2.5f}, {1.5f, 0, 5}, 1.5f), true},
        OverlapCase{"CapsuleInsideEntirely", kZone, WorldShape::Capsule({0, -0.5f, 0}, {0, 0.5f, 0}, 0.3f), true},
        OverlapCase{"BoxesTurnedCornerIn", kZone, WorldShape::Box({3.3f, 0, 0}, Quat::Yaw(45.0f), {1, 1, 1}), true},
        OverlapCase{"BoxesTurnedCornerOut", kZone, WorldShape::Box({3.45f, 0, 0}, Quat::Yaw(45.0f), {1, 1, 1}), false},
        OverlapCase{"BoxesEdgeOverEdge", EdgeBelow(), EdgeAbove(2.9f), false},
        OverlapCase{"BoxesEdgeIntoEdge", EdgeBelow(), EdgeAbove(2.75f), true},
        OverlapCase{"CapsulesSkewApart", WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.3f),
                    WorldShape::Capsule({0, 0.61f, -1}, {0, 0.61f, 1}, 0.3f), false},
        OverlapCase{"CapsulesSkewTouching", WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.3f),
                    WorldShape::Capsule({0, 0.59f, -1}, {0, 0.59f, 1}, 0.3f), true},
        OverlapCase{"SphereOnCapsuleCap", WorldShape::Sphere({0, 1.4f, 0}, 0.11f),
                    WorldShape::Capsule({0, 0, 0}, {0, 1, 0}, 0.3f), true},
        OverlapCase{"SphereOverCapsuleCap", WorldShape::Sphere({0, 1.42f, 0}, 0.11f),
                    WorldShape::Capsule({0, 0, 0}, {0, 1, 0}, 0.3f), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CastRay, StartingInsideAShapeDoesNotHitIt) {
    host::geometry::SweepHit hit;
    EXPECT_FALSE(host::geometry::CastRay(kCube, {0, 0, 0}, {5, 0, 0}, hit));
    // The start is 0.05 off the axis, just within the post's radius of 0.06.
    EXPECT_FALSE(host::geometry::CastRay(kPost, {0, 0, 0.05f}, {0, 0, 5}, hit));
    EXPECT_FALSE(host::geometry::CastRay(WorldShape::Sphere({0, 0, 0}, 1), {0.5f, 0, 0}, {5, 0, 0}, hit));
    // From outside, the same cube is hit at x = -1, after 2 of 5 units, which shows that the
    // misses above come from the starting point.
    ASSERT_TRUE(host::geometry::CastRay(kCube, {-3, 0, 0}, {5, 0, 0}, hit));
    EXPECT_NEAR(hit.fraction, 0.4f, 1e-5f);
}

}  // namespace
