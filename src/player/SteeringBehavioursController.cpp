/*
 * Moves and turns one player's node per physics step. PhysicsTick clears the acceleration kept in
 * SteeringBehaviours, has SumForces add up the enabled behaviours, turns the sum into a capped
 * velocity and a new position, and then turns the node towards its look target. OnCreate or Init
 * must have found the SteeringBehaviours component first, while the rigid body is optional.
 */
#include "player/SteeringBehavioursController.h"

#include <cstdint>
#include <cstring>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/physics/RigidBody.h"

using host::Vec3;

void SteeringBehavioursController::OnCreate() {
    body = GetNode().GetComponent<host::RigidBody>();
    // Found here as well as in Init, so that a controller is usable before its player is set up.
    steeringBehaviours = GetNode().GetComponent<SteeringBehaviours>();
}

void SteeringBehavioursController::Init(float maxSpeed, float playerSeperationDistance) {
    steeringBehaviours = GetNode().GetComponent<SteeringBehaviours>();
    steeringBehaviours->Init(maxSpeed);
    seperationDistance = playerSeperationDistance;
}

Vec3 SteeringBehavioursController::Position() const { return GetNode().Position(); }

void SteeringBehavioursController::SetPosition(Vec3 value) { GetNode().SetPosition(value); }

// Adds to the stored acceleration, so it has to be zeroed before each call or the steps pile up.
void SteeringBehavioursController::SumForces() {
    SteeringBehaviours& s = *steeringBehaviours;
    const Vec3 position = Position();
    Vec3 acceleration = s.Acceleration();
    if (canArrive) acceleration += s.Seek(position, steeringTarget, slowingRadius) * arriveWeight;
    if (canAvoidCollisions) {
        acceleration += s.AvoidCollision(position, collisionAvoidanceForce, lookAheadSq) * avoidCollisionsWeight;
    }
    if (canSeek) acceleration += s.Seek(position, steeringTarget, 0.0f) * seekWeight;
    if (canSeperate) acceleration += s.Seperation(seperationDistance);
    if (canPursuit) acceleration += s.Pursuit(position, steeringTarget, targetVelocity, 0.0f) * pursuitWeight;
    s.SetAcceleration(acceleration);
}

void SteeringBehavioursController::PhysicsTick() {
    SteeringBehaviours& s = *steeringBehaviours;
    s.SetAcceleration(Vec3::Zero());
    SumForces();
    const Vec3 a = s.Acceleration();
    // Dropping y keeps steering from lifting the player off the ground or pushing him into it.
    s.SetAcceleration(Vec3(a.x, 0.0f, a.z));
    // The acceleration is a velocity change per step, so no time factor appears here. A speed of 6
    // plus 3 in the same direction with a maximum of 7 gives 7.
    s.SetVelocity((s.Velocity() + s.Acceleration()).ClampedMagnitude(s.MaxSpeed()));
    const Vec3 next = Position() + s.Velocity() * host::Time::kFixedStep;
    if (body)
        body->MovePosition(next);
    else
        GetNode().SetPosition(next);
    TrackLookTarget();
}

void SteeringBehavioursController::TrackLookTarget(float turnSpeed) {
    const Vec3 d = (lookTarget - Position()).Normalized();
    const Vec3 flat(d.x, 0.0f, d.z);
    // A target at the player's own place, or nearly straight above or below him, gives no usable
    // heading.
    if (flat.SqrMagnitude() <= 0.001f) return;
    const host::Quat current = body ? body->Rotation() : GetNode().Rotation();
    // Already facing that way (within a quarter of a degree): nothing to turn.
    if (host::Dot(current.Forward(), flat.Normalized()) > 0.99999f) return;
    // Compared by their bits: the facing of -0 and +0 across can differ by a half turn.
    // (memcpy rather than std::bit_cast, which the web build's standard library lacks.)
    std::uint32_t x = 0;
    std::uint32_t z = 0;
    std::memcpy(&x, &flat.x, sizeof x);
    std::memcpy(&z, &flat.z, sizeof z);
    // The facing is rebuilt only when the flat direction changes.
    if (!lookKnown_ || x != lookFlatX_ || z != lookFlatZ_) {
        lookFacing_ = host::Quat::LookRotation(flat);
        lookFlatX_ = x;
        lookFlatZ_ = z;
        lookKnown_ = true;
    }
    // Turns by a share of the remaining angle, so the turn eases out: a share of 0.1 takes 9
    // degrees off a gap of 90, then 8.1.
    const host::Quat turned = host::Slerp(current, lookFacing_, host::Time::kFixedStep * turnSpeed);
    if (body)
        body->MoveRotation(turned);
    else
        GetNode().SetRotation(turned);
}

// Weights are zeroed along with the flags, so arriving, seeking, pursuing or avoiding again needs
// both set. Turning towards the look target goes on.
void SteeringBehavioursController::StopAllSteeringBehaviours() {
    canArrive = canAvoidCollisions = canPursuit = canSeek = canSeperate = false;
    arriveWeight = avoidCollisionsWeight = pursuitWeight = seekWeight = seperationWeight = 0.0f;
    steeringBehaviours->SetVelocity(Vec3::Zero());
}
