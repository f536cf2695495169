#include "team/states/FreeKick.h"

#include <algorithm>
#include <cmath>

#include "host/physics/RigidBody.h"
#include "match/Referee.h"
#include "player/states/ChaseBall.h"
#include "player/states/Idle.h"
#include "player/states/KickBall.h"
#include "player/states/PutBallBackIntoPlay.h"
#include "player/states/SavePenalty.h"
#include "player/states/TakePenalty.h"
#include "player/states/TakeSetPiece.h"
#include "player/states/TendGoal.h"
#include "team/states/Attack.h"
#include "team/states/AttackThrowIn.h"
#include "team/states/Defend.h"

namespace States::Team {

namespace {

// Side by side in a wall.
constexpr float kShoulderToShoulder = 0.7f;
// Everyone but the kicker and the keeper waits this far from the goal line at a penalty: outside
// the area and its arc.
constexpr float kPenaltyLine = 21.0f;
// The wall and everyone else stand this much over the distance: the ball at the taker's foot
// may lie a hand's breadth from its spot as he turns.
constexpr float kMargin = 0.3f;
// Attackers this near goal are marked at a free kick, from this far goal-side of them.
constexpr float kMarkingReach = 35.0f;
constexpr float kMarkingGap = 1.2f;
// The taker stands this far behind the ball.
constexpr float kRunUp = 1.0f;

const Managers::RefereeParameters& Laws() { return Managers::Configuration::Tuning().referee; }

// Puts a player at `spot` and keeps him there until the kick.
void Station(Entities::Player& p, host::Vec3 spot) {
    p.SetHomePosition(spot);
    p.SetPosition(spot);
}

// Moves a player standing nearer the ball than `distance` out to that distance, straight away
// from it (towards his own goal when he stands on the ball).
void KeepAway(Entities::Player& p, host::Vec3 ball, host::Vec3 ownGoal, float distance) {
    host::Vec3 away = (p.Position() - ball).Flat();
    if (away.SqrMagnitude() >= (distance + kMargin) * (distance + kMargin) - 1e-3f) return;
    if (away.SqrMagnitude() < 1e-6f) away = (ownGoal - ball).Flat();
    Station(p, ball + away.Normalized() * (distance + kMargin));
}

}  // namespace

int WallSize(float distanceToGoal, float offCentre, float maxDistance) {
    if (distanceToGoal > maxDistance) return 0;
    // Up to five straight in front of goal close in, down to one from wide or far out.
    const float nearness = 1.0f - distanceToGoal / maxDistance;
    const float centrality = std::clamp(1.0f - std::fabs(offCentre) / 30.0f, 0.0f, 1.0f);
    return std::clamp(static_cast<int>(std::lround(1.0f + 4.0f * nearness * centrality + nearness)), 1, 5);
}

std::vector<host::Vec3> WallPlaces(host::Vec3 ball, host::Vec3 goal, int count, float distance) {
    const host::Vec3 towards = (goal - ball).Flat().Normalized();
    const host::Vec3 across = host::Cross(towards, host::Vec3::Up()).Normalized();
    const host::Vec3 middle = ball.Flat() + towards * distance;
    std::vector<host::Vec3> places;
    for (int i = 0; i < count; ++i) {
        const float offset = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * kShoulderToShoulder;
        places.push_back(middle + across * offset);
    }
    return places;
}

void AttackFreeKick::Enter() {
    Entities::Team& team = Owner();
    hasSendMesssage = false;
    waitTime = 1.5f;
    const Entities::Referee::Award& award = Match().TheReferee().PendingAward();
    const Vec3 spot = award.spot;
    OrderEveryPlayer<States::Player::Idle>();
    for (Entities::Player* p : team.Players()) p->SetHomePosition(p->Position());
    Entities::Player* taker = NearestFreeOutfieldPlayer(team, spot, nullptr, nullptr, 0);
    team.SetInControl(taker);
    TheBall().Trap();
    TheBall().SetPosition(spot);
    if (!taker) return;
    const Vec3 goal = Checked(Opponents().Goal()).Position();
    const Vec3 behind = (spot - goal).Flat().Normalized() * kRunUp;
    Station(*taker, spot + behind);
    taker->GetNode().SetRotation(host::Quat::LookRotation((goal - spot).Flat()));
}

void AttackFreeKick::Execute() {
    // The ball stays on its spot until it is kicked: the taker walking up to it does not move it.
    if (!InPlay()) {
        const Vec3 spot = Match().TheReferee().PendingAward().spot;
        TheBall().Trap();
        TheBall().SetPosition(spot);
        // Shaping up to kick, the taker draws the ball to his foot: he stands so that his foot is
        // where the ball lies.
        Entities::Player* taker = Owner().ControllingPlayer();
        if (taker && taker->IsCurrentState<States::Player::KickBall>()) {
            const Vec3 forward = taker->GetNode().Forward().Flat().Normalized();
            taker->SetPosition(spot - forward * Tuning().ballControlDist);
        }
    }
    CountDownToTheKick<States::Player::TakeSetPiece>(hasSendMesssage, waitTime);
}

void AttackFreeKick::CustomExecute() {
    if (InPlay()) Owner().ChangeState<Attack>();
}

void DefendFreeKick::Enter() {
    Entities::Team& team = Owner();
    const Entities::Referee::Award& award = Match().TheReferee().PendingAward();
    const Vec3 ball = award.spot;
    const Entities::Goal& goal = Checked(team.Goal());
    const float distance = host::Distance(ball, goal.Position().Flat());
    const Vec3 across = host::Cross(goal.Forward().Flat().Normalized(), Vec3::Up()).Normalized();
    const float offCentre = host::Dot((ball - goal.Position()).Flat(), across);
    OrderEveryPlayer<States::Player::Idle>();
    for (Entities::Player* p : team.Players()) p->SetHomePosition(p->Position());
    const int size = WallSize(distance, offCentre, Laws().wallMaxDistance);
    const std::vector<Vec3> places = WallPlaces(ball, goal.Position(), size, Laws().wallDistance + kMargin);
    std::vector<const Entities::Player*> inWall;
    for (const Vec3& place : places) {
        Entities::Player* nearest = nullptr;
        for (Entities::Player* p : team.Players()) {
            if (p->IsGoalkeeper() || std::find(inWall.begin(), inWall.end(), p) != inWall.end()) continue;
            if (!nearest || host::SqrDistance(p->Position(), place) < host::SqrDistance(nearest->Position(), place))
                nearest = p;
        }
        if (!nearest) break;
        inWall.push_back(nearest);
        Station(*nearest, place);
    }
    // The others mark: each attacker within reach of goal gets the nearest defender left, a
    // pace goal-side of him.
    for (const Entities::Player* attacker : Opponents().Players()) {
        if (attacker->IsGoalkeeper() || host::Distance(attacker->Position(), goal.Position()) > kMarkingReach) continue;
        if (attacker == Opponents().ControllingPlayer()) continue;
        Entities::Player* marker = nullptr;
        for (Entities::Player* p : team.Players()) {
            if (p->IsGoalkeeper() || std::find(inWall.begin(), inWall.end(), p) != inWall.end()) continue;
            if (!marker || host::SqrDistance(p->Position(), attacker->Position()) <
                               host::SqrDistance(marker->Position(), attacker->Position()))
                marker = p;
        }
        if (!marker) break;
        inWall.push_back(marker);
        const Vec3 goalSide = (goal.Position() - attacker->Position()).Flat().Normalized();
        Station(*marker, attacker->Position().Flat() + goalSide * kMarkingGap);
    }
    for (Entities::Player* p : team.Players()) KeepAway(*p, ball, goal.Position(), Laws().wallDistance);
}

void DefendFreeKick::Execute() {
    if (InPlay()) return;
    // Everyone keeps his distance until the kick.
    const Vec3 ball = Match().TheReferee().PendingAward().spot;
    const Vec3 goal = Checked(Owner().Goal()).Position();
    for (Entities::Player* p : Owner().Players()) KeepAway(*p, ball, goal, Laws().wallDistance);
}

void DefendFreeKick::CustomExecute() {
    if (InPlay()) Owner().ChangeState<Defend>();
}

void AttackPenaltyKick::Enter() {
    Entities::Team& team = Owner();
    Entities::Stadium& match = Match();
    Entities::Goal& goal = Checked(Opponents().Goal());
    match.SetShootOutGoal(&goal);
    OrderEveryPlayer<States::Player::Idle>();
    const Vec3 across = host::Cross(goal.Forward().Flat().Normalized(), Vec3::Up()).Normalized();
    const Vec3 line = goal.Position().Flat() + goal.Forward().Flat().Normalized() * kPenaltyLine;
    int slot = 0;
    for (Entities::Player* p : team.Players()) {
        if (p->IsGoalkeeper()) continue;
        Station(*p, line + across * (static_cast<float>(slot % 2 == 0 ? slot : -slot) * 1.5f + 0.75f));
        ++slot;
    }
    kicker = NearestFreeOutfieldPlayer(team, States::Player::PenaltySpot(goal), nullptr, nullptr, 0);
    team.SetInControl(kicker);
    TheBall().Trap();
    TheBall().SetPosition(States::Player::PenaltySpot(goal));
    if (kicker) kicker->ChangeState<States::Player::TakePenalty>();
}

void AttackPenaltyKick::Execute() {
    // The kick is struck: the ball is in play, rebounds and all.
    if (!InPlay() && kicker && kicker->IsCurrentState<States::Player::TakePenalty>() &&
        TheBall().RigidbodyComponent().Velocity().Flat().Magnitude() > 1.0f) {
        Match().PutBallInPlay();
    }
}

void AttackPenaltyKick::CustomExecute() {
    if (!InPlay()) return;
    if (kicker) kicker->ChangeState<States::Player::Idle>();
    Owner().ChangeState<Attack>();
}

void DefendPenaltyKick::Enter() {
    Entities::Team& team = Owner();
    const Entities::Goal& goal = Checked(team.Goal());
    OrderEveryPlayer<States::Player::Idle>();
    const Vec3 across = host::Cross(goal.Forward().Flat().Normalized(), Vec3::Up()).Normalized();
    const Vec3 line = goal.Position().Flat() + goal.Forward().Flat().Normalized() * (kPenaltyLine + 1.0f);
    int slot = 0;
    for (Entities::Player* p : team.Players()) {
        if (p->IsGoalkeeper()) {
            p->ChangeState<States::Player::SavePenalty>();
            continue;
        }
        Station(*p, line + across * (static_cast<float>(slot % 2 == 0 ? -slot : slot) * 1.5f - 0.75f));
        ++slot;
    }
}

void DefendPenaltyKick::CustomExecute() {
    if (!InPlay()) return;
    for (Entities::Player* p : Owner().Players()) {
        if (!p->IsGoalkeeper() || !p->IsCurrentState<States::Player::SavePenalty>()) continue;
        // A keeper who held the kick puts the ball back into play; else he minds his goal.
        if (Match().KeeperHasBall()) {
            Owner().SetInControl(p);
            p->ChangeState<States::Player::PutBallBackIntoPlay>();
        } else {
            p->ChangeState<States::Player::TendGoal>();
        }
    }
    Owner().ChangeState<Defend>();
}

}  // namespace States::Team
