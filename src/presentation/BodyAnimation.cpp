#include "presentation/BodyAnimation.h"

#include <algorithm>
#include <cmath>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/animation/Animator.h"
#include "host/physics/RigidBody.h"
#include "host/render/Renderer.h"
#include "host/render/Skin.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "player/SteeringBehavioursController.h"
#include "player/states/Celebrate.h"
#include "player/states/Idle.h"
#include "player/states/InterceptBall.h"
#include "player/states/KickBall.h"
#include "player/states/PutBallBackIntoPlay.h"
#include "player/states/SavePenalty.h"
#include "player/states/Tackle.h"
#include "player/states/TakePenalty.h"
#include "player/states/TakeThrowIn.h"
#include "player/states/Weep.h"
#include "presentation/BallAppearance.h"
#include "statemachine/State.h"
#include "team/Team.h"

namespace Others {

namespace {

using host::Quat;
using host::Vec3;
using Joints = host::animation::Pose;
using host::resources::Clip;
using Others::Enums::MatchStatus;

constexpr float kRadToDeg = 57.29578f;
constexpr float kGravity = 9.81f;

// Speeds at which one running cycle gives way to the next, metres per second.
constexpr float kWalkToJog[2] = {2.0f, 3.0f};
constexpr float kJogToSprint[2] = {6.0f, 7.0f};

// The ball the kicks are made for lies this far in front of the kicker.
constexpr float kKickBallAhead = 0.7f;
// The throw-in waits with the ball lifted over the head, and arched back once it is to be thrown.
constexpr float kThrowLifted = 0.3f;
constexpr float kThrowArched = 0.55f;
// A kick waits with the leg drawn back: this share of the way to the contact.
constexpr float kWindUp = 0.72f;
// Getting up after a fall.
constexpr float kGetUpSeconds = 0.8f;
// A dive sets off when the keeper's side step would not reach the shot's line.
constexpr float kDiveSideways = 0.6f;

float Wrap180(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}

float YawOf(Vec3 direction) { return std::atan2(direction.x, direction.z) * kRadToDeg; }

// Moves `value` towards `target` as a first-order lag of `seconds`.
float Approach(float value, float target, float dt, float seconds) {
    return value + (target - value) * (1.0f - std::exp(-dt / seconds));
}

float ApproachAngle(float value, float target, float dt, float seconds) {
    return Wrap180(value + Wrap180(target - value) * (1.0f - std::exp(-dt / seconds)));
}

float Smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float Wrap01(float v) { return v - std::floor(v); }

bool IsLocomotion(std::string_view state) { return state == "Jog" || state == "Sprint"; }
bool IsFall(std::string_view state) { return state == "Stumble" || state == "Roll"; }
bool IsKeeperStance(std::string_view state) {
    return state == "KeeperAlert" || state == "KeeperStepLeft" || state == "KeeperStepRight";
}

template <class T>
bool Is(std::type_index type) {
    return type == std::type_index(typeid(T));
}

}  // namespace

BodyAnimation::BodyAnimation(std::shared_ptr<const BodyClips> clips) : clips_(std::move(clips)) {}

BodyAnimation::BodyAnimation(ClipsSource source) : source_(std::move(source)) {}

const BodyClips& BodyAnimation::Loaded() const {
    if (!clips_) clips_ = source_();
    return *clips_;
}

BodyAnimation::~BodyAnimation() = default;

void BodyAnimation::OnCreate() {
    host::Node& node = GetNode();
    player_ = node.GetComponent<Entities::Player>();
    animator_ = node.GetComponent<host::Animator>();
    steering_ = node.GetComponent<::SteeringBehavioursController>();
    body_ = node.FindChild("Body");
    skin_ = body_ ? body_->GetComponent<host::render::Skin>() : nullptr;
}

void BodyAnimation::AnimationUpdate(float frameSeconds) {
    Follow();
    if (GetScene().WantsPoses()) Animate(frameSeconds);
}

// What the match told of him this frame, kept whether or not he is drawn, so that drawing him can
// start at any moment: whether he has kicked since he came into the state he is in, and the dive
// a keeper chose for a penalty.
void BodyAnimation::Follow() {
    if (!player_) return;
    const State* current = player_->CurrentStatePointer();
    if (current != followed_) {
        followed_ = current;
        kickedInState_ = false;
        diveChosen_ = false;
    }
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    if (!stadium) return;
    for (const Entities::MatchEvent& e : stadium->Events()) {
        if (const auto* kick = e.As<Entities::Event::Kick>(); kick && kick->kicker == player_) {
            kickedInState_ = true;
            kickedAt_ = e.frame;
        } else if (const auto* dive = e.As<Entities::Event::Dive>(); dive && dive->keeper == player_) {
            diveChosen_ = true;
            diveTarget_ = dive->target;
        }
    }
}

void BodyAnimation::Animate(float frameSeconds) {
    if (!player_ || !animator_ || !steering_ || !skin_ || !animator_->Controller()) return;
    const float dt = std::isfinite(frameSeconds) && frameSeconds > 0.0f ? frameSeconds : 0.0f;
    // Posed every frame, or starting afresh.
    if (!rested_) {
        for (Joints* p : {&base_, &scratch_, &extra_, &shown_, &fadeFrom_})
            host::animation::RestPose(Loaded().Skeleton(), *p);
        rested_ = true;
    }
    const std::uint64_t frame = GetScene().GetTime().frameCount;
    if (!posing_ || (frame != posedFrame_ && frame != posedFrame_ + 1)) Restart();
    posedFrame_ = frame;
    Observe(dt);
    Compose(dt);
    skin_->SetPose(shown_);
    Place(dt);
    ShowBall();
    ShowNumbers();
    posing_ = true;
}

// Posing starts (again): what happened meanwhile is not played out.
void BodyAnimation::Restart() {
    lastRoot_ = GetNode().Position();
    headingKnown_ = false;
    action_ = Action{};
    fadeWeight_ = 0.0f;
    holdWeight_ = 0.0f;
    legsYaw_ = bodyYaw_ = lean_ = twist_ = turnRate_ = runSpeed_ = 0.0f;
    legsWorldYaw_ = YawOf(GetNode().Forward());
    footLock_ = Vec3::Zero();
    footLocked_ = backwards_ = false;
    const State* state = player_->CurrentStatePointer();
    state_ = state ? std::type_index(typeid(*state)) : std::type_index(typeid(void));
}

// --- What he does -------------------------------------------------------------------------------

void BodyAnimation::Observe(float dt) {
    FollowGround(dt);
    FollowState();
    Advance(dt);
}

void BodyAnimation::FollowGround(float dt) {
    const host::Node& node = GetNode();
    const Vec3 root = node.Position();
    Vec3 moved = (root - lastRoot_).Flat();
    lastRoot_ = root;
    if (moved.SqrMagnitude() > 9.0f) moved = Vec3::Zero();  // put there, not run there
    const Vec3 velocity = steering_->Velocity().Flat();
    speed_ = velocity.Magnitude();
    if (dt > 0.0f) runSpeed_ = Approach(runSpeed_, moved.Magnitude() / dt, dt, 0.15f);
    const float facing = YawOf(node.Forward());

    // The legs run the way he goes, turning in the world at their own pace whatever the player's
    // facing does meanwhile. A player going backwards backs off rather than turning round; the
    // two ways apart, so that a facing that wavers about the point between them does not flip him.
    float legsTarget = facing;
    if (speed_ > 0.6f) {
        const float relative = Wrap180(YawOf(velocity) - facing);
        if (!backwards_ && std::fabs(relative) > 135.0f) backwards_ = true;
        if (backwards_ && std::fabs(relative) < 100.0f) backwards_ = false;
        legsTarget = facing + (backwards_ ? Wrap180(relative - 180.0f) : relative);
    } else {
        backwards_ = false;
    }
    if (dt > 0.0f) legsWorldYaw_ = ApproachAngle(legsWorldYaw_, legsTarget, dt, 0.08f);
    legsYaw_ = Wrap180(legsWorldYaw_ - facing);

    // The cycles advance with the ground covered along the legs, the side steps with the ground
    // covered across them.
    const Quat body = Quat::Yaw(facing + bodyYaw_);
    const float along = host::Dot(moved, body.Rotate(Vec3::Forward()));
    const float across = host::Dot(moved, body.Rotate(Vec3::Right()));
    const float w = std::clamp((speed_ - kWalkToJog[0]) / (kWalkToJog[1] - kWalkToJog[0]), 0.0f, 1.0f);
    const float s = std::clamp((speed_ - kJogToSprint[0]) / (kJogToSprint[1] - kJogToSprint[0]), 0.0f, 1.0f);
    locomotionWeights_[0] = 1.0f - w;
    locomotionWeights_[1] = w * (1.0f - s);
    locomotionWeights_[2] = w * s;
    const float stride = locomotionWeights_[0] * Loaded().Walk().strideLength +
                         locomotionWeights_[1] * Loaded().Jog().strideLength +
                         locomotionWeights_[2] * Loaded().Sprint().strideLength;
    phase_ = Wrap01(phase_ + along / stride);
    stepPhase_ = Wrap01(stepPhase_ + std::fabs(across) / Loaded().StepLeft().strideLength);
    if (std::fabs(across) > 1e-4f) stepLeft_ = across < 0.0f;
    if (dt > 0.0f) lateralSpeed_ = Approach(lateralSpeed_, std::fabs(across) / dt, dt, 0.1f);

    // Leaning into a turn: the lean whose sideways pull balances the turn's.
    float leanTarget = 0.0f;
    if (speed_ > 1.0f && dt > 0.0f) {
        const float heading = YawOf(velocity);
        const float rate = headingKnown_ ? Wrap180(heading - heading_) / dt : 0.0f;
        heading_ = heading;
        headingKnown_ = true;
        turnRate_ = Approach(turnRate_, std::clamp(rate, -360.0f, 360.0f), dt, 0.1f);
        leanTarget = std::clamp(-std::atan(speed_ * turnRate_ / kRadToDeg / kGravity) * kRadToDeg, -20.0f, 20.0f);
    } else {
        headingKnown_ = false;
        turnRate_ = 0.0f;
    }
    if (dt > 0.0f) lean_ = Approach(lean_, leanTarget, dt, 0.12f);

    // The upper body turns towards what he looks at, as far as a back turns.
    float twistTarget = 0.0f;
    const Vec3 look = (steering_->LookTarget() - root).Flat();
    if (look.SqrMagnitude() > 0.09f) twistTarget = std::clamp(Wrap180(YawOf(look) - facing - bodyYaw_), -70.0f, 70.0f);
    if (dt > 0.0f) twist_ = Approach(twist_, twistTarget, dt, 0.15f);
}

void BodyAnimation::FollowState() {
    action_.releasedNow = false;
    const State* current = player_->CurrentStatePointer();
    const std::type_index now = current ? std::type_index(typeid(*current)) : std::type_index(typeid(void));
    if (now != state_) {
        const std::type_index was = state_;
        state_ = now;
        if (Is<States::Player::KickBall>(now)) {
            if (action_.kind == BodyMoment::throwIn && !action_.ending) {
                action_.holdAt = kThrowArched;
            } else {
                BeginKick();
                action_.fromHands = Is<States::Player::PutBallBackIntoPlay>(was) && player_->IsGoalkeeper();
            }
        } else if (Is<States::Player::TakeThrowIn>(now)) {
            if (action_.kind != BodyMoment::throwIn || action_.ending) BeginThrowIn();
        } else if (Is<States::Player::Tackle>(now)) {
            BeginTackle();
        } else if (Is<States::Player::InterceptBall>(now) && player_->IsGoalkeeper()) {
            PlanDive();
        }
        // A kick or throw that never came: he turns back to what he does now.
        const bool pending = action_.holdAt >= 0.0f && !action_.released && !action_.ending;
        if (pending && !Is<States::Player::KickBall>(now) && !Is<States::Player::TakeThrowIn>(now) &&
            !Is<States::Player::TakePenalty>(now) && !AboutToThrow()) {
            End(0.2f);
        }
    }
    // The thrower picks the ball up as soon as he stands on the line with it.
    if (AboutToThrow() && (action_.kind != BodyMoment::throwIn || action_.ending)) BeginThrowIn();

    // A kick on its way, and the frame the ball leaves him. A kick is begun here too when he
    // came back into the kicking state without leaving it, or kicked on the frame he came in.
    const bool kicking = Is<States::Player::KickBall>(now);
    const bool penalty = Is<States::Player::TakePenalty>(now);
    bool waiting = action_.holdAt >= 0.0f && !action_.released && !action_.ending;
    if (kicking && !kickedInState_ && !waiting) BeginKick();
    // The penalty taker swings his leg over his last strides at the ball.
    if (penalty && !kickedInState_ && !waiting &&
        static_cast<const States::Player::TakePenalty*>(current)->Striding()) {
        BeginKick(true);
        waiting = true;
    }
    if ((kicking || penalty) && kickedInState_ && kickedAt_ == GetScene().GetTime().frameCount) {
        if (!waiting && action_.kind != BodyMoment::throwIn) BeginKick(penalty);
        Release();
    }
    // The keeper of a shoot-out goes the way he chose as the kick is struck.
    if (Is<States::Player::SavePenalty>(now)) {
        if (diveChosen_ && !penaltyDiveSeen_) {
            penaltyDiveSeen_ = true;
            DiveTowards(diveTarget_);
        }
    } else {
        penaltyDiveSeen_ = false;
    }

    // Celebration and dismay, after a goal and at the end of a period.
    const BodyMoment loop = WantedLoop();
    const bool looping = action_.kind == BodyMoment::celebrate || action_.kind == BodyMoment::dismay;
    if (looping && !action_.ending && loop != action_.kind) End(0.4f);
    // Whatever else he was doing gives way to it at once, it lasts only as long as the stoppage;
    // but a kick about to be made, or made in this frame, is seen first.
    const bool aboutToKick = action_.holdAt >= 0.0f && (!action_.released || action_.releasedNow) && !action_.ending;
    if (loop != BodyMoment::none && !aboutToKick && (!looping || action_.ending)) {
        Begin(loop, loop == BodyMoment::celebrate ? Loaded().Celebrate() : Loaded().Dismay(), true);
        action_.fadeIn = 0.3f;
        // Not all in step: each footballer starts his own way into the loop.
        action_.time = std::fmod(static_cast<float>(player_->kitNumber) * 0.37f, action_.clip->duration);
    }
}

void BodyAnimation::BeginThrowIn() {
    Begin(BodyMoment::throwIn, Loaded().ThrowIn(), false);
    action_.holdAt = kThrowLifted;
    action_.releaseAt = Loaded().ThrowRelease();
    action_.fadeIn = 0.3f;
}

// The match waits for a throw-in that this player is to take.
bool BodyAnimation::AboutToThrow() const {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    const Entities::Team* team = player_->Team();
    const Entities::Ball* ball = Entities::Ball::Instance();
    return stadium && team && ball && stadium->MatchStatus() == MatchStatus::throwIn &&
           team->ControllingPlayer() == player_ && Is<States::Player::Idle>(state_) &&
           host::SqrDistance(ball->Position(), player_->Position()) < 1.5f * 1.5f;
}

BodyMoment BodyAnimation::WantedLoop() const {
    if (Is<States::Player::Celebrate>(state_)) return BodyMoment::celebrate;
    if (Is<States::Player::Weep>(state_)) return BodyMoment::dismay;
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    const Entities::Team* team = player_->Team();
    if (!stadium || !team || !team->Opponents() || stadium->MatchStatus() != MatchStatus::ended)
        return BodyMoment::none;
    if (team->Scores() > team->Opponents()->Scores()) return BodyMoment::celebrate;
    if (team->Scores() < team->Opponents()->Scores()) return BodyMoment::dismay;
    return BodyMoment::none;
}

void BodyAnimation::Advance(float dt) {
    if (fadeWeight_ > 0.0f) fadeWeight_ = std::max(0.0f, fadeWeight_ - dt * fadeRate_);
    Action& a = action_;
    if (a.kind == BodyMoment::none) return;
    if (a.delay > 0.0f) {
        a.delay -= dt;
        if (a.delay > 0.0f) return;
        if (!Is<States::Player::InterceptBall>(state_)) {
            a = Action{};  // the shot was dealt with before the dive was due
            return;
        }
        StartDive();
        return;
    }
    if (!a.releasedNow) {
        a.time += dt;
        if (a.holdAt >= 0.0f && !a.released) a.time = std::min(a.time, a.holdAt);
    }
    if (a.loop) {
        a.time = std::fmod(a.time, a.clip->duration);
    } else if (a.time >= a.clip->duration && !a.ending) {
        End(0.3f);
    }
    // Off he goes after a kick: the follow-through gives way to the run.
    if (a.released && (a.kick || a.kind == BodyMoment::throwIn) && speed_ > 2.0f && !a.ending) End(0.2f);
    if (a.ending) {
        a.weight -= dt / a.fadeOut;
        if (a.weight <= 0.0f) a = Action{};
    } else {
        a.weight = std::min(1.0f, a.weight + dt / a.fadeIn);
    }
}

void BodyAnimation::FadeFromShown(float seconds) {
    fadeFrom_ = shown_;
    fadeWeight_ = 1.0f;
    fadeRate_ = 1.0f / seconds;
}

void BodyAnimation::Begin(BodyMoment kind, const Clip& clip, bool loop) {
    if (action_.kind != BodyMoment::none && action_.weight > 0.0f) FadeFromShown(0.15f);
    action_ = Action{};
    action_.kind = kind;
    action_.clip = &clip;
    action_.loop = loop;
    // A moment that takes over from another fades from what was shown; one that starts from the
    // base pose fades in over it.
    action_.weight = fadeWeight_ > 0.0f ? 1.0f : 0.0f;
}

void BodyAnimation::End(float fadeSeconds) {
    if (action_.kind == BodyMoment::none || action_.ending) return;
    action_.ending = true;
    action_.fadeOut = fadeSeconds;
}

void BodyAnimation::BeginKick(bool penalty) {
    using Kind = BodyClips::KickKind;
    const Entities::KickData& data = player_->BallKickData();
    Kind kind = Kind::pass;
    BodyMoment moment = BodyMoment::pass;
    if (penalty || player_->Decision() == Others::Enums::Decision::shoot) {
        kind = Kind::shot;
        moment = BodyMoment::shot;
    } else if (data.ballKickType == Others::Enums::BallKickType::longBall) {
        kind = Kind::loftedPass;
        moment = BodyMoment::loftedPass;
    } else if (player_->IsGoalkeeper()) {
        kind = Kind::kick;
        moment = BodyMoment::kick;
    }
    const Foot foot = player_->foot == Others::Enums::PreferredFoot::left ? Foot::left : Foot::right;
    const KickClip& kick = Loaded().Kick(kind, foot);
    Begin(moment, *kick.clip, false);
    action_.kick = &kick;
    action_.holdAt = kick.contact * kWindUp;
    action_.releaseAt = kick.contact;
    action_.fadeIn = 0.12f;
}

void BodyAnimation::Release() {
    Action& a = action_;
    a.time = a.releaseAt;
    a.released = true;
    a.releasedNow = true;
    a.weight = 1.0f;
    a.ending = false;
    a.fromHands = a.fromHands && a.kick;
    // The cut to the contact is the point: nothing of the pose before it shows in this frame.
    fadeWeight_ = 0.0f;
}

void BodyAnimation::PlanDive() {
    const Entities::Ball* ball = Entities::Ball::Instance();
    if (!ball) return;
    // The shot reaches the keeper's line when it has covered the way to the point the keeper
    // makes for; the dive is timed to have its reach there.
    const Vec3 line = steering_->SteeringTarget();
    const float ballSpeed = ball->RigidbodyComponent().Velocity().Flat().Magnitude();
    const float arrives = host::Distance(ball->Position(), line) / std::max(ballSpeed, 5.0f);
    Begin(BodyMoment::dive, Loaded().Dive(Foot::left), false);
    action_.delay = std::clamp(arrives - Loaded().DiveReachTime(), 1e-4f, 1.0f);
    action_.weight = 0.0f;
}

void BodyAnimation::StartDive() { DiveTowards(steering_->SteeringTarget()); }

void BodyAnimation::DiveTowards(Vec3 target) {
    const Entities::Ball* ball = Entities::Ball::Instance();
    const Vec3 root = GetNode().Position();
    Vec3 toBall = ball ? (ball->Position() - root).Flat() : GetNode().Forward();
    if (toBall.SqrMagnitude() < 1e-4f) toBall = GetNode().Forward();
    const float yaw = YawOf(toBall);
    const Vec3 right = Quat::Yaw(yaw).Rotate(Vec3::Right());
    const float sideways = host::Dot(target - root, right);
    if (std::fabs(sideways) < kDiveSideways) {
        action_ = Action{};  // the shot comes at him: he stays on his feet
        return;
    }
    const Foot side = sideways < 0.0f ? Foot::left : Foot::right;
    Begin(BodyMoment::dive, Loaded().Dive(side), false);
    action_.fadeIn = 0.08f;
    action_.fadeOut = 0.4f;
    action_.anchor = root;
    action_.anchorYaw = yaw;
    // As far across as the shot's line, within what a dive can cover.
    action_.travelAxis = 0;
    action_.travelScale = std::clamp(std::fabs(sideways) / Loaded().DiveTravel(), 0.3f, 1.0f);
}

void BodyAnimation::BeginTackle() {
    // The chase that led here has just stopped steering: the pace he came in at is what counts.
    const float pace = std::max(speed_, runSpeed_);
    const bool sliding = pace >= 3.5f;
    Begin(sliding ? BodyMoment::slidingTackle : BodyMoment::standTackle,
          sliding ? Loaded().SlidingTackle() : Loaded().StandTackle(), false);
    action_.fadeIn = 0.08f;
    action_.fadeOut = 0.35f;
    if (sliding) {
        // He slides on from the pace he ran at, and the player's own run, picking up again with
        // the ball, carries him part of the way.
        action_.travelAxis = 2;
        action_.travelScale =
            std::clamp(1.0f - 0.5f * pace * action_.clip->duration / Loaded().SlideTravel(), 0.2f, 1.0f);
    }
}

// --- The pose -----------------------------------------------------------------------------------

void BodyAnimation::Compose(float dt) {
    const host::AnimatorStateInfo info = animator_->GetCurrentStateInfo(0);
    BaseOf(info.name, info.normalizedTime, info.loop, base_);
    locomotionBase_ = IsLocomotion(info.name);
    const host::AnimatorCrossFade fade = animator_->GetCrossFade(0);
    float left = fade.Weight();
    // Getting up from a fall takes longer than the animator's switch: the body that slid on
    // across the grass comes back onto his feet where he stands.
    if (IsFall(fade.fromState))
        left = std::clamp(1.0f - fade.elapsed / std::max(fade.duration, kGetUpSeconds), 0.0f, 1.0f);
    baseFading_ = false;
    const bool sameKind = (IsLocomotion(fade.fromState) && locomotionBase_) ||
                          (IsKeeperStance(fade.fromState) && IsKeeperStance(info.name));
    if (left > 0.0f && !sameKind) {
        const float length = std::max(fade.fromLength, 1e-3f);
        BaseOf(fade.fromState, fade.fromTime + fade.elapsed / length, fade.fromLoop, scratch_);
        host::animation::Blend(base_, scratch_, left);
        baseFading_ = true;
    }

    const float holdTarget = Holding() ? 1.0f : 0.0f;
    if (dt > 0.0f) holdWeight_ = Approach(holdWeight_, holdTarget, dt, 0.1f);
    if (Holding()) holdTime_ += dt;
    if (holdWeight_ > 0.01f && !(action_.kind == BodyMoment::dive && action_.weight > 0.0f))
        OverlayHold(base_, holdWeight_);

    // The turns of a running body, faded out under a moment that has its own.
    const float free = 1.0f - (action_.delay > 0.0f ? 0.0f : action_.weight);
    TurnUpperBody(base_, free);

    if (action_.kind != BodyMoment::none && action_.delay <= 0.0f && action_.weight > 0.0f) {
        SampleAction(scratch_);
        host::animation::Blend(base_, scratch_, action_.weight);
        // A keeper's kick out of his hands: the hands let the ball go as the leg comes through.
        if (action_.fromHands && !action_.released)
            OverlayHold(base_, 1.0f - Smoothstep(action_.time / action_.releaseAt));
    }
    shown_ = base_;
    if (fadeWeight_ > 0.0f) host::animation::Blend(shown_, fadeFrom_, fadeWeight_);
}

void BodyAnimation::BaseOf(std::string_view state, float normalizedTime, bool loop, Joints& out) {
    if (IsLocomotion(state)) {
        Locomotion(out);
        return;
    }
    const Clip* clip = Loaded().ForState(state);
    if (IsKeeperStance(state)) {
        KeeperStance(normalizedTime * Loaded().KeeperAlert().duration, out);
        return;
    }
    if (!clip) clip = &Loaded().Idle();
    host::animation::SampleClip(Loaded().Skeleton(), *clip, normalizedTime * clip->duration, loop, out);
}

void BodyAnimation::Locomotion(Joints& out) {
    const CycleClip* cycles[3] = {&Loaded().Walk(), &Loaded().Jog(), &Loaded().Sprint()};
    int first = -1;
    for (int i = 0; i < 3; ++i) {
        if (locomotionWeights_[i] <= 0.0f) continue;
        const CycleClip& c = *cycles[i];
        if (first < 0) {
            host::animation::SampleClip(Loaded().Skeleton(), *c.clip, phase_ * c.Duration(), true, out);
            first = i;
            continue;
        }
        // Neighbouring cycles only: the second takes its share of the two.
        host::animation::SampleClip(Loaded().Skeleton(), *c.clip, phase_ * c.Duration(), true, extra_);
        const float total = locomotionWeights_[first] + locomotionWeights_[i];
        host::animation::Blend(out, extra_, locomotionWeights_[i] / total);
    }
}

void BodyAnimation::KeeperStance(float seconds, Joints& out) {
    host::animation::SampleClip(Loaded().Skeleton(), Loaded().KeeperAlert(), seconds, true, out);
    const float w = std::clamp((lateralSpeed_ - 0.15f) / 0.5f, 0.0f, 1.0f);
    if (w <= 0.0f) return;
    const CycleClip& step = stepLeft_ ? Loaded().StepLeft() : Loaded().StepRight();
    host::animation::SampleClip(Loaded().Skeleton(), *step.clip, stepPhase_ * step.Duration(), true, extra_);
    host::animation::Blend(out, extra_, w);
}

void BodyAnimation::SampleAction(Joints& out) const {
    host::animation::SampleClip(Loaded().Skeleton(), *action_.clip, action_.time, action_.loop, out);
    if (action_.travelAxis < 0) return;
    Vec3& hips = out[static_cast<std::size_t>(Loaded().Hips())].translation;
    if (action_.travelAxis == 0)
        hips.x *= action_.travelScale;
    else
        hips.z *= action_.travelScale;
}

void BodyAnimation::OverlayHold(Joints& out, float weight) {
    if (weight <= 0.0f) return;
    host::animation::SampleClip(Loaded().Skeleton(), Loaded().KeeperHold(), holdTime_, true, extra_);
    weight = std::clamp(weight, 0.0f, 1.0f);
    for (int j : Loaded().ArmJoints()) {
        const auto i = static_cast<std::size_t>(j);
        out[i].rotation = host::Slerp(out[i].rotation, extra_[i].rotation, weight);
    }
}

void BodyAnimation::TurnUpperBody(Joints& out, float weight) const {
    if (weight <= 0.0f) return;
    // The look is shared out down the back; the lean tilts the whole body about the feet.
    const struct {
        int joint;
        float share;
    } twist[] = {{Loaded().Spine(), 0.3f}, {Loaded().Chest(), 0.35f}, {Loaded().Neck(), 0.35f}};
    for (const auto& t : twist) {
        auto& joint = out[static_cast<std::size_t>(t.joint)];
        joint.rotation = (joint.rotation * Quat::Yaw(twist_ * t.share * weight)).Normalized();
    }
    auto& root = out[static_cast<std::size_t>(Loaded().Root())];
    root.rotation = (Quat::AngleAxis(lean_ * weight, Vec3::Forward()) * root.rotation).Normalized();
}

bool BodyAnimation::Holding() const {
    if (action_.kind == BodyMoment::throwIn && !action_.released) return false;  // the throw has its own hands
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    return stadium && stadium->KeeperHasBall() && stadium->MatchStatus() != MatchStatus::goalKick &&
           Is<States::Player::PutBallBackIntoPlay>(state_);
}

float BodyAnimation::KickRamp() const {
    if (!action_.kick) return 0.0f;
    if (action_.released) return 1.0f;
    return Smoothstep(action_.time / std::max(action_.releaseAt, 1e-3f));
}

// --- What is drawn ------------------------------------------------------------------------------

void BodyAnimation::Place(float dt) {
    const host::Node& node = GetNode();
    const Quat rootTurn = node.Rotation();
    const float facing = YawOf(node.Forward());
    float yaw = legsYaw_;
    Vec3 offset = Vec3::Zero();
    Action& a = action_;
    const float w = a.delay > 0.0f ? 0.0f : a.weight;
    if (a.kick && w > 0.0f) {
        // The kick's clip meets a ball straight ahead at a set distance: the body turns and steps
        // onto the ball where it lies, all the way by the contact.
        if (!a.released || a.releasedNow) {
            if (const Entities::Ball* ball = Entities::Ball::Instance()) {
                const Vec3 local = rootTurn.Inverse().Rotate((ball->Position() - node.Position()).Flat());
                const float distance = local.Magnitude();
                if (distance > 0.05f) {
                    a.alignYaw = YawOf(local);
                    a.alignOffset = local / distance * std::clamp(distance - kKickBallAhead, -0.5f, 1.0f);
                }
            }
        }
        const float r = KickRamp() * w;
        yaw = Wrap180(yaw + Wrap180(a.alignYaw - yaw) * r);
        offset = a.alignOffset * r;
    }
    if (a.kind == BodyMoment::dive && w > 0.0f) {
        // The dive carries the body across from where it set off; as he gets up he is back
        // where the keeper stands.
        const float settle = 1.0f - Smoothstep((a.time - 1.0f) / 0.4f);
        const float k = settle * w;
        const Vec3 anchor = rootTurn.Inverse().Rotate(a.anchor - node.Position());
        yaw = Wrap180(yaw + Wrap180(Wrap180(a.anchorYaw - facing) - yaw) * k);
        offset = host::Lerp(offset, Vec3{anchor.x, 0.0f, anchor.z}, k);
    }
    bodyYaw_ = yaw;
    body_->SetLocalRotation(Quat::Yaw(yaw));
    body_->SetLocalPosition(offset + footLock_);
    HoldFoot(offset, dt);
}

// The cycles keep a planted foot still for a body that runs straight on; turning, or a step off
// the way the legs point, would drag it. While it is down the body is moved a little to keep it
// where it landed, and drifts back onto the player's place in the stride's flight, when no foot
// is there to see it go.
void BodyAnimation::HoldFoot(Vec3 offset, float dt) {
    const Gait gait = Striding();
    const FootDown* down = gait == Gait::jog || gait == Gait::sprint ? PlantedFoot() : nullptr;
    if (!down) {
        footLocked_ = false;
        if (dt > 0.0f) footLock_ = footLock_ * std::exp(-dt / 0.05f);
        body_->SetLocalPosition(offset + footLock_);
        return;
    }
    const Vec3 at = skin_->WorldPoint(Loaded().FootJoint(down->foot), {});
    if (!footLocked_ || lockedFoot_ != down->foot) {
        footLocked_ = true;
        lockedFoot_ = down->foot;
        lockedAt_ = at;
        return;
    }
    footLock_ = footLock_ + GetNode().Rotation().Inverse().Rotate((lockedAt_ - at).Flat());
    const float most = 0.5f;
    if (footLock_.Magnitude() > most) footLock_ = footLock_.Normalized() * most;
    body_->SetLocalPosition(offset + footLock_);
}

void BodyAnimation::ShowBall() {
    Entities::Ball* ball = Entities::Ball::Instance();
    if (!ball || !ball->ballMesh) return;
    auto* appearance = ball->ballMesh->GetComponent<BallAppearance>();
    if (!appearance) return;
    const Action& a = action_;
    const bool throwing = a.kind == BodyMoment::throwIn && !a.released && a.weight > 0.0f;
    const bool punting = a.fromHands && !a.released;
    if (!throwing && !punting && !Holding()) return;
    const Vec3 hands = (skin_->WorldPoint(Loaded().HandJoint(Foot::left), BodyClips::kPalm) +
                        skin_->WorldPoint(Loaded().HandJoint(Foot::right), BodyClips::kPalm)) *
                       0.5f;
    if (punting) {
        // Dropped from the hands onto the boot by the contact.
        const float drop = Smoothstep(a.time / std::max(a.releaseAt, 1e-3f));
        appearance->Hold(host::Lerp(hands, ball->Centre(), drop));
        return;
    }
    appearance->Hold(host::Lerp(ball->Centre(), hands, throwing ? a.weight : holdWeight_));
}

void BodyAnimation::ShowNumbers() {
    for (host::render::Renderer* jersey : {player_->jeasryTuckedMesh, player_->jeasryUnTuckedMesh}) {
        if (jersey) jersey->SetLabel(player_->kitNumber);
    }
}

// --- Measures -----------------------------------------------------------------------------------

const CycleClip* BodyAnimation::StridingCycle() const {
    if (!locomotionBase_ || baseFading_ || fadeWeight_ > 0.0f ||
        (action_.kind != BodyMoment::none && action_.delay <= 0.0f) || holdWeight_ > 0.01f) {
        return nullptr;
    }
    const CycleClip* cycles[3] = {&Loaded().Walk(), &Loaded().Jog(), &Loaded().Sprint()};
    return cycles[std::max_element(locomotionWeights_, locomotionWeights_ + 3) - locomotionWeights_];
}

Gait BodyAnimation::Striding() const {
    const CycleClip* c = StridingCycle();
    if (!c) return Gait::none;
    if (c == &Loaded().Walk()) return Gait::walk;
    return c == &Loaded().Jog() ? Gait::jog : Gait::sprint;
}

const FootDown* BodyAnimation::PlantedFoot() const {
    const CycleClip* c = StridingCycle();
    return c ? c->Planted(phase_ * c->Duration()) : nullptr;
}

Vec3 BodyAnimation::KickContactPoint() const {
    if (!action_.kick) return GetNode().Position();
    return skin_->WorldPoint(action_.kick->footJoint, action_.kick->contactPoint);
}

}  // namespace Others
