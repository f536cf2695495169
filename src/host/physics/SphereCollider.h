#pragma once
// A sphere of `Radius()` around the collider's centre.

#include "host/physics/Collider.h"

namespace host {

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f) : Collider(geometry::ShapeKind::Sphere), radius_(radius) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius);

    float BoundingRadius() const override;

protected:
    geometry::WorldShape BuildShape(Vec3 position, Quat rotation) const override;

private:
    float radius_;
};

}  // namespace host
