#pragma once
// Maps the game's logical control names onto the input layer's names: unchanged for the keyboard,
// the per-controller names for a game controller.

#include <string>
#include <string_view>

#include "common/Enums.h"
#include "host/Component.h"

namespace Others {

class InputController : public host::Component {
public:
    static InputController* Instance() { return instance; }
    ~InputController() override {
        if (instance == this) instance = nullptr;
    }
    void OnCreate() override { instance = this; }

    static float GetAxis(Enums::ControllingDevice device, int id, const std::string& axis);
    static bool GetButton(Enums::ControllingDevice device, int id, const std::string& button);
    static bool GetButtonDown(Enums::ControllingDevice device, int id, const std::string& button);

    enum class Query { axis, button, buttonDown };
    // The input layer's name that a query of `logical` reads, or empty when it reads nothing.
    static std::string InputName(Enums::ControllingDevice device, int id, std::string_view logical, Query query);

private:
    static inline InputController* instance = nullptr;
};

}  // namespace Others
