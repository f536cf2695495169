#pragma once
// A capsule: a cylinder with round ends, `Height()` long end to end (caps included), along one of
// its node's local axes (vertical by default, like a standing figure or a post; along x for a bar).

#include "host/physics/Collider.h"

namespace host {

class CapsuleCollider : public Collider {
public:
    enum class Axis { X, Y, Z };

    CapsuleCollider(float radius = 0.5f, float height = 2.0f, Axis axis = Axis::Y)
        : Collider(geometry::ShapeKind::Capsule), radius_(radius), height_(height), axis_(axis) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    Axis Direction() const { return axis_; }

    float BoundingRadius() const override;

protected:
    geometry::WorldShape BuildShape(Vec3 position, Quat rotation) const override;

private:
    float radius_;
    float height_;
    Axis axis_;
};

}  // namespace host
