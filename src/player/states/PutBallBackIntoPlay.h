#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class PutBallBackIntoPlay : public PlayerState<PutBallBackIntoPlay> {
public:
    static constexpr std::string_view kTypeName = "States.Player.PutBallBackIntoPlay";

    void Execute() override;
    void Enter() override;
    void Exit() override;

    bool canPutBallBackIntoPlay = false;
    bool steering = false;
    float waitTime = 0.0f;
    float searchTime = 0.0f;  // how long no receiver has been found

private:
    // Any outfield team-mate once the search has gone on too long, else null.
    Entities::Player* FallbackReceiver(float frameSeconds);
};

}  // namespace States::Player
