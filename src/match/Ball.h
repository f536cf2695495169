#pragma once
// The match ball: a dynamic sphere with a rolling friction of its own, and the kinematics the AI
// plans passes and shots with. Kicks set its velocity directly.

#include <array>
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

class Goal;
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
        deflections = 0;
    }
    // The last player the ball touched: the one who played it, or one it bounced off since.
    Player* LastToTouch() const {
        return deflections > 0 ? deflection[static_cast<std::size_t>(deflections - 1)].player : lastTouch;
    }
    // The ball bounced off a player since it was last played; `goingIn`: it was then on its way
    // into the goal his side defends.
    void SetDeflectedBy(Player* value, bool goingIn = false);
    // Who a goal for `scoringTeam` is credited to, as football credits it: the player of that side
    // whose kick or touch sent the ball on its way. A block, a deflection or a keeper's parry that
    // still goes in leaves it his; an own goal is a defender's (or keeper's) touch that turned a ball
    // that would have missed into his own net, or a ball his own side played there with no attacker
    // on it since.
    const Player* ScorerFor(const Team& scoringTeam) const;
    // The ball, as it came into this physics step, is on its way between the posts and under the
    // bar of `goal` (flying on as it goes, before friction and bounces).
    bool OnItsWayInto(const Goal& goal) const;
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
    // The bounces since the ball was last played, the latest last (a longer run keeps its last).
    struct Deflection {
        Player* player = nullptr;
        bool goingIn = false;
    };
    static constexpr int kDeflectionsKept = 4;
    std::array<Deflection, kDeflectionsKept> deflection{};
    int deflections = 0;
    host::Vec3 velocityIntoStep;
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
