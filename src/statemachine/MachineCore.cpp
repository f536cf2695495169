/*
 * Keeps one state per type and drives the current one through the frame. InitializeMachine has to
 * run before the ticks: it lets the host add its states, which StateFactory makes from the
 * registered makers, and starts from the initial one. After that ChangeState only records a
 * target, and TickMachine makes the switch at the start of the next tick. The states map owns the
 * states, and order_ must list the same ones.
 */
#include "statemachine/MachineCore.h"

#include <algorithm>
#include <mutex>

namespace {

// Machines are set up on several threads at once (games side by side).
std::mutex factoriesGuard;
// Built on first use, so that a registration made while globals are still being constructed finds
// it ready. Callers hold factoriesGuard.
std::unordered_map<std::type_index, StateFactory::Make>& Factories() {
    static std::unordered_map<std::type_index, StateFactory::Make> factories;
    return factories;
}

}  // namespace

void StateFactory::Add(std::type_index type, Make&& make) {
    const std::lock_guard lock(factoriesGuard);
    // The first maker given for a type stays; a later one is ignored.
    Factories().try_emplace(type, std::move(make));
}

std::unique_ptr<State> StateFactory::Create(std::type_index type) {
    Make make;
    {
        const std::lock_guard lock(factoriesGuard);
        const auto it = Factories().find(type);
        if (it == Factories().end()) return nullptr;
        make = it->second;
    }
    // Called after the lock is released: a maker that itself uses StateFactory would otherwise
    // lock the same mutex twice.
    return make();
}

void MachineCore::SetInitialState(std::type_index type) { initialState = &StateOfType(type); }

void MachineCore::ChangeState(std::type_index type) {
    if (refuseWhilePending_ && nextState) {
        throw MachineError(name() + " is already changing states, you must wait to call ChangeState()!\n");
    }
    previousState = currentState;
    const auto it = states.find(type);
    if (it == states.end()) {
        throw MachineError("\n" + name() +
                           ".ChangeState() cannot find the state in the machine!\tDid you add the state you are "
                           "trying to change to?\n" +
                           KeyNotFoundError().what());
    }
    // Asked for B and then C before a tick, a machine that does not refuse goes straight to C and
    // never enters B.
    onExit = true;
    nextState = it->second.get();
}

bool MachineCore::IsCurrentState(std::type_index type) const {
    return currentState && std::type_index(typeid(*currentState)) == type;
}

void MachineCore::AddState(std::type_index type) {
    if (states.contains(type)) return;
    std::unique_ptr<State> state = StateFactory::Create(type);
    if (!state) throw MachineError(name() + ".AddState() has no way to make a state of type " + type.name());
    state->machine_ = this;
    order_.push_back(state.get());
    states.emplace(type, std::move(state));
}

void MachineCore::RemoveState(std::type_index type) {
    const auto it = states.find(type);
    if (it == states.end()) return;
    std::erase(order_, it->second.get());
    retired_.push_back(std::move(it->second));
    states.erase(it);
}

bool MachineCore::ContainsState(std::type_index type) const { return states.contains(type); }

void MachineCore::RemoveAllStates() {
    for (auto& [type, state] : states) retired_.push_back(std::move(state));
    states.clear();
    order_.clear();
}

State& MachineCore::StateOfType(std::type_index type) const {
    const auto it = states.find(type);
    if (it == states.end()) throw KeyNotFoundError();
    return *it->second;
}

State& MachineCore::Current() const {
    if (!currentState) throw NullReferenceError();
    return *currentState;
}

void MachineCore::InitializeMachine() {
    AddStates();
    currentState = initialState;
    previousState = initialState;
    if (!initialState) {
        throw MachineError("\n" + name() +
                           ".nextState is null on Initialize()!\tDid you forget to call SetInitialState()?\n");
    }
    // By index, since an Initialize that adds a state grows order_ and could invalidate iterators;
    // the added state is initialized in this loop too.
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i]->Initialize();
    onEnter = true;
    onExit = false;
}

// Also catches a NullReferenceError thrown by the state's own code; the original text ends the new
// message, and other exceptions pass through.
template <class F>
void MachineCore::WrapExecute(F&& call) {
    try {
        call();
    } catch (const NullReferenceError& e) {
        const char* text =
            initialState ? ".currentState is null when calling Execute()!\tDid you change state to a valid state?\n"
                         : ".currentState is null when calling Execute()!\tDid you set initial state?\n";
        throw NullReferenceError("\n" + name() + text + e.what());
    }
}

void MachineCore::TickMachine() {
    if (onExit) {
        Current().Exit();
        // Read after Exit: a change requested there replaces the target of this switch.
        currentState = nextState;
        // Target and exit flag are cleared before Enter so that a change requested there is kept.
        // The state just entered still executes in this tick, and that switch follows in the next.
        nextState = nullptr;
        onEnter = true;
        onExit = false;
        Current().Enter();
        onEnter = false;
    } else if (onEnter) {
        Current().Enter();
        onEnter = false;
    }
    WrapExecute([this] { Current().Execute(); });
}

// Both flags are up when a change is requested after InitializeMachine but before the first tick;
// the forwards then wait for that tick.
void MachineCore::ForwardPhysics() {
    if (BothFlags()) return;
    WrapExecute([this] { Current().PhysicsExecute(); });
}

void MachineCore::ForwardPost() {
    if (BothFlags()) return;
    WrapExecute([this] { Current().PostExecute(); });
}

void MachineCore::ForwardIk(int layerIndex) {
    if (BothFlags()) return;
    WrapExecute([this, layerIndex] { Current().OnIkPass(layerIndex); });
}

void MachineCore::ForwardCustom() {
    if (BothFlags()) return;
    Current().CustomExecute();
}
