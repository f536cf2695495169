#pragma once
// A component on a scene node, with the hooks the frame loop calls.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace host {

class Node;
class Scene;
class Collider;
struct Contact;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& GetNode() const { return *node_; }
    Scene& GetScene() const;
    // The scene of the node the component is on; null for one on no node (made on its own).
    Scene* SceneOrNull() const;
    const std::string& NodeName() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled, on a node that is active in the hierarchy and not being destroyed (defined in
    // Node.h: the frame loop and the physics ask it of every component, every step).
    inline bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

    // Hooks, in the order the loop calls them: once OnCreate (when the component is made, or when
    // the template that makes it has been built), once OnStart before its first frame; then each
    // frame PhysicsTick and the contact and zone hooks per physics step, Tick, LateTick, and the
    // frame end and the animation update with its IK pass.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    // At the start of every frame, once the input layer has advanced and before the frame's first
    // physics step: for what is gathered once for the whole frame.
    virtual void FrameStart() {}
    virtual void PhysicsTick() {}
    virtual void Tick() {}
    virtual void LateTick() {}
    // After every component's late tick, before the animation update: for readers of what the
    // whole frame did, whoever did it.
    virtual void FrameEnd() {}
    virtual void OnContactEnter(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactExit(const Contact&) {}
    virtual void OnZoneEnter(Collider&) {}
    virtual void OnZoneStay(Collider&) {}
    virtual void OnZoneExit(Collider&) {}
    virtual void OnIkPass(int /*layerIndex*/) {}
    virtual void OnPressDown() {}
    // A press that comes to nothing (let go off the control, or taken away by the system) hears
    // this first, then its OnPressUp like any other.
    virtual void OnPressCancel() {}
    virtual void OnPressUp() {}
    // An event placed in an animation clip, naming the operation it calls on the node's components.
    virtual void OnAnimationEvent(std::string_view /*functionName*/) {}
    // Run by the host's own systems (the animator) after every late tick.
    virtual void AnimationUpdate(float /*frameSeconds*/) {}
    // Called when the component is removed at the end of the frame in which its node was destroyed.
    virtual void OnDestroy() {}

    // Periodic routines in scaled game time: after `interval()` seconds (read afresh before every
    // wait), `body` runs, and so on until stopped. Routines run after the frame ticks.
    void StartRoutine(std::string_view name, std::function<float()> interval, std::function<void()> body);
    void StopRoutine(std::string_view name);

private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool created_ = false;
    unsigned hooks_ = 0;
};

// Which per-frame hooks a component type overrides, so that the loop calls only those.
enum HookBits : unsigned {
    kHookPhysicsTick = 1u << 0,
    kHookTick = 1u << 1,
    kHookLateTick = 1u << 2,
    kHookAnimation = 1u << 3,
    kHookStart = 1u << 4,
    kHookFrameEnd = 1u << 5,
    kHookFrameStart = 1u << 6,
};

template <class T>
constexpr unsigned HooksOf() {
    unsigned mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::PhysicsTick), void (Component::*)()>) mask |= kHookPhysicsTick;
    if constexpr (!std::is_same_v<decltype(&T::Tick), void (Component::*)()>) mask |= kHookTick;
    if constexpr (!std::is_same_v<decltype(&T::LateTick), void (Component::*)()>) mask |= kHookLateTick;
    if constexpr (!std::is_same_v<decltype(&T::AnimationUpdate), void (Component::*)(float)>) mask |= kHookAnimation;
    if constexpr (!std::is_same_v<decltype(&T::OnStart), void (Component::*)()>) mask |= kHookStart;
    if constexpr (!std::is_same_v<decltype(&T::FrameEnd), void (Component::*)()>) mask |= kHookFrameEnd;
    if constexpr (!std::is_same_v<decltype(&T::FrameStart), void (Component::*)()>) mask |= kHookFrameStart;
    return mask;
}

}  // namespace host
