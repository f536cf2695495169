/*
 * Turns positions and targets into steering changes for one node. Seek is the core: it stores a
 * desired velocity and returns its difference from the current one, and both Arrive and Pursuit
 * end in it. Seperation and AvoidCollision work from the neighbour lists instead. Nothing here
 * integrates the motion, so the caller has to write acceleration and velocity back.
 */
#pragma once
// The steering formulas and the kinematic state of one player: each behaviour returns a change of
// velocity that the controller weights and sums once per physics step.

#include <vector>

#include <algorithm>
#include <cmath>
#include "host/Component.h"

#include "host/Math.h"

namespace host {
class Node;
}

class SteeringBehaviours : public host::Component {
public:
    void Init(float maxSpeed_) { maxSpeed = maxSpeed_; }

    host::Vec3 Seek(host::Vec3 position, host::Vec3 target, float slowingRadius);
    // The last argument has no effect; any weighting is up to the caller.
    host::Vec3 Seek(host::Vec3 position, host::Vec3 target, float slowingRadius, float /*steeringForce*/) {
        return Seek(position, target, slowingRadius);
    }
    host::Vec3 Arrive(host::Vec3 position, host::Vec3 target, float slowingRadius) {
        return Seek(position, target, slowingRadius);
    }
    host::Vec3 Pursuit(host::Vec3 position, host::Vec3 target, host::Vec3 targetVelocity, float slowingRadius);
    host::Vec3 Seperation(float seperationDistance) const;
    host::Vec3 AvoidCollision(host::Vec3 position, float avoidanceForceMagnitude, float seeAhead) const;

    float MaxSpeed() const { return maxSpeed; }
    void SetMaxSpeed(float value) { maxSpeed = value; }
    std::vector<host::Node*>& CollisonAvoidanceEntities() { return collisonAvoidanceEntities; }
    std::vector<host::Node*>& SeperationEntities() { return seperationEntities; }
    host::Vec3 Acceleration() const { return acceleration; }
    void SetAcceleration(host::Vec3 value) { acceleration = value; }
    host::Vec3 DesiredVelocity() const { return desiredVelocity; }
    host::Vec3 Velocity() const { return velocity; }
    void SetVelocity(host::Vec3 value) { velocity = value; }

private:
    float maxSpeed = 0.0f;
    // Both lists hold plain pointers that are read without a null check, so a node must be taken
    // out before it is destroyed.
    std::vector<host::Node*> collisonAvoidanceEntities;
    std::vector<host::Node*> seperationEntities;
    host::Vec3 acceleration;
    host::Vec3 desiredVelocity;
    host::Vec3 velocity;
};
