/*
 * Ties a shape to the physics world's register and to its node's pose. Creation registers the
 * collider, and both the destroy hook and the destructor take it out while a world is set. The
 * world shape is built only when asked for.
 */
#include "host/physics/Collider.h"

#include <algorithm>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/physics/PhysicsWorld.h"

namespace host {

Collider::~Collider() {
    if (world_) world_->Unregister(*this);
}

void Collider::OnCreate() { GetScene().Physics().Register(*this); }

void Collider::OnDestroy() {
    if (world_) world_->Unregister(*this);
}

void Collider::SetRestitution(float restitution) { restitution_ = std::clamp(restitution, 0.0f, 1.0f); }

void Collider::SetFriction(float friction) { friction_ = std::clamp(friction, 0.0f, 1.0f); }

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    InvalidateShape();
}

void Collider::SetOnlyTag(std::string tag) {
    if (tag == onlyTag_) return;
    onlyTag_ = std::move(tag);
    // The world groups zones by this tag, so a change must reach it; before registration there is
    // no world to tell.
    if (world_) world_->MarkTagGroupsDirty();
}

const geometry::WorldShape& Collider::Shape() const {
    const Node& node = GetNode();
    // A moved node is noticed by its version number, a changed dimension or centre by the flag.
    // The returned reference is to the cache, so a later rebuild changes what it shows.
    if (shapeStale_ || shapeVersion_ != node.TransformVersion()) {
        shape_ = BuildShape(node.Position(), node.Rotation());
        shapeVersion_ = node.TransformVersion();
        shapeStale_ = false;
    }
    return shape_;
}

}  // namespace host
