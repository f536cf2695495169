/*
 * Lines a team up for kick-off and starts the match once both sides are ready. Enter clears the
 * player roles, stations everyone and, for the side kicking off, puts a taker at the ball's spot.
 * CustomExecute then orders the kick and, when the match is on, picks Attack or Defend by who has
 * control.
 */
#include "team/states/PrepareForKickOff.h"

#include "player/states/Idle.h"
#include "player/states/KickBall.h"
#include "team/states/Attack.h"
#include "team/states/Defend.h"

namespace States::Team {

void PrepareForKickOff::Enter() {
    Entities::Team& team = Owner();
    team.SetControllingPlayer(nullptr);
    team.SetReceivingPlayer(nullptr);
    team.SetSupportingPlayer(nullptr);
    hasSendMessage = false;
    waitTime = 0.1f;
    for (Entities::Player* p : team.Players()) {
        const Vec3 spot = Checked(p->FormationPositions().kickOff).Position();
        p->SetHomePosition(spot);
        p->SetPosition(spot);
    }
    OrderEveryPlayer<States::Player::Idle>();
    if (team.HasKickOff() && !team.Players().empty()) {
        // The last player in the list takes the kick. Only his position changes here; his home
        // stays at his formation spot.
        Entities::Player* taker = team.Players().back();
        team.SetControllingPlayer(taker);
        host::Node& spot = Checked(team.KickOffPosition());
        taker->SetPosition(spot.Position());
        taker->GetNode().SetRotation(spot.Rotation());
    }
    team.UpdateTargetsOfWaitingPlayers();
}

void PrepareForKickOff::CustomExecute() {
    Entities::Team& team = Owner();
    const MatchStatus status = Match().MatchStatus();
    if (status == MatchStatus::waitForGameOn) {
        if (team.AllPlayersAtTarget() && Opponents().AllPlayersAtTarget() && team.HasKickOff()) {
            // The wait runs only while both teams are at their targets; otherwise it pauses
            // without resetting. The flag then makes sure the kick is ordered once.
            if (waitTime > 0.0f) waitTime -= host::GameTime().frameDuration;
            if (waitTime <= 0.0f && !hasSendMessage) {
                hasSendMessage = true;
                if (Entities::Player* taker = team.ControllingPlayer()) taker->ChangeState<States::Player::KickBall>();
            }
        }
    } else if (status == MatchStatus::on) {
        if (team.InControl())
            team.ChangeState<Attack>();
        else
            team.ChangeState<Defend>();
    }
}

}  // namespace States::Team
