#pragma once
// The match officials as they are drawn (match/Officials.h moves them): the footballer's body in
// the officials' kit, walking, jogging or sprinting with the ground he covers and standing at ease
// when still; an assistant carries his flag in his right hand, down by his side or raised over his
// head for offside, and the referee raises his right arm while he shows a card. The card itself
// (OfficialCard) is drawn over the booked player's head.
//
// Like the players' body animation, it poses only in a scene that is drawn or asked for poses.

#include <cstdint>
#include <functional>
#include <memory>

#include "host/Component.h"
#include "host/Math.h"
#include "host/animation/Pose.h"
#include "match/Officials.h"
#include "presentation/BodyClips.h"

namespace host::render {
class Renderer;
class Skin;
}  // namespace host::render

namespace Others {

class OfficialBody : public host::Component {
public:
    using ClipsSource = std::function<std::shared_ptr<const BodyClips>()>;

    OfficialBody(Entities::Officials::Who who, ClipsSource source);

    void OnCreate() override;
    void AnimationUpdate(float frameSeconds) override;

    // How far the right arm is raised (0 at his side, 1 over his head).
    float ArmRaised() const { return raise_; }

private:
    const BodyClips& Loaded() const;
    void Pose(const Entities::Officials::Official& me, bool signalling, float dt);
    void HoldFlag(bool raised);

    Entities::Officials::Who who_;
    ClipsSource source_;
    mutable std::shared_ptr<const BodyClips> clips_;
    host::Node* body_ = nullptr;
    host::render::Skin* skin_ = nullptr;
    host::Node* flag_ = nullptr;
    host::animation::Pose pose_, extra_;
    std::vector<host::Mat4> modelSpace_;
    int arm_[3] = {-1, -1, -1};  // the right arm's joints, shoulder to hand
    float phase_ = 0.0f;
    float speed_ = 0.0f;
    float raise_ = 0.0f;
    float idleTime_ = 0.0f;
    std::uint64_t posedFrame_ = 0;  // the scene's frame count when last posed
    bool posing_ = false;
};

// The card the referee shows, over the head of the player he books, in yellow or red.
class OfficialCard : public host::Component {
public:
    void OnCreate() override;
    void AnimationUpdate(float frameSeconds) override;

    static constexpr float kHeight = 2.6f;  // the card's middle, over the ground

private:
    host::render::Renderer* renderer_ = nullptr;
    float spin_ = 0.0f;
};

}  // namespace Others
