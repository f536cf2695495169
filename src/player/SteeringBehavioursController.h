/*
 * Keeps the switches, weights and targets by which a player's states drive his movement. A state
 * sets a steering target, a look target and a speed cap, then switches behaviours on or off; the
 * physics step turns these into motion. Speed cap, velocity and neighbour lists belong to the
 * SteeringBehaviours object and are only forwarded here, while the switches, weights and targets
 * are stored in this class. Settings stay until they are written again, so a state inherits
 * whatever the one before it left behind.
 */
#pragma once
// Sums a player's enabled steering behaviours once per physics step into a change of velocity,
// caps the speed, moves the player's body and turns it towards its look target.

#include <cstdint>
#include <vector>

#include "host/Component.h"
#include "host/Math.h"
#include "player/SteeringBehaviours.h"

namespace host {
class Node;
class RigidBody;
}  // namespace host

class SteeringBehavioursController : public host::Component {
public:
    void OnCreate() override;
    void Init(float maxSpeed, float playerSeperationDistance);
    void PhysicsTick() override;
    void SumForces();
    void TrackLookTarget() { TrackLookTarget(6.0f); }
    void TrackLookTarget(float turnSpeed);
    void StopAllSteeringBehaviours();

    // The node's position; writing it places the player there at once.
    host::Vec3 Position() const;
    void SetPosition(host::Vec3 value);

    float MaxSpeed() const { return steeringBehaviours->MaxSpeed(); }
    // The cap lives on between calls. ChaseBall::HoldBackIfBooked depends on this: it takes the
    // smaller of the present cap and the run speed, so calling it again cannot raise the cap.
    void SetMaxSpeed(float value) { steeringBehaviours->SetMaxSpeed(value); }
    host::Vec3 Velocity() const { return steeringBehaviours->Velocity(); }
    void SetVelocity(host::Vec3 value) { steeringBehaviours->SetVelocity(value); }
    // Hands out the live list, so a caller adds or removes nodes in place. The bare pointers do
    // not keep a node alive.
    std::vector<host::Node*>& CollisionAvoidanceEntities() { return steeringBehaviours->CollisonAvoidanceEntities(); }
    std::vector<host::Node*>& SeperationEntities() { return steeringBehaviours->SeperationEntities(); }
    SteeringBehaviours& Behaviours() const { return *steeringBehaviours; }

    host::Vec3 LookTarget() const { return lookTarget; }
    // A point in the world, not a direction. States pass the position plus the forward vector to
    // keep a player facing as he does.
    void SetLookTarget(host::Vec3 value) { lookTarget = value; }
    host::Vec3 SteeringTarget() const { return steeringTarget; }
    void SetSteeringTarget(host::Vec3 value) { steeringTarget = value; }
    host::Vec3 TargetVelocity() const { return targetVelocity; }
    // ChaseBall refreshes this with the carrier's velocity while the opponents have the ball, and
    // with the ball's own velocity otherwise.
    void SetTargetVelocity(host::Vec3 value) { targetVelocity = value; }

    float ArriveWeight() const { return arriveWeight; }
    void SetArriveWeight(float v) { arriveWeight = v; }
    float AvoidCollisionsWeight() const { return avoidCollisionsWeight; }
    void SetAvoidCollisionsWeight(float v) { avoidCollisionsWeight = v; }
    float AvoidWeight() const { return avoidWeight; }
    void SetAvoidWeight(float v) { avoidWeight = v; }
    float SteeringForce() const { return steeringForce; }
    void SetSteeringForce(float v) { steeringForce = v; }
    float PursuitWeight() const { return pursuitWeight; }
    void SetPursuitWeight(float v) { pursuitWeight = v; }
    float SeekWeight() const { return seekWeight; }
    void SetSeekWeight(float v) { seekWeight = v; }
    float SeperationWeight() const { return seperationWeight; }
    void SetSeperationWeight(float v) { seperationWeight = v; }
    float SeperationDistance() const { return seperationDistance; }
    float CollisionAvoidanceForce() const { return collisionAvoidanceForce; }
    void SetCollisionAvoidanceForce(float v) { collisionAvoidanceForce = v; }
    float LookAheadSq() const { return lookAheadSq; }
    void SetLookAheadSq(float v) { lookAheadSq = v; }
    bool CanArrive() const { return canArrive; }
    // Setting one switch leaves the others alone. A state that wants a single behaviour has to
    // clear the rest itself, as ChaseBall::RunOn does with arrive and pursuit.
    void SetCanArrive(bool v) { canArrive = v; }
    bool CanAvoidCollisions() const { return canAvoidCollisions; }
    void SetCanAvoidCollisions(bool v) { canAvoidCollisions = v; }
    bool CanPursuit() const { return canPursuit; }
    void SetCanPursuit(bool v) { canPursuit = v; }
    bool CanSeek() const { return canSeek; }
    void SetCanSeek(bool v) { canSeek = v; }
    bool CanSeperate() const { return canSeperate; }
    void SetCanSeperate(bool v) { canSeperate = v; }
    bool CanTrackTarget() const { return canTrackTarget; }
    void SetCanTrackTarget(bool v) { canTrackTarget = v; }

    // Scene configuration.
    float slowingRadius = 0.0f;

private:
    float arriveWeight = 0.0f;
    float avoidCollisionsWeight = 0.0f;
    float avoidWeight = 0.0f;
    float steeringForce = 1.0f;
    float pursuitWeight = 0.0f;
    float seekWeight = 0.0f;
    float seperationWeight = 0.0f;
    float seperationDistance = 0.0f;
    float collisionAvoidanceForce = 0.0f;
    float lookAheadSq = 0.0f;
    bool canArrive = false;
    bool canAvoidCollisions = false;
    bool canPursuit = false;
    bool canSeek = false;
    bool canSeperate = false;
    bool canTrackTarget = false;
    host::RigidBody* body = nullptr;
    // Null until it is set, and the forwarding accessors above go through it unchecked, so none of
    // them may be called before then.
    SteeringBehaviours* steeringBehaviours = nullptr;
    host::Vec3 lookTarget;
    host::Vec3 steeringTarget;
    host::Vec3 targetVelocity;
    // The facing last turned towards, kept for the next step: a player who stands and looks at
    // what stands still asks for the same one again (about a fifth of the turns in a match).
    std::uint32_t lookFlatX_ = 0;
    std::uint32_t lookFlatZ_ = 0;
    // While this is false the values beside it are only starting values, not a facing that has
    // been worked out.
    bool lookKnown_ = false;
    host::Quat lookFacing_;
};
