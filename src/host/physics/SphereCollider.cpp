/*
 * Turns a pose and a centre offset into a sphere's world shape.
 */
#include "host/physics/SphereCollider.h"

#include <algorithm>

namespace host {

void SphereCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    InvalidateShape();
}

// Holds for every rotation: a centre 3 away with radius 2 reaches 5.
float SphereCollider::BoundingRadius() const { return Center().Magnitude() + radius_; }

geometry::WorldShape SphereCollider::BuildShape(Vec3 position, Quat rotation) const {
    return geometry::WorldShape::Sphere(position + rotation.Rotate(Center()), radius_);
}

}  // namespace host
