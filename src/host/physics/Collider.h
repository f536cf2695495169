#pragma once
// The base of every collider: a shape on a scene node, solid or a trigger zone. A collider belongs
// to the RigidBody on its own node and moves with it; without one it is static. Its tag and layer
// are its node's.

#include <cstdint>
#include <string>

#include "host/Component.h"
#include "host/Node.h"
#include "host/physics/Geometry.h"

namespace host {

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
public:
    ~Collider() override;

    geometry::ShapeKind Kind() const { return kind_; }

    // A trigger is a zone: it reports what overlaps it and stops nothing.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger) { trigger_ = trigger; }

    // The body this collider moves with, or null for a static collider.
    RigidBody* Body() const { return body_; }

    // Surface response, each 0..1. A contact uses the mean of the two colliders' values.
    float Restitution() const { return restitution_; }
    void SetRestitution(float restitution);
    float Friction() const { return friction_; }
    void SetFriction(float friction);

    // Offset of the shape from its node, in the node's local frame.
    Vec3 Center() const { return center_; }
    void SetCenter(Vec3 center);

    const std::string& Tag() const { return GetNode().Tag(); }
    int Layer() const { return GetNode().Layer(); }

    // A zone with a tag filter tests and reports only colliders whose node has this tag; empty
    // (the default) means every collider.
    const std::string& OnlyTag() const { return onlyTag_; }
    void SetOnlyTag(std::string tag);

    // The shape placed at the node's current pose.
    const geometry::WorldShape& Shape() const;
    // How far from its node's origin the shape reaches, in any direction.
    virtual float BoundingRadius() const = 0;

    void OnCreate() override;
    void OnDestroy() override;

protected:
    explicit Collider(geometry::ShapeKind kind) : kind_(kind) {}
    // Subclasses call this when a dimension changes.
    void InvalidateShape() { shapeStale_ = true; }
    virtual geometry::WorldShape BuildShape(Vec3 position, Quat rotation) const = 0;

private:
    friend class PhysicsWorld;

    geometry::ShapeKind kind_;
    bool trigger_ = false;
    float restitution_ = 0.0f;
    float friction_ = 0.6f;
    Vec3 center_;
    std::string onlyTag_;

    mutable geometry::WorldShape shape_;
    mutable std::uint32_t shapeVersion_ = 0;
    mutable bool shapeStale_ = true;

    PhysicsWorld* world_ = nullptr;
    RigidBody* body_ = nullptr;
    int tagGroup_ = -1;  // index of the world's tag group for OnlyTag, -1 for none
};

}  // namespace host
