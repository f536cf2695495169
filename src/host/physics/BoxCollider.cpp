/*
 * Places a node's box in world space for the geometry queries and bounds its reach by offset plus
 * half-diagonal.
 */
#include "host/physics/BoxCollider.h"

namespace host {

float BoxCollider::BoundingRadius() const { return Center().Magnitude() + halfExtents_.Magnitude(); }

geometry::WorldShape BoxCollider::BuildShape(Vec3 position, Quat rotation) const {
    return geometry::WorldShape::Box(position + rotation.Rotate(Center()), rotation, halfExtents_);
}

}  // namespace host
