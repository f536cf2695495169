#pragma once
// One footballer on the pitch: a machine host whose twenty states decide what he does, moving
// only through the steering controller on the same node. Holds the footballer's attributes, his
// formation places, his pending kick and the flags the states exchange, and answers the spatial
// and decision queries of the AI.

#include <cstdint>
#include <string>

#include "common/Enums.h"
#include "common/LeagueRecords.h"
#include "host/Math.h"
#include "match/KickData.h"
#include "player/SteeringBehavioursController.h"
#include "statemachine/MachineBehaviour.h"
#include "team/Positions.h"

namespace host {
class Animator;
class Node;
namespace render {
class Renderer;
}
namespace ui {
class Text;
}
}  // namespace host

namespace Others {
class AnimationController;
}

namespace Entities {

class Team;

class Player : public MachineBehaviour, public Managers::League::Footballer {
public:
    Player();
    ~Player() override;

    // Host hooks.
    void OnCreate() override;
    void AddStates() override;
    void Tick() override;
    void LateTick() override;
    void OnContactEnter(const host::Contact& contact) override;
    // The periodic AI routine.
    void CustomUpdate();

    void Init(Others::Enums::Role role, const Positions& positions, Team* team, const Managers::League::Player& data);
    void RefreshData(const Managers::League::Player& data);

    // Spatial queries.
    bool AtTarget() const;
    bool BallWithinControlDistance() const;
    bool BallWithinTackleDistance() const;
    bool BallWithinKeeperRange() const;
    bool BallWithinRangeForKeeperToChaseDown() const;
    bool BallWithinTendGoalDistance() const;
    host::Vec3 FindSupportSpotForChasingPlayer() const;
    // Where a through ball for `mate` goes: into the space behind the opponents' defence ahead of
    // him, when he stands on their line; his own place when he does not.
    host::Vec3 ThroughBallSpot(const Player& mate) const;
    host::Vec3 GetRearInterPoseTarget() const;
    bool IsAheadOfAttacker() const;
    bool IsOpponentWithinRadius(float radius) const;
    bool PositionInFrontOfPlayer(host::Vec3 pos) const;
    void PlaceBallInFrontOfPlayer() const;
    void DetermineMoveSpeed();
    bool DetermineIfIcanPassToPlayerInfronOfMe() const;
    void Tag() { tagged = true; }
    void UnTag() { tagged = false; }
    void Stumble(Others::Enums::Tackle /*tackle*/) {}

    // Decisions.
    bool CanPass(float minPassDistance, host::Vec3 direction, bool onlyPassDirectlyInFrontOfMe);
    // On success the pending kick holds the shot that was found; on failure the earlier kick is
    // kept. IsStillAThreat can end here too, so asking about a threat may also replace the kick.
    bool CanScore();
    // Unlike CanScore it asks nothing about opponents: within shooting range it succeeds, and out
    // of range it returns false and leaves the pending kick alone.
    bool FindRandomShot();
    // The shot lands in the returned man's own pending kick, not in the caller's. The caller is
    // not skipped, so he may be returned himself.
    Player* FindPlayerWhoCanScore();
    // Both bounds are exclusive: with 5 and 20, a team-mate at exactly 5 or 20 does not qualify.
    // Returns null when nobody does.
    Player* FindRandomPlayer(float minRange, float maxRange);
    void FindSupportingPlayerForAttack();
    void FindSupportingPlayerForChasingPlayer();
    host::Vec3 FindSupportSpotForAttackingPlayer();
    bool IsAThreat();
    bool IsStillAThreat();
    bool IsThreatened() const;

    // Properties.
    host::Vec3 Position() const { return steeringBehavioursController->Position(); }
    void SetPosition(host::Vec3 value) { steeringBehavioursController->SetPosition(value); }
    host::Vec3 HomePosition() const { return homePosition; }
    void SetHomePosition(host::Vec3 value) { homePosition = value; }
    Entities::Team* Team() const { return team; }
    void SetTeam(Entities::Team* value) { team = value; }
    // Hands out the live kick rather than a copy, so a reference kept across another successful
    // pass or shot query sees the new plan.
    KickData& BallKickData() { return ballKickData; }
    const KickData& BallKickData() const { return ballKickData; }
    void SetBallKickData(const KickData& value) { ballKickData = value; }
    Others::Enums::Decision Decision() const { return decision; }
    void SetDecision(Others::Enums::Decision value) { decision = value; }
    Others::Enums::Tackle Tackle() const { return tackle; }
    void SetTackle(Others::Enums::Tackle value) { tackle = value; }
    Player* ManToMark() const { return manToMark; }
    void SetManToMark(Player* value) { manToMark = value; }
    bool Tagged() const { return tagged; }
    void SetTagged(bool value) { tagged = value; }
    float SprintSpeed() const { return sprintSpeed; }
    void SetSprintSpeed(float value) { sprintSpeed = value; }
    Positions& FormationPositions() { return formationPositions; }
    void SetFormationPositions(const Positions& value) { formationPositions = value; }
    ::SteeringBehavioursController& SteeringBehavioursController() const { return *steeringBehavioursController; }
    Others::AnimationController* AnimController() const { return animController; }
    host::Animator* Animator() const { return animator; }
    host::Node* Arrow() const { return arrow; }
    host::Node* UserControlledIconRoot() const { return userControlledIconRoot; }
    // Judged by the role in this match, not by defaultRole or defaultPosition. The pass, support
    // and random-mate searches leave out whoever answers true here.
    bool IsGoalkeeper() const { return matchRole == Others::Enums::Role::gk; }
    float AiUpdateFrequency() const { return aiUpdateFrequency; }

    // Template parts, set by the template that builds the player.
    host::ui::Text* debugInfo = nullptr;
    host::Node* debugInfoRoot = nullptr;
    host::render::Renderer* userControlledIcon = nullptr;
    host::Node* userControlledIconRoot = nullptr;
    host::Animator* animator = nullptr;
    host::render::Renderer* bootsMesh = nullptr;
    host::render::Renderer* gloves = nullptr;
    host::render::Renderer* jeasryTuckedMesh = nullptr;
    host::render::Renderer* shortsMesh = nullptr;  // drawn with the jersey's kit texture
    host::render::Renderer* jeasryUnTuckedMesh = nullptr;
    host::render::Renderer* longHairMesh = nullptr;
    host::render::Renderer* shotHairMesh = nullptr;
    host::render::Renderer* skinMesh = nullptr;
    host::render::Renderer* socksLongMesh = nullptr;
    host::render::Renderer* socksNormalMesh = nullptr;
    host::render::Renderer* socksShortMesh = nullptr;
    host::Node* arrow = nullptr;

    // The footballer: his record (surname, number, skills, ...) is the base; beside it the names
    // the match gives the rest.
    std::string _name;
    Others::Enums::Role matchRole = Others::Enums::Role::gk;
    Others::Enums::Role defaultRole = Others::Enums::Role::gk;
    Others::Enums::Position defaultPosition = Others::Enums::Position::goalkeeper;

private:
    host::Node* mainCamera_ = nullptr;
    std::uint64_t cameraFoundAt_ = ~std::uint64_t{0};

    // Takes the footballer the league record is.
    void Become(const Managers::League::Player& data);
    void ApplyAppearance(const Managers::League::Player& data);
    void ApplySteeringSettings();
    bool SkipsPassTo(const Player& mate) const;

    Others::AnimationController* animController = nullptr;
    int velocityParameter = -1;  // the animator's "velocity" and "speed", looked up once
    int speedParameter = -1;
    bool tagged = false;
    float aiUpdateFrequency = 0.0f;
    float sprintSpeed = 0.0f;
    KickData ballKickData;
    Player* manToMark = nullptr;
    // Read without a null test by the queries that walk the team or look up the opponents, so it
    // must be set before they run.
    Entities::Team* team = nullptr;
    Others::Enums::Decision decision = Others::Enums::Decision::pass;
    Others::Enums::Tackle tackle = Others::Enums::Tackle::none;
    Positions formationPositions;
    // Also the fallback answer of the attacking support search, so it should hold a real place
    // before that search runs.
    host::Vec3 homePosition;
    ::SteeringBehavioursController* steeringBehavioursController = nullptr;
};

}  // namespace Entities
