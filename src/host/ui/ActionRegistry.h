#pragma once
// The operations that authored controls may call, registered by name. A binding in the panel data
// names an operation and the argument its control passes: none, a text, a whole number, or the
// pressed control itself.

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/ui/Widgets.h"

namespace host {
class Node;
}

namespace host::ui {

enum class ArgumentKind { none, text, number, control };

struct Binding {
    std::string action;
    ArgumentKind argument = ArgumentKind::none;
    std::string text;
    int number = 0;
};

class BindingError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class ActionRegistry {
public:
    // Each name once; BindingError when a name is registered twice.
    void Register(std::string name, std::function<void()> action);
    void RegisterText(std::string name, std::function<void(const std::string&)> action);
    void RegisterNumber(std::string name, std::function<void(int)> action);
    void RegisterControl(std::string name, std::function<void(Node&)> action);

    std::optional<ArgumentKind> KindOf(std::string_view name) const;
    std::vector<std::string> Names() const;

    // The call a control makes; BindingError when the name is unknown or takes another argument.
    Action Bind(const Binding& binding, Node& control) const;

private:
    struct Entry {
        ArgumentKind kind = ArgumentKind::none;
        std::function<void()> none;
        std::function<void(const std::string&)> text;
        std::function<void(int)> number;
        std::function<void(Node&)> control;
    };
    void Add(std::string name, Entry&& entry);

    std::map<std::string, Entry, std::less<>> entries_;
};

const char* ArgumentKindName(ArgumentKind kind);

}  // namespace host::ui
