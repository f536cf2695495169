#pragma once
// The failures the framework raises and the ones it relays from the containers and casts it uses.

#include <stdexcept>
#include <string>

// A reference that had to be set was not.
class NullReferenceError : public std::runtime_error {
public:
    NullReferenceError() : std::runtime_error("Object reference not set to an instance of an object.") {}
    explicit NullReferenceError(const std::string& message) : std::runtime_error(message) {}
};

// A state type looked up in a machine that has no state of that type.
class KeyNotFoundError : public std::runtime_error {
public:
    KeyNotFoundError() : std::runtime_error("The given key was not present in the dictionary.") {}
};

// A state or machine asked for as a type it is not.
class InvalidCastError : public std::runtime_error {
public:
    InvalidCastError() : std::runtime_error("Specified cast is not valid.") {}
};

// A misuse of the state machine framework, with one of its fixed messages.
class MachineError : public std::runtime_error {
public:
    explicit MachineError(const std::string& message) : std::runtime_error(message) {}
};

// Follows a non-owning reference that must be set.
template <class T>
T& Checked(T* pointer) {
    if (!pointer) throw NullReferenceError();
    return *pointer;
}
