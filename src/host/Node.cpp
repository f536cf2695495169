/*
 * Keeps the node tree, with the pose and active flag that a node derives from its ancestors. World
 * poses are cached: setters store a local pose and mark the subtree dirty, and the next read
 * recomputes from the ancestors down. The active flag is instead pushed through the whole subtree
 * at once. Reparenting and attaching components also move the scene's structure version on.
 */
#include "host/Node.h"

#include "host/Contact.h"
#include "host/Scene.h"

namespace host {

// Needs an attached component, since AttachComponent is what sets node_; SceneOrNull answers null
// before that.
Scene& Component::GetScene() const { return node_->GetScene(); }
Scene* Component::SceneOrNull() const { return node_ ? &node_->GetScene() : nullptr; }
const std::string& Component::NodeName() const { return node_->Name(); }

void Component::StartRoutine(std::string_view name, std::function<float()> interval, std::function<void()> body) {
    GetScene().StartRoutine(*this, name, std::move(interval), std::move(body));
}

void Component::StopRoutine(std::string_view name) { GetScene().StopRoutine(*this, name); }

const std::string& Contact::Tag() const {
    static const std::string kNone;
    return node ? node->Tag() : kNone;
}

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// Members are destroyed in reverse order of declaration: this node's components first, then its
// children with their subtrees.
Node::~Node() = default;

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// Leaves activeSelf_ alone, so a child that was switched off itself stays off when its parent
// comes back on.
void Node::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    activeInHierarchy_ = now;
    for (auto& child : children_) child->RefreshActiveInHierarchy(now);
}

void Node::SetParent(Node* parent) {
    if (!parent) parent = &scene_->Root();
    if (parent == parent_ || parent == this) return;
    for (Node* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // Read under the old parent, before the links change; the last step turns it into a local pose
    // under the new one.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    std::unique_ptr<Node> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == this) {
                // Taken out before the erase, which would otherwise destroy this node and its
                // subtree.
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
        }
    }
    parent_ = parent;
    parent->children_.push_back(std::move(self));
    ++scene_->structureVersion_;
    RefreshActiveInHierarchy(parent->activeInHierarchy_);
    SetPositionAndRotation(worldPos, worldRot);
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

Node* Node::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
        if (Node* n = child->FindDescendant(name)) return n;
    }
    return nullptr;
}

Node& Node::AddChild(std::string name) { return scene_->CreateNode(std::move(name), this); }

// With the parent at (1, 0, 0) and yawed 90 degrees, local (0, 0, 2) turns to (2, 0, 0) and lands
// at (3, 0, 0).
void Node::UpdateWorld() const {
    if (!worldDirty_) return;
    if (parent_) {
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_.Rotate(localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldPosition_ = localPosition_;
    }
    worldDirty_ = false;
}

void Node::MarkTransformDirty() {
    ++transformVersion_;
    // A node is read (made clean) only after its ancestors, so below a dirty node everything is
    // dirty already and has had its version moved on since anyone last read it.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (auto& child : children_) child->MarkTransformDirty();
}

void Node::SetLocalPosition(Vec3 local) {
    localPosition_ = local;
    MarkTransformDirty();
}

void Node::SetLocalRotation(Quat local) {
    localRotation_ = local.Normalized();
    MarkTransformDirty();
}

// Undoes UpdateWorld: under that same parent, world (3, 0, 0) less (1, 0, 0) is (2, 0, 0), turned
// back to (0, 0, 2). Inverse() only negates x, y and z, which is right for unit rotations alone,
// hence the normalising in the rotation setters.
void Node::SetPosition(const Vec3& world) {
    if (parent_) {
        const Quat inv = parent_->Rotation().Inverse();
        localPosition_ = inv.Rotate(world - parent_->Position());
    } else {
        localPosition_ = world;
    }
    MarkTransformDirty();
}

void Node::SetRotation(const Quat& rotation) {
    const Quat world = rotation.Normalized();
    localRotation_ = parent_ ? parent_->Rotation().Inverse() * world : world;
    MarkTransformDirty();
}

void Node::SetPositionAndRotation(const Vec3& world, const Quat& rotation) {
    if (parent_) {
        const Quat inv = parent_->Rotation().Inverse();
        localPosition_ = inv.Rotate(world - parent_->Position());
        localRotation_ = (inv * rotation).Normalized();
    } else {
        localPosition_ = world;
        localRotation_ = rotation.Normalized();
    }
    MarkTransformDirty();
}

void Node::LookAt(Vec3 point, Vec3 up) {
    const Vec3 dir = point - Position();
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, up));
}

// The yaw stands on the left, so it applies after the present rotation, about the world's vertical
// and not the node's own tilted axis.
void Node::RotateYaw(float degrees) { SetRotation(Quat::Yaw(degrees) * Rotation()); }

// The component is linked to its node before the scene registers it. `c` stays valid after the
// move, as only the owning pointer changes hands.
void Node::AttachComponent(std::unique_ptr<Component> component, unsigned hooks) {
    Component& c = *component;
    c.node_ = this;
    c.hooks_ = hooks;
    components_.push_back(std::move(component));
    ++scene_->structureVersion_;
    scene_->RegisterComponent(c, hooks);
}

}  // namespace host
