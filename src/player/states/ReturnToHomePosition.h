/*
 * State that takes a player home, handing over to ChaseBall if he becomes the outfield player to
 * go.
 */
#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class ReturnToHomePosition : public PlayerState<ReturnToHomePosition> {
public:
    static constexpr std::string_view kTypeName = "States.Player.ReturnToHomePosition";

    void CustomExecute() override;
    void Enter() override;
    void Exit() override;
};

}  // namespace States::Player
