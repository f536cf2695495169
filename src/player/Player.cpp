/*
 * Holds the match player: how a league record becomes a footballer on the pitch, and the questions
 * about ball, goals and opponents that can be asked of him. Init must come first, as it sets the
 * team, the speeds and the appearance and starts the routine that calls CustomUpdate; RefreshData
 * later swaps in a new record. Tick feeds the animator from the steering velocity, and
 * OnContactEnter passes control between the teams when the ball touches him. Many of the queries
 * reach the goals and the opponents through `team`, so they need it set.
 */
#include "player/Player.h"

#include <algorithm>
#include <cmath>

#include "common/Utilities.h"
#include "host/Contact.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "host/animation/Animator.h"
#include "host/render/Renderer.h"
#include "host/resources/Resources.h"
#include "host/ui/Widgets.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/MatchSetup.h"
#include "match/Stadium.h"
#include "player/AnimationController.h"
#include "player/states/Celebrate.h"
#include "player/states/ChaseBall.h"
#include "player/states/ControlBall.h"
#include "player/states/Idle.h"
#include "player/states/InterceptBall.h"
#include "player/states/KickBall.h"
#include "player/states/PickOutMan.h"
#include "player/states/PutBallBackIntoPlay.h"
#include "player/states/ReceiveBall.h"
#include "player/states/ReturnToHomePosition.h"
#include "player/states/SavePenalty.h"
#include "player/states/Stumble.h"
#include "player/states/SupportChasingPlayer.h"
#include "player/states/SupportControllingPlayer.h"
#include "player/states/Tackle.h"
#include "player/states/TakePenalty.h"
#include "player/states/TakeSetPiece.h"
#include "player/states/TakeThrowIn.h"
#include "player/states/TendGoal.h"
#include "player/states/Weep.h"
#include "team/Team.h"

namespace Entities {

using host::Vec3;
using Others::Enums::Difficulty;
using Others::Enums::MatchStatus;
using Others::Enums::Role;

namespace {

using Managers::Configuration::Tuning;
Difficulty CurrentDifficulty(const Team* team) { return Checked(Stadium::Instance()).DifficultyFor(team); }
Ball& TheBall() { return Checked(Ball::Instance()); }

// A renderer that is not assigned is passed over, so a model may lack some of these parts.
void EnableRenderer(host::render::Renderer* renderer, bool enabled) {
    if (renderer) renderer->SetEnabled(enabled);
}

void ApplyTexture(host::render::Renderer* renderer, const std::string& path) {
    if (renderer) renderer->GetMaterial().mainTexture = host::resources::Resources::LoadTexture(path);
}

}  // namespace

Player::Player() { foot = Others::Enums::PreferredFoot::left; }
Player::~Player() = default;

void Player::OnCreate() {
    // Init and Tick use the steering controller without testing it, so it has to sit on this same
    // node.
    animController = GetNode().GetComponent<Others::AnimationController>();
    steeringBehavioursController = GetNode().GetComponent<::SteeringBehavioursController>();
}

void Player::AddStates() {
    using namespace States::Player;
    AddState<Celebrate>();
    AddState<ChaseBall>();
    AddState<ControlBall>();
    AddState<Idle>();
    AddState<InterceptBall>();
    AddState<KickBall>();
    AddState<PickOutMan>();
    AddState<PutBallBackIntoPlay>();
    AddState<ReceiveBall>();
    AddState<ReturnToHomePosition>();
    AddState<SavePenalty>();
    AddState<States::Player::Stumble>();
    AddState<SupportChasingPlayer>();
    AddState<SupportControllingPlayer>();
    // Written in full because the class's own Tackle() hides the state's name here.
    AddState<States::Player::Tackle>();
    AddState<TakePenalty>();
    AddState<TakeSetPiece>();
    AddState<TakeThrowIn>();
    AddState<TendGoal>();
    AddState<Weep>();
    SetInitialState<Idle>();
}

void Player::Become(const Managers::League::Player& data) {
    // Assigns only the Footballer part of the record; the match role, team and formation positions
    // are left alone.
    static_cast<Footballer&>(*this) = data;
    _name = data.name;
}

void Player::ApplyAppearance(const Managers::League::Player& data) {
    using namespace Others::Enums;
    ApplyTexture(bootsMesh, "Boots/" + std::string(ToString(data.boot)));
    ApplyTexture(skinMesh, "Skins/" + std::string(ToString(data.skin)));
    // Gloves follow IsGoalkeeper() and not the record. The hair, shirt and sock meshes below are
    // alternatives, and showing one hides the others of its group.
    EnableRenderer(gloves, IsGoalkeeper());
    EnableRenderer(longHairMesh, data.hair == Hair::longHair);
    EnableRenderer(shotHairMesh, data.hair == Hair::shortHair);
    EnableRenderer(jeasryTuckedMesh, data.kitTuck == KitTuck::tucked);
    EnableRenderer(jeasryUnTuckedMesh, data.kitTuck == KitTuck::untucked);
    EnableRenderer(socksNormalMesh, data.socks == Socks::normalSocks);
    EnableRenderer(socksShortMesh, data.socks == Socks::shortSocks);
    EnableRenderer(socksLongMesh, data.socks == Socks::longSocks);
}

void Player::ApplySteeringSettings() {
    const auto& p = Tuning();
    // The difficulty depends on the team, so `team` must be set before this is called; Init does
    // so just ahead of the call.
    const Difficulty difficulty = CurrentDifficulty(team);
    steeringBehavioursController->Init(p.playerMoveNormalSpeed, static_cast<float>(p.playerSeperationDistance));
    aiUpdateFrequency = Managers::Configuration::AiTickInterval(difficulty);
    steeringBehavioursController->SetCollisionAvoidanceForce(p.collisionAvoidanceForces.For(difficulty));
    steeringBehavioursController->SetLookAheadSq(p.lookAheadDistances.For(difficulty));
}

void Player::Init(Role role, const Positions& positions, Entities::Team* team_, const Managers::League::Player& data) {
    const auto& p = Tuning();
    // Comes first because `speed`, used for the steering force and the sprint speed below, is
    // taken from the record.
    Become(data);
    matchRole = role;
    steeringBehavioursController->SetSteeringForce(steeringBehavioursController->SteeringForce() * speed);
    // Runs in a straight line from the normal speed at 0 to the fast speed at 1: with 4 and 8, a
    // `speed` of 0.75 gives 7.
    sprintSpeed = p.playerMoveNormalSpeed + (p.playerMoveFastSpeed - p.playerMoveNormalSpeed) * speed;
    if (arrow) arrow->SetActive(false);
    if (userControlledIconRoot) userControlledIconRoot->SetActive(false);
    ApplyAppearance(data);
    team = team_;
    formationPositions = positions;
    ApplySteeringSettings();
    // The interval is handed over as a function, so the routine can pick up a value that
    // ApplySteeringSettings sets later.
    StartRoutine(
        "CustomUpdate", [this] { return aiUpdateFrequency; }, [this] { CustomUpdate(); });
}

// Keeps the role, formation positions, team and routine from Init, which must therefore have run
// before.
void Player::RefreshData(const Managers::League::Player& data) {
    const auto& p = Tuning();
    Become(data);
    steeringBehavioursController->SetSteeringForce(steeringBehavioursController->SteeringForce() * speed);
    sprintSpeed = p.playerMoveNormalSpeed + (p.playerMoveFastSpeed - p.playerMoveNormalSpeed) * speed;
    ApplyAppearance(data);
    ApplySteeringSettings();
}

void Player::CustomUpdate() { Custom(); }

void Player::Tick() {
    MachineBehaviour::Tick();
    if (!animator) return;
    const float m = steeringBehavioursController->Velocity().Magnitude();
    const float top = steeringBehavioursController->MaxSpeed();
    const float n = Tuning().playerMoveNormalSpeed;
    // At the normal top speed the value is m / 2n, so full pace gives 0.5. With a higher top speed
    // it runs from 0.5 to 1: for n = 4 and top = 8, a speed of 5 gives 0.5 and 6 already gives 1.
    // The equality test also keeps the second form from dividing by zero.
    const float s = top == n ? m / (2.0f * n) : std::clamp(2.0f * (m - n) / (top - n), 0.5f, 1.0f);
    // A negative index means not looked up yet, which saves a search by name on later ticks.
    if (velocityParameter < 0) {
        velocityParameter = animator->ParameterIndex("velocity");
        speedParameter = animator->ParameterIndex("speed");
    }
    animator->SetFloat(velocityParameter, m);
    animator->SetFloat(speedParameter, s);
}

void Player::LateTick() {
    MachineBehaviour::LateTick();
    if (userControlledIconRoot && userControlledIconRoot->ActiveInHierarchy()) {
        // Looked up again only when nodes have come or gone since.
        if (cameraFoundAt_ != GetScene().StructureVersion()) {
            // The result is kept even when no camera is found; the next search waits for the
            // scene's structure to change.
            mainCamera_ = GetScene().FindWithTag("MainCamera");
            cameraFoundAt_ = GetScene().StructureVersion();
        }
        if (mainCamera_) userControlledIconRoot->LookAt(mainCamera_->Position());
    }
    if (debugInfo && !debugInfo->Value().empty()) debugInfo->SetValue("");
}

void Player::OnContactEnter(const host::Contact& contact) {
    MachineBehaviour::OnContactEnter(contact);
    const Stadium& stadium = Checked(Stadium::Instance());
    // Touches count only in open play and while no keeper has the ball; otherwise nothing is
    // recorded and control stays where it was.
    if (contact.Tag() != "Ball" || stadium.MatchStatus() != MatchStatus::on || stadium.KeeperHasBall()) return;
    const Goal* own = team->Goal();
    // A team without a goal counts as not being under threat, so `own` is tested before the ball
    // is asked.
    TheBall().SetDeflectedBy(this, own && TheBall().OnItsWayInto(*own));
    States::Player::PublishTouch(*this, true);
    // Both teams are updated together, so that they do not both have a controlling player after a
    // touch.
    team->SetControllingPlayer(this);
    Checked(team->Opponents()).SetControllingPlayer(nullptr);
    // A goalkeeper becomes the controlling player too, but keeps his current state.
    if (!IsGoalkeeper()) ChangeState<States::Player::ControlBall>();
}

bool Player::AtTarget() const {
    // The distance is squared, so the player has arrived within about 0.32 units of the target.
    return host::SqrDistance(Position(), steeringBehavioursController->SteeringTarget()) <= 0.1f;
}

bool Player::BallWithinControlDistance() const {
    // PlaceBallInFrontOfPlayer puts the ball at exactly this distance; rounding must not take a
    // ball placed at the feet out of reach.
    constexpr float kRoundingSlack = 1e-4f;
    const Ball& ball = TheBall();
    // A ball higher than 0.5 is out of reach however near it is; the tackle test below has the
    // same limit.
    return host::Distance(ball.Position(), Position()) <= Tuning().ballControlDist + kRoundingSlack &&
           ball.Height() <= 0.5f;
}

bool Player::BallWithinTackleDistance() const {
    const Ball& ball = TheBall();
    return host::Distance(ball.Position(), Position()) <= Tuning().ballTackleDistance && ball.Height() <= 0.5f;
}

bool Player::BallWithinKeeperRange() const {
    // Unlike the control and tackle tests, this one sets no limit of its own on the ball's height.
    return host::Distance(TheBall().Position(), Position()) <= static_cast<float>(Tuning().ballKeeperRange);
}

bool Player::BallWithinRangeForKeeperToChaseDown() const {
    // Measured from the team's own goal, so the player's position plays no part.
    return host::Distance(TheBall().Position(), Checked(team->Goal()).Position()) <=
           static_cast<float>(Tuning().ballRangeForKeeperChaseDown);
}

bool Player::BallWithinTendGoalDistance() const {
    return host::Distance(TheBall().Position(), Checked(team->Goal()).Position()) <=
           static_cast<float>(Tuning().ballTendGoalDistance);
}

Vec3 Player::FindSupportSpotForChasingPlayer() const {
    const Vec3 ball = TheBall().Position();
    // A spot between the ball and the team's own goal: with the ball at z = 10, the goal at z = 0
    // and a contain distance of 3, it is z = 7. With the ball nearer to the goal than that
    // distance, the spot falls behind the goal.
    return ball +
           (Checked(team->Goal()).Position() - ball).Normalized() * static_cast<float>(Tuning().playerContainDistance);
}

Vec3 Player::GetRearInterPoseTarget() const {
    const Vec3 g = Checked(team->Goal()).Position();
    const Vec3 b = TheBall().Position();
    // Stays level with the goal in z and moves a third of the way towards the ball in x: with the
    // goal at x = 0 and the ball at x = 9, the target is x = 3.
    return {g.x + (b.x - g.x) / 3.0f, 0.0f, g.z};
}

bool Player::IsAheadOfAttacker() const {
    // Nobody to be ahead of when the team has no carrier.
    const Player* carrier = team->ControllingPlayer();
    if (!carrier) return false;
    const float goalZ = Checked(Checked(team->Opponents()).Goal()).Position().z;
    // Only the distance along z to the opponents' goal counts, not how far apart the two are
    // across the pitch. A player level with the carrier is not ahead, and neither is the carrier
    // himself.
    return std::fabs(Position().z - goalZ) < std::fabs(carrier->SteeringBehavioursController().Position().z - goalZ);
}

bool Player::IsOpponentWithinRadius(float radius) const {
    const Vec3 own = Position();
    const auto& opponents = Checked(team->Opponents()).Players();
    // Looks at the first eleven opponents at most, or fewer if the list is shorter.
    const std::size_t n = std::min<std::size_t>(opponents.size(), 11);
    for (std::size_t i = 0; i < n; ++i) {
        if (host::SqrDistance(opponents[i]->Position(), own) <= radius) return true;
    }
    return false;
}

bool Player::PositionInFrontOfPlayer(Vec3 pos) const {
    // The dot product is positive for the half of the pitch he faces; a point exactly to his side
    // gives 0 and is not in front.
    return host::Dot((pos - steeringBehavioursController->Position()).Normalized(), GetNode().Forward()) > 0.0f;
}

void Player::PlaceBallInFrontOfPlayer() const {
    TheBall().SetPosition(steeringBehavioursController->Position() + GetNode().Forward() * Tuning().ballControlDist);
}

void Player::DetermineMoveSpeed() {
    // Relies on the sprintSpeed worked out by Init or RefreshData.
    steeringBehavioursController->SetMaxSpeed(
        Others::Utilities::SpeedByDifficulty(CurrentDifficulty(team), Tuning().playerMoveNormalSpeed, sprintSpeed));
}

bool Player::DetermineIfIcanPassToPlayerInfronOfMe() const {
    switch (CurrentDifficulty(team)) {
        case Difficulty::easy:
            return true;
        case Difficulty::normal:
            // Draws a new number at each call, so asking twice may give two answers. Only this
            // case uses up a number from the game's random source.
            return host::GameRandom().Value() <= 0.5f;
        case Difficulty::hard:
            break;
    }
    return false;
}

}  // namespace Entities

// A league record's constructor, kept with the match player it reads so that the league's keeper
// needs nothing of the match.
Managers::League::Player Managers::League::Player::Snapshot(const Entities::Player& player) {
    Player record;
    // Copies just the Footballer part; name, role and position are filled in separately. The role
    // is the one he plays in this match, and the position is derived from it.
    static_cast<Footballer&>(record) = player.WithoutLooks();
    record.name = player._name;
    record.role = player.matchRole;
    record.position = Others::Enums::PositionOf(player.matchRole);
    return record;
}
