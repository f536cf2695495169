#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class TakeThrowIn : public PlayerState<TakeThrowIn> {
public:
    static constexpr std::string_view kTypeName = "States.Player.TakeThrowIn";

    void CustomExecute() override;
    void Execute() override;
    void Enter() override;

    bool canPutBallBackIntoPlay = false;
    float waitTime = 0.0f;
    float searchTime = 0.0f;  // how long the throw has waited for a receiver ahead

private:
    void Throw();
};

}  // namespace States::Player
