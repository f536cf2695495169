/*
 * Turns the ball's entry into a touch-line zone into a called throw-in. It picks the side, leaves
 * this zone with it, sets the status that asks for the restart, then publishes the ball going out
 * and the whistle. Staging the throw is left to the stoppage.
 */
#include "match/ThrowInTrigger.h"

#include "host/Node.h"
#include "host/physics/BoxCollider.h"
#include "match/Ball.h"
#include "match/Restarts.h"
#include "match/Stadium.h"
#include "team/Team.h"

namespace Others {

using Enums::MatchStatus;

void ThrowInTrigger::OnCreate() {
    if (auto* box = GetNode().GetComponent<host::BoxCollider>()) {
        box->SetTrigger(true);
        box->SetOnlyTag("Ball");
    }
}

void ThrowInTrigger::OnZoneEnter(host::Collider& other) {
    Entities::Stadium* stadium = Entities::Stadium::Instance();
    // Only a ball in open play counts. The status set below closes this test, so a further zone
    // entered during the same stoppage does not call a second throw or change the side.
    if (other.Tag() != "Ball" || !stadium || stadium->MatchStatus() != MatchStatus::on) return;
    Entities::Team& home = Checked(stadium->HomeTeam());
    Entities::Team& away = Checked(stadium->AwayTeam());
    Entities::Ball& ball = Checked(Entities::Ball::Instance());
    Entities::Team& awarded = Entities::AgainstLastToTouch(ball, home, away);
    awarded.SetTriggeredThrowInTrigger(this);
    // Only the side taking this throw holds a touch-line zone, so that the restart can tell.
    (&awarded == &home ? away : home).SetTriggeredThrowInTrigger(nullptr);
    stadium->SetMatchStatus(MatchStatus::prepareForThrowIn);
    ball.SetOldPosition(ball.Position());
    stadium->Publish(Entities::Event::BallOut{Entities::Boundary::touchLine, ball.Position(), ball.LastTouch(),
                                              &awarded, Entities::RestartKind::throwIn});
    stadium->Publish(Entities::Event::Whistle{Entities::WhistleFor::outOfPlay});
}

}  // namespace Others
