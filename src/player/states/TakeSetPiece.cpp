#include "player/states/TakeSetPiece.h"

#include "player/states/KickBall.h"

namespace States::Player {

namespace {

// How long the taker looks for a receiver near the corner before taking one farther away, so
// that the corner cannot wait for ever.
constexpr float kPatience = 2.0f;

}  // namespace

void TakeSetPiece::Enter() {
    canPass = false;
    steering = false;
    receiver = nullptr;
    searchTime = 0.0f;
    OwnTeam().SetInControl(&Owner());
}

void TakeSetPiece::Execute() {
    Entities::Player& owner = Owner();
    if (!canPass) {
        receiver = owner.FindPlayerWhoCanScore();
        if (!receiver) receiver = owner.FindRandomPlayer(5.0f, 20.0f);
        if (!receiver) {
            searchTime += host::GameTime().DeltaTime();
            if (searchTime >= kPatience) receiver = owner.FindRandomPlayer(5.0f, 45.0f);
        }
        if (!receiver) return;
        canPass = true;
        PrepareChosenPass(*receiver);
    }
    if (!steering) {
        steering = true;
        Ctrl().SetMaxSpeed(Tuning().playerMoveNormalSpeed);
        Ctrl().SetSteeringTarget(BallPosition());
        Ctrl().SetLookTarget(BallPosition());
        SwitchOnArrive();
    } else if (owner.BallWithinControlDistance()) {
        owner.ChangeState<KickBall>();
    }
}

}  // namespace States::Player
