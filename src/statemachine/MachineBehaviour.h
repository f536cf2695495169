#pragma once
// A scene object that hosts a machine. The frame loop's hooks reach the current state: Tick runs
// a pending switch and Execute, PhysicsTick and LateTick forward to PhysicsExecute and
// PostExecute, Custom (driven by the host's own periodic routine) to CustomExecute. The machine's
// name is the node's name.

#include "host/Component.h"
#include "statemachine/MachineState.h"

class MachineBehaviour : public host::Component, public MachineCore {
public:
    MachineBehaviour() : MachineCore(/*refuseWhilePending=*/false) {}

    void OnStart() override { Initialize(); }
    virtual void Initialize() { InitializeMachine(); }
    // The periodic AI tick.
    virtual void Custom() { ForwardCustom(); }
    void Tick() override { TickMachine(); }
    void PhysicsTick() override { ForwardPhysics(); }
    void LateTick() override { ForwardPost(); }
    void OnIkPass(int layerIndex) override { ForwardIk(layerIndex); }
    void OnContactEnter(const host::Contact& c) override { Current().OnContactEnter(c); }
    void OnContactStay(const host::Contact& c) override { Current().OnContactStay(c); }
    void OnContactExit(const host::Contact& c) override { Current().OnContactExit(c); }
    void OnZoneEnter(host::Collider& other) override { Current().OnZoneEnter(other); }
    void OnZoneStay(host::Collider& other) override { Current().OnZoneStay(other); }
    void OnZoneExit(host::Collider& other) override { Current().OnZoneExit(other); }

    bool IsPreviousState(std::type_index type) const {
        return previousState && std::type_index(typeid(*previousState)) == type;
    }
    template <class T>
    bool IsPreviousState() const {
        return IsPreviousState(typeid(T));
    }

    std::string name() const override;
    void set_name(const std::string& value) override;
};
