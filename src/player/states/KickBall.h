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
    // AI ticks a kick-off waits for a team-mate ahead before it looks wider.
    static constexpr int kPatientAttempts = 8;
    bool TryKickOff();
    int kickOffAttempts = 0;
};

}  // namespace States::Player
