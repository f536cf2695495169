/*
 * Declares the calls a machine makes on its states, with the host and machine types only
 * forward-declared so that it needs no other header.
 */
#pragma once

class MachineInterface;

namespace host {
class Collider;
struct Contact;
}  // namespace host

// What every state offers its machine.
class StateInterface {
public:
    virtual ~StateInterface() = default;
    // InitializeMachine calls this in registration order, before the machine's first Enter.
    virtual void Initialize() = 0;
    virtual void Enter() = 0;
    virtual void Execute() = 0;
    virtual void PhysicsExecute() = 0;
    virtual void PostExecute() = 0;
    // Runs while this state is still the current one, directly before the machine moves to its
    // target.
    virtual void Exit() = 0;
    virtual void OnContactEnter(const host::Contact& contact) = 0;
    virtual void OnContactStay(const host::Contact& contact) = 0;
    virtual void OnContactExit(const host::Contact& contact) = 0;
    virtual void OnZoneEnter(host::Collider& other) = 0;
    virtual void OnZoneStay(host::Collider& other) = 0;
    virtual void OnZoneExit(host::Collider& other) = 0;
    virtual void OnIkPass(int layerIndex) = 0;
    virtual bool isActive() const = 0;
    virtual MachineInterface* machine() const = 0;
};
