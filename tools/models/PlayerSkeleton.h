#pragma once
// The footballer's skeleton: twenty joints with the names the game looks up, their rest places
// (the bind pose the meshes are modelled in) and the poses that clips are made of. Every joint's
// rest rotation is the identity, so a pose's rotation of a joint is its turn away from rest.

#include <array>
#include <string>

#include "PlayerMath.h"

namespace Models::PlayerSkeleton {

using PlayerMath::Quat;
using PlayerMath::Transform;
using PlayerMath::Vec3;

enum Joint : int {
    Root,
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    FootL,
    ToesL,
    UpperLegR,
    LowerLegR,
    FootR,
    ToesR,
    kJointCount
};

enum class Side { Left, Right };

// The joints of one limb, upper to lower.
struct Limb {
    Joint upper;
    Joint lower;
    Joint end;
    Joint tip;  // the toes of a leg; the hand itself for an arm
};

Limb Arm(Side side);
Limb Leg(Side side);

const std::string& Name(Joint joint);
Joint Parent(Joint joint);  // Root is its own parent
// Where the joint sits in the bind pose, in the model's space (Root at the origin).
Vec3 RestPosition(Joint joint);
// The joint's place relative to its parent at rest.
Vec3 RestOffset(Joint joint);
// The joint of the other side for a left or right one; the joint itself on the middle line.
Joint Mirror(Joint joint);

// A body pose: where the hips are above the Root and every joint's rotation from rest.
struct Pose {
    Vec3 hips = RestPosition(Hips);
    std::array<Quat, kJointCount> rotation{};
};

std::array<Transform, kJointCount> WorldTransforms(const Pose& pose);
// The same pose reflected left for right (x to -x).
Pose Mirrored(const Pose& pose);

}  // namespace Models::PlayerSkeleton
