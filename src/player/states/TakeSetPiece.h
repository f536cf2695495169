#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class TakeSetPiece : public PlayerState<TakeSetPiece> {
public:
    static constexpr std::string_view kTypeName = "States.Player.TakeSetPiece";

    void Execute() override;
    void Enter() override;

    bool canPass = false;
    bool steering = false;
    Entities::Player* receiver = nullptr;
    float searchTime = 0.0f;  // how long no receiver has been found

private:
    // A direct free kick the taker shoots: near enough, open enough, and his kick finds a way.
    bool ShootsFreeKick();
};

}  // namespace States::Player
