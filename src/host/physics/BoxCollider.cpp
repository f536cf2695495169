/*
 * Gives the collider base a box's reach and world shape; changing the extents marks the cached
 * shape stale, so that it is rebuilt on the next request.
 */
#include "host/physics/BoxCollider.h"

#include <algorithm>

namespace host {

void BoxCollider::SetHalfExtents(Vec3 halfExtents) {
    halfExtents_ = {std::max(0.0f, halfExtents.x), std::max(0.0f, halfExtents.y), std::max(0.0f, halfExtents.z)};
    InvalidateShape();
}

// Offset plus half diagonal bounds the farthest corner, whatever the node's rotation.
float BoxCollider::BoundingRadius() const { return Center().Magnitude() + halfExtents_.Magnitude(); }

geometry::WorldShape BoxCollider::BuildShape(Vec3 position, Quat rotation) const {
    return geometry::WorldShape::Box(position + rotation.Rotate(Center()), rotation, halfExtents_);
}

}  // namespace host
