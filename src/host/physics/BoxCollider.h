#pragma once
// A box of `HalfExtents()` on its node's local axes, turned with the node.

#include "host/physics/Collider.h"

namespace host {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec3 halfExtents = {0.5f, 0.5f, 0.5f})
        : Collider(geometry::ShapeKind::Box), halfExtents_(halfExtents) {}

    Vec3 HalfExtents() const { return halfExtents_; }

    float BoundingRadius() const override;

protected:
    geometry::WorldShape BuildShape(Vec3 position, Quat rotation) const override;

private:
    Vec3 halfExtents_;
};

}  // namespace host
