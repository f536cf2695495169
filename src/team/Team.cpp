/*
 * Builds a side from the league record its user picked, then answers the recurring questions of
 * play: who is nearest the ball, whom to mark, whether a pass gets through. Init comes first, as
 * the rest works on the players and formation instance it makes, and it ends by starting the
 * routine behind the AI tick. A player's index in the list is his formation slot, so SendOff deals
 * slots and roles again after removing one. Marking reads the closest player stored by an earlier
 * search.
 */
#include "team/Team.h"

#include <algorithm>
#include <array>

#include "common/Utilities.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "host/render/Renderer.h"
#include "host/resources/Resources.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/MatchSetup.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "player/states/Idle.h"
#include "player/states/PickOutMan.h"
#include "player/states/ReturnToHomePosition.h"
#include "player/states/Stumble.h"
#include "team/Formation.h"
#include "team/FormationManager.h"
#include "team/states/Attack.h"
#include "team/states/AttackCornerKick.h"
#include "team/states/AttackGoalKick.h"
#include "team/states/AttackThrowIn.h"
#include "team/states/Celebrate.h"
#include "team/states/Defend.h"
#include "team/states/DefendCornerKick.h"
#include "team/states/DefendGoalKick.h"
#include "team/states/DefendThrowIn.h"
#include "team/states/FreeKick.h"
#include "team/states/LineUpForPenalties.h"
#include "team/states/Load.h"
#include "team/states/PrepareForKickOff.h"
#include "team/states/Weep.h"

namespace Entities {

using host::Vec3;
using Others::Enums::Difficulty;
using Others::Enums::Role;

Team::~Team() = default;

const Others::UserCommand& Team::Command() const { return Checked(Stadium::Instance()).Command(user); }

const Others::UserCommand& Team::PreviousCommand() const { return Checked(Stadium::Instance()).PreviousCommand(user); }

void Team::AddStates() {
    AddState<States::Team::Attack>();
    AddState<States::Team::AttackCornerKick>();
    AddState<States::Team::AttackGoalKick>();
    AddState<States::Team::AttackThrowIn>();
    AddState<States::Team::Celebrate>();
    AddState<States::Team::Defend>();
    AddState<States::Team::DefendCornerKick>();
    AddState<States::Team::DefendGoalKick>();
    AddState<States::Team::DefendThrowIn>();
    AddState<States::Team::LineUpForPenalties>();
    AddState<States::Team::Load>();
    AddState<States::Team::PrepareForKickOff>();
    AddState<States::Team::Weep>();
    AddState<States::Team::AttackFreeKick>();
    AddState<States::Team::DefendFreeKick>();
    AddState<States::Team::AttackPenaltyKick>();
    AddState<States::Team::DefendPenaltyKick>();
    SetInitialState<States::Team::Load>();
}

// Call once per team: players, substitutes and reserves are appended to without being cleared, so
// a second call would add a second squad. The roots and hasKickOff must be set before, and
// kickOffPosition too when the side kicks off.
void Team::Init(const Managers::UserController& owner) {
    isUserControlled = owner.isControllingTeam;
    controllingDevice = owner.controllingDevice;
    deviceID = owner.deviceID;

    const Managers::League::Team& record = Checked(Managers::MatchSetup::Current()).TeamOf(owner);
    attack = record.attack;
    defence = record.defence;

    Entities::Formation* formationTemplate =
        Checked(Managers::FormationManager::Instance()).GetFormation(record.formation);
    host::Scene& scene = GetScene();
    // Slot places are nodes, so each team gets its own copy of the template, turned like the
    // team's node; two sides may use the same formation.
    host::Node& instance = scene.Instantiate(Checked(scene.SourceTemplate(Checked(formationTemplate).GetNode())),
                                             Vec3::Zero(), GetNode().Rotation(), formationRoot);
    formation = instance.GetComponent<Entities::Formation>();

    kit.clear();
    for (const auto& k : record.kits) {
        if (k.kit == owner.selectedTeamKit) {
            kit = k.kitRoot;
            break;
        }
    }
    logo = record.logo;
    _name = record.name;
    shortName = record.shortName;

    // Shirt numbers are drawn without repeats, since a drawn one is erased. As the last entry is
    // never drawn, 40 stays in the pool and the numbers run from 1 to 39.
    std::vector<int> pool;
    for (int n = 1; n <= 40; ++n) pool.push_back(n);
    for (int i = 0; i < 22 && i < static_cast<int>(record.players.size()); ++i) {
        // The last entry of the pool is never drawn.
        const int index = host::GameRandom().Range(0, static_cast<int>(pool.size()) - 1);
        const int number = pool[index];
        const auto& data = record.players[i];
        // Records 0 to 10 play, 11 to 15 are substitutes and 16 to 21 reserves. Pushing in record
        // order makes list index and slot agree.
        if (i <= 10) {
            const Positions positions = formation->SlotPositions(i);
            Player* player = CreatePlayer(formation->SlotRole(i), positions, positions.kickOff->Position(), data);
            player->kitNumber = number;
            SetPlayerKit(i, kit, *player);
            players.push_back(player);
        } else {
            Managers::League::Player copy = Managers::League::Player::CopyOf(data);
            copy.kitNumber = number;
            (i <= 15 ? substitutes : reserves).push_back(copy);
        }
        pool.erase(pool.begin() + index);
    }

    const Difficulty difficulty = Checked(Stadium::Instance()).DifficultyFor(this);
    aiUpdateFrequency = Managers::Configuration::AiTickInterval(difficulty);

    for (Player* p : players) {
        const Vec3 spot = p->FormationPositions().kickOff->Position();
        p->SetHomePosition(spot);
        p->SetPosition(spot);
    }
    // The last player in the list takes the kick-off. This must follow the loop above, which would
    // put him back on his slot's node, and precede the next, which copies home positions into
    // steering.
    if (hasKickOff && !players.empty()) {
        controllingPlayer = players.back();
        const Vec3 spot = Checked(kickOffPosition).Position();
        controllingPlayer->SetPosition(spot);
        controllingPlayer->SetHomePosition(spot);
        controllingPlayer->GetNode().SetRotation(kickOffPosition->Rotation());
    }
    for (Player* p : players) p->SteeringBehavioursController().SetSteeringTarget(p->HomePosition());

    // The interval is handed over as a function reading aiUpdateFrequency. Players and targets are
    // already in place when the routine starts.
    StartRoutine(
        "CustomUpdate", [this] { return aiUpdateFrequency; }, [this] { CustomUpdate(); });
}

void Team::CustomUpdate() { Custom(); }

Player* Team::CreatePlayer(Role role, const Positions& positions, Vec3 position, const Managers::League::Player& data) {
    host::Template& tmpl = Checked(Managers::Configuration::PlayerTemplate());
    host::Node& node = GetScene().Instantiate(tmpl, position, GetNode().Rotation(), playersRoot);
    Player& player = Checked(node.GetComponent<Player>());
    player.Init(role, positions, this, data);
    return &player;
}

// With root "Kits/Red", index 0 loads "Kits/Red/Keeper/Kit" and index 4 "Kits/Red/Field/Kit". Only
// the first enabled jersey and the first enabled sock mesh are textured, so the right meshes must
// be switched on before the call.
void Team::SetPlayerKit(int index, const std::string& kitRoot, Player& player) {
    const std::string base = kitRoot + (index == 0 ? "/Keeper" : "/Field");
    for (host::render::Renderer* jersey : {player.jeasryTuckedMesh, player.jeasryUnTuckedMesh}) {
        if (jersey && jersey->Enabled()) {
            jersey->GetMaterial().mainTexture = host::resources::Resources::LoadTexture(base + "/Kit");
            // The shorts are painted on the kit's texture too.
            if (player.shortsMesh) player.shortsMesh->GetMaterial().mainTexture = jersey->GetMaterial().mainTexture;
            break;
        }
    }
    for (host::render::Renderer* sock : {player.socksLongMesh, player.socksNormalMesh, player.socksShortMesh}) {
        if (sock && sock->Enabled()) {
            sock->GetMaterial().mainTexture = host::resources::Resources::LoadTexture(base + "/Socks");
            break;
        }
    }
}

// Only one side may control the ball, so naming a player here ends the opponents' control. Passing
// null leaves neither side in control.
void Team::SetInControl(Player* p) {
    controllingPlayer = p;
    if (opponents) opponents->controllingPlayer = nullptr;
}

void Team::SendOff(Player& player) {
    const auto at = std::find(players.begin(), players.end(), &player);
    if (at == players.end()) return;
    players.erase(at);
    for (Player** slot : {&controllingPlayer, &receivingPlayer, &supportingPlayer, &closestPlayerToBall}) {
        if (*slot == &player) *slot = nullptr;
    }
    threats.erase(std::remove(threats.begin(), threats.end(), &player), threats.end());
    // Steering lists hold nodes, not players, and either team's may contain his, so both teams are
    // searched when there are opponents.
    host::Node* node = &player.GetNode();
    for (Team* team : {this, opponents}) {
        if (!team) continue;
        for (Player* p : team->players) {
            auto& avoid = p->SteeringBehavioursController().CollisionAvoidanceEntities();
            avoid.erase(std::remove(avoid.begin(), avoid.end(), node), avoid.end());
            auto& apart = p->SteeringBehavioursController().SeperationEntities();
            apart.erase(std::remove(apart.begin(), apart.end(), node), apart.end());
        }
    }
    if (formation) {
        // Slots follow the shortened list: when index 4 leaves, the former 5 gets slot 4's nodes
        // and role. When index 0 leaves, the next player inherits slot 0. Home positions are not
        // changed here.
        for (std::size_t i = 0; i < players.size(); ++i) {
            players[i]->SetFormationPositions(formation->SlotPositions(static_cast<int>(i)));
            players[i]->matchRole = formation->SlotRole(static_cast<int>(i));
        }
    }
    node->SetActive(false);
}

// Goalkeepers and stumbling players are passed over, so the result is null when nobody else is
// left.
void Team::CalculateClosestPlayerToBall() {
    // The nearest in a stable ascending sort is the first minimum in list order.
    const Vec3 ball = Checked(Ball::Instance()).Position();
    closestPlayerToBall = nullptr;
    float best = 0.0f;
    for (Player* p : players) {
        if (p->IsGoalkeeper() || p->IsCurrentState<States::Player::Stumble>()) continue;
        const float d = host::SqrDistance(p->SteeringBehavioursController().Position(), ball);
        if (!closestPlayerToBall || d < best) {
            closestPlayerToBall = p;
            best = d;
        }
    }
}

// The player closest to the ball is spared from marking, so CalculateClosestPlayerToBall should
// run first; a stale result would spare the wrong man.
void Team::FindThreateningPlayers() {
    threats.clear();
    for (Player* o : Checked(opponents).players) {
        if (o != opponents->controllingPlayer && o->IsAThreat() && !o->IsGoalkeeper()) threats.push_back(o);
    }
    if (threats.empty()) return;
    // A stable sort by distance to the own goal. An insertion sort: at most eleven, and no buffer.
    const Vec3 g = Checked(goal).Position();
    for (std::size_t i = 1; i < threats.size(); ++i) {
        Player* t = threats[i];
        const float d = host::SqrDistance(t->Position(), g);
        std::size_t j = i;
        for (; j > 0 && d < host::SqrDistance(threats[j - 1]->Position(), g); --j) threats[j] = threats[j - 1];
        threats[j] = t;
    }
    // Threats nearest the goal are served first. No list of chosen markers is kept: one taken for
    // an earlier threat is passed over for a later one only if Tagged() reports him. A threat with
    // nobody in reach stays unmarked.
    for (Player* t : threats) {
        const Vec3 tp = t->Position();
        Player* marker = nullptr;
        float best = 0.0f;
        for (Player* p : players) {
            if (p->IsGoalkeeper() || p->Tagged() || p->IsCurrentState<States::Player::Stumble>() ||
                p == closestPlayerToBall) {
                continue;
            }
            const float d = host::SqrDistance(p->Position(), tp);
            // Distances are squared, so the reach is 15 units, with exactly 15 already too far.
            if (d >= 225.0f) continue;
            if (!marker || d < best) {
                marker = p;
                best = d;
            }
        }
        if (marker) {
            marker->SetManToMark(t);
            marker->ChangeState<States::Player::PickOutMan>();
        }
    }
}

namespace {

// How fast the passer's side reckons an opponent runs, by its own difficulty.
float RunningSpeed(const Team& passers, const Player& opp) {
    return Others::Utilities::SpeedByDifficulty(Checked(Stadium::Instance()).DifficultyFor(&passers),
                                                Managers::Configuration::Tuning().playerMoveNormalSpeed,
                                                opp.SprintSpeed());
}

}  // namespace

// The first tests can fail the pass wherever the opponent stands: the ball must not be slower than
// he would be over the whole length. Then opponents beyond the target or behind the ball are ruled
// out, and the rest race the ball to the pass line.
bool Team::IsPassSafeFromOpponent(Vec3 from, Vec3 to, const Player* /*passer*/, const Player& opp, float power) const {
    const Ball& ball = Checked(Ball::Instance());
    const float t = ball.TimeToCoverDistance(from, to, power);
    if (t <= 0.0f) return false;
    if (host::Distance(from, to) / RunningSpeed(*this, opp) < t) return false;
    const Vec3 b = ball.Position();
    const Vec3 o = opp.Position();
    // A dot product of zero or less means an angle of at least 90 degrees. Measured at the target,
    // it puts the opponent beyond it; measured at the ball, on the next line, behind it.
    if (host::Dot((b - to).Normalized(), (o - to).Normalized()) <= 0.0f) return true;
    if (host::Dot((to - b).Normalized(), (o - b).Normalized()) <= 0.0f) return true;
    // For a pass along x 0 from z 0 to z 20 and an opponent at x 3, z 10, the foot lies 3 units
    // from him. At speed 6 he needs 0.5, so a ball there in 0.4 is safe and one in 0.6 is not.
    const Vec3 foot = Others::Utilities::OrthPoint(from, to, o);
    const float t2 = ball.TimeToCoverDistance(from, foot, power);
    return !(t2 > host::Distance(o, foot) / RunningSpeed(*this, opp));
}

bool Team::IsPassSafeFromAllOpponents(Vec3 from, Vec3 to, const Player* passer, float power) const {
    for (const Player* o : Checked(opponents).players) {
        if (!IsPassSafeFromOpponent(from, to, passer, *o, power)) return false;
    }
    return true;
}

// Only the heading of the direction counts: from z 50 along (0, 0, -2), a displacement of 10 gives
// 40.
float Team::CalculateFormationDisplacementZValue(float displacement, Vec3 startPosition, Vec3 direction) const {
    return (startPosition + direction.Normalized() * displacement).z;
}

// The bounds swap for the away side so that min stays the lower z when its direction runs toward
// lower z: from z 50, displacements 10 and 30 give max 40 and min 20. For any other side, min and
// max keep the caller's values.
void Team::CalculateFormationZValues(float minDisplacement, float maxDisplacement, float& min, float& max,
                                     Vec3 startPosition, Vec3 direction, Others::Enums::Side forSide) const {
    if (forSide == Others::Enums::Side::home) {
        min = CalculateFormationDisplacementZValue(minDisplacement, startPosition, direction);
        max = CalculateFormationDisplacementZValue(maxDisplacement, startPosition, direction);
    } else if (forSide == Others::Enums::Side::away) {
        max = CalculateFormationDisplacementZValue(minDisplacement, startPosition, direction);
        min = CalculateFormationDisplacementZValue(maxDisplacement, startPosition, direction);
    }
}

// Only z is computed; x and y come back as zero. The lower bound is tested first, so with min 30
// and max 10 a z of 20 gives 30.
Vec3 Team::CalculatePositionZValue(float displacement, float min, float max, Vec3 startPosition, Vec3 direction) const {
    const float z = CalculateFormationDisplacementZValue(displacement, startPosition, direction);
    // Below min gives min and above max gives max, whatever their order.
    return {0.0f, 0.0f, z < min ? min : (z > max ? max : z)};
}

// Passes home positions on to steering for players who are idle or returning home; those in other
// states keep the target they have.
void Team::UpdateTargetsOfWaitingPlayers() {
    for (Player* p : players) {
        if (p->IsCurrentState<States::Player::Idle>() || p->IsCurrentState<States::Player::ReturnToHomePosition>()) {
            p->SteeringBehavioursController().SetSteeringTarget(p->HomePosition());
        }
    }
}

// True for a team without players, as all_of is for an empty range.
bool Team::AllPlayersAtTarget() const {
    return std::all_of(players.begin(), players.end(), [](const Player* p) { return p->AtTarget(); });
}

}  // namespace Entities
