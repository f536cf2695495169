#include "presentation/InputController.h"

#include <array>

#include "host/Scene.h"
#include "host/input/InputSystem.h"

namespace Others {
namespace {

struct Mapping {
    std::string_view logical;
    std::string_view first;   // controller id 0
    std::string_view second;  // controller id 1
};

constexpr std::array kAxes{
    Mapping{"Horizontal", "JoyStickOneHorizontal", "JoyStickTwoHorizontal"},
    Mapping{"Vertical", "JoyStickOneVertical", "JoyStickTwoVertical"},
};
constexpr std::array kButtons{
    Mapping{"Shoot/Tackle", "JoyStickOneShoot/Tackle", "JoyStickTwoShoot/Tackle"},
    Mapping{"Pass/Press", "JoyStickOnePass/Press", "JoyStickTwoPass/Press"},
    Mapping{"Sprint", "JoyStickOneSprint", "JoyStickTwoSprint"},
};
// Sprint is only ever held, so it has no went-down form for controllers.
constexpr std::array kButtonsDown{
    Mapping{"Shoot/Tackle", "JoyStickOneShoot/Tackle", "JoyStickTwoShoot/Tackle"},
    Mapping{"Pass/Press", "JoyStickOnePass/Press", "JoyStickTwoPass/Press"},
};

template <std::size_t N>
std::string Lookup(const std::array<Mapping, N>& table, int id, std::string_view logical) {
    for (const Mapping& m : table) {
        if (m.logical == logical) return std::string(id == 0 ? m.first : m.second);
    }
    return {};
}

host::input::InputSystem* Layer() {
    host::Scene* scene = host::Scene::Current();
    return scene ? &scene->Input() : nullptr;
}

}  // namespace

std::string InputController::InputName(Enums::ControllingDevice device, int id, std::string_view logical, Query query) {
    if (device == Enums::ControllingDevice::keyboard) return std::string(logical);
    if (id != 0 && id != 1) return {};
    switch (query) {
        case Query::axis:
            return Lookup(kAxes, id, logical);
        case Query::button:
            return Lookup(kButtons, id, logical);
        case Query::buttonDown:
            return Lookup(kButtonsDown, id, logical);
    }
    return {};
}

float InputController::GetAxis(Enums::ControllingDevice device, int id, const std::string& axis) {
    const std::string name = InputName(device, id, axis, Query::axis);
    auto* layer = Layer();
    return name.empty() || !layer ? 0.0f : layer->GetAxis(name);
}

bool InputController::GetButton(Enums::ControllingDevice device, int id, const std::string& button) {
    const std::string name = InputName(device, id, button, Query::button);
    auto* layer = Layer();
    return !name.empty() && layer && layer->GetButton(name);
}

bool InputController::GetButtonDown(Enums::ControllingDevice device, int id, const std::string& button) {
    const std::string name = InputName(device, id, button, Query::buttonDown);
    auto* layer = Layer();
    return !name.empty() && layer && layer->GetButtonDown(name);
}

}  // namespace Others
