#include "match/GoalKickCornerKickTrigger.h"

#include "host/Node.h"
#include "host/physics/BoxCollider.h"
#include "match/Ball.h"
#include "match/Restarts.h"
#include "match/Stadium.h"
#include "team/Team.h"

namespace Others {

using Enums::MatchStatus;

void GoalKickCornerKickTrigger::OnCreate() {
    // The zone is made of two boxes (beside the goal and above it); both watch only the ball.
    for (const auto& component : GetNode().Components()) {
        if (auto* box = dynamic_cast<host::BoxCollider*>(component.get())) {
            box->SetTrigger(true);
            box->SetOnlyTag("Ball");
        }
    }
}

void GoalKickCornerKickTrigger::OnZoneEnter(host::Collider& other) {
    Entities::Stadium* stadium = Entities::Stadium::Instance();
    if (other.Tag() != "Ball" || !stadium || stadium->MatchStatus() != MatchStatus::on) return;
    Entities::Team& defenders = Checked(owner);
    // The defending side touched it last: a corner to the other side; otherwise a goal kick.
    Entities::Team& awarded =
        Entities::AgainstLastToTouch(Checked(Entities::Ball::Instance()), defenders, Checked(defenders.Opponents()));
    const bool corner = &awarded != &defenders;
    awarded.SetTriggeredCornerKickGoalKickTrigger(this);
    // Only the side taking this restart holds a goal-line zone, so that the restart can tell.
    Checked(awarded.Opponents()).SetTriggeredCornerKickGoalKickTrigger(nullptr);
    stadium->SetMatchStatus(corner ? MatchStatus::prepareForCornerKick : MatchStatus::prepareForGoalKick);
    if (const Entities::Ball* ball = Entities::Ball::Instance()) {
        stadium->Publish(
            Entities::Event::BallOut{Entities::Boundary::goalLine, ball->Position(), ball->LastTouch(), &awarded,
                                     corner ? Entities::RestartKind::cornerKick : Entities::RestartKind::goalKick});
    }
    stadium->Publish(Entities::Event::Whistle{Entities::WhistleFor::outOfPlay});
}

}  // namespace Others
