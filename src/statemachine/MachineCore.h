#pragma once
// The machine shared by both hosts: a scene object (MachineBehaviour) and a state that is itself
// a machine (MachineState). Changes are deferred: ChangeState records the target, and the next
// frame tick runs the old state's Exit, the new state's Enter and then its Execute.

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "statemachine/State.h"

class MachineCore : public MachineInterface {
public:
    void SetInitialState(std::type_index type) override;
    void ChangeState(std::type_index type) override;
    bool IsCurrentState(std::type_index type) const override;
    void AddState(std::type_index type) override;
    void RemoveState(std::type_index type) override;
    bool ContainsState(std::type_index type) const override;
    void RemoveAllStates() override;
    State& StateOfType(std::type_index type) const override;
    State* CurrentStatePointer() const override { return currentState; }
    State* PreviousStatePointer() const override { return previousState; }
    using MachineInterface::AddState;
    using MachineInterface::ChangeState;
    using MachineInterface::ContainsState;
    using MachineInterface::IsCurrentState;
    using MachineInterface::RemoveState;
    using MachineInterface::SetInitialState;

    // Registered states in registration order (the `States` of the machine).
    const std::vector<State*>& States() const { return order_; }
    State* NextStatePointer() const { return nextState; }
    State* InitialStatePointer() const { return initialState; }
    bool OnEnterFlag() const { return onEnter; }
    bool OnExitFlag() const { return onExit; }

protected:
    explicit MachineCore(bool refuseWhilePending) : refuseWhilePending_(refuseWhilePending) {}

    // The host registers its states here and calls SetInitialState.
    virtual void AddStates() = 0;

    void InitializeMachine();
    void TickMachine();
    void ForwardPhysics();
    void ForwardPost();
    void ForwardIk(int layerIndex);
    void ForwardCustom();
    bool BothFlags() const { return onEnter && onExit; }
    State& Current() const;

    State* currentState = nullptr;
    State* nextState = nullptr;
    State* initialState = nullptr;
    State* previousState = nullptr;
    bool onEnter = false;
    bool onExit = false;
    std::unordered_map<std::type_index, std::unique_ptr<State>> states;

private:
    template <class F>
    void WrapExecute(F&& call);

    std::vector<State*> order_;
    // Removed states stay alive: the current, next, initial and previous references may still
    // name them.
    std::vector<std::unique_ptr<State>> retired_;
    bool refuseWhilePending_;
};
