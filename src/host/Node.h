#pragma once
// A node of the scene graph: name, tag, layer, active flag, a place in the hierarchy, a transform
// and the components that give it behaviour. Nodes are owned by their parent; the root by the
// scene.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Component.h"
#include "host/Math.h"

namespace host {

class Scene;

class Node {
public:
    Node(Scene& scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Scene& GetScene() const { return *scene_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Active flags: a node takes part in the frame only when it and all its ancestors are active.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    // Part of a template's inert copy: never created, started, ticked or drawn.
    bool IsTemplatePrototype() const { return inert_; }

    // Hierarchy.
    Node* Parent() const { return parent_; }
    // Moves this node under `parent` (the scene root when null), keeping its world pose.
    void SetParent(Node* parent);
    std::size_t ChildCount() const { return children_.size(); }
    Node* Child(std::size_t index) const { return children_[index].get(); }
    // First direct child with this name, or null.
    Node* FindChild(std::string_view name) const;
    // First node with this name in the subtree below this node (depth first), or null.
    Node* FindDescendant(std::string_view name) const;
    // Creates an empty child node.
    Node& AddChild(std::string name);

    // Transform. Positions and rotations without "Local" are in world space.
    Vec3 Position() const {
        if (worldDirty_) UpdateWorld();
        return worldPosition_;
    }
    Quat Rotation() const {
        if (worldDirty_) UpdateWorld();
        return worldRotation_;
    }
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& rotation);
    void SetPositionAndRotation(const Vec3& world, const Quat& rotation);
    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalPosition(Vec3 local);
    void SetLocalRotation(Quat local);
    Vec3 Forward() const { return Rotation().Forward(); }
    // Turns the node so that its forward points at `point`.
    void LookAt(Vec3 point, Vec3 up = Vec3::Up());
    // Turns the node about the world vertical axis through its own position.
    void RotateYaw(float degrees);
    Vec3 TransformPoint(Vec3 local) const { return Position() + Rotation().Rotate(local); }
    // Changes whenever this node's world transform may have changed (its own or an ancestor's).
    std::uint32_t TransformVersion() const { return transformVersion_; }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const;
    // Calls `f(T&)` for every T in this subtree, depth first, without collecting them.
    template <class T, class F>
    void ForEachComponentInChildren(F&& f) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    void MarkTransformDirty();
    void UpdateWorld() const;
    void RefreshActiveInHierarchy(bool parentActive);
    void AttachComponent(std::unique_ptr<Component> component, unsigned hooks);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool inert_ = false;  // part of a template prototype: never created, started or ticked
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_;
    Quat localRotation_;
    mutable Vec3 worldPosition_;
    mutable Quat worldRotation_;
    mutable bool worldDirty_ = false;
    std::uint32_t transformVersion_ = 0;
};

template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component), HooksOf<T>());
    return ref;
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* Node::GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (T* t = child->GetComponentInChildren<T>()) return t;
    }
    return nullptr;
}

template <class T>
void Node::GetComponentsInChildren(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->GetComponentsInChildren(out);
}

template <class T, class F>
void Node::ForEachComponentInChildren(F&& f) const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
    }
    for (const auto& child : children_) child->ForEachComponentInChildren<T>(f);
}

inline bool Component::IsActiveAndEnabled() const {
    return enabled_ && node_->ActiveInHierarchy() && !node_->IsDestroyed();
}

}  // namespace host
