#pragma once
// A body that moves: dynamic (gravity, forces, collisions) or kinematic (moved only by
// MovePosition/MoveRotation or by setting its node, pushing dynamic bodies out of the way). The
// pose lives on the node; the world reads it when something else moved the node and writes it
// back after every step. The colliders on the same node are the body's shape.

#include <cstdint>

#include "host/Component.h"
#include "host/Math.h"

namespace host {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, over the next step: velocity += f / m · dt
    Acceleration,    // mass-independent, over the next step: velocity += f · dt
    Impulse,         // at once: velocity += f / m
    VelocityChange,  // at once: velocity += f
};

class RigidBody : public Component {
public:
    RigidBody() = default;
    ~RigidBody() override;

    Vec3 Velocity() const { return velocity_; }
    void SetVelocity(Vec3 velocity) { velocity_ = velocity; }
    // Radians per second about the axis it points along.
    Vec3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vec3 angularVelocity) { angularVelocity_ = angularVelocity; }

    float Mass() const { return mass_; }
    void SetMass(float mass);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }

    // A kinematic body ignores forces and gravity and keeps its velocity as set; contacts and
    // zones still see it. The flag may change at any time.
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);

    Vec3 Position() const;
    Quat Rotation() const;
    // The pose the body takes in the next step. A kinematic body sweeps there, so contacts see the
    // motion; a dynamic one is placed there. The node normalises the rotation when it is written.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    // Ignored by kinematic bodies.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);

    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    Vec3 velocity_;
    Vec3 angularVelocity_;
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool kinematic_ = false;

    Vec3 pendingAcceleration_;  // continuous forces for the next step, per unit mass
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vec3 movePosition_;
    Quat moveRotation_;

    // Kept by the world.
    PhysicsWorld* world_ = nullptr;
    Vec3 position_;
    Quat rotation_;
    std::uint32_t writtenVersion_ = 0;
    bool poseKnown_ = false;
    bool stepActive_ = false;     // enabled and on an active node, as of this step's start
    bool moved_ = false;          // a dynamic body's pose changed in this step
    Vec3 stepVelocity_;           // how fast a kinematic body moves during this step
    Collider* sphere_ = nullptr;  // the sphere a dynamic body collides with this step
};

}  // namespace host
