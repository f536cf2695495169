/*
 * Turns the ball's entry into the goal's trigger box into a scored goal. OnCreate prepares the box
 * that both the zone callback and the mouth's measurements rely on. OnZoneEnter then updates the
 * stadium, the score and kick-off, and both teams' states in one pass.
 */
#include "match/Goal.h"

#include "host/Node.h"
#include "host/physics/BoxCollider.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "team/Team.h"
#include "team/states/Celebrate.h"
#include "team/states/Weep.h"

namespace Entities {

using Others::Enums::MatchStatus;

void Goal::OnCreate() {
    box = GetNode().GetComponent<host::BoxCollider>();
    if (box) {
        box->SetTrigger(true);
        box->SetOnlyTag("Ball");
    }
}

host::Vec3 Goal::Position() const { return GetNode().Position(); }

host::Vec3 Goal::Forward() const { return GetNode().Forward(); }

// The box stores half extents, so 3.5 gives a width of 7; without a box the result is 0.
float Goal::Width() const { return box ? box->HalfExtents().x * 2.0f : 0.0f; }

float Goal::Height() const { return box ? box->HalfExtents().y * 2.0f : 0.0f; }

void Goal::OnZoneEnter(host::Collider& other) {
    Stadium* stadium = Stadium::Instance();
    if (other.Tag() != "Ball" || !stadium || stadium->MatchStatus() != MatchStatus::on) return;
    // Leaving `on` first makes the guard above reject further entries while this goal stands.
    stadium->SetMatchStatus(MatchStatus::goal);
    Team& defenders = Checked(owner);
    Team& scorers = Checked(defenders.Opponents());
    defenders.SetHasKickOff(true);
    scorers.SetHasKickOff(false);
    scorers.SetScores(scorers.Scores() + 1);
    const Player* scorer = Ball::Instance() ? Ball::Instance()->ScorerFor(scorers) : nullptr;
    stadium->RecordGoal(scorers, scorer);
    // Reads the newest recorded goal, so RecordGoal has to run first.
    stadium->Publish(Event::Goal{&scorers, scorer, stadium->Goals().back().ownGoal});
    stadium->Publish(Event::Whistle{WhistleFor::goal});
    scorers.ChangeState<States::Team::Celebrate>();
    defenders.ChangeState<States::Team::Weep>();
}

}  // namespace Entities
