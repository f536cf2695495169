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
};

}  // namespace States::Player
