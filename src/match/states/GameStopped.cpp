#include "match/states/GameStopped.h"

#include "host/physics/RigidBody.h"
#include "match/Restarts.h"
#include "match/states/GameOn.h"

namespace States::Stadium {

void GameStopped::Enter() {
    Entities::Stadium& stadium = Owner();
    stadium.EnterPhase(Entities::MatchPhase::stopped);
    waitTime = 3.0f;
    // Play has stopped: no goalkeeper holds the ball into the restart. (A catch whose state change
    // was overtaken by the stoppage would otherwise leave every player keeping clear of the ball.)
    if (stadium.KeeperHasBall() && stadium.MatchStatus() != MatchStatus::ended) {
        stadium.SetKeeperHasBall(false);
        Checked(Entities::Ball::Instance()).RigidbodyComponent().SetKinematic(false);
    }
    if (const Entities::RestartRule* restart = Entities::RestartStagedOnEntry(stadium.MatchStatus())) {
        if (const auto told = restart->stage(stadium)) stadium.Publish(*told);
    }
}

void GameStopped::Execute() {
    Entities::Stadium& stadium = Owner();
    if (waitTime > 0.0f) waitTime -= host::GameTime().frameDuration;
    // User one's pass cuts the wait short.
    const bool go = stadium.Command(0).passDown || waitTime <= 0.0f;
    const MatchStatus status = stadium.MatchStatus();
    if (status == MatchStatus::goal) {
        // A goal calls the kick-off once the wait is over.
        if (go) {
            stadium.SetMatchStatus(MatchStatus::prepareforkickoff);
            stadium.ChangeState<GameStopped>();
        }
    } else if (status == MatchStatus::on) {
        stadium.ChangeState<GameOn>();
    } else if (const Entities::RestartRule* restart = Entities::RestartCalledBy(status); restart && go) {
        waitTime = 3.0f;
        stadium.SetMatchStatus(restart->staged);
        // Staged now, as the stoppage begins again.
        if (!restart->stagedAtCall) stadium.ChangeState<GameStopped>();
    }
}

void GameStopped::Exit() {}

}  // namespace States::Stadium
