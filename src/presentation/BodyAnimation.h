#pragma once
// The footballer's body in motion, on the player's node. Each frame it chooses and blends his
// clips from what he is doing and sets the pose on the skin of his "Body" node:
// - the animator's state says whether he stands, runs, watches as a keeper or falls, and the pose
//   fades out of the state the animator left over its transition's length;
// - the running cycles advance with the ground he covers, walk, jog and sprint blended by speed in
//   step with each other, so that a planted foot stays where it landed; his legs follow the way
//   he moves, he leans into a turn and turns his upper body towards where he looks;
// - the moments the match makes play their clips over that: a kick, pass, lofted pass or shot
//   (held at the wind-up until the ball leaves, which cuts to the clip's contact), a throw-in with
//   the ball over his head, the keeper's dive to the side the shot goes and the ball held in his
//   hands, the tackle, celebration and dismay.
// It only reads the match. Everything it changes is drawn and nothing else: the pose, the place of
// the "Body" node under the player, the ball's mesh and the shirt numbers. It does that only in a
// scene that is drawn or asked for poses, so that a headless match does not pay for it.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "host/Component.h"
#include "host/Math.h"
#include "host/animation/Pose.h"
#include "presentation/BodyClips.h"

class SteeringBehavioursController;
class State;

namespace host {
class Animator;
namespace render {
class Skin;
}
}  // namespace host

namespace Entities {
class Player;
}

namespace Others {

enum class BodyMoment {
    none,
    kick,
    pass,
    loftedPass,
    shot,
    throwIn,
    dive,
    standTackle,
    slidingTackle,
    celebrate,
    dismay
};
enum class Gait { none, walk, jog, sprint };

class BodyAnimation : public host::Component {
public:
    using ClipsSource = std::function<std::shared_ptr<const BodyClips>()>;

    explicit BodyAnimation(std::shared_ptr<const BodyClips> clips);
    // The clips read from `source` the first time the body is posed or asked of its clips: a
    // match that nobody draws never reads them. What the source throws reaches that caller.
    explicit BodyAnimation(ClipsSource source);
    ~BodyAnimation() override;

    void OnCreate() override;
    void AnimationUpdate(float frameSeconds) override;
    // This frame's pose, whether or not the scene wants one (for measures and benchmarks).
    void Animate(float frameSeconds);

    // What the body shows now.
    BodyMoment Moment() const { return action_.kind; }
    float MomentTime() const { return action_.time; }
    float MomentWeight() const { return action_.delay > 0.0f ? 0.0f : action_.weight; }
    // The ball has left the foot or the hands; and did so in this frame.
    bool Released() const { return action_.released; }
    bool ReleasedThisFrame() const { return action_.releasedNow; }
    // The cycle that weighs most while he runs and nothing else shows, else none; its place in
    // the cycle (0 .. 1) and the foot on the ground then, if any.
    Gait Striding() const;
    float CyclePhase() const { return phase_; }
    const FootDown* PlantedFoot() const;
    const CycleClip* StridingCycle() const;
    float GroundSpeed() const { return speed_; }
    // Where the kicking boot's striking point stands in the world, during a kick.
    host::Vec3 KickContactPoint() const;
    const BodyClips& Clips() const { return Loaded(); }
    const host::render::Skin& BodySkin() const { return *skin_; }

private:
    struct Action {
        BodyMoment kind = BodyMoment::none;
        const host::resources::Clip* clip = nullptr;
        const KickClip* kick = nullptr;
        bool loop = false;
        float time = 0.0f;
        float holdAt = -1.0f;  // the clip waits here for the release; below 0 it plays on
        float releaseAt = 0.0f;
        float weight = 0.0f;
        float fadeIn = 0.15f;
        float fadeOut = 0.25f;
        bool ending = false;
        bool released = false;
        bool releasedNow = false;
        bool fromHands = false;  // a keeper's kick out of his hands
        float delay = 0.0f;      // a dive waits for the shot to come
        int travelAxis = -1;     // the hips' travel scaled along x (0) or z (2)
        float travelScale = 1.0f;
        host::Vec3 anchor;  // a dive stays where it set off from
        float anchorYaw = 0.0f;
        float alignYaw = 0.0f;  // a kick turned and moved onto the ball
        host::Vec3 alignOffset;
    };

    void Follow();
    void Restart();
    void Observe(float dt);
    void FollowGround(float dt);
    void FollowState();
    void Advance(float dt);
    void Compose(float dt);
    void Place(float dt);
    void HoldFoot(host::Vec3 offset, float dt);
    void ShowBall();
    void ShowNumbers();

    void Begin(BodyMoment kind, const host::resources::Clip& clip, bool loop);
    void End(float fadeSeconds);
    // `penalty`: a shot from the spot, whatever the player's last decision was.
    void BeginKick(bool penalty = false);
    void Release();
    void PlanDive();
    void StartDive();
    // Across towards `target`, or on his feet when it is straight ahead of him.
    void DiveTowards(host::Vec3 target);
    void BeginTackle();
    void BeginThrowIn();
    bool AboutToThrow() const;
    BodyMoment WantedLoop() const;
    void FadeFromShown(float seconds);

    void BaseOf(std::string_view state, float normalizedTime, bool loop, host::animation::Pose& out);
    void Locomotion(host::animation::Pose& out);
    void KeeperStance(float seconds, host::animation::Pose& out);
    void SampleAction(host::animation::Pose& out) const;
    void OverlayHold(host::animation::Pose& out, float weight);
    void TurnUpperBody(host::animation::Pose& out, float weight) const;
    float KickRamp() const;
    bool Holding() const;

    const BodyClips& Loaded() const;

    ClipsSource source_;
    mutable std::shared_ptr<const BodyClips> clips_;
    bool rested_ = false;  // the poses below hold the skeleton's joints
    Entities::Player* player_ = nullptr;
    host::Animator* animator_ = nullptr;
    ::SteeringBehavioursController* steering_ = nullptr;
    host::render::Skin* skin_ = nullptr;
    host::Node* body_ = nullptr;

    host::animation::Pose base_, scratch_, extra_, shown_, fadeFrom_;
    bool posing_ = false;
    std::uint64_t posedFrame_ = 0;  // the scene's frame count when last posed
    std::type_index state_{typeid(void)};
    bool penaltyDiveSeen_ = false;  // the shoot-out keeper's dive for this kick has begun
    // What the match told of him (Follow).
    const State* followed_ = nullptr;
    bool kickedInState_ = false;
    std::uint64_t kickedAt_ = 0;  // the frame of his last kick
    bool diveChosen_ = false;
    host::Vec3 diveTarget_;

    // The ground he covers.
    host::Vec3 lastRoot_;
    float speed_ = 0.0f;     // the steering's
    float runSpeed_ = 0.0f;  // over the ground, smoothed
    float phase_ = 0.0f;
    float stepPhase_ = 0.0f;
    float lateralSpeed_ = 0.0f;
    bool stepLeft_ = false;
    float legsYaw_ = 0.0f;  // degrees from the player's facing to his legs'
    float legsWorldYaw_ = 0.0f;
    float bodyYaw_ = 0.0f;  // the Body node's, as last placed
    bool backwards_ = false;
    host::Vec3 footLock_;  // the body moved to keep a planted foot where it landed
    bool footLocked_ = false;
    Foot lockedFoot_ = Foot::left;
    host::Vec3 lockedAt_;
    float heading_ = 0.0f;
    bool headingKnown_ = false;
    float turnRate_ = 0.0f;  // degrees per second
    float lean_ = 0.0f;      // degrees
    float twist_ = 0.0f;

    Action action_;
    float fadeWeight_ = 0.0f;  // the share of the pose shown before a cut that still shows
    float fadeRate_ = 0.0f;
    float holdWeight_ = 0.0f;
    float holdTime_ = 0.0f;
    float locomotionWeights_[3] = {0.0f, 0.0f, 0.0f};  // walk, jog, sprint
    bool locomotionBase_ = false;
    bool baseFading_ = false;
};

}  // namespace Others
