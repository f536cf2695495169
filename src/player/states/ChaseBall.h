#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class ChaseBall : public PlayerState<ChaseBall> {
public:
    static constexpr std::string_view kTypeName = "States.Player.ChaseBall";

    void CustomExecute() override;
    void Execute() override;
    void Enter() override;
    void Exit() override;

private:
    // A user asks for a tackle (Shoot/Tackle, or the shoot button) with the carrier within reach.
    bool TackleCalledFor() const;
    // A user's player, until the user steers him: runs on as he was running when the selection
    // came to him (a player standing still stays still).
    void RunOn();
    // A computer player on a yellow card does not sprint into the man on the ball.
    void HoldBackIfBooked();

    bool steered = false;  // the user has steered him since the selection came to him
};

}  // namespace States::Player
