#include "host/ui/ActionRegistry.h"

namespace host::ui {

const char* ArgumentKindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::none:
            return "no argument";
        case ArgumentKind::text:
            return "a text";
        case ArgumentKind::number:
            return "a number";
        case ArgumentKind::control:
            return "the control";
    }
    return "?";
}

void ActionRegistry::Add(std::string name, Entry&& entry) {
    if (name.empty()) throw BindingError("an action needs a name");
    const auto [it, inserted] = entries_.try_emplace(std::move(name), std::move(entry));
    if (!inserted) throw BindingError("action \"" + it->first + "\" is registered twice");
}

void ActionRegistry::Register(std::string name, std::function<void()> action) {
    Entry e;
    // The kind tells Bind which slot to read, so it must always agree with the slot filled here.
    e.kind = ArgumentKind::none;
    e.none = std::move(action);
    Add(std::move(name), std::move(e));
}

void ActionRegistry::RegisterText(std::string name, std::function<void(const std::string&)> action) {
    Entry e;
    e.kind = ArgumentKind::text;
    e.text = std::move(action);
    Add(std::move(name), std::move(e));
}

void ActionRegistry::RegisterNumber(std::string name, std::function<void(int)> action) {
    Entry e;
    e.kind = ArgumentKind::number;
    e.number = std::move(action);
    Add(std::move(name), std::move(e));
}

void ActionRegistry::RegisterControl(std::string name, std::function<void(Node&)> action) {
    Entry e;
    e.kind = ArgumentKind::control;
    e.control = std::move(action);
    Add(std::move(name), std::move(e));
}

std::optional<ArgumentKind> ActionRegistry::KindOf(std::string_view name) const {
    const auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    return it->second.kind;
}

std::vector<std::string> ActionRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

Action ActionRegistry::Bind(const Binding& binding, Node& control) const {
    const auto it = entries_.find(binding.action);
    if (it == entries_.end()) throw BindingError("no action is named \"" + binding.action + "\"");
    const Entry& e = it->second;
    if (e.kind != binding.argument) {
        throw BindingError("action \"" + binding.action + "\" takes " + ArgumentKindName(e.kind) + ", not " +
                           ArgumentKindName(binding.argument));
    }
    switch (e.kind) {
        case ArgumentKind::none:
            return e.none;
        case ArgumentKind::text:
            return [call = e.text, text = binding.text] { call(text); };
        case ArgumentKind::number:
            return [call = e.number, number = binding.number] { call(number); };
        case ArgumentKind::control:
            return [call = e.control, node = &control] { call(*node); };
    }
    return {};
}

}  // namespace host::ui
