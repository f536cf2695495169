/*
 * Measurement tables are read by linear interpolation into a single row, and that row becomes a
 * Section: a ring with a centre, half-widths and, for arm, hand and boot, its own axes. Heights
 * and lengths are in the skeleton's rest space, so the tables and the joint positions have to be
 * changed together. The weight functions take a point in that same space and blend between
 * neighbouring joints over short spans. The tables are filled during start-up, so no other file's
 * static initialiser may ask for a section.
 */
#include "PlayerProportions.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Models::PlayerProportions {

namespace {

using PlayerSkeleton::Joint;
using PlayerSurface::Blend;
using PlayerSurface::Rigid;

// One row of a measurement table: where along the part, half-widths to the side, front and back,
// and how far the middle sits forward of the part's axis.
struct Row {
    float at;
    float side;
    float front;
    float back;
    float forward;
};

// Rows must ascend in their first value. Outside the table the nearest end row is returned whole,
// with its own position and not the one asked for. Halfway between leg rows 0.180 and 0.260, at
// 0.220, t is 0.5 and the side half-width is 0.0425, from 0.039 and 0.046.
Row Interpolate(const std::vector<Row>& table, float at) {
    if (at <= table.front().at) return table.front();
    if (at >= table.back().at) return table.back();
    // The two returns above leave only positions strictly inside the table, so there is always a
    // row before the one found and the divisor below is above zero.
    const auto next = std::find_if(table.begin(), table.end(), [at](const Row& r) { return r.at >= at; });
    const Row& b = *next;
    const Row& a = *(next - 1);
    const float t = (at - a.at) / (b.at - a.at);
    const auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {at, mix(a.side, b.side), mix(a.front, b.front), mix(a.back, b.back), mix(a.forward, b.forward)};
}

// Bare leg by height: ankle, calf, knee, thigh.
const std::vector<Row> kLeg = {
    {0.060f, 0.032f, 0.035f, 0.040f, 0.000f},  {0.110f, 0.035f, 0.036f, 0.044f, -0.002f},
    {0.180f, 0.039f, 0.038f, 0.050f, -0.004f}, {0.260f, 0.046f, 0.042f, 0.060f, -0.006f},
    {0.330f, 0.051f, 0.045f, 0.066f, -0.006f}, {0.410f, 0.049f, 0.046f, 0.056f, -0.004f},
    {0.480f, 0.047f, 0.050f, 0.048f, 0.000f},  {0.540f, 0.051f, 0.054f, 0.050f, 0.002f},
    {0.620f, 0.060f, 0.062f, 0.058f, 0.003f},  {0.700f, 0.067f, 0.068f, 0.064f, 0.003f},
    {0.800f, 0.076f, 0.075f, 0.073f, 0.000f},
};

// Bare arm by distance from the shoulder: upper arm, elbow, forearm, wrist.
const std::vector<Row> kArm = {
    {0.020f, 0.051f, 0.051f, 0.051f, 0.0f}, {0.100f, 0.049f, 0.051f, 0.050f, 0.0f},
    {0.180f, 0.047f, 0.049f, 0.047f, 0.0f}, {0.250f, 0.042f, 0.043f, 0.043f, 0.0f},
    {0.290f, 0.039f, 0.041f, 0.043f, 0.0f}, {0.340f, 0.043f, 0.044f, 0.043f, 0.0f},
    {0.420f, 0.037f, 0.038f, 0.037f, 0.0f}, {0.500f, 0.030f, 0.030f, 0.029f, 0.0f},
    {0.560f, 0.026f, 0.025f, 0.025f, 0.0f},
};

// The hand past the wrist: thin across the palm (side), wide front to back.
const std::vector<Row> kHand = {
    {-0.010f, 0.020f, 0.026f, 0.026f, 0.000f}, {0.020f, 0.021f, 0.036f, 0.034f, 0.004f},
    {0.060f, 0.019f, 0.043f, 0.040f, 0.006f},  {0.100f, 0.017f, 0.044f, 0.040f, 0.006f},
    {0.140f, 0.014f, 0.039f, 0.036f, 0.004f},  {0.170f, 0.011f, 0.030f, 0.028f, 0.002f},
    {0.185f, 0.000f, 0.000f, 0.000f, 0.000f},
};

// The shirt's body by height, from the waist to the collar: chest forward, shoulders sloping in.
const std::vector<Row> kShirt = {
    {1.000f, 0.151f, 0.107f, 0.107f, 0.000f},  {1.070f, 0.156f, 0.110f, 0.110f, 0.002f},
    {1.130f, 0.160f, 0.116f, 0.112f, 0.006f},  {1.200f, 0.166f, 0.122f, 0.114f, 0.010f},
    {1.270f, 0.172f, 0.128f, 0.116f, 0.012f},  {1.330f, 0.176f, 0.128f, 0.118f, 0.010f},
    {1.390f, 0.180f, 0.122f, 0.118f, 0.004f},  {1.440f, 0.186f, 0.112f, 0.112f, -0.006f},
    {1.480f, 0.176f, 0.098f, 0.100f, -0.012f}, {1.510f, 0.140f, 0.084f, 0.088f, -0.012f},
    {1.530f, 0.092f, 0.070f, 0.074f, -0.010f}, {1.545f, 0.068f, 0.062f, 0.066f, -0.010f},
};

// The neck overlaps its neighbours: it starts at 1.450, below the collar's top at 1.545, and runs
// to 1.630, above the chin at 1.560. Shortening either end risks a gap there.
const std::vector<Row> kNeck = {
    {1.450f, 0.060f, 0.058f, 0.060f, -0.015f},
    {1.520f, 0.056f, 0.054f, 0.057f, -0.012f},
    {1.580f, 0.053f, 0.050f, 0.054f, -0.008f},
    {1.630f, 0.050f, 0.045f, 0.052f, -0.010f},
};

// The head by height, from under the chin to the crown; the face is at the front.
const std::vector<Row> kHead = {
    {1.560f, 0.000f, 0.000f, 0.000f, 0.020f},  {1.575f, 0.046f, 0.050f, 0.040f, 0.020f},
    {1.595f, 0.061f, 0.078f, 0.052f, 0.012f},  {1.625f, 0.068f, 0.090f, 0.072f, 0.008f},
    {1.665f, 0.074f, 0.098f, 0.090f, 0.004f},  {1.705f, 0.078f, 0.098f, 0.100f, 0.002f},
    {1.745f, 0.077f, 0.092f, 0.104f, 0.000f},  {1.775f, 0.067f, 0.074f, 0.094f, -0.004f},
    {1.795f, 0.045f, 0.046f, 0.062f, -0.006f}, {1.805f, 0.000f, 0.000f, 0.000f, -0.008f},
};

// The boot along the foot from heel to toe: half-width, height, (unused), (unused).
const std::vector<Row> kBoot = {
    {-0.072f, 0.000f, 0.050f, 0.0f, 0.0f}, {-0.068f, 0.024f, 0.078f, 0.0f, 0.0f}, {-0.055f, 0.040f, 0.118f, 0.0f, 0.0f},
    {-0.025f, 0.049f, 0.128f, 0.0f, 0.0f}, {0.015f, 0.050f, 0.122f, 0.0f, 0.0f},  {0.055f, 0.050f, 0.094f, 0.0f, 0.0f},
    {0.100f, 0.051f, 0.070f, 0.0f, 0.0f},  {0.145f, 0.049f, 0.056f, 0.0f, 0.0f},  {0.180f, 0.041f, 0.047f, 0.0f, 0.0f},
    {0.200f, 0.026f, 0.037f, 0.0f, 0.0f},  {0.210f, 0.000f, 0.030f, 0.0f, 0.0f},
};

// The height comes in separately because a clamped row carries the table's end value. A leg ring
// asked for at 0.90 has the measurements of the 0.800 row but still sits at 0.90. The ring's axes
// stay at Section's defaults.
Section Horizontal(const Row& row, float x, float y, float roundness) {
    Section s;
    s.centre = {x, y, row.forward};
    s.halfSide = row.side;
    s.halfFront = row.front;
    s.halfBack = row.back;
    s.roundness = roundness;
    return s;
}

// Weight of b against a over the span [from, to] of a coordinate.
float Ramp(float value, float from, float to) { return PlayerMath::Clamp((value - from) / (to - from), 0.0f, 1.0f); }

}  // namespace

float SideSign(Side side) { return side == Side::Left ? 1.0f : -1.0f; }

// Both legs share one table; only the sign of the hip joint's x differs, giving 0.095 on the left
// and -0.095 on the right.
Section LegSection(Side side, float y) {
    return Horizontal(Interpolate(kLeg, y), SideSign(side) * PlayerSkeleton::RestPosition(PlayerSkeleton::UpperLegL).x,
                      y, 2.0f);
}

// Taken from shoulder to elbow, yet used for the forearm and hand too. That holds only because the
// skeleton puts the wrist on the same straight line at rest.
Vec3 ArmDirection(Side side) {
    const PlayerSkeleton::Limb arm = PlayerSkeleton::Arm(side);
    return PlayerMath::Normalised(PlayerSkeleton::RestPosition(arm.lower) - PlayerSkeleton::RestPosition(arm.upper));
}

// The direction turned a quarter in the xy plane, pointing away from the body and a little up. For
// the left arm, about (0.242, -0.970, 0) gives (0.970, 0.242, 0), and their dot product is zero.
// It relies on the arm having no z part at rest.
Vec3 ArmOutwards(Side side) {
    const Vec3 d = ArmDirection(side);
    return {SideSign(side) * std::fabs(d.y), std::fabs(d.x), 0.0f};
}

Vec3 ShoulderPosition(Side side) { return PlayerSkeleton::RestPosition(PlayerSkeleton::Arm(side).upper); }

// The left arm answers for both, as the two are equally long: 0.29 plus 0.26 gives 0.55.
float WristDistance() {
    const PlayerSkeleton::Limb arm = PlayerSkeleton::Arm(Side::Left);
    return PlayerMath::Length(PlayerSkeleton::RestPosition(arm.end) - PlayerSkeleton::RestPosition(arm.upper));
}

namespace {

// The distance s is counted from the shoulder and is passed apart from the row, because hand rows
// are counted from the wrist.
Section AlongArm(Side side, const Row& row, float s) {
    Section section;
    section.centre = ShoulderPosition(side) + ArmDirection(side) * s + Vec3{0.0f, 0.0f, row.forward};
    section.side = ArmOutwards(side);
    section.front = {0.0f, 0.0f, 1.0f};
    section.halfSide = row.side;
    section.halfFront = row.front;
    section.halfBack = row.back;
    return section;
}

}  // namespace

Section ArmSection(Side side, float s) { return AlongArm(side, Interpolate(kArm, s), s); }

// Scale widens the hand but leaves its length and forward shift alone, so a glove ends where the
// bare hand does. At s 0.060 with scale 1.2 the side half-width goes from 0.019 to 0.0228, and the
// ring sits 0.61 from the shoulder.
Section HandSection(Side side, float s, float scale) {
    Row row = Interpolate(kHand, s);
    row.side *= scale;
    row.front *= scale;
    row.back *= scale;
    Section section = AlongArm(side, row, WristDistance() + s);
    section.roundness = 2.6f;
    return section;
}

Section ShirtSection(float y) { return Horizontal(Interpolate(kShirt, y), 0.0f, y, 2.4f); }

Section NeckSection(float y) { return Horizontal(Interpolate(kNeck, y), 0.0f, y, 2.0f); }

// The first and last head rows have no width, so the head closes to a point at 1.560 and 1.805,
// and any height beyond them gives a point as well.
Section HeadSection(float y) { return Horizontal(Interpolate(kHead, y), 0.0f, y, 2.2f); }

Section BootSection(Side side, float z) {
    const Row row = Interpolate(kBoot, z);
    Section section;
    // The table holds the boot's full height, so half of it serves as both centre and half-extent
    // and the sole stays at y 0. At z 0.055 the height 0.094 gives a centre at 0.047 and a ring
    // from 0 to 0.094.
    section.centre = {SideSign(side) * PlayerSkeleton::RestPosition(PlayerSkeleton::FootL).x, row.front * 0.5f, z};
    section.side = {1.0f, 0.0f, 0.0f};
    section.front = {0.0f, 1.0f, 0.0f};  // "front" of a boot's ring is its top
    section.halfSide = row.side;
    section.halfFront = row.front * 0.5f;
    section.halfBack = row.front * 0.5f;
    section.roundness = 3.5f;
    return section;
}

// Ramps may run downwards: with 0.95 as start and 0.86 as end, a point at 0.905 gets 0.5, half
// hips and half upper leg. From 0.86 down to 0.54 the thigh follows the upper leg alone, so the
// first two cases meet without a jump.
Weights LegWeights(Side side, const Vec3& p) {
    const PlayerSkeleton::Limb leg = PlayerSkeleton::Leg(side);
    if (p.y > 0.86f) return Blend(PlayerSkeleton::Hips, leg.upper, Ramp(p.y, 0.95f, 0.86f));
    // The span is centred on the knee joint at 0.505, where the two bones share the point equally.
    if (p.y > 0.47f) return Blend(leg.upper, leg.lower, Ramp(p.y, 0.54f, 0.47f));
    // Round the ankle the boot's collar follows the shin as the leg inside it does.
    const float shin = Ramp(p.y, 0.07f, 0.14f) * (1.0f - Ramp(p.z, 0.04f, 0.08f));
    // The shin's share is gone by z 0.08 and the toes only start at 0.09, so a point never mixes
    // shin and toes. Mix is linear, which is why shin is smoothed here, while Blend smooths its
    // own ramp.
    return PlayerSurface::Mix(Blend(leg.end, leg.tip, Ramp(p.z, 0.09f, 0.16f)), Rigid(leg.lower),
                              PlayerMath::Smoothstep(shin));
}

Weights ArmWeights(Side side, const Vec3& p) {
    const PlayerSkeleton::Limb arm = PlayerSkeleton::Arm(side);
    // Projecting onto the arm's axis gives the same distance that ArmSection and HandSection use,
    // whatever the point's place around the ring.
    const float s = PlayerMath::Dot(p - ShoulderPosition(side), ArmDirection(side));
    if (s < 0.29f) return Blend(arm.upper, arm.lower, Ramp(s, 0.25f, 0.33f));
    // The span is centred on the wrist at 0.55; past 0.58 the point belongs to the hand alone.
    return Blend(arm.lower, arm.end, Ramp(s, 0.52f, 0.58f));
}

// The split at 1.15 falls between the end of one ramp and the start of the next, where both cases
// give the spine alone. Keep it between 1.12 and 1.19 when moving either span.
Weights TrunkWeights(const Vec3& p) {
    if (p.y < 1.15f) return Blend(PlayerSkeleton::Hips, PlayerSkeleton::Spine, Ramp(p.y, 0.99f, 1.12f));
    return Blend(PlayerSkeleton::Spine, PlayerSkeleton::Chest, Ramp(p.y, 1.19f, 1.31f));
}

// Same arrangement as the trunk: at 1.53 both cases give the neck alone. The spans are centred on
// the neck joint at 1.49 and the head joint at 1.585.
Weights NeckWeights(const Vec3& p) {
    if (p.y < 1.53f) return Blend(PlayerSkeleton::Chest, PlayerSkeleton::Neck, Ramp(p.y, 1.46f, 1.52f));
    return Blend(PlayerSkeleton::Neck, PlayerSkeleton::Head, Ramp(p.y, 1.56f, 1.61f));
}

}  // namespace Models::PlayerProportions
