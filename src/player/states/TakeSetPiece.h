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
    bool aiming = false;      // a person is aiming a free kick, his arrow shown
    float aimTime = 0.0f;     // for how long

    void Exit() override;

private:
    // A direct free kick the taker shoots: near enough, open enough, and his kick finds a way.
    bool ShootsFreeKick();
    // A person's free kick: the stick aims it along the arrow, pass plays it to the team-mate
    // nearest that line, shoot strikes it along it; whether he has chosen.
    bool AimsFreeKick();
};

}  // namespace States::Player
