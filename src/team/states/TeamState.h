#pragma once
// What the team states share: their owner, the players, the line nodes of the formation instance
// and the restart countdown of the attacking set pieces.

#include "common/Enums.h"
#include "host/Math.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/MatchSetup.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "statemachine/State.h"
#include "team/Formation.h"
#include "team/Team.h"

namespace States::Team {

template <class Derived>
class TeamState : public StateOf<Entities::Team, Derived> {
protected:
    using Vec3 = host::Vec3;
    using MatchStatus = Others::Enums::MatchStatus;

    Entities::Team& Owner() const { return *this->owner(); }
    Entities::Team& Opponents() const { return Checked(Owner().Opponents()); }
    Entities::Formation& Lines() const { return Checked(Owner().Formation()); }
    static Entities::Stadium& Match() { return Checked(Entities::Stadium::Instance()); }
    static Entities::Ball& TheBall() { return Checked(Entities::Ball::Instance()); }
    static const Managers::MatchParameters& Tuning() { return Managers::Configuration::Tuning(); }
    static bool InPlay() { return Match().MatchStatus() == MatchStatus::on; }

    template <class PlayerState>
    void OrderEveryPlayer() const {
        for (Entities::Player* p : Owner().Players()) p->template ChangeState<PlayerState>();
    }
    // Every player's home follows its open-play node.
    void HomesFollowOpenPlayNodes() const {
        for (Entities::Player* p : Owner().Players()) {
            if (host::Node* n = p->FormationPositions().inGame) p->SetHomePosition(n->Position());
        }
    }
    void MoveEveryPlayerHome() const {
        for (Entities::Player* p : Owner().Players()) p->SetPosition(p->HomePosition());
    }
    // A line node's world position, (0, 0, z).
    static void PlaceLine(host::Node* line, float z) {
        if (line) line->SetPosition({0.0f, 0.0f, z});
    }
    static float LineZ(const host::Node* line) { return line ? line->Position().z : 0.0f; }

    // Lines at fixed distances from a goal along its forward, without clamping, in the order
    // given: first from the goal, each next one from the one before.
    static void PlaceFixedLines(Vec3 goal, Vec3 forward, host::Node* first, float d1, host::Node* second, float d2,
                                host::Node* third, float d3) {
        const Vec3 f = forward.Normalized();
        PlaceLine(first, (goal + f * d1).z);
        PlaceLine(second, (Vec3(0, 0, LineZ(first)) + f * d2).z);
        PlaceLine(third, (Vec3(0, 0, LineZ(second)) + f * d3).z);
    }

    // Where the three line nodes stand, and putting them back there.
    void RecordLines(Vec3& attackers, Vec3& defenders, Vec3& midfielders) const {
        const Entities::Formation& f = Lines();
        attackers = f.attackersRoot->Position();
        defenders = f.defendersRootRegionsRoot->Position();
        midfielders = f.midfieldersRootRegionsRoot->Position();
    }
    void RestoreLines(Vec3 attackers, Vec3 defenders, Vec3 midfielders) const {
        Entities::Formation& f = Lines();
        f.attackersRoot->SetPosition(attackers);
        f.defendersRootRegionsRoot->SetPosition(defenders);
        f.midfieldersRootRegionsRoot->SetPosition(midfielders);
    }

    // The countdown of an attacking set piece, every frame: the taker is ordered once the wait
    // has run out or the pass button went down, whoever's team it is.
    template <class TakerState>
    void CountDownToTheKick(bool& hasSend, float& waitTime) const;
};

// User one's pass went down this frame: it cuts a restart's countdown short, whoever's team it is.
bool PassButtonDown();

template <class Derived>
template <class TakerState>
void TeamState<Derived>::CountDownToTheKick(bool& hasSend, float& waitTime) const {
    if (waitTime > 0.0f) waitTime -= host::GameTime().frameDuration;
    if ((waitTime <= 0.0f || PassButtonDown()) && !hasSend) {
        hasSend = true;
        if (Entities::Player* taker = Owner().ControllingPlayer()) taker->template ChangeState<TakerState>();
    }
}

}  // namespace States::Team
