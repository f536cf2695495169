#pragma once
// The footballer's clips as his body animation plays them, found once in the model: the cycles
// with their stride and the times their feet are down, the kicks with the moment and the place
// the boot meets the ball (and each kick mirrored, for a left-footed player), the throw-in and the
// keeper's hold with where the ball sits in the hands, and the joints the animation turns.
// What the model says of a clip beside its motion is in the model's own right-handed space; it is
// brought into the game's world here, as the loader brings the motion.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "host/Math.h"
#include "host/resources/Model.h"

namespace Others {

enum class Foot { left = 0, right = 1 };

// A stretch of a cycle in which one foot is on the ground, in seconds into the cycle.
struct FootDown {
    Foot foot = Foot::left;
    float from = 0.0f;
    float to = 0.0f;
};

struct CycleClip {
    const host::resources::Clip* clip = nullptr;
    float strideLength = 0.0f;               // metres over the ground in one cycle
    host::Vec3 direction{0.0f, 0.0f, 1.0f};  // the way the body moves, in its own space
    std::vector<FootDown> stance;

    float Duration() const { return clip->duration; }
    // The foot that is down `seconds` into the cycle (the one that landed last while both are),
    // or null when both are in the air.
    const FootDown* Planted(float seconds) const;
    // When the foot of a stretch landed, seconds into this cycle (before 0 for a stretch carried
    // over from the cycle before).
    float Landing(const FootDown& down) const;
};

struct KickClip {
    const host::resources::Clip* clip = nullptr;
    float contact = 0.0f;     // seconds into the clip at which the boot meets the ball
    int footJoint = -1;       // the kicking foot's joint
    host::Vec3 contactPoint;  // the part of the boot that meets the ball, in that joint's space
};

class BodyClips {
public:
    enum class KickKind { kick, pass, loftedPass, shot };

    // Throws host::resources::ModelError naming the clip, joint or value the model lacks.
    explicit BodyClips(std::shared_ptr<const host::resources::ModelData> model);
    // The left-footed kicks point into this object's own clips.
    BodyClips(const BodyClips&) = delete;
    BodyClips& operator=(const BodyClips&) = delete;

    const host::resources::Skeleton& Skeleton() const { return model_->skeleton; }
    // The clip an animator state of this name plays, or null.
    const host::resources::Clip* ForState(std::string_view stateName) const;

    const CycleClip& Walk() const { return walk_; }
    const CycleClip& Jog() const { return jog_; }
    const CycleClip& Sprint() const { return sprint_; }
    const CycleClip& StepLeft() const { return stepLeft_; }
    const CycleClip& StepRight() const { return stepRight_; }
    const KickClip& Kick(KickKind kind, Foot foot) const {
        return kicks_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(foot)];
    }

    const host::resources::Clip& Idle() const { return *idle_; }
    const host::resources::Clip& KeeperAlert() const { return *keeperAlert_; }
    const host::resources::Clip& Celebrate() const { return *celebrate_; }
    const host::resources::Clip& Dismay() const { return *dismay_; }
    const host::resources::Clip& KeeperHold() const { return *keeperHold_; }
    const host::resources::Clip& ThrowIn() const { return *throwIn_; }
    const host::resources::Clip& Dive(Foot side) const { return side == Foot::left ? *diveLeft_ : *diveRight_; }
    const host::resources::Clip& StandTackle() const { return *standTackle_; }
    const host::resources::Clip& SlidingTackle() const { return *slidingTackle_; }

    float ThrowRelease() const { return throwRelease_; }
    float DiveReachTime() const { return diveReachTime_; }
    // How far across the hips have gone when the dive comes down.
    float DiveTravel() const { return diveTravel_; }
    float SlideTravel() const { return slideTravel_; }

    // Joints.
    int Root() const { return root_; }
    int Hips() const { return hips_; }
    int Spine() const { return spine_; }
    int Chest() const { return chest_; }
    int Neck() const { return neck_; }
    int FootJoint(Foot foot) const { return foot == Foot::left ? footL_ : footR_; }
    int HandJoint(Foot side) const { return side == Foot::left ? handL_ : handR_; }
    // The arms, for a pose that holds something while the legs do something else.
    const std::vector<int>& ArmJoints() const { return arms_; }
    // The middle of the palm, in a hand joint's space: a held ball sits between the two.
    static constexpr host::Vec3 kPalm{0.0f, -0.08f, 0.0f};

private:
    const host::resources::Clip& Find(const char* name) const;
    int Joint(const char* name) const;
    CycleClip Cycle(const char* name) const;
    KickClip KickOf(const char* name) const;
    KickClip MirroredKick(const KickClip& kick, host::resources::Clip& into) const;

    std::shared_ptr<const host::resources::ModelData> model_;
    CycleClip walk_, jog_, sprint_, stepLeft_, stepRight_;
    std::array<std::array<KickClip, 2>, 4> kicks_{};
    std::array<host::resources::Clip, 4> mirrored_;  // the left-footed kicks
    const host::resources::Clip* idle_ = nullptr;
    const host::resources::Clip* keeperAlert_ = nullptr;
    const host::resources::Clip* celebrate_ = nullptr;
    const host::resources::Clip* dismay_ = nullptr;
    const host::resources::Clip* keeperHold_ = nullptr;
    const host::resources::Clip* throwIn_ = nullptr;
    const host::resources::Clip* diveLeft_ = nullptr;
    const host::resources::Clip* diveRight_ = nullptr;
    const host::resources::Clip* standTackle_ = nullptr;
    const host::resources::Clip* slidingTackle_ = nullptr;
    float throwRelease_ = 0.0f;
    float diveReachTime_ = 0.0f;
    float diveTravel_ = 0.0f;
    float slideTravel_ = 0.0f;
    int root_ = -1, hips_ = -1, spine_ = -1, chest_ = -1, neck_ = -1;
    int footL_ = -1, footR_ = -1, handL_ = -1, handR_ = -1;
    std::vector<int> arms_;
};

}  // namespace Others
