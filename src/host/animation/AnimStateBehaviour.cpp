/*
 * Keeps one process-wide table from type names to factories, from which state behaviours are made,
 * with scoped overrides that put the earlier entry back.
 */
#include "host/animation/AnimStateBehaviour.h"

#include <map>

namespace host {
namespace {

// Built on the first call, so registering during static initialisation works; `std::less<>` lets
// `find` take a `string_view` without building a string.
std::map<std::string, AnimStateBehaviourRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, AnimStateBehaviourRegistry::Factory, std::less<>> factories;
    return factories;
}

}  // namespace

void AnimStateBehaviourRegistry::Register(std::string typeName, Factory factory) {
    if (!factory) {
        Unregister(typeName);
        return;
    }
    Factories()[std::move(typeName)] = std::move(factory);
}

void AnimStateBehaviourRegistry::Unregister(std::string_view typeName) {
    if (const auto it = Factories().find(typeName); it != Factories().end()) Factories().erase(it);
}

bool AnimStateBehaviourRegistry::IsRegistered(std::string_view typeName) {
    return Factories().find(typeName) != Factories().end();
}

std::unique_ptr<AnimStateBehaviour> AnimStateBehaviourRegistry::Create(std::string_view typeName) {
    const auto it = Factories().find(typeName);
    if (it == Factories().end()) return nullptr;
    return it->second();
}

AnimStateBehaviourRegistry::Scoped::Scoped(std::string typeName, Factory factory) : typeName_(std::move(typeName)) {
    if (const auto it = Factories().find(typeName_); it != Factories().end()) previous_ = it->second;
    Register(typeName_, std::move(factory));
}

// An empty `previous_` makes Register remove the name, so a name that was free before is free
// again.
AnimStateBehaviourRegistry::Scoped::~Scoped() { Register(typeName_, std::move(previous_)); }

}  // namespace host
