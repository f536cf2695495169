#pragma once
// A scene singleton kept for the scene's designers; the match does not read it.

#include "host/Component.h"

namespace Others {

class Parameters : public host::Component {
public:
    static Parameters* Instance() { return instance; }
    void OnCreate() override { instance = this; }
    ~Parameters() override {
        if (instance == this) instance = nullptr;
    }

    float BallControlDistanceSq() const { return ballControlDistanceSq; }
    void SetBallControlDistanceSq(float value) { ballControlDistanceSq = value; }
    float MaxKickPower() const { return maxKickPower; }
    void SetMaxKickPower(float value) { maxKickPower = value; }

private:
    static inline Parameters* instance = nullptr;
    float ballControlDistanceSq = 0.0f;
    float maxKickPower = 5.0f;
};

}  // namespace Others
