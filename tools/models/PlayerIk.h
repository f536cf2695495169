#pragma once
// Reaching with a limb: turns the two bones of a leg or an arm so that its end joint lands on a
// point, bending at the knee or elbow towards a given side. Targets are in the Root's space and
// the pose's trunk must already be set, since the limb hangs from it.

#include "PlayerSkeleton.h"

namespace Models::PlayerIk {

using PlayerMath::Quat;
using PlayerMath::Vec3;
using PlayerSkeleton::Pose;
using PlayerSkeleton::Side;

// Puts the ankle (the Foot joint) at `ankle`, the foot turned to `foot` (relative to the Root)
// and the toes bent by `toesDegrees` (positive curls them up). The knee points along `knee`.
// Returns how far the ankle falls short of the target (0 when it reaches).
float SolveLeg(Pose& pose, Side side, const Vec3& ankle, const Quat& foot, float toesDegrees, const Vec3& knee);

// Puts the wrist (the Hand joint) at `wrist` with the elbow pointing along `elbow`; the hand keeps
// its own rotation. Returns the shortfall.
float SolveArm(Pose& pose, Side side, const Vec3& wrist, const Vec3& elbow);

}  // namespace Models::PlayerIk
