/*
 * Keeps a player between an opponent and his own goal. ManToMark must be set before entry, and
 * Exit clears it, so each pairing lasts for one stay in this state.
 */
#include "player/states/PickOutMan.h"

#include "match/Goal.h"
#include "player/states/ChaseBall.h"
#include "player/states/Idle.h"
#include "player/states/ReturnToHomePosition.h"

namespace States::Player {

// With the man at (10, 0, 0), the goal at (0, 0, 0) and r = 2, the point is (8, 0, 0).
host::Vec3 PickOutMan::MarkingPoint(float r) const {
    const Vec3 g = Checked(OwnTeam().Goal()).Position();
    const Vec3 m = Checked(Owner().ManToMark()).Position();
    return m + (g - m).Normalized() * r;
}

void PickOutMan::Enter() {
    Entities::Player& owner = Owner();
    owner.Tag();
    Checked(owner.ManToMark()).Tag();
    SwitchOnArrive();
    owner.DetermineMoveSpeed();
    Ctrl().SetSteeringTarget(MarkingPoint(static_cast<float>(Tuning().playerContainDistance)));
    Ctrl().SetLookTarget(Ctrl().SteeringTarget());
}

void PickOutMan::CustomExecute() {
    Entities::Player& owner = Owner();
    const Entities::Team& team = OwnTeam();
    if (!InPlay() || Match().KeeperHasBall()) {
        owner.ChangeState<Idle>();
    } else if (team.InControl() || !Checked(owner.ManToMark()).IsStillAThreat()) {
        owner.ChangeState<ReturnToHomePosition>();
    } else if (&owner == team.ClosestPlayerToBall()) {
        owner.ChangeState<ChaseBall>();
    } else {
        // The man moves, so the point is worked out again each tick, now at tackling distance.
        Ctrl().SetSteeringTarget(MarkingPoint(Tuning().ballTackleDistance));
        if (owner.AtTarget()) {
            // He stops on arrival; the other branch switches arrive on again once the man has
            // drawn away.
            SwitchOffArrive();
            Stand();
            Ctrl().SetLookTarget(BallPosition());
        } else {
            Ctrl().SetLookTarget(Ctrl().SteeringTarget());
            SwitchOnArrive();
        }
    }
}

void PickOutMan::Exit() {
    Entities::Player& owner = Owner();
    owner.UnTag();
    if (Entities::Player* man = owner.ManToMark()) man->UnTag();
    owner.SetManToMark(nullptr);
    SwitchOffArrive();
}

}  // namespace States::Player
