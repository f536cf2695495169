#pragma once
// The base of every state. A state has no construction arguments: its machine makes it, once,
// and it reaches its host through `machine`.

#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>

#include "statemachine/MachineInterface.h"
#include "statemachine/StateInterface.h"

class MachineBehaviour;
class MachineState;

class State : public StateInterface {
public:
    State() = default;
    ~State() override = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    bool isActive() const override { return machine_ && machine_->IsCurrentState(typeid(*this)); }
    MachineInterface* machine() const override { return machine_; }

    // The machine as T, or null without a machine. A machine of another kind raises an error
    // naming the machine and what it is.
    template <class T>
    T* GetMachine() const;

    // The namespace-qualified type name, as in "States.Team.Attack".
    virtual std::string_view FullTypeName() const = 0;

    virtual void CustomExecute() {}
    void Execute() override {}
    void PhysicsExecute() override {}
    void PostExecute() override {}
    void OnContactEnter(const host::Contact&) override {}
    void OnContactStay(const host::Contact&) override {}
    void OnContactExit(const host::Contact&) override {}
    void OnZoneEnter(host::Collider&) override {}
    void OnZoneStay(host::Collider&) override {}
    void OnZoneExit(host::Collider&) override {}
    void OnIkPass(int) override {}
    void Initialize() override {}
    void Enter() override {}
    void Exit() override {}

private:
    friend class MachineCore;
    MachineInterface* machine_ = nullptr;
};

// A state of a known host: `owner()` is the machine as that host class. `Derived::kTypeName`
// gives the full type name.
template <class Owner, class Derived, class Base = State>
class StateOf : public Base {
public:
    std::string_view FullTypeName() const override { return Derived::kTypeName; }

protected:
    Owner* owner() const { return static_cast<Owner*>(this->machine()); }
};

// Makes states from type identifiers, for AddState(type).
class StateFactory {
public:
    using Make = std::function<std::unique_ptr<State>()>;
    template <class T>
    static void Register() {
        Add(typeid(T), [] { return std::unique_ptr<State>(std::make_unique<T>()); });
    }
    static void Add(std::type_index type, Make&& make);
    // Null when the type was never registered.
    static std::unique_ptr<State> Create(std::type_index type);
};

template <class T>
void MachineInterface::AddState() {
    static_assert(std::is_base_of_v<State, T>);
    StateFactory::Register<T>();
    AddState(typeid(T));
}

template <class T>
T* MachineInterface::CastState(State* state) {
    if (!state) return nullptr;
    if (auto* t = dynamic_cast<T*>(state)) return t;
    throw InvalidCastError();
}

template <class T>
T& MachineInterface::GetState() const {
    auto* t = dynamic_cast<T*>(&StateOfType(typeid(T)));
    if (!t) throw InvalidCastError();
    return *t;
}
