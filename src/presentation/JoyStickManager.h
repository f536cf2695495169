#pragma once
// Which game controllers are connected: the platform's list taken at start-up, and again whenever
// a controller is plugged in or out, so that one connected after the game started can play.

#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Scene.h"

namespace Managers {

class JoyStickManager : public host::Component {
public:
    static JoyStickManager* Instance() { return host::Scene::CurrentSingle<JoyStickManager>(); }
    ~JoyStickManager() override {
        if (host::Scene* scene = SceneOrNull()) scene->ClearSingle(this);
    }

    // Takes the platform's list and writes each name to the diagnostic log.
    void OnCreate() override;
    // Takes the list again when it changed, writing the newly connected names to the log.
    void Tick() override;

    const std::vector<std::string>& ConnectedJoyPads() const { return connectedJoyPads; }
    void SetConnectedJoyPads(std::vector<std::string> value) { connectedJoyPads = std::move(value); }

private:
    std::vector<std::string> connectedJoyPads;
    int seenVersion_ = 0;
};

}  // namespace Managers
