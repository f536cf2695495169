/*
 * Turns radius, height and axis into a world-space segment with a radius, and marks the cached
 * shape stale when the radius changes.
 */
#include "host/physics/CapsuleCollider.h"

#include <algorithm>

namespace host {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    InvalidateShape();
}

float CapsuleCollider::BoundingRadius() const { return Center().Magnitude() + std::max(radius_, height_ * 0.5f); }

geometry::WorldShape CapsuleCollider::BuildShape(Vec3 position, Quat rotation) const {
    const Vec3 local = axis_ == Axis::X ? Vec3::Right() : (axis_ == Axis::Y ? Vec3::Up() : Vec3::Forward());
    const Vec3 axis = rotation.Rotate(local);
    const Vec3 centre = position + rotation.Rotate(Center());
    // A capsule shorter than its diameter is a sphere.
    const float half = std::max(0.0f, height_ * 0.5f - radius_);
    // With radius 0.5 and height 2, `half` is 0.5, so the caps end 1 from the centre.
    return geometry::WorldShape::Capsule(centre - axis * half, centre + axis * half, radius_);
}

}  // namespace host
