#pragma once
// The zone inside a goal: the ball entering it in open play is a goal against its owner.

#include "host/Component.h"
#include "host/Math.h"

namespace host {
class BoxCollider;
}

namespace Entities {

class Team;

class Goal : public host::Component {
public:
    void OnCreate() override;
    void OnZoneEnter(host::Collider& other) override;

    // The goal's place on its goal line; its forward points into the pitch.
    host::Vec3 Position() const;
    host::Vec3 Forward() const;
    // The mouth of the goal, between the posts and under the bar: the zone's width and height.
    float Width() const;
    float Height() const;

    Team* owner = nullptr;  // the team that defends this goal

private:
    host::BoxCollider* box = nullptr;
};

}  // namespace Entities
