#include "match/Officials.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/Node.h"
#include "host/physics/RigidBody.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "team/Team.h"

namespace Entities {

using host::Vec3;
using Others::Enums::MatchStatus;

namespace OfficialsPlacement {

namespace {

// The nearer of two z values to the goal line of `end`, whose goal lies at -z for end 0.
float NearerGoalLine(int end, float a, float b) { return end == 0 ? std::min(a, b) : std::max(a, b); }

}  // namespace

Vec3 AssistantPlace(const Measures& m, const Situation& s, int end) {
    const float line = s.ball.z;
    const float offside = s.secondLast[static_cast<std::size_t>(end)];
    float z = std::isnan(offside) ? line : NearerGoalLine(end, offside, line);
    // His half: from the halfway line to his goal line.
    z = end == 0 ? std::clamp(z, -m.halfLength, 0.0f) : std::clamp(z, 0.0f, m.halfLength);
    const float x = (end == 0 ? 1.0f : -1.0f) * (m.halfWidth + m.assistantOut);
    return {x, 0.0f, z};
}

Vec3 RefereePlace(const Measures& m, const Situation& s) {
    const Vec3 ball = s.ball.Flat();
    // On the diagonal, level with the ball: towards the far touchline in the -z half and the near
    // one in the +z half, across from the assistant of that half.
    const float along = std::clamp(ball.z / m.halfLength, -1.0f, 1.0f);
    Vec3 place{along * m.diagonalShare * m.halfWidth, 0.0f, ball.z};
    // At a distance from the ball: neither on top of play nor out of touch with it.
    Vec3 away = place - ball;
    float d = away.Magnitude();
    if (d < 1e-3f) {
        away = Vec3{ball.z < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f};
        d = 1.0f;
    }
    place = ball + away * (std::clamp(d, m.refereeNearest, m.refereeFarthest) / d);
    // Out of the lane the ball is travelling along.
    const Vec3 v = s.ballVelocity.Flat();
    const float speed = v.Magnitude();
    if (speed >= m.laneMinSpeed) {
        const Vec3 dir = v / speed;
        const Vec3 rel = place - ball;
        const float ahead = host::Dot(rel, dir);
        const Vec3 side = Vec3{dir.z, 0.0f, -dir.x};
        float across = host::Dot(rel, side);
        if (ahead > -m.laneHalfWidth && ahead < m.laneLength && std::fabs(across) < m.laneHalfWidth) {
            across = across < 0.0f ? -m.laneHalfWidth : m.laneHalfWidth;
            place = ball + dir * ahead + side * across;
        }
    }
    place.x = std::clamp(place.x, -(m.halfWidth - m.margin), m.halfWidth - m.margin);
    place.z = std::clamp(place.z, -(m.halfLength - m.margin), m.halfLength - m.margin);
    place.y = 0.0f;
    return place;
}

Places Place(const Measures& m, const Situation& s) {
    return {RefereePlace(m, s), {AssistantPlace(m, s, 0), AssistantPlace(m, s, 1)}};
}

}  // namespace OfficialsPlacement

namespace {

constexpr float kRadToDeg = 57.29578f;
// They run as a fit player does, and turn as quickly.
constexpr float kTopSpeed = 7.0f;
constexpr float kAcceleration = 6.0f;
constexpr float kSlowingRadius = 4.0f;
constexpr float kTurnRate = 300.0f;  // degrees a second
// Faster than this, an official looks the way he runs; slower, at the ball.
constexpr float kRunningLook = 3.0f;
// The referee stands this far from the player he books.
constexpr float kBookingDistance = 2.5f;

float YawOf(Vec3 d) { return std::atan2(d.x, d.z) * kRadToDeg; }

float Wrap180(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}

// The z of the second-last player of `team` from its own goal line, or none.
float SecondLast(const Team& team) {
    const Goal* goal = team.Goal();
    if (!goal) return OfficialsPlacement::kNoDefender;
    const float line = goal->Position().z;
    float nearest = OfficialsPlacement::kNoDefender;
    float second = OfficialsPlacement::kNoDefender;
    for (const Player* p : team.Players()) {
        const float z = p->Position().z;
        if (std::isnan(nearest) || std::fabs(z - line) < std::fabs(nearest - line)) {
            second = nearest;
            nearest = z;
        } else if (std::isnan(second) || std::fabs(z - line) < std::fabs(second - line)) {
            second = z;
        }
    }
    return second;
}

bool FreeKickStaged(MatchStatus status) {
    return status == MatchStatus::prepareForFreeKick || status == MatchStatus::freeKick;
}

}  // namespace

void Officials::SetNodes(host::Node* referee, host::Node* assistantNear, host::Node* assistantFar) {
    officials_[0].node = referee;
    officials_[1].node = assistantNear;
    officials_[2].node = assistantFar;
    // Where a kick-off sends them, until the match has one.
    const OfficialsPlacement::Places at = OfficialsPlacement::Place(measures_, OfficialsPlacement::Situation{});
    const Vec3 places[3] = {at.referee, at.assistants[0], at.assistants[1]};
    for (std::size_t i = 0; i < officials_.size(); ++i) {
        Official& o = officials_[i];
        o.position = o.target = places[i];
        o.yaw = YawOf(-o.position);
        if (o.node) o.node->SetPositionAndRotation(o.position, host::Quat::Yaw(o.yaw));
    }
}

OfficialsPlacement::Situation Officials::Read(const Stadium& stadium) const {
    OfficialsPlacement::Situation s;
    if (const Ball* ball = Ball::Instance()) {
        s.ball = ball->Position();
        s.ballVelocity = ball->RigidbodyComponent().Velocity();
    }
    for (const Team* team : {stadium.HomeTeam(), stadium.AwayTeam()}) {
        if (!team || !team->Goal()) continue;
        s.secondLast[static_cast<std::size_t>(OfficialsPlacement::EndOf(team->Goal()->Position()))] = SecondLast(*team);
    }
    return s;
}

Officials::~Officials() {
    if (host::Scene* scene = SceneOrNull()) scene->ClearSingle(this);
}

void Officials::OnCreate() { GetScene().SetSingle<Officials>(this); }

void Officials::OnStart() { placed_ = false; }

void Officials::LateTick() {
    const Stadium* stadium = Stadium::Instance();
    if (!stadium || !stadium->HomeTeam() || !stadium->AwayTeam()) return;
    const float dt = GetScene().GetTime().frameDuration;
    // Each period starts with them in their places, as the teams are.
    for (const MatchEvent& e : stadium->EventsOf(GetScene().GetTime().frameCount)) {
        if (e.As<Event::PeriodStart>()) placed_ = false;
    }
    if (!placed_) PlaceAtOnce(*stadium);
    Watch(*stadium, dt);
}

void Officials::PlaceAtOnce(const Stadium& stadium) {
    const OfficialsPlacement::Places at = OfficialsPlacement::Place(measures_, Read(stadium));
    const Vec3 places[3] = {at.referee, at.assistants[0], at.assistants[1]};
    const Vec3 ball = Read(stadium).ball;
    for (std::size_t i = 0; i < officials_.size(); ++i) {
        Official& o = officials_[i];
        o.position = o.target = places[i];
        o.velocity = Vec3::Zero();
        o.yaw = YawOf((ball - o.position).Flat());
        o.duty = Duty::followPlay;
        o.dutySeconds = 0.0f;
        if (o.node) o.node->SetPositionAndRotation(o.position, host::Quat::Yaw(o.yaw));
    }
    card_ = CardShown{};
    placed_ = true;
}

void Officials::Watch(const Stadium& stadium, float dt) {
    Official& referee = officials_[0];
    for (const MatchEvent& e : stadium.EventsOf(GetScene().GetTime().frameCount)) {
        if (const auto* card = e.As<Event::Card>(); card && card->player) {
            card_ = CardShown{card->player, card->red, card->player->Position(), 0.0f};
            referee.duty = Duty::showCard;
            referee.dutySeconds = 0.0f;
        } else if (const auto* offside = e.As<Event::Offside>()) {
            Official& assistant =
                officials_[1 + static_cast<std::size_t>(OfficialsPlacement::EndOf(offside->position))];
            assistant.duty = Duty::signalOffside;
            assistant.dutySeconds = 0.0f;
            // He stops where he is, level with the line he was keeping, and raises his flag.
            assistant.target = assistant.position;
            freeKickStaged_ = false;
        }
    }

    const OfficialsPlacement::Situation s = Read(stadium);
    const OfficialsPlacement::Places at = OfficialsPlacement::Place(measures_, s);
    const Vec3 ball = s.ball.Flat();

    // The referee.
    Vec3 look = ball;
    if (referee.duty == Duty::showCard) {
        if (card_.player && card_.player->GetNode().ActiveInHierarchy()) card_.at = card_.player->Position().Flat();
        card_.seconds += dt;
        const Vec3 from = (referee.position - card_.at).Flat();
        const float d = from.Magnitude();
        referee.target = card_.at + (d > 1e-3f ? from / d : Vec3{1.0f, 0.0f, 0.0f}) * kBookingDistance;
        look = card_.at;
        if (card_.seconds >= kCardSeconds) {
            referee.duty = Duty::followPlay;
            card_ = CardShown{};
        }
    } else {
        referee.target = at.referee;
    }
    referee.dutySeconds += dt;
    Steer(referee, dt, look);

    // The assistants.
    const MatchStatus status = stadium.MatchStatus();
    for (std::size_t i = 1; i < officials_.size(); ++i) {
        Official& a = officials_[i];
        a.dutySeconds += dt;
        if (a.duty == Duty::signalOffside) {
            if (FreeKickStaged(status)) {
                freeKickStaged_ = true;
            } else if (freeKickStaged_ || a.dutySeconds > kFlagWithoutKickSeconds) {
                a.duty = Duty::followPlay;
                a.dutySeconds = 0.0f;
            }
        }
        if (a.duty == Duty::followPlay) a.target = at.assistants[i - 1];
        a.target.x = at.assistants[i - 1].x;
        Steer(a, dt, a.duty == Duty::signalOffside ? Vec3{0.0f, 0.0f, a.target.z} : ball);
    }
}

// As a player's arrive: towards the target at full speed, slowing inside the radius, the change of
// velocity limited to what legs give.
void Officials::Steer(Official& o, float dt, Vec3 look) {
    const Vec3 to = (o.target - o.position).Flat();
    const float d = to.Magnitude();
    Vec3 desired = Vec3::Zero();
    if (d > 0.05f) desired = to / d * (kTopSpeed * std::min(1.0f, d / kSlowingRadius));
    Vec3 change = desired - o.velocity;
    const float most = kAcceleration * dt;
    if (change.Magnitude() > most) change = change.Normalized() * most;
    o.velocity = o.velocity + change;
    o.position = o.position + o.velocity * dt;
    o.position.y = 0.0f;

    const float speed = o.velocity.Magnitude();
    const Vec3 facing = speed > kRunningLook ? o.velocity : (look - o.position).Flat();
    if (facing.SqrMagnitude() > 1e-6f) {
        const float turn = Wrap180(YawOf(facing) - o.yaw);
        const float step = kTurnRate * dt;
        o.yaw = Wrap180(o.yaw + std::clamp(turn, -step, step));
    }
    if (o.node) o.node->SetPositionAndRotation(o.position, host::Quat::Yaw(o.yaw));
}

}  // namespace Entities
