/*
 * Stands a player still, facing the ball, and picks his next job on each AI tick while the ball is
 * in play. Other states fall back to this one when their own reason ends. The checks run by rank:
 * a goalkeeper tends his goal, the nearest player goes for the ball, and the rest return to their
 * places if they are not there.
 */
#include "player/states/Idle.h"

#include "common/Utilities.h"
#include "host/animation/Animator.h"
#include "player/states/ChaseBall.h"
#include "player/states/ControlBall.h"
#include "player/states/ReturnToHomePosition.h"
#include "player/states/TendGoal.h"

namespace States::Player {

void Idle::Enter() {
    Stand();
    StopSteering();
    Ctrl().SetSteeringTarget(Owner().Position());
}

void Idle::PhysicsExecute() { Ctrl().SetLookTarget(BallPosition()); }

void Idle::CustomExecute() {
    if (!InPlay()) return;
    Entities::Player& owner = Owner();
    const Entities::Team& team = OwnTeam();
    const Vec3 position = owner.Position();
    if (host::Animator* animator = owner.Animator()) {
        animator->SetFloat("direction",
                           Others::Utilities::AngleDir((Ctrl().LookTarget() - position).Normalized(),
                                                       (Ctrl().SteeringTarget() - position).Normalized(), Vec3::Up()));
    }
    if (owner.IsGoalkeeper() && owner.BallWithinTendGoalDistance()) {
        owner.ChangeState<TendGoal>();
        return;
    }
    // While a goalkeeper holds the ball nobody counts as closest, so no one runs at him.
    const bool closest = &owner == team.ClosestPlayerToBall() && !Match().KeeperHasBall();
    if (team.InControl()) {
        // A named receiver keeps the nearest man from taking a pass meant for somebody else.
        if (team.ReceivingPlayer() == nullptr && closest) {
            owner.ChangeState<ControlBall>();
            return;
        }
    } else if (closest) {
        owner.ChangeState<ChaseBall>();
        return;
    }
    if (!owner.AtTarget()) owner.ChangeState<ReturnToHomePosition>();
}

void Idle::Exit() {
    if (host::Animator* animator = Owner().Animator()) animator->SetFloat("direction", 0.0f);
}

}  // namespace States::Player
