#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class KickBall : public PlayerState<KickBall> {
public:
    static constexpr std::string_view kTypeName = "States.Player.KickBall";

    void CustomExecute() override;
    void Execute() override;
    void Enter() override;
    void Exit() override;

    bool canPass = false;  // the kick has been made

private:
    bool TryKickOff();
};

}  // namespace States::Player
