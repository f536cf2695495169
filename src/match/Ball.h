#pragma once
// The match ball: a dynamic sphere with a rolling friction of its own, and the kinematics the AI
// plans passes and shots with. Kicks set its velocity directly.

#include <cstdint>

#include "host/Component.h"
#include "host/Math.h"
#include "host/Scene.h"
#include "host/physics/PhysicsWorld.h"
#include "match/KickData.h"

namespace host {
class RigidBody;
class SphereCollider;
class Node;
}  // namespace host

namespace Entities {

class Player;
class Team;

class Ball : public host::Component {
public:
    static Ball* Instance() { return host::Scene::CurrentSingle<Ball>(); }
    ~Ball() override;

    void OnCreate() override;
    // Rolling friction, every physics step.
    void PhysicsTick() override;

    // The point of the ground under the ball's centre: (x, 0, z).
    host::Vec3 Position() const;
    // Places the ball at once (all three components): its lowest point at `position`.
    void SetPosition(host::Vec3 position);
    // The sphere's centre in the world, and how high the ball's lowest point is off the ground.
    host::Vec3 Centre() const;
    float Height() const { return Centre().y - ballRadius; }
    host::Node& Transform() const { return GetNode(); }
    host::RigidBody& RigidbodyComponent() const { return *body; }
    host::SphereCollider& SphereCollider() const { return *sphere; }

    Player* Owner() const { return owner; }
    // Taking the ball is touching it.
    void SetOwner(Player* value) {
        owner = value;
        if (value) SetLastTouch(value);
    }
    // The last player of either side to play the ball: a carrier, a kicker, a keeper who gathered
    // it, a tackler who won it.
    Player* LastTouch() const { return lastTouch; }
    void SetLastTouch(Player* value) {
        lastTouch = value;
        deflectedBy = nullptr;
    }
    // The ball bounced off a player since it was last played.
    void SetDeflectedBy(Player* value) { deflectedBy = value; }
    // Who a goal for `scoringTeam` is credited to, as football credits it: the last player to play
    // the ball, an own goal when he defends that goal; a ball that then only bounced off a player
    // of the scoring side is his goal, and one that bounced off a defender (a keeper's fingertips
    // on a shot) stays the shooter's.
    const Player* ScorerFor(const Team& scoringTeam) const;
    host::Vec3 OldPosition() const { return oldPosition; }
    void SetOldPosition(host::Vec3 value) { oldPosition = value; }
    float TempFloat() const { return tempFloat; }
    void SetTempFloat(float value) { tempFloat = value; }
    float Friction() const { return friction; }
    // Rolling deceleration, -5 .. 0 m/s².
    void SetFriction(float value);

    void Kick(const KickData& data);
    void Kick(host::Vec3 dir, float power);
    void Trap();

    float FindPower(host::Vec3 startPos, host::Vec3 dest, float finalVelocity) const;
    float FindPower(host::Vec3 startPos, host::Vec3 dest, float finalVelocity, float maxPower) const;
    // Seconds to roll from one point to the other, or -1 when the ball stops first.
    float TimeToCoverDistance(host::Vec3 from, host::Vec3 to, float initialVel) const;
    host::Vec3 FuturePosition(host::Vec3 startPos, host::Vec3 dir, float power, float arriveVelocity) const;
    host::Vec3 FindLaunchPassVector(host::Vec3 startPos, host::Vec3 dest, float maxPower, float time);
    host::Vec3 AddNoiseToKick(host::Vec3 origin, host::Vec3 destination, float kickingAccuracy) const;

    void ChildBallToTransform(host::Node& parent);
    void DetachBallFromParent();

    host::Node* TopTargetPosition() const { return topTargetPosition; }
    host::Node* MiddleTargetPosition() const { return middleTargetPosition; }

    // Scene configuration.
    host::Node* ballMesh = nullptr;
    host::Node* topTargetPosition = nullptr;
    host::Node* middleTargetPosition = nullptr;

private:
    Player* owner = nullptr;
    Player* lastTouch = nullptr;
    Player* deflectedBy = nullptr;
    float ballRadius = 0.11f;
    float tempFloat = 0.0f;
    float friction = -5.0f;
    [[maybe_unused]] float maxVelocity = 0.0f;  // declared for the scene; nothing reads it
    int groundMask = 0;
    host::RaycastHit hit;
    host::RigidBody* body = nullptr;
    host::SphereCollider* sphere = nullptr;
    host::Vec3 frictionVector;
    host::Vec3 oldPosition;
    host::Vec3 tempVec;
    host::Vec3 toTarget;
    host::Vec3 toTargetXZ;
};

}  // namespace Entities
