/*
 * Keeps one table of factories by type name, shared by the whole process, which Create looks up to
 * make a new behaviour; Scoped swaps an entry for its own lifetime and then puts the earlier one
 * back. Calls lock the table, and the mutex is recursive because Register calls Unregister, and
 * Scoped calls Register, with the lock held.
 */
#include "host/animation/AnimStateBehaviour.h"

#include <map>
#include <mutex>

namespace host {
namespace {

// Registered and asked for on several threads at once (games side by side).
std::recursive_mutex guard;
std::map<std::string, AnimStateBehaviourRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, AnimStateBehaviourRegistry::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

void AnimStateBehaviourRegistry::Register(std::string typeName, Factory factory) {
    const std::lock_guard lock(guard);
    if (!factory) {
        Unregister(typeName);
        return;
    }
    Factories()[std::move(typeName)] = std::move(factory);
}

void AnimStateBehaviourRegistry::Unregister(std::string_view typeName) {
    const std::lock_guard lock(guard);
    if (const auto it = Factories().find(typeName); it != Factories().end()) Factories().erase(it);
}

bool AnimStateBehaviourRegistry::IsRegistered(std::string_view typeName) {
    const std::lock_guard lock(guard);
    return Factories().find(typeName) != Factories().end();
}

std::unique_ptr<AnimStateBehaviour> AnimStateBehaviourRegistry::Create(std::string_view typeName) {
    Factory make;
    {
        const std::lock_guard lock(guard);
        const auto it = Factories().find(typeName);
        if (it == Factories().end()) return nullptr;
        // Copied so that the factory runs with the lock released; the copy stays usable if the
        // entry is replaced meanwhile.
        make = it->second;
    }
    return make();
}

AnimStateBehaviourRegistry::Scoped::Scoped(std::string typeName, Factory factory) : typeName_(std::move(typeName)) {
    const std::lock_guard lock(guard);
    if (const auto it = Factories().find(typeName_); it != Factories().end()) previous_ = it->second;
    Register(typeName_, std::move(factory));
}

// If nothing was registered before, previous_ is empty and Register removes the name.
AnimStateBehaviourRegistry::Scoped::~Scoped() { Register(typeName_, std::move(previous_)); }

}  // namespace host
