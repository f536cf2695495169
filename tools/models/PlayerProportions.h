#pragma once
// The footballer's body measurements at rest and the joint weights of each region. Skin and the
// clothes over it read the same measurements and the same weights, so a sock stays a few
// millimetres outside the leg it covers in every pose.

#include "PlayerLoft.h"
#include "PlayerSkeleton.h"
#include "PlayerSurface.h"

namespace Models::PlayerProportions {

using PlayerLoft::Section;
using PlayerMath::Vec3;
using PlayerSkeleton::Side;
using PlayerSurface::Weights;

// Sign of x on the given side: the model's left is +x.
float SideSign(Side side);

// The bare leg at height y (the leg stands straight at rest).
Section LegSection(Side side, float y);
// Across the arm at distance s from the shoulder along the arm.
Section ArmSection(Side side, float s);
// Along the arm from the shoulder, and outwards across it, at rest.
Vec3 ArmDirection(Side side);
Vec3 ArmOutwards(Side side);
Vec3 ShoulderPosition(Side side);
// Distance from the shoulder to the wrist along the arm.
float WristDistance();
// A hand (bare, scale 1; a glove is a larger hand) at distance s past the wrist.
Section HandSection(Side side, float s, float scale);
// The shirt's body above the waist, at height y.
Section ShirtSection(float y);
// The neck and the head at height y; the head's sections are also the base of the hair.
Section NeckSection(float y);
Section HeadSection(float y);
// The boot at distance z along the foot.
Section BootSection(Side side, float z);

// Joint weights by region, from the rest position of a point.
Weights LegWeights(Side side, const Vec3& p);
Weights ArmWeights(Side side, const Vec3& p);
Weights TrunkWeights(const Vec3& p);
Weights NeckWeights(const Vec3& p);

}  // namespace Models::PlayerProportions
