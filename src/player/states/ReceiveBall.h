#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class ReceiveBall : public PlayerState<ReceiveBall> {
public:
    static constexpr std::string_view kTypeName = "States.Player.ReceiveBall";

    void CustomExecute() override;
    // A user's receiver is his to steer from the pass on: until the stick is pushed he goes to
    // meet the ball.
    void Execute() override;
    void OnContactEnter(const host::Contact& contact) override;
    void Enter() override;
    void Exit() override;
};

}  // namespace States::Player
