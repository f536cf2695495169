/*
 * A fixed table of joints in model space answers the questions about names, parents and rest
 * places, and poses are turned into world transforms by walking it from the Root outwards.
 * Everything leans on the order of the Joint enum: the table is indexed by it, a parent comes
 * before its children, and the left and right joints of a limb lie in blocks of the same order. A
 * joint added or moved has to keep all three.
 */
#include "PlayerSkeleton.h"

#include <cmath>

namespace Models::PlayerSkeleton {

namespace {

struct JointInfo {
    std::string name;
    Joint parent;
    Vec3 rest;
};

// The arms hang 14 degrees out from the body at rest, so that sleeve and shirt do not meet.
constexpr float kArmSpreadDegrees = 14.0f;
// The arm table and arm weights in PlayerProportions are fixed distances along the arm, so new
// lengths here move the joints but not the measurements.
constexpr float kUpperArmLength = 0.29f;
constexpr float kForearmLength = 0.26f;

// The angle is measured from straight down, and the result has length one. For the left arm it is
// about (0.242, -0.970, 0), which puts the elbow near (0.255, 1.154, -0.015).
Vec3 ArmDirection(float sign) {
    const float a = PlayerMath::Radians(kArmSpreadDegrees);
    return {sign * std::sin(a), -std::cos(a), 0.0f};
}

std::array<JointInfo, kJointCount> MakeJoints() {
    const Vec3 shoulderL{0.185f, 1.435f, -0.015f};
    const Vec3 shoulderR{-0.185f, 1.435f, -0.015f};
    const Vec3 elbowL = shoulderL + ArmDirection(1.0f) * kUpperArmLength;
    const Vec3 elbowR = shoulderR + ArmDirection(-1.0f) * kUpperArmLength;
    const Vec3 wristL = elbowL + ArmDirection(1.0f) * kForearmLength;
    const Vec3 wristR = elbowR + ArmDirection(-1.0f) * kForearmLength;
    return {{
        {"Root", Root, {0.0f, 0.0f, 0.0f}},
        {"Hips", Root, {0.0f, 0.97f, 0.0f}},
        {"Spine", Hips, {0.0f, 1.09f, -0.01f}},
        {"Chest", Spine, {0.0f, 1.26f, -0.01f}},
        {"Neck", Chest, {0.0f, 1.49f, -0.015f}},
        {"Head", Neck, {0.0f, 1.585f, 0.0f}},
        {"UpperArm.L", Chest, shoulderL},
        {"LowerArm.L", UpperArmL, elbowL},
        {"Hand.L", LowerArmL, wristL},
        {"UpperArm.R", Chest, shoulderR},
        {"LowerArm.R", UpperArmR, elbowR},
        {"Hand.R", LowerArmR, wristR},
        {"UpperLeg.L", Hips, {0.095f, 0.925f, 0.0f}},
        {"LowerLeg.L", UpperLegL, {0.095f, 0.505f, 0.0f}},
        {"Foot.L", LowerLegL, {0.095f, 0.085f, 0.0f}},
        {"Toes.L", FootL, {0.095f, 0.028f, 0.135f}},
        {"UpperLeg.R", Hips, {-0.095f, 0.925f, 0.0f}},
        {"LowerLeg.R", UpperLegR, {-0.095f, 0.505f, 0.0f}},
        {"Foot.R", LowerLegR, {-0.095f, 0.085f, 0.0f}},
        {"Toes.R", FootR, {-0.095f, 0.028f, 0.135f}},
    }};
}

// Built on first use, so a Pose made during another file's start-up still finds its rest height.
// The table lives until the program ends, which keeps the references from Name valid.
const std::array<JointInfo, kJointCount>& Joints() {
    static const std::array<JointInfo, kJointCount> joints = MakeJoints();
    return joints;
}

}  // namespace

Limb Arm(Side side) {
    return side == Side::Left ? Limb{UpperArmL, LowerArmL, HandL, HandL} : Limb{UpperArmR, LowerArmR, HandR, HandR};
}

Limb Leg(Side side) {
    return side == Side::Left ? Limb{UpperLegL, LowerLegL, FootL, ToesL} : Limb{UpperLegR, LowerLegR, FootR, ToesR};
}

const std::string& Name(Joint joint) { return Joints()[static_cast<std::size_t>(joint)].name; }

Joint Parent(Joint joint) { return Joints()[static_cast<std::size_t>(joint)].parent; }

Vec3 RestPosition(Joint joint) { return Joints()[static_cast<std::size_t>(joint)].rest; }

// Plain subtraction is enough because no joint is turned at rest. Spine minus Hips gives (0, 0.12,
// -0.01).
Vec3 RestOffset(Joint joint) { return joint == Root ? Vec3{} : RestPosition(joint) - RestPosition(Parent(joint)); }

// The other side is a fixed step away in the enum: 3 for arms, 4 for legs. HandL, 8, becomes
// HandR, 11.
Joint Mirror(Joint joint) {
    if (joint >= UpperArmL && joint <= HandL) return static_cast<Joint>(joint + (UpperArmR - UpperArmL));
    if (joint >= UpperArmR && joint <= HandR) return static_cast<Joint>(joint - (UpperArmR - UpperArmL));
    if (joint >= UpperLegL && joint <= ToesL) return static_cast<Joint>(joint + (UpperLegR - UpperLegL));
    if (joint >= UpperLegR && joint <= ToesR) return static_cast<Joint>(joint - (UpperLegR - UpperLegL));
    return joint;
}

std::array<Transform, kJointCount> WorldTransforms(const Pose& pose) {
    std::array<Transform, kJointCount> world{};
    world[Root] = {pose.rotation[Root], {}};
    // Root is set beforehand since it is its own parent, and each later joint finds its parent
    // already done.
    for (int j = Hips; j < kJointCount; ++j) {
        const auto joint = static_cast<Joint>(j);
        // The hips are the one joint a pose can move as well as turn; the others keep their rest
        // distance from the parent.
        const Vec3 offset = joint == Hips ? pose.hips : RestOffset(joint);
        world[static_cast<std::size_t>(j)] =
            world[Parent(joint)] * Transform{pose.rotation[static_cast<std::size_t>(j)], offset};
    }
    return world;
}

Pose Mirrored(const Pose& pose) {
    Pose mirrored;
    mirrored.hips = {-pose.hips.x, pose.hips.y, pose.hips.z};
    for (int j = 0; j < kJointCount; ++j) {
        const Quat& q = pose.rotation[static_cast<std::size_t>(j)];
        // Reflecting x keeps a turn about x and reverses turns about y and z. The result is stored
        // under the opposite joint, so mirroring twice restores the pose.
        mirrored.rotation[static_cast<std::size_t>(Mirror(static_cast<Joint>(j)))] = {q.x, -q.y, -q.z, q.w};
    }
    return mirrored;
}

}  // namespace Models::PlayerSkeleton
