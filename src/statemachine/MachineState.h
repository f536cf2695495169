#pragma once
// A state that is itself a machine, so that machines nest. Its name is its parent machine's name,
// a dot and its own full type name. Leaving and re-entering it keeps its inner state; the inner
// states never receive the periodic AI tick.

#include "statemachine/MachineCore.h"

class MachineState : public State, public MachineCore {
public:
    MachineState() : MachineCore(/*refuseWhilePending=*/true) {}

    void Initialize() override;
    void Execute() override { TickMachine(); }
    void PhysicsExecute() override { ForwardPhysics(); }
    void PostExecute() override { ForwardPost(); }
    void OnIkPass(int layerIndex) override { ForwardIk(layerIndex); }
    void OnContactEnter(const host::Contact& c) override { Current().OnContactEnter(c); }
    void OnContactStay(const host::Contact& c) override { Current().OnContactStay(c); }
    void OnContactExit(const host::Contact& c) override { Current().OnContactExit(c); }
    void OnZoneEnter(host::Collider& other) override { Current().OnZoneEnter(other); }
    void OnZoneStay(host::Collider& other) override { Current().OnZoneStay(other); }
    void OnZoneExit(host::Collider& other) override { Current().OnZoneExit(other); }

    std::string name() const override { return name_; }
    void set_name(const std::string& value) override { name_ = value; }

private:
    std::string name_;
};

class MachineBehaviour;

template <class T>
T* State::GetMachine() const {
    if (!machine_) return nullptr;
    if (auto* t = dynamic_cast<T*>(machine_)) return t;
    std::string text = machine_->name() + ".GetMachine() cannot return the type you requested!";
    if constexpr (std::is_base_of_v<MachineState, T>) {
        text += "\tYour machine is derived from MachineBehaviour not MachineState!";
    } else if constexpr (std::is_base_of_v<MachineBehaviour, T>) {
        text += "\tYour machine is derived from MachineState not MachineBehaviour!";
    } else {
        text += "\n";
    }
    throw MachineError(text + InvalidCastError().what());
}
