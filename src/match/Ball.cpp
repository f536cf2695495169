#include "match/Ball.h"

#include <algorithm>
#include <cmath>

#include "host/Random.h"
#include "host/Scene.h"
#include "host/physics/LayerMask.h"
#include "host/physics/RigidBody.h"
#include "host/physics/SphereCollider.h"
#include "match/Goal.h"
#include "player/Player.h"
#include "team/Team.h"

namespace Entities {

using host::Vec3;

Ball::~Ball() {
    if (host::Scene* scene = SceneOrNull()) scene->ClearSingle(this);
}

void Ball::OnCreate() {
    GetScene().SetSingle<Ball>(this);
    body = GetNode().GetComponent<host::RigidBody>();
    sphere = GetNode().GetComponent<host::SphereCollider>();
    if (sphere) ballRadius = sphere->Radius();
    groundMask = host::LayerMask::GetMask("Ground");
}

void Ball::SetFriction(float value) { friction = std::clamp(value, -5.0f, 0.0f); }

void Ball::PhysicsTick() {
    if (body) velocityIntoStep = body->Velocity();
    if (!body || body->IsKinematic()) return;
    // The probe runs from the ball's centre to just below its lowest point, so that a ball in the
    // air gets no friction.
    if (!GetScene().Physics().Raycast(Centre(), -Vec3::Up(), ballRadius + 0.05f, groundMask, hit)) return;
    const Vec3 velocity = body->Velocity();
    // Divided out here rather than normalised: a crawl too slow for Normalized() still has a
    // direction, and must still be stopped.
    const float speed = velocity.Magnitude();
    const Vec3 n = speed > 0.0f ? velocity / speed : Vec3::Zero();
    frictionVector = Vec3(n.x, 0.0f, n.z);
    const float dt = host::Time::kFixedStep;
    const Vec3 flat = velocity.Flat();
    // The deceleration of one step would carry a slow ball back the way it came; stop it instead,
    // exactly: a force that cancels the speed over the step leaves a rounding residue behind.
    if (flat.Magnitude() <= std::fabs(friction) * frictionVector.Magnitude() * dt) {
        body->SetVelocity(Vec3(0.0f, velocity.y, 0.0f));
        return;
    }
    body->AddForce(frictionVector * friction, host::ForceMode::Acceleration);
}

Vec3 Ball::Centre() const { return GetNode().Position(); }

Vec3 Ball::Position() const { return Centre().Flat(); }

void Ball::SetPosition(Vec3 position) {
    // The position given is where the ball stands: its centre is a radius above it.
    GetNode().SetPosition(position + Vec3::Up() * ballRadius);
}

void Ball::Kick(const KickData& data) {
    if (data.ballKickType == Others::Enums::BallKickType::longBall) {
        body->SetVelocity(FindLaunchPassVector(Position(), data.destination, data.power, data.time));
    } else {
        body->SetVelocity((data.destination - Position()).Normalized() * data.power);
    }
}

void Ball::Kick(Vec3 dir, float power) { body->AddForce(dir.Normalized() * power, host::ForceMode::Impulse); }

void Ball::Trap() {
    body->SetAngularVelocity(Vec3::Zero());
    body->SetVelocity(Vec3::Zero());
}

float Ball::FindPower(Vec3 startPos, Vec3 dest, float finalVelocity) const {
    return std::sqrt(finalVelocity * finalVelocity - 2.0f * friction * host::Distance(startPos, dest));
}

float Ball::FindPower(Vec3 startPos, Vec3 dest, float finalVelocity, float maxPower) const {
    return std::clamp(FindPower(startPos, dest, finalVelocity), 0.0f, std::max(0.0f, maxPower));
}

float Ball::TimeToCoverDistance(Vec3 from, Vec3 to, float initialVel) const {
    const float d = host::Distance(from, to);
    if (friction == 0.0f) return initialVel > 0.0f ? d / initialVel : (d == 0.0f ? 0.0f : -1.0f);
    const float k = initialVel * initialVel + 2.0f * friction * d;
    if (k <= 0.0f) return -1.0f;
    return (std::sqrt(k) - initialVel) / friction;
}

Vec3 Ball::FuturePosition(Vec3 startPos, Vec3 dir, float power, float arriveVelocity) const {
    if (friction == 0.0f) return startPos;
    return startPos + dir * std::fabs((arriveVelocity * arriveVelocity - power * power) / (2.0f * friction));
}

Vec3 Ball::FindLaunchPassVector(Vec3 startPos, Vec3 dest, float maxPower, float time) {
    toTarget = dest - startPos;
    toTargetXZ = Vec3(toTarget.x, 0.0f, toTarget.z);
    // A flight of no time cannot be planned: drive the ball flat at full power instead.
    if (!(time > 0.0f) || !std::isfinite(time)) {
        toTargetXZ = toTargetXZ.Normalized() * maxPower;
        return toTargetXZ;
    }
    const float speed = std::clamp(toTargetXZ.Magnitude() / time, 0.0f, std::max(0.0f, maxPower));
    toTargetXZ = toTargetXZ.Normalized() * speed;
    const float g = GetScene().Physics().Gravity().Magnitude();
    return {toTargetXZ.x, toTarget.y / time + 0.5f * g * time, toTargetXZ.z};
}

Vec3 Ball::AddNoiseToKick(Vec3 origin, Vec3 destination, float kickingAccuracy) const {
    const Vec3 v = destination - origin;
    const float r = host::GameRandom().Range(-1.0f, 1.0f);
    const float angle = (1.0f - kickingAccuracy) * r * destination.Magnitude();
    return origin + host::Quat::Yaw(angle).Rotate(Vec3(v.x, 0.0f, v.z));
}

void Ball::ChildBallToTransform(host::Node& parent) { GetNode().SetParent(&parent); }

void Ball::DetachBallFromParent() { GetNode().SetParent(nullptr); }

void Ball::SetDeflectedBy(Player* value, bool goingIn) {
    if (deflections == kDeflectionsKept) {
        std::rotate(deflection.begin(), deflection.begin() + 1, deflection.end());
        --deflections;
    }
    deflection[static_cast<std::size_t>(deflections++)] = {value, goingIn};
}

const Player* Ball::ScorerFor(const Team& scoringTeam) const {
    const Player* scorer = lastTouch;
    for (int i = 0; i < deflections; ++i) {
        const Deflection& d = deflection[static_cast<std::size_t>(i)];
        const bool attacker = d.player->Team() == &scoringTeam;
        const bool attackersBall = scorer && scorer->Team() == &scoringTeam;
        // An attacker's touch makes it his; a defender's takes it from the attacker only where the
        // ball was missing the goal before he turned it in.
        if (attacker || !attackersBall || !d.goingIn) scorer = d.player;
    }
    return scorer;
}

bool Ball::OnItsWayInto(const Goal& goal) const {
    const Vec3 forward = goal.Forward().Flat().Normalized();  // out of the goal, into the pitch
    const Vec3 across = host::Cross(Vec3::Up(), forward).Normalized();
    const Vec3 centre = Centre();
    const float closing = -host::Dot(velocityIntoStep, forward);
    const float distance = host::Dot(centre - goal.Position(), forward);
    if (!(closing > 0.0f) || distance < 0.0f) return false;
    const float t = distance / closing;
    const Vec3 atLine = centre + velocityIntoStep * t;
    const float g = GetScene().Physics().Gravity().Magnitude();
    const float height = centre.y + velocityIntoStep.y * t - 0.5f * g * t * t;
    return std::abs(host::Dot(atLine - goal.Position(), across)) <= goal.Width() * 0.5f + ballRadius &&
           height <= goal.Height() + ballRadius;
}

}  // namespace Entities
