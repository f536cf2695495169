#include "SnapshotMoment.h"

#include <algorithm>
#include <cmath>

#include "host/Node.h"
#include "host/render/Renderer.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/MatchSetup.h"
#include "match/Officials.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "player/states/TakePenalty.h"
#include "player/states/TakeSetPiece.h"
#include "presentation/BodyAnimation.h"
#include "presentation/RefereeCaptions.h"
#include "team/Team.h"

namespace Touchline {

namespace {

using host::Vec3;
using Others::BodyMoment;

bool IsKick(BodyMoment m) {
    return m == BodyMoment::kick || m == BodyMoment::pass || m == BodyMoment::loftedPass || m == BodyMoment::shot;
}

// Whether this footballer's body shows the moment at its telling point now.
bool Shows(MomentKind kind, const Entities::Player& player, const Others::BodyAnimation& body) {
    // A celebration is the scorers' and their team-mates'; the keeper far off at the other end
    // is no picture of it.
    if ((kind == MomentKind::celebration || kind == MomentKind::dismay) && player.IsGoalkeeper()) return false;
    const BodyMoment m = body.Moment();
    switch (kind) {
        case MomentKind::sprint:
            // In the air between strides, at full pace.
            return body.Striding() == Others::Gait::sprint && body.GroundSpeed() > 7.5f && body.CyclePhase() > 0.2f &&
                   body.CyclePhase() < 0.3f;
        case MomentKind::pass:
            return (m == BodyMoment::pass || m == BodyMoment::loftedPass) && body.ReleasedThisFrame();
        case MomentKind::shot: {
            // Just after the contact, the leg swinging through.
            const float contact = body.Clips().Kick(Others::BodyClips::KickKind::shot, Others::Foot::right).contact;
            return m == BodyMoment::shot && body.Released() && body.MomentTime() >= contact + 0.08f;
        }
        case MomentKind::kick:
            return IsKick(m) && body.ReleasedThisFrame();
        case MomentKind::tackle:
            return m == BodyMoment::slidingTackle && body.MomentTime() >= 0.4f;
        case MomentKind::dive:
            return m == BodyMoment::dive && body.MomentTime() >= 0.55f;
        case MomentKind::throwIn:
            return m == BodyMoment::throwIn && body.MomentTime() >= 0.29f && body.MomentWeight() >= 1.0f &&
                   !body.Released();
        case MomentKind::celebration:
            // At the top of the jump.
            return m == BodyMoment::celebrate && body.MomentWeight() >= 1.0f && body.MomentTime() >= 0.36f &&
                   body.MomentTime() <= 0.44f;
        case MomentKind::dismay:
            return m == BodyMoment::dismay && body.MomentWeight() >= 1.0f;
        case MomentKind::freeKick:
        case MomentKind::penalty:
        case MomentKind::card:
        case MomentKind::officials:
        case MomentKind::offsideFlag:
            break;
    }
    return false;
}

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

// Another footballer stands so close that he would hide this one.
bool Crowded(const Entities::Player& player) {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    for (const Entities::Team* team : {stadium->HomeTeam(), stadium->AwayTeam()}) {
        for (const Entities::Player* other : team->Players()) {
            if (other != &player && host::Distance(other->Position(), player.Position()) < 1.5f) return true;
        }
    }
    return false;
}

// Some moments read best from the side, some from in front.
bool SeenFromTheFront(MomentKind kind) {
    return kind == MomentKind::dive || kind == MomentKind::throwIn || kind == MomentKind::celebration ||
           kind == MomentKind::dismay;
}

}  // namespace

std::optional<MomentKind> ParseMomentKind(std::string_view name) {
    const struct {
        const char* name;
        MomentKind kind;
    } kinds[] = {{"sprint", MomentKind::sprint},       {"pass", MomentKind::pass},
                 {"shot", MomentKind::shot},           {"kick", MomentKind::kick},
                 {"tackle", MomentKind::tackle},       {"dive", MomentKind::dive},
                 {"throw-in", MomentKind::throwIn},    {"celebration", MomentKind::celebration},
                 {"dismay", MomentKind::dismay},       {"free-kick", MomentKind::freeKick},
                 {"penalty", MomentKind::penalty},     {"card", MomentKind::card},
                 {"officials", MomentKind::officials}, {"offside-flag", MomentKind::offsideFlag}};
    for (const auto& k : kinds) {
        if (name == k.name) return k.kind;
    }
    return std::nullopt;
}

const char* MomentNames() {
    return "sprint, pass, shot, kick, tackle, dive, throw-in, celebration, dismay, free-kick, penalty, card, "
           "officials, "
           "offside-flag";
}

namespace {

// Whether the match camera sees a point, well inside its picture (a 16:9 one).
bool InView(const host::Scene& scene, Vec3 point) {
    const host::Node* node = scene.FindWithTag(host::render::Camera::kMainCameraTag);
    const auto* camera = node ? node->GetComponent<host::render::Camera>() : nullptr;
    if (!camera) return false;
    const Vec3 to = point - node->Position();
    const Vec3 local = node->Rotation().Inverse().Rotate(to);
    if (local.z <= 1.0f) return false;
    const float halfHeight = std::tan(camera->fieldOfView * 0.5f * 0.0174533f) * 0.85f;
    return std::fabs(local.y / local.z) < halfHeight && std::fabs(local.x / local.z) < halfHeight * 16.0f / 9.0f;
}

bool SeenWhole(const host::Scene& scene, Vec3 feet) {
    return InView(scene, feet) && InView(scene, feet + Vec3{0.0f, 2.0f, 0.0f});
}

// The referee's moments, in the match's state now.
bool RefereeMoment(MomentKind kind, const Entities::Stadium& stadium) {
    using Others::Enums::MatchStatus;
    switch (kind) {
        case MomentKind::freeKick: {
            // The taker walking up to the ball, near enough to goal for a wall, the wall in place.
            if (stadium.MatchStatus() != MatchStatus::freeKick) return false;
            const Entities::Referee::Award& award = stadium.TheReferee().PendingAward();
            const Entities::Team* taking = award.team;
            const Entities::Player* taker = taking ? taking->ControllingPlayer() : nullptr;
            const Entities::Goal* goal = taking && taking->Opponents() ? taking->Opponents()->Goal() : nullptr;
            return taker && goal && taker->IsCurrentState<States::Player::TakeSetPiece>() &&
                   host::Distance(award.spot, goal->Position().Flat()) <=
                       Managers::Configuration::Tuning().referee.wallMaxDistance;
        }
        case MomentKind::penalty: {
            if (stadium.MatchStatus() != MatchStatus::penaltyKick) return false;
            const Entities::Team* taking = stadium.TheReferee().PendingAward().team;
            const Entities::Player* kicker = taking ? taking->ControllingPlayer() : nullptr;
            const auto* state = kicker ? kicker->CurrentStatePointer() : nullptr;
            return state && state->FullTypeName() == States::Player::TakePenalty::kTypeName &&
                   static_cast<const States::Player::TakePenalty*>(state)->waitTime < 0.2f;
        }
        case MomentKind::card: {
            // The caption up with its card, and the card held over the player for a second, the
            // referee beside him.
            const host::Node* call = stadium.GetScene().FindWithTag(RefereeCaptions::kPanelTag);
            const host::Node* panel = call ? call->FindChild("Box") : nullptr;
            const host::Node* card = panel ? panel->FindChild("Card") : nullptr;
            const Entities::Officials* officials = Entities::Officials::Instance();
            const Entities::Officials::CardShown* shown = officials ? officials->Card() : nullptr;
            return panel && panel->ActiveSelf() && card && card->ActiveSelf() && shown && shown->seconds >= 1.0f &&
                   SeenWhole(stadium.GetScene(), shown->at);
        }
        case MomentKind::officials: {
            // In open play, the referee near the ball and an assistant on his line, both in view.
            const Entities::Officials* officials = Entities::Officials::Instance();
            const Entities::Ball* ball = Entities::Ball::Instance();
            if (!officials || !ball || stadium.MatchStatus() != MatchStatus::on) return false;
            using Who = Entities::Officials::Who;
            const Vec3 referee = officials->Get(Who::referee).position;
            if (host::Distance(referee, ball->Position()) > 16.0f || !SeenWhole(stadium.GetScene(), referee))
                return false;
            return SeenWhole(stadium.GetScene(), officials->Get(Who::assistantNear).position) ||
                   SeenWhole(stadium.GetScene(), officials->Get(Who::assistantFar).position);
        }
        case MomentKind::offsideFlag: {
            // The flag up a second, its assistant in view.
            const Entities::Officials* officials = Entities::Officials::Instance();
            if (!officials) return false;
            using Who = Entities::Officials::Who;
            for (const Who who : {Who::assistantNear, Who::assistantFar}) {
                const Entities::Officials::Official& a = officials->Get(who);
                if (officials->FlagRaised(who) && a.dutySeconds >= 1.0f && SeenWhole(stadium.GetScene(), a.position))
                    return true;
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace

std::optional<Focus> FindMoment(MomentKind kind) {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    if (!stadium) return std::nullopt;
    if (kind == MomentKind::freeKick || kind == MomentKind::penalty || kind == MomentKind::card ||
        kind == MomentKind::officials || kind == MomentKind::offsideFlag) {
        if (!RefereeMoment(kind, *stadium)) return std::nullopt;
        Focus focus;
        focus.matchCamera = true;
        return focus;
    }
    for (const Entities::Team* team : {stadium->HomeTeam(), stadium->AwayTeam()}) {
        if (!team) continue;
        for (const Entities::Player* player : team->Players()) {
            const auto* body = player->GetNode().GetComponent<Others::BodyAnimation>();
            if (!body || !Shows(kind, *player, *body) ||
                (kind != MomentKind::tackle && kind != MomentKind::throwIn && Crowded(*player)))
                continue;
            const host::Node* shown = player->GetNode().FindChild("Body");
            const host::Node& node = shown ? *shown : player->GetNode();
            return Focus{node.Position() + Vec3{0.0f, 0.9f, 0.0f}, Flat(node.Forward()), SeenFromTheFront(kind)};
        }
    }
    return std::nullopt;
}

std::optional<Focus> BallFocus() {
    const Entities::Ball* ball = Entities::Ball::Instance();
    if (!ball) return std::nullopt;
    return Focus{ball->Centre() + Vec3{0.0f, 0.6f, 0.0f}, Vec3::Forward(), false};
}

namespace {

// How clear the view from `eye` to the focus is: the least distance from another footballer's
// middle to the line of sight (the focus's own surroundings excepted).
float Clearance(Vec3 eye, const Focus& focus) {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    float clearest = 100.0f;
    if (!stadium) return clearest;
    const Vec3 sight = focus.centre - eye;
    const float length = sight.Magnitude();
    for (const Entities::Team* team : {stadium->HomeTeam(), stadium->AwayTeam()}) {
        for (const Entities::Player* p : team->Players()) {
            const Vec3 middle = p->Position() + Vec3{0.0f, 0.9f, 0.0f};
            const float along = host::Dot(middle - eye, sight / length);
            if (along < 0.0f || along > length - 1.2f) continue;  // behind the eye, or beside the focus
            clearest = std::min(clearest, host::Distance(middle, eye + sight / length * along));
        }
    }
    return clearest;
}

}  // namespace

void CloseUp(const Focus& focus, host::render::CameraDraw& camera) {
    Vec3 facing = focus.facing.SqrMagnitude() > 1e-6f ? focus.facing.Normalized() : Vec3::Forward();
    // Across the way he faces (or in front of him), on the match camera's side if nobody stands
    // in the way from there, else from wherever the view is clearest.
    Vec3 side{facing.z, 0.0f, -facing.x};
    if (camera.present && host::Dot(Flat(camera.position - focus.centre), side) < 0.0f) side = side * -1.0f;
    const auto eyeFrom = [&](float across, float ahead) {
        return focus.centre + side * across + facing * ahead + Vec3{0.0f, focus.front ? 0.8f : 1.0f, 0.0f};
    };
    const Vec3 candidates[] = {
        focus.front ? eyeFrom(2.5f, 6.5f) : eyeFrom(6.0f, 3.0f),
        focus.front ? eyeFrom(-2.5f, 6.5f) : eyeFrom(-6.0f, 3.0f),
        focus.front ? eyeFrom(5.0f, 4.5f) : eyeFrom(6.0f, -2.0f),
        focus.front ? eyeFrom(-5.0f, 4.5f) : eyeFrom(-6.0f, -2.0f),
    };
    Vec3 eye = candidates[0];
    float best = -1.0f;
    for (const Vec3& c : candidates) {
        const float clear = std::min(Clearance(c, focus), 1.0f);  // a metre clear is clear enough
        if (clear > best + 1e-3f) {
            best = clear;
            eye = c;
        }
    }
    camera.present = true;
    camera.position = eye;
    camera.rotation = host::Quat::LookRotation((focus.centre - eye).Normalized());
    camera.fieldOfView = 38.0f;
    camera.nearClip = 0.1f;
}

}  // namespace Touchline
