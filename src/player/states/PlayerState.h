#pragma once
// What the player states share: their owner, the steering switches they flip, the markers shown
// over a user's player, and the tuning and match facts they read.

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/Enums.h"
#include "host/Math.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/MatchSetup.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "player/SteeringBehavioursController.h"
#include "statemachine/State.h"
#include "team/Team.h"

namespace States::Player {

// A pass to a chosen team-mate: a ground pass with computed power, lofted beyond
// shortPassDistanceRange.
void PrepareChosenPass(Entities::Player& owner, Entities::Player& receiver);
// Hands the kick's receiver a copy of the owner's kick and asks him to run onto it.
void InformReceiver(Entities::Player& owner);
// A restart's kick or reception puts the ball back in play. Only a restart: a ball touched after a
// goal or at the end of a period does not start the clock again.
void RestartPlay(Entities::Stadium& stadium);
// The kick the kicker has just made, as the match tells of it: a shot, or a pass of the kind what
// he was doing makes it (a throw, a keeper's kick, a pass to nobody).
Entities::KickKind KindOfPass(const Entities::Player& kicker, const Entities::KickData& kick);
void PublishKick(Entities::Player& kicker, const Entities::KickData& kick, bool shot);
// The ball has met the player: he takes it, or it bounces off him.
void PublishTouch(Entities::Player& player, bool deflection);

template <class Derived>
class PlayerState : public StateOf<Entities::Player, Derived> {
protected:
    using Vec3 = host::Vec3;
    using MatchStatus = Others::Enums::MatchStatus;
    using Difficulty = Others::Enums::Difficulty;

    Entities::Player& Owner() const { return *this->owner(); }
    ::SteeringBehavioursController& Ctrl() const { return Owner().SteeringBehavioursController(); }
    Entities::Team& OwnTeam() const { return Checked(Owner().Team()); }
    Entities::Team& Opponents() const { return Checked(OwnTeam().Opponents()); }
    static Entities::Stadium& Match() { return Checked(Entities::Stadium::Instance()); }
    static Entities::Ball& TheBall() { return Checked(Entities::Ball::Instance()); }
    static const Managers::MatchParameters& Tuning() { return Managers::Configuration::Tuning(); }
    static bool InPlay() { return Match().MatchStatus() == MatchStatus::on; }
    static Vec3 BallPosition() { return TheBall().Position(); }

    void SwitchOnSeek() const { Ctrl().SetCanSeek(true), Ctrl().SetSeekWeight(1.0f); }
    void SwitchOnPursuit() const { Ctrl().SetCanPursuit(true), Ctrl().SetPursuitWeight(1.0f); }
    void SwitchOnArrive() const { Ctrl().SetCanArrive(true), Ctrl().SetArriveWeight(1.0f); }
    void SwitchOffArrive() const { Ctrl().SetCanArrive(false), Ctrl().SetArriveWeight(0.0f); }
    void SwitchOnCollisionAvoidance() const {
        Ctrl().SetCanAvoidCollisions(true), Ctrl().SetAvoidCollisionsWeight(1.0f);
    }
    void SwitchOnSeparation() const { Ctrl().SetCanSeperate(true), Ctrl().SetSeperationWeight(1.0f); }
    void StopSteering() const { Ctrl().StopAllSteeringBehaviours(); }
    void Stand() const { Ctrl().SetVelocity(Vec3::Zero()); }

    bool UserControlled() const { return OwnTeam().IsUserControlled(); }
    // The command of the user who steers the owner's team, in this frame.
    const Others::UserCommand& Command() const { return OwnTeam().Command(); }
    // How fast a user's stick takes the owner: the push sets the pace, so that a small push walks
    // and a full one runs; with "Sprint" held he sprints.
    float UserPace(float v, float h) const;
    void ShowMarkers() const { SetMarkers(true); }
    void HideMarkers() const { SetMarkers(false); }

    // Normal pace, a sprint, or either at random, by difficulty: the rule of DetermineMoveSpeed.
    void MoveSpeedByDifficulty() const { Owner().DetermineMoveSpeed(); }
    void PrepareChosenPass(Entities::Player& receiver) const { States::Player::PrepareChosenPass(Owner(), receiver); }
    void InformReceiver() const { States::Player::InformReceiver(Owner()); }

private:
    void SetMarkers(bool shown) const;
};

template <class Derived>
float PlayerState<Derived>::UserPace(float v, float h) const {
    const float top = Command().sprint ? Owner().SprintSpeed() : Tuning().playerMoveNormalSpeed;
    return top * std::min(1.0f, std::sqrt(v * v + h * h));
}

template <class Derived>
void PlayerState<Derived>::SetMarkers(bool shown) const {
    if (!UserControlled()) return;
    if (host::Node* n = Owner().Arrow()) n->SetActive(shown);
    if (host::Node* n = Owner().UserControlledIconRoot()) n->SetActive(shown);
}

}  // namespace States::Player
