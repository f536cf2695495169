#pragma once
// A scene singleton kept for the scene's designers; the match does not read it.

#include "host/Component.h"
#include "host/Scene.h"

namespace Others {

class Parameters : public host::Component {
public:
    static Parameters* Instance() { return host::Scene::CurrentSingle<Parameters>(); }
    void OnCreate() override { GetScene().SetSingle<Parameters>(this); }
    ~Parameters() override {
        if (host::Scene* scene = SceneOrNull()) scene->ClearSingle(this);
    }

    float BallControlDistanceSq() const { return ballControlDistanceSq; }
    void SetBallControlDistanceSq(float value) { ballControlDistanceSq = value; }
    float MaxKickPower() const { return maxKickPower; }
    void SetMaxKickPower(float value) { maxKickPower = value; }

private:
    float ballControlDistanceSq = 0.0f;
    float maxKickPower = 5.0f;
};

}  // namespace Others
