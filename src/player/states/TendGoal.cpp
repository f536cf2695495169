/*
 * Keeps a goalkeeper placed between the ball and the goal while he watches the ball. Each Execute
 * first tests whether he should leave for ChaseBall; failing that it steers him to a point in
 * front of his goal and lets him stand once there. Exit undoes the animator values and the arrive
 * steering set up in Enter.
 */
#include "player/states/TendGoal.h"

#include "common/Utilities.h"
#include "host/animation/Animator.h"
#include "match/Goal.h"
#include "player/states/ChaseBall.h"

namespace States::Player {

void TendGoal::Enter() {
    if (host::Animator* animator = Owner().Animator()) animator->SetBool("alert", true);
    StopSteering();
    Ctrl().SetMaxSpeed(static_cast<float>(Tuning().keeperTendGoalSpeed));
    SwitchOnArrive();
}

void TendGoal::Execute() {
    Entities::Player& owner = Owner();
    const Entities::Team& team = OwnTeam();
    const Vec3 b = BallPosition();
    const Vec3 position = owner.Position();
    Ctrl().SetLookTarget(b);
    if (host::Animator* animator = owner.Animator()) {
        animator->SetFloat("direction",
                           Others::Utilities::AngleDir((Ctrl().LookTarget() - position).Normalized(),
                                                       (Ctrl().SteeringTarget() - position).Normalized(), Vec3::Up()));
    }
    // With every outfield player down there is nobody to compare with: the keeper counts as nearest.
    const Entities::Player* closest = team.ClosestPlayerToBall();
    // Squared distances order the same as real ones, and a tie counts as nearest.
    const bool nearest = !closest || host::SqrDistance(position, b) <= host::SqrDistance(closest->Position(), b);
    if (owner.BallWithinRangeForKeeperToChaseDown() && InPlay() && nearest && !team.InControl()) {
        owner.ChangeState<ChaseBall>();
        return;
    }
    const Entities::Goal& goal = Checked(team.Goal());
    const Vec3 g = goal.Position();
    // A ball level with or behind the goal line gives no new target, so the last one stands.
    if (host::Dot(goal.Forward(), (b - g).Normalized()) > 0.0f) {
        const Vec3 rear = owner.GetRearInterPoseTarget();
        // With the rear point 10 m from the ball and a distance of 2, he stands 2 m out along that
        // line.
        Ctrl().SetSteeringTarget(rear + (b - rear).Normalized() * static_cast<float>(Tuning().keeperInterposeDist));
        SwitchOnArrive();
    }
    if (owner.AtTarget()) {
        Stand();
        StopSteering();
    }
}

void TendGoal::Exit() {
    if (host::Animator* animator = Owner().Animator()) {
        animator->SetBool("alert", false);
        animator->SetFloat("direction", 0.0f);
    }
    SwitchOffArrive();
}

}  // namespace States::Player
