/*
 * State of a player waiting for a pass, which ends on contact with the ball or when he loses
 * control.
 */
#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class ReceiveBall : public PlayerState<ReceiveBall> {
public:
    static constexpr std::string_view kTypeName = "States.Player.ReceiveBall";

    void CustomExecute() override;
    void OnContactEnter(const host::Contact& contact) override;
    void Enter() override;
    void Exit() override;
};

}  // namespace States::Player
