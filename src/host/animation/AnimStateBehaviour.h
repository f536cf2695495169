#pragma once
// Behaviours attached to animation states, and the registry that makes them by type name.
//
// A controller names the behaviour types of each state; every animator that runs the controller
// gets its own instances, made through the registry. Game code registers its types before it
// loads a controller that names them:
//
//     host::AnimStateBehaviourRegistry::Register<ShowNotification>("ShowNotification");

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/animation/AnimatorStateInfo.h"

namespace host {

class Animator;

class AnimStateBehaviour {
public:
    AnimStateBehaviour() = default;
    virtual ~AnimStateBehaviour() = default;
    AnimStateBehaviour(const AnimStateBehaviour&) = delete;
    AnimStateBehaviour& operator=(const AnimStateBehaviour&) = delete;

    // On the update that enters the state, on every later update that plays it (after its time
    // has advanced and its clip events have fired), and on the update that leaves it.
    virtual void OnAnimStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
    virtual void OnAnimStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
    virtual void OnAnimStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {}
};

class AnimStateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<AnimStateBehaviour>()>;

    // Registers (or replaces) the factory for a type name.
    static void Register(std::string typeName, Factory factory);
    template <class T>
    static void Register(std::string typeName) {
        static_assert(std::is_base_of_v<AnimStateBehaviour, T>);
        Register(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    static void Unregister(std::string_view typeName);
    static bool IsRegistered(std::string_view typeName);
    // A new instance, or null for a name nobody registered.
    static std::unique_ptr<AnimStateBehaviour> Create(std::string_view typeName);

    // A registration for the lifetime of this object; whatever was registered under the name
    // before comes back when it ends (for tests that stand in for the game's behaviours).
    class Scoped {
    public:
        Scoped(std::string typeName, Factory factory);
        ~Scoped();
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        std::string typeName_;
        Factory previous_;
    };
    template <class T>
    static Scoped RegisterScoped(std::string typeName) {
        return Scoped(std::move(typeName), [] { return std::make_unique<T>(); });
    }
};

}  // namespace host
