#include "player/states/TakeThrowIn.h"

#include "match/Goal.h"
#include "player/states/KickBall.h"

namespace States::Player {

using Others::Enums::Decision;

namespace {

// After this long without a team-mate ahead the throw goes to whoever the search found in any
// direction, and after twice as long to any outfield team-mate: a throw-in never waits for ever.
constexpr float kPatience = 2.0f;

}  // namespace

void TakeThrowIn::Enter() {
    canPutBallBackIntoPlay = false;
    waitTime = 1.0f;
    searchTime = 0.0f;
}

void TakeThrowIn::Execute() {
    if (waitTime > 0.0f) waitTime -= 1.0f;
}

void TakeThrowIn::Throw() {
    Owner().SetDecision(Decision::pass);
    Match().PutBallInPlay();
    Owner().ChangeState<KickBall>();
}

void TakeThrowIn::CustomExecute() {
    Entities::Player& owner = Owner();
    const float minPass = static_cast<float>(Tuning().minPassDistance);
    const Vec3 forward = Checked(OwnTeam().Goal()).Forward();
    searchTime += owner.AiUpdateFrequency();
    if (!canPutBallBackIntoPlay) {
        canPutBallBackIntoPlay = owner.CanPass(minPass, forward, false);
        if (!canPutBallBackIntoPlay) {
            if (searchTime >= 2.0f * kPatience) {
                if (Entities::Player* r = owner.FindRandomPlayer(1.0f, 200.0f)) {
                    PrepareChosenPass(*r);
                    Throw();
                }
            }
            return;
        }
    }
    if (waitTime > 0.0f) return;
    if (owner.CanPass(minPass, forward, true) || searchTime >= kPatience) Throw();
}

}  // namespace States::Player
