/*
 * Groups a side's data by how it is filled: scene links arrive through setters, the squad and the
 * record's values through Init, and match facts and statistics change during play. The inline
 * accessors only read or store a field, so rules that span several fields, such as a single
 * controlling player across both teams, hold only when callers use the methods that keep them.
 * Nodes, players and the formation are bare pointers that the team does not delete, while
 * substitutes and reserves are records held by value.
 */
#pragma once
// One side of the match: builds its eleven players from the league record a user chose, keeps its
// formation instance, runs the team's state machine and holds the facts the players share (who
// controls the ball, who receives, supports, is nearest the ball, whom to mark), the pass-safety
// test and the side's statistics.

#include <string>
#include <vector>

#include "common/Enums.h"
#include "common/LeagueRecords.h"
#include "common/Settings.h"
#include "common/UserCommand.h"
#include "host/Math.h"
#include "statemachine/MachineBehaviour.h"
#include "team/Positions.h"

namespace host {
class Node;
}

namespace Others {
class GoalKickCornerKickTrigger;
class ThrowInTrigger;
}  // namespace Others

namespace Entities {

class Formation;
class Goal;
class Player;

class Team : public MachineBehaviour {
public:
    ~Team() override;

    void AddStates() override;
    void Init(const Managers::UserController& owner);
    Player* CreatePlayer(Others::Enums::Role role, const Positions& positions, host::Vec3 position,
                         const Managers::League::Player& data);
    void SetPlayerKit(int index, const std::string& kit, Player& player);
    // The team's periodic AI tick.
    void CustomUpdate();

    void SetInControl(Player* controllingPlayer);
    // Already true after Init for the side that kicks off, since Init names the kick-off taker as
    // controlling player.
    bool InControl() const { return controllingPlayer != nullptr; }
    void CalculateClosestPlayerToBall();
    // A player shown the red card leaves the pitch: out of the team and of everyone's steering,
    // his node put away; the others close up into the formation's first slots.
    void SendOff(Player& player);
    void FindThreateningPlayers();
    bool IsPassSafeFromOpponent(host::Vec3 from, host::Vec3 to, const Player* passer, const Player& opp,
                                float power) const;
    bool IsPassSafeFromAllOpponents(host::Vec3 from, host::Vec3 to, const Player* passer, float power) const;
    float CalculateFormationDisplacementZValue(float displacement, host::Vec3 startPosition,
                                               host::Vec3 direction) const;
    void CalculateFormationZValues(float minDisplacement, float maxDisplacement, float& min, float& max,
                                   host::Vec3 startPosition, host::Vec3 direction, Others::Enums::Side side) const;
    host::Vec3 CalculatePositionZValue(float displacement, float min, float max, host::Vec3 startPosition,
                                       host::Vec3 direction) const;
    void UpdateTargetsOfWaitingPlayers();
    bool AllPlayersAtTarget() const;

    // Properties.
    const std::string& Name() const { return _name; }
    void SetName(const std::string& v) { _name = v; }
    const std::string& ShortName() const { return shortName; }
    void SetShortName(const std::string& v) { shortName = v; }
    const std::string& Logo() const { return logo; }
    void SetLogo(const std::string& v) { logo = v; }
    const std::string& Kit() const { return kit; }
    int Scores() const { return scores; }
    // The statistics setters store a total and add nothing themselves, so one more goal is
    // SetScores(Scores() + 1).
    void SetScores(int v) { scores = v; }
    int Shots() const { return shots; }
    void SetShots(int v) { shots = v; }
    int CornerKicks() const { return cornerKicks; }
    void SetCornerKicks(int v) { cornerKicks = v; }
    int ThrowIns() const { return throwIns; }
    void SetThrowIns(int v) { throwIns = v; }
    int BallPossession() const { return ballPossession; }
    void SetBallPossession(int v) { ballPossession = v; }
    // Order carries meaning: entry i fills formation slot i. Reordering or erasing through this
    // reference does not deal the slots again; SendOff does that for a player who leaves.
    std::vector<Player*>& Players() { return players; }
    const std::vector<Player*>& Players() const { return players; }
    std::vector<Managers::League::Player>& Substitutes() { return substitutes; }
    std::vector<Managers::League::Player>& Reserves() { return reserves; }
    // Inside the class the plain name Formation means this accessor, so the type is written
    // Entities::Formation; Goal, Side, Attack and Defence need the same care.
    Entities::Formation* Formation() const { return formation; }
    // Swaps the pointer only. Players keep the nodes and roles they were given until someone
    // assigns new ones, as SendOff does from the formation set here.
    void SetFormation(Entities::Formation* v) { formation = v; }
    host::Node* FormationRoot() const { return formationRoot; }
    void SetFormationRoot(host::Node* v) { formationRoot = v; }
    host::Node* HotSpotsRoot() const { return hotSpotsRoot; }
    void SetHotSpotsRoot(host::Node* v) { hotSpotsRoot = v; }
    host::Node* KickOffPosition() const { return kickOffPosition; }
    void SetKickOffPosition(host::Node* v) { kickOffPosition = v; }
    host::Node* PlayersRoot() const { return playersRoot; }
    void SetPlayersRoot(host::Node* v) { playersRoot = v; }
    Entities::Goal* Goal() const { return goal; }
    void SetGoal(Entities::Goal* v) { goal = v; }
    Team* Opponents() const { return opponents; }
    // Links one direction only, so each team needs its own call. SetInControl and SendOff cope
    // with null; marking and the pass test against all opponents require the link.
    void SetOpponents(Team* v) { opponents = v; }
    Others::Enums::Side Side() const { return side; }
    void SetSide(Others::Enums::Side v) { side = v; }
    Others::Enums::Attack Attack() const { return attack; }
    void SetAttack(Others::Enums::Attack v) { attack = v; }
    Others::Enums::Defence Defence() const { return defence; }
    void SetDefence(Others::Enums::Defence v) { defence = v; }
    bool HasKickOff() const { return hasKickOff; }
    // Init reads this flag to place the kick-off taker; setting it afterwards moves nobody.
    void SetHasKickOff(bool v) { hasKickOff = v; }
    bool IsUserControlled() const { return isUserControlled; }
    void SetIsUserControlled(bool v) { isUserControlled = v; }
    // The user (0 for user one, 1 for user two) whose commands steer the team while it is
    // user-controlled; whether it is can change at any frame's start.
    int User() const { return user; }
    // Init does not set the user number, so it has to come from here. Command() looks it up at
    // each call, so a change shows at the next one.
    void SetUser(int v) { user = v; }
    // That user's command of this frame, and of the frame before.
    const Others::UserCommand& Command() const;
    const Others::UserCommand& PreviousCommand() const;
    Others::Enums::ControllingDevice ControllingDevice() const { return controllingDevice; }
    void SetControllingDevice(Others::Enums::ControllingDevice v) { controllingDevice = v; }
    int DeviceID() const { return deviceID; }
    void SetDeviceID(int v) { deviceID = v; }
    Player* ControllingPlayer() const { return controllingPlayer; }
    // Changes this side only; SetInControl also takes control away from the opponents.
    void SetControllingPlayer(Player* v) { controllingPlayer = v; }
    Player* ReceivingPlayer() const { return receivingPlayer; }
    void SetReceivingPlayer(Player* v) { receivingPlayer = v; }
    Player* SupportingPlayer() const { return supportingPlayer; }
    void SetSupportingPlayer(Player* v) { supportingPlayer = v; }
    Player* ClosestPlayerToBall() const { return closestPlayerToBall; }
    void SetClosestPlayerToBall(Player* v) { closestPlayerToBall = v; }
    Others::GoalKickCornerKickTrigger* TriggeredCornerKickGoalKickTrigger() const {
        return triggeredCornerKickGoalKickTrigger;
    }
    // The team does not clear this itself: the trigger stays until a caller stores another or
    // null.
    void SetTriggeredCornerKickGoalKickTrigger(Others::GoalKickCornerKickTrigger* v) {
        triggeredCornerKickGoalKickTrigger = v;
    }
    Others::ThrowInTrigger* TriggeredThrowInTrigger() const { return triggeredThrowInTrigger; }
    void SetTriggeredThrowInTrigger(Others::ThrowInTrigger* v) { triggeredThrowInTrigger = v; }
    // Opposing players, nearest to this side's goal first, as of the last FindThreateningPlayers;
    // the list does not follow their movement.
    const std::vector<Player*>& Threats() const { return threats; }
    // Despite the name this is the interval between AI ticks, so a larger value means fewer ticks.
    // Zero until Init.
    float AiUpdateFrequency() const { return aiUpdateFrequency; }

private:
    // Scene data.
    Entities::Goal* goal = nullptr;
    // While this is none, passing it to CalculateFormationZValues leaves that method's results
    // unset.
    Others::Enums::Side side = Others::Enums::Side::none;
    Team* opponents = nullptr;
    host::Node* formationRoot = nullptr;
    host::Node* hotSpotsRoot = nullptr;
    host::Node* kickOffPosition = nullptr;
    host::Node* playersRoot = nullptr;

    // From Init.
    bool isUserControlled = false;
    int user = 0;
    Others::Enums::ControllingDevice controllingDevice = Others::Enums::ControllingDevice::keyboard;
    int deviceID = 0;
    Others::Enums::Attack attack = Others::Enums::Attack::slow;
    Others::Enums::Defence defence = Others::Enums::Defence::normal;
    Entities::Formation* formation = nullptr;
    // A path prefix, to which SetPlayerKit adds the keeper's or field player's folder. Empty when
    // no kit matched the user's choice.
    std::string kit;
    std::string logo;
    std::string _name;
    std::string shortName;
    float aiUpdateFrequency = 0.0f;
    // Components on nodes created under playersRoot. A player sent off leaves this list, but his
    // node is only deactivated.
    std::vector<Player*> players;
    // Copies of league records, so the shirt numbers drawn in Init do not alter the league's own
    // data.
    std::vector<Managers::League::Player> substitutes;
    std::vector<Managers::League::Player> reserves;

    // Match facts.
    Player* controllingPlayer = nullptr;
    Player* receivingPlayer = nullptr;
    Player* supportingPlayer = nullptr;
    Player* closestPlayerToBall = nullptr;
    std::vector<Player*> threats;
    bool hasKickOff = false;
    Others::GoalKickCornerKickTrigger* triggeredCornerKickGoalKickTrigger = nullptr;
    Others::ThrowInTrigger* triggeredThrowInTrigger = nullptr;

    // Statistics.
    int scores = 0;
    int shots = 0;
    int cornerKicks = 0;
    int throwIns = 0;
    int ballPossession = 0;
};

}  // namespace Entities
