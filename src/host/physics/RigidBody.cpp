/*
 * Keeps a body's settings and queued input for the physics world to use in its step. Velocity
 * changes act on the body at once, while continuous forces and pose requests wait in fields until
 * the world steps. The pose itself is read from the node.
 */
#include "host/physics/RigidBody.h"

#include "host/Node.h"
#include "host/Scene.h"
#include "host/physics/PhysicsWorld.h"

namespace host {

namespace {
constexpr float kMinMass = 1e-6f;
}

RigidBody::~RigidBody() {
    if (world_) world_->Unregister(*this);
}

void RigidBody::OnCreate() { GetScene().Physics().Register(*this); }

void RigidBody::OnDestroy() {
    if (world_) world_->Unregister(*this);
}

// Zero, negative and NaN masses become kMinMass, which keeps AddForce from dividing by zero.
void RigidBody::SetMass(float mass) { mass_ = mass > kMinMass ? mass : kMinMass; }

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    // Forces gathered before the switch must not act after it.
    pendingAcceleration_ = Vec3::Zero();
    // Start from the node's pose: a kinematic body's own copy is only what it last wrote there.
    poseKnown_ = false;
}

Vec3 RigidBody::Position() const { return GetNode().Position(); }

Quat RigidBody::Rotation() const { return GetNode().Rotation(); }

void RigidBody::MovePosition(Vec3 position) {
    // Only stored here; a later call before the step replaces it.
    movePosition_ = position;
    hasMovePosition_ = true;
}

void RigidBody::MoveRotation(Quat rotation) {
    moveRotation_ = rotation;
    hasMoveRotation_ = true;
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    if (kinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            // A force of 10 on mass 2 adds 5 here, and calls add up.
            pendingAcceleration_ += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            velocity_ += force;
            break;
    }
}

}  // namespace host
