/*
 * Treats a limb as a triangle: two sides are its bones, the third runs from its root to the
 * target. The shared solver returns rotations relative to the Root. The leg and arm functions find
 * the limb's root from the pose's trunk, call the solver, then store each rotation relative to its
 * parent joint.
 */
#include "PlayerIk.h"

#include <cmath>

namespace Models::PlayerIk {

namespace {

using PlayerMath::Conjugate;
using PlayerMath::Cross;
using PlayerMath::Dot;
using PlayerMath::FromAxes;
using PlayerMath::Length;
using PlayerMath::Normalised;
using PlayerSkeleton::Limb;
using PlayerSkeleton::RestPosition;

struct TwoBones {
    Quat upper;  // rotations relative to the Root
    Quat lower;
    float shortfall = 0.0f;
};

// A bone's frame: along the bone, across the bend (the hinge) and the third axis.
Quat BoneFrame(const Vec3& along, const Vec3& hinge) { return FromAxes(along, hinge, Cross(along, hinge)); }

// The target must differ from the root, and bendHint must not be parallel to the line between
// them, or no bend direction is left to normalise.
TwoBones Solve(const Limb& limb, const Vec3& root, const Vec3& target, const Vec3& bendHint, const Vec3& restBend) {
    const Vec3 restUpper = RestPosition(limb.lower) - RestPosition(limb.upper);
    const Vec3 restLower = RestPosition(limb.end) - RestPosition(limb.lower);
    const float a = Length(restUpper);
    const float b = Length(restLower);

    const Vec3 toTarget = target - root;
    const float wanted = Length(toTarget);
    // Keeps the triangle from collapsing. With a = b = 0.4 and a target 1.0 away, reach is 0.7996
    // and the shortfall 0.2004; a target too near is pushed outwards and reports no shortfall.
    const float reach = PlayerMath::Clamp(wanted, std::fabs(a - b) + 1e-3f, (a + b) * 0.9995f);
    const Vec3 along = Normalised(toTarget);
    const Vec3 bend = Normalised(bendHint - along * Dot(bendHint, along));
    // Law of cosines: x is the middle joint's distance along the line, h its distance off it. For
    // a = b = 0.4 and reach 0.64, x is 0.32 and h is 0.24.
    const float x = (a * a - b * b + reach * reach) / (2.0f * reach);
    const float h = std::sqrt(std::fmax(a * a - x * x, 0.0f));
    const Vec3 middle = root + along * x + bend * h;
    const Vec3 end = root + along * reach;
    const Vec3 hinge = Normalised(Cross(along, bend));

    const Vec3 restAlong = Normalised(restUpper + restLower);
    const Vec3 restHinge = Normalised(Cross(restAlong, Normalised(restBend - restAlong * Dot(restBend, restAlong))));
    const Quat restUpperFrame = BoneFrame(Normalised(restUpper), restHinge);
    const Quat restLowerFrame = BoneFrame(Normalised(restLower), restHinge);

    TwoBones bones;
    // The conjugate undoes the bone's rest frame before the solved frame is applied.
    bones.upper = BoneFrame(Normalised(middle - root), hinge) * Conjugate(restUpperFrame);
    bones.lower = BoneFrame(Normalised(end - middle), hinge) * Conjugate(restLowerFrame);
    bones.shortfall = std::fmax(wanted - reach, 0.0f);
    return bones;
}

}  // namespace

float SolveLeg(Pose& pose, Side side, const Vec3& ankle, const Quat& foot, float toesDegrees, const Vec3& knee) {
    const Limb leg = PlayerSkeleton::Leg(side);
    const auto world = PlayerSkeleton::WorldTransforms(pose);
    const PlayerMath::Transform& hips = world[PlayerSkeleton::Hips];
    const Vec3 hip = PlayerMath::Apply(hips, PlayerSkeleton::RestOffset(leg.upper));
    const TwoBones bones = Solve(leg, hip, ankle, knee, {0.0f, 0.0f, 1.0f});
    // Each parent's Root-space rotation must be undone, because the pose stores joints relative to
    // their parents.
    pose.rotation[leg.upper] = Conjugate(hips.rotation) * bones.upper;
    pose.rotation[leg.lower] = Conjugate(bones.upper) * bones.lower;
    pose.rotation[leg.end] = Conjugate(bones.lower) * foot;
    pose.rotation[leg.tip] = PlayerMath::AxisAngle({1.0f, 0.0f, 0.0f}, PlayerMath::Radians(-toesDegrees));
    return bones.shortfall;
}

float SolveArm(Pose& pose, Side side, const Vec3& wrist, const Vec3& elbow) {
    const Limb arm = PlayerSkeleton::Arm(side);
    const auto world = PlayerSkeleton::WorldTransforms(pose);
    const PlayerMath::Transform& chest = world[PlayerSkeleton::Chest];
    const Vec3 shoulder = PlayerMath::Apply(chest, PlayerSkeleton::RestOffset(arm.upper));
    const TwoBones bones = Solve(arm, shoulder, wrist, elbow, {0.0f, 0.0f, -1.0f});
    pose.rotation[arm.upper] = Conjugate(chest.rotation) * bones.upper;
    pose.rotation[arm.lower] = Conjugate(bones.upper) * bones.lower;
    return bones.shortfall;
}

}  // namespace Models::PlayerIk
