#pragma once
// Clips authored as a few key poses in time, eased between them. A key pose turns joints by
// angles and may plant the feet or place the hands at points, which the limbs then reach for.

#include <array>
#include <vector>

#include "PlayerSkeleton.h"

namespace Models::PlayerKeyframes {

using PlayerMath::Vec3;
using PlayerSkeleton::Joint;
using PlayerSkeleton::kJointCount;
using PlayerSkeleton::Pose;
using PlayerSkeleton::Side;

// Where a foot goes: the ankle (the Foot joint), the foot's turn relative to the Root in degrees
// (as PlayerMath::Euler), the toes' bend (positive curls them up) and where the knee points.
struct LegGoal {
    Vec3 ankle;
    Vec3 foot;
    float toes = 0.0f;
    Vec3 knee{0.0f, 0.0f, 1.0f};
};

// Where a wrist goes, and where the elbow points.
struct ArmGoal {
    Vec3 wrist;
    Vec3 elbow{0.0f, -0.3f, -1.0f};
};

struct KeyPose {
    float time = 0.0f;
    Vec3 hips;
    std::array<Vec3, kJointCount> turn{};  // degrees per joint, as PlayerMath::Euler
    std::array<LegGoal, 2> legs;           // [0] left, [1] right; used where the clip plants feet
    std::array<ArmGoal, 2> arms;           // used where the clip places hands

    // Sets a left joint's turn and the mirror image on its right twin.
    KeyPose& Both(Joint left, const Vec3& degrees);
    KeyPose& Turn(Joint joint, const Vec3& degrees);
    KeyPose& At(float seconds);
    LegGoal& Leg(Side side) { return legs[side == Side::Left ? 0 : 1]; }
    ArmGoal& Arm(Side side) { return arms[side == Side::Left ? 0 : 1]; }
};

struct Keyframes {
    std::vector<KeyPose> keys;  // in time order
    bool loop = false;          // the last key must then equal the first
    std::array<bool, 2> legsReach{false, false};
    std::array<bool, 2> armsReach{false, false};
};

// The pose at time t, eased between the keys without overshooting any of them.
Pose Evaluate(const Keyframes& frames, float t);

// Standing at ease: feet under the hips a little apart, arms hanging, knees soft.
KeyPose Standing();

}  // namespace Models::PlayerKeyframes
