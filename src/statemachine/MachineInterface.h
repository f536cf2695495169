#pragma once
// What every machine offers: registering states, choosing the first, deferred changes, queries.
// Each type-taking operation exists for a compile-time type and for a type identifier.

#include <string>
#include <typeindex>

#include "statemachine/Errors.h"

class State;

namespace host {
class Collider;
struct Contact;
}  // namespace host

class MachineInterface {
public:
    virtual ~MachineInterface() = default;

    virtual void SetInitialState(std::type_index type) = 0;
    virtual void ChangeState(std::type_index type) = 0;
    virtual bool IsCurrentState(std::type_index type) const = 0;
    virtual void AddState(std::type_index type) = 0;
    virtual void RemoveState(std::type_index type) = 0;
    virtual bool ContainsState(std::type_index type) const = 0;
    virtual void OnContactEnter(const host::Contact& contact) = 0;
    virtual void OnContactStay(const host::Contact& contact) = 0;
    virtual void OnContactExit(const host::Contact& contact) = 0;
    virtual void OnZoneEnter(host::Collider& other) = 0;
    virtual void OnZoneStay(host::Collider& other) = 0;
    virtual void OnZoneExit(host::Collider& other) = 0;
    virtual void RemoveAllStates() = 0;
    virtual std::string name() const = 0;
    virtual void set_name(const std::string& value) = 0;

    // The state registered under `type`; KeyNotFoundError when there is none.
    virtual State& StateOfType(std::type_index type) const = 0;
    virtual State* CurrentStatePointer() const = 0;
    virtual State* PreviousStatePointer() const = 0;

    template <class T>
    void SetInitialState() {
        SetInitialState(typeid(T));
    }
    template <class T>
    void ChangeState() {
        ChangeState(typeid(T));
    }
    template <class T>
    bool IsCurrentState() const {
        return IsCurrentState(typeid(T));
    }
    template <class T>
    void AddState();
    template <class T>
    void RemoveState() {
        RemoveState(typeid(T));
    }
    template <class T>
    bool ContainsState() const {
        return ContainsState(typeid(T));
    }
    // The current or previous state as T: null stays null, a state of another type is InvalidCastError.
    template <class T>
    T* CurrentState() const {
        return CastState<T>(CurrentStatePointer());
    }
    template <class T>
    T* PreviousState() const {
        return CastState<T>(PreviousStatePointer());
    }
    template <class T>
    T& GetState() const;

private:
    template <class T>
    static T* CastState(State* state);
};
