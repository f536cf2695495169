#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class Tackle : public PlayerState<Tackle> {
public:
    static constexpr std::string_view kTypeName = "States.Player.Tackle";

    void Execute() override;
    void Enter() override;
    void Exit() override;

    bool hasExited = false;
    float waitTime = 0.0f;

private:
    // Whether this tackle reaches the man before the ball.
    bool Mistimed(const Entities::Player& carrier) const;
};

}  // namespace States::Player
