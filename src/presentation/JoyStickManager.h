#pragma once
// Which game controllers were connected when the game started.

#include <string>
#include <vector>

#include "host/Component.h"

namespace Managers {

class JoyStickManager : public host::Component {
public:
    static JoyStickManager* Instance() { return instance; }
    ~JoyStickManager() override {
        if (instance == this) instance = nullptr;
    }

    // Takes the platform's list once and writes each name to the diagnostic log.
    void OnCreate() override;

    const std::vector<std::string>& ConnectedJoyPads() const { return connectedJoyPads; }
    void SetConnectedJoyPads(std::vector<std::string> value) { connectedJoyPads = std::move(value); }

private:
    static inline JoyStickManager* instance = nullptr;
    std::vector<std::string> connectedJoyPads;
};

}  // namespace Managers
