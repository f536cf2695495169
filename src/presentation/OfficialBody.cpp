#include "presentation/OfficialBody.h"

#include <algorithm>
#include <cmath>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/render/Renderer.h"
#include "host/render/Skin.h"
#include "player/Player.h"

namespace Others {

namespace {

using Entities::Officials;
using host::Quat;
using host::Vec3;

// Speeds at which standing gives way to walking, walking to jogging and jogging to sprinting.
constexpr float kStandToWalk[2] = {0.2f, 1.0f};
constexpr float kWalkToJog[2] = {2.0f, 3.0f};
constexpr float kJogToSprint[2] = {6.0f, 7.0f};
// The right arm raised out to the side and up: for the flag, and higher for a card.
constexpr float kFlagArm = 150.0f;
constexpr float kCardArm = 170.0f;
constexpr float kRaiseSeconds = 0.15f;
// The flag's pole is held this far from the hand's joint, along the forearm.
constexpr float kFlagScale = 0.6f;

float Share(float v, const float (&range)[2]) { return std::clamp((v - range[0]) / (range[1] - range[0]), 0.0f, 1.0f); }

float Approach(float value, float target, float dt, float seconds) {
    return value + (target - value) * (1.0f - std::exp(-dt / seconds));
}

}  // namespace

OfficialBody::OfficialBody(Officials::Who who, ClipsSource source) : who_(who), source_(std::move(source)) {}

const BodyClips& OfficialBody::Loaded() const {
    if (!clips_) clips_ = source_();
    return *clips_;
}

void OfficialBody::OnCreate() {
    body_ = GetNode().FindChild("Body");
    skin_ = body_ ? body_->GetComponent<host::render::Skin>() : nullptr;
    flag_ = GetNode().FindChild("Flag");
}

void OfficialBody::AnimationUpdate(float frameSeconds) {
    const Officials* officials = Officials::Instance();
    if (!officials || !skin_ || !GetScene().WantsPoses()) return;
    const float dt = std::isfinite(frameSeconds) && frameSeconds > 0.0f ? frameSeconds : 0.0f;
    const Officials::Official& me = officials->Get(who_);
    const bool signalling =
        who_ == Officials::Who::referee ? me.duty == Officials::Duty::showCard : officials->FlagRaised(who_);
    Pose(me, signalling, dt);
    HoldFlag(signalling);
}

void OfficialBody::Pose(const Officials::Official& me, bool signalling, float dt) {
    const BodyClips& clips = Loaded();
    const auto& skeleton = clips.Skeleton();
    if (arm_[0] < 0) {
        arm_[0] = skeleton.Find("UpperArm.R");
        arm_[1] = skeleton.Find("LowerArm.R");
        arm_[2] = skeleton.Find("Hand.R");
    }
    // Posing starts afresh when he was not posed in the frame before: he shows what he does now.
    const std::uint64_t frame = GetScene().GetTime().frameCount;
    const bool fresh = !posing_ || (frame != posedFrame_ && frame != posedFrame_ + 1);
    posedFrame_ = frame;
    posing_ = true;
    if (fresh) {
        speed_ = me.velocity.Flat().Magnitude();
        raise_ = signalling ? 1.0f : 0.0f;
    }
    speed_ = Approach(speed_, me.velocity.Flat().Magnitude(), dt, 0.15f);
    idleTime_ += dt;

    // The cycles' shares by speed, each a neighbour of the next; standing under them all.
    const float walk = Share(speed_, kStandToWalk);
    const float jog = Share(speed_, kWalkToJog);
    const float sprint = Share(speed_, kJogToSprint);
    const CycleClip& cycle = sprint > 0.0f ? clips.Sprint() : jog > 0.0f ? clips.Jog() : clips.Walk();
    const CycleClip& slower = sprint > 0.0f ? clips.Jog() : clips.Walk();
    const float stride = std::max(0.5f, cycle.strideLength);
    phase_ = phase_ + speed_ * dt / stride;
    phase_ -= std::floor(phase_);

    host::animation::SampleClip(skeleton, clips.Idle(), idleTime_, true, pose_);
    if (walk > 0.0f) {
        host::animation::SampleClip(skeleton, *slower.clip, phase_ * slower.Duration(), true, extra_);
        host::animation::Blend(pose_, extra_, walk);
        const float faster = sprint > 0.0f ? sprint : jog;
        if (faster > 0.0f && &cycle != &slower) {
            host::animation::SampleClip(skeleton, *cycle.clip, phase_ * cycle.Duration(), true, extra_);
            host::animation::Blend(pose_, extra_, faster);
        }
    }

    // The right arm: up for the flag or the card.
    raise_ = Approach(raise_, signalling ? 1.0f : 0.0f, dt, kRaiseSeconds);
    if (raise_ > 0.01f && arm_[0] >= 0) {
        const float angle = (who_ == Officials::Who::referee ? kCardArm : kFlagArm) * raise_;
        auto& shoulder = pose_[static_cast<std::size_t>(arm_[0])];
        shoulder.rotation = (Quat::AngleAxis(angle, Vec3::Forward()) * shoulder.rotation).Normalized();
        if (arm_[1] >= 0) {
            auto& elbow = pose_[static_cast<std::size_t>(arm_[1])];
            elbow.rotation = host::Slerp(elbow.rotation, Quat{}, raise_);
        }
    }
    skin_->SetPose(pose_);
}

void OfficialBody::HoldFlag(bool raised) {
    if (!flag_ || arm_[2] < 0) return;
    host::animation::ModelSpace(Loaded().Skeleton(), pose_, modelSpace_);
    const Vec3 hand = body_->TransformPoint(modelSpace_[static_cast<std::size_t>(arm_[2])].Translation());
    // Down by his side the pole points at the ground, the cloth furled along it; raised, it
    // stands up from his hand with the cloth flying.
    const Quat facing = GetNode().Rotation();
    const Quat held = raised ? Quat::AngleAxis(-20.0f, Vec3::Forward()) : Quat::AngleAxis(180.0f, Vec3::Forward());
    flag_->SetPositionAndRotation(hand, (facing * held).Normalized());
    if (auto* r = flag_->GetComponent<host::render::Renderer>())
        r->SetScale(Vec3{kFlagScale, kFlagScale * (raised ? 1.0f : 0.8f), kFlagScale});
}

void OfficialCard::OnCreate() {
    renderer_ = GetNode().GetComponent<host::render::Renderer>();
    if (renderer_) renderer_->SetEnabled(false);
}

void OfficialCard::AnimationUpdate(float frameSeconds) {
    if (!renderer_) return;
    const Officials* officials = Officials::Instance();
    const Officials::CardShown* card = officials ? officials->Card() : nullptr;
    renderer_->SetEnabled(card != nullptr);
    if (!card) return;
    renderer_->GetMaterial().colour =
        card->red ? host::resources::Colour{214, 24, 30, 255} : host::resources::Colour{255, 214, 0, 255};
    // It turns slowly, so that it shows its face to the camera wherever that stands.
    spin_ += std::isfinite(frameSeconds) ? frameSeconds * 40.0f : 0.0f;
    GetNode().SetPositionAndRotation(card->at + Vec3{0.0f, kHeight, 0.0f},
                                     Quat::Yaw(90.0f + 25.0f * std::sin(spin_ * 0.05f)));
}

}  // namespace Others
