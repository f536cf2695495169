#include "player/SteeringBehaviours.h"

#include "common/Utilities.h"
#include "host/Node.h"
#include "host/Random.h"

using host::Vec3;

Vec3 SteeringBehaviours::Seek(Vec3 position, Vec3 target, float slowingRadius) {
    desiredVelocity = (target - position).Normalized() * maxSpeed;
    const float m = desiredVelocity.Magnitude();
    if (m <= slowingRadius) {
        // The slowing test compares the desired speed with the radius. A zero radius can only be
        // met by a zero desired speed, which stays zero rather than becoming 0/0.
        desiredVelocity =
            slowingRadius > 0.0f ? desiredVelocity.Normalized() * maxSpeed * (m / slowingRadius) : Vec3::Zero();
    }
    return desiredVelocity - velocity;
}

Vec3 SteeringBehaviours::Pursuit(Vec3 position, Vec3 target, Vec3 targetVelocity, float slowingRadius) {
    const float d = host::Distance(position, target);
    const float t = maxSpeed > 0.0f ? d / maxSpeed : 0.0f;
    const Vec3 q = position + targetVelocity.Normalized() * t;
    return Seek(q, target, slowingRadius);
}

Vec3 SteeringBehaviours::Seperation(float seperationDistance) const {
    Vec3 sum;
    const Vec3 own = GetNode().Position();
    for (const host::Node* node : seperationEntities) {
        const Vec3 other = node->Position();
        const float d = host::Distance(other, own);
        // A neighbour standing exactly on the player pushes in no direction.
        if (d <= seperationDistance && d > 0.0f) sum += (own - other).Normalized() * (seperationDistance / d);
    }
    return sum;
}

Vec3 SteeringBehaviours::AvoidCollision(Vec3 position, float avoidanceForceMagnitude, float seeAhead) const {
    const Vec3 f = velocity.Normalized();
    Vec3 ahead = position + f * std::sqrt(std::max(0.0f, seeAhead));
    // The nearest obstacle in front and within reach; equal distances keep list order, as a
    // stable sort of the list by distance would.
    const host::Node* obstacle = nullptr;
    float best = 0.0f;
    for (const host::Node* node : collisonAvoidanceEntities) {
        const Vec3 toNode = node->Position() - position;
        const float sq = toNode.SqrMagnitude();
        if (host::Dot(f, toNode.Normalized()) <= 0.0f || sq > seeAhead) continue;
        if (!obstacle || sq < best) {
            obstacle = node;
            best = sq;
        }
    }
    if (!obstacle) return Vec3::Zero();
    const Vec3 obstaclePosition = obstacle->Position();
    const Vec3 v = obstaclePosition - position;
    if (host::Dot(v.Normalized(), f) > 0.95f) {
        const float s = Others::Utilities::AngleDir(f, v, Vec3::Up());
        float yaw;
        if (s == -1.0f)
            yaw = 30.0f;
        else if (s == 1.0f)
            yaw = -30.0f;
        else
            yaw = host::GameRandom().Value() <= 0.5f ? 30.0f : -30.0f;
        ahead = position + host::Quat::Yaw(yaw).Rotate(v);
    }
    return (ahead - obstaclePosition).Normalized() * avoidanceForceMagnitude;
}
