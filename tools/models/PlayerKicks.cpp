// Kicks with the right foot at a ball lying 0.7 m ahead of the player's origin, and the throw-in.
// The kicker steps in (the planting left foot lands beside the ball), winds the right leg up,
// meets the ball at the contact time and follows through, then steps back to where he stood, so
// that the next clip starts from the origin again. The boot's contact point is placed on the ball
// by reaching for it, so it is exact at the contact key.

#include <algorithm>

#include "PlayerClips.h"
#include "PlayerIk.h"
#include "PlayerKeyframes.h"

namespace Models::PlayerClips {

namespace {

using PlayerKeyframes::Keyframes;
using PlayerKeyframes::KeyPose;
using PlayerKeyframes::LegGoal;
using PlayerMath::Vec3;
using PlayerSkeleton::Side;
namespace J = PlayerSkeleton;

const Vec3 kBall{0.0f, 0.11f, 0.7f};

struct KickStyle {
    const char* name;
    float duration;
    float contact;       // seconds from the start
    Vec3 contactPoint;   // the part of the boot that meets the ball, in the Foot joint's space
    Vec3 strike;         // where that point is at contact, relative to the ball's centre
    Vec3 footAtContact;  // the right foot's turn at contact (degrees, relative to the Root)
    Vec3 kneeAtContact;  // where the right knee points
    Vec3 windUp;         // the right ankle drawn back (Root space)
    Vec3 windUpFoot;
    Vec3 followThrough;  // the right ankle after the ball has gone
    Vec3 followFoot;
    Vec3 plant;           // the left ankle beside the ball
    float hipsAtContact;  // how far forward the hips are at contact
    float lean;           // trunk forward (+) or back (-) at contact, degrees
    float swingArm;       // the left arm's reach out to the side for balance, degrees
};

// Side-footed: the foot turned out, its inside pushing the ball along the ground.
constexpr KickStyle kPass = {"Pass",
                             1.0f,
                             0.42f,
                             {0.05f, -0.05f, 0.05f},
                             {0.0f, 0.0f, -0.05f},
                             {0.0f, -80.0f, 0.0f},
                             {-1.0f, 0.2f, 0.3f},
                             {-0.22f, 0.24f, 0.18f},
                             {0.0f, -60.0f, 0.0f},
                             {0.02f, 0.22f, 0.95f},
                             {0.0f, -70.0f, 0.0f},
                             {0.24f, 0.085f, 0.62f},
                             0.40f,
                             6.0f,
                             35.0f};
// A plain instep kick.
constexpr KickStyle kKick = {"Kick",
                             1.1f,
                             0.44f,
                             {0.0f, -0.02f, 0.10f},
                             {0.0f, 0.012f, -0.05f},
                             {50.0f, -10.0f, 0.0f},
                             {0.0f, 0.0f, 1.0f},
                             {-0.11f, 0.40f, 0.10f},
                             {40.0f, -5.0f, 0.0f},
                             {-0.04f, 0.50f, 1.10f},
                             {40.0f, -10.0f, 0.0f},
                             {0.22f, 0.085f, 0.62f},
                             0.43f,
                             8.0f,
                             55.0f};
// A full instep drive: toes pointed down, laces through the middle of the ball, over it.
constexpr KickStyle kShot = {"Shot",
                             1.2f,
                             0.48f,
                             {0.0f, -0.02f, 0.10f},
                             {0.0f, 0.018f, -0.05f},
                             {62.0f, -12.0f, 0.0f},
                             {0.0f, 0.0f, 1.0f},
                             {-0.10f, 0.52f, 0.02f},
                             {55.0f, -5.0f, 0.0f},
                             {-0.02f, 0.75f, 1.15f},
                             {55.0f, -10.0f, 0.0f},
                             {0.22f, 0.085f, 0.64f},
                             0.45f,
                             14.0f,
                             75.0f};
// Leaning back, the lower instep strikes under the ball to lift it.
constexpr KickStyle kLofted = {"LoftedPass",
                               1.2f,
                               0.48f,
                               {0.02f, -0.06f, 0.11f},
                               {0.0f, -0.045f, -0.035f},
                               {24.0f, -18.0f, 0.0f},
                               {-0.2f, 0.0f, 1.0f},
                               {-0.14f, 0.45f, 0.05f},
                               {45.0f, -10.0f, 0.0f},
                               {-0.05f, 0.95f, 1.05f},
                               {20.0f, -15.0f, 0.0f},
                               {0.26f, 0.085f, 0.55f},
                               0.36f,
                               -10.0f,
                               70.0f};

LegGoal Planted(float x, float z, float yaw) {
    return {{x, J::RestPosition(J::FootL).y, z}, {0.0f, yaw, 0.0f}, 0.0f, {x > 0 ? 0.15f : -0.15f, 0.0f, 1.0f}};
}

// The right foot's ankle and turn at contact, so that its contact point sits on the strike point.
LegGoal StrikingFoot(const KickStyle& k) {
    LegGoal goal;
    goal.foot = k.footAtContact;
    const PlayerMath::Quat turn = PlayerMath::Euler(k.footAtContact);
    goal.ankle = kBall + k.strike - PlayerMath::Rotate(turn, k.contactPoint);
    goal.knee = k.kneeAtContact;
    return goal;
}

Keyframes KickKeys(const KickStyle& k) {
    Keyframes frames;
    frames.legsReach = {true, true};
    const KeyPose stand = PlayerKeyframes::Standing();
    const float tc = k.contact;
    const float sign = k.lean >= 0.0f ? 1.0f : -1.0f;

    KeyPose step = stand;  // pushing off the right foot, the left swinging through
    step.At(tc * 0.4f).hips = {0.0f, 0.935f, k.hipsAtContact * 0.35f};
    step.Turn(J::Hips, {4.0f, 8.0f, 0.0f}).Turn(J::Chest, {4.0f, -6.0f, 0.0f});
    step.Both(J::UpperArmL, {-10.0f, 0.0f, 0.0f});
    step.Leg(Side::Left) = {{0.17f, 0.20f, k.plant.z * 0.5f}, {-10.0f, 5.0f, 0.0f}, 0.0f, {0.1f, 0.0f, 1.0f}};
    step.Leg(Side::Right) = {{-0.11f, 0.15f, -0.04f}, {25.0f, -6.0f, 0.0f}, 25.0f, {-0.1f, 0.0f, 1.0f}};

    KeyPose windUp = step;  // the left foot down beside the ball, the right leg drawn back
    windUp.At(tc * 0.72f).hips = {0.03f, 0.90f, k.hipsAtContact * 0.8f};
    windUp.Turn(J::Hips, {sign * 6.0f, 18.0f, -6.0f}).Turn(J::Spine, {k.lean * 0.3f, -8.0f, 4.0f});
    windUp.Turn(J::Chest, {k.lean * 0.3f, -10.0f, 4.0f}).Turn(J::Head, {18.0f, 0.0f, 0.0f});
    windUp.Turn(J::UpperArmL, {-30.0f, 0.0f, k.swingArm}).Turn(J::LowerArmL, {-30.0f, 0.0f, 0.0f});
    windUp.Turn(J::UpperArmR, {-25.0f, 0.0f, -30.0f}).Turn(J::LowerArmR, {-40.0f, 0.0f, 0.0f});
    windUp.Leg(Side::Left) = Planted(k.plant.x, k.plant.z, 4.0f);
    windUp.Leg(Side::Right) = {k.windUp, k.windUpFoot, 0.0f, {-0.2f, -0.3f, 1.0f}};

    KeyPose strike = windUp;  // the foot meets the ball
    strike.At(tc).hips = {0.04f, 0.89f, k.hipsAtContact};
    strike.Turn(J::Hips, {sign * 8.0f, -4.0f, -8.0f}).Turn(J::Spine, {k.lean * 0.4f, -4.0f, 4.0f});
    strike.Turn(J::Chest, {k.lean * 0.4f, 6.0f, 2.0f}).Turn(J::Head, {24.0f, 0.0f, 0.0f});
    strike.Turn(J::UpperArmL, {-20.0f, 0.0f, k.swingArm + 10.0f}).Turn(J::UpperArmR, {20.0f, 0.0f, -25.0f});
    strike.Leg(Side::Right) = StrikingFoot(k);

    KeyPose follow = strike;  // the leg swings on through
    follow.At(tc + (k.duration - tc) * 0.28f).hips = {0.03f, 0.93f, k.hipsAtContact + 0.12f};
    follow.Turn(J::Hips, {sign * 4.0f, -18.0f, -4.0f}).Turn(J::Chest, {k.lean * 0.2f, 12.0f, 0.0f});
    follow.Turn(J::Head, {14.0f, 0.0f, 0.0f}).Turn(J::UpperArmR, {30.0f, 0.0f, -35.0f});
    follow.Leg(Side::Left) = {{k.plant.x, J::RestPosition(J::FootL).y + 0.03f, k.plant.z - 0.02f},
                              {15.0f, 4.0f, 0.0f},
                              15.0f,
                              {0.15f, 0.0f, 1.0f}};
    follow.Leg(Side::Right) = {k.followThrough, k.followFoot, 0.0f, {-0.1f, 0.2f, 1.0f}};

    KeyPose land = follow;  // the right foot comes down ahead
    land.At(tc + (k.duration - tc) * 0.5f).hips = {0.0f, 0.92f, k.hipsAtContact + 0.08f};
    land.Turn(J::Hips, {0.0f, -6.0f, 0.0f}).Turn(J::Chest, {2.0f, 4.0f, 0.0f}).Turn(J::Head, {4.0f, 0.0f, 0.0f});
    land.Both(J::UpperArmL, {0.0f, 0.0f, -4.0f}).Both(J::LowerArmL, {-20.0f, 0.0f, 0.0f});
    land.Leg(Side::Left) = Planted(k.plant.x, k.plant.z, 4.0f);
    land.Leg(Side::Right) = Planted(-0.12f, k.plant.z + 0.22f, -8.0f);

    KeyPose back = land;  // stepping back to the origin, left then right
    back.At(tc + (k.duration - tc) * 0.75f).hips = {0.0f, 0.94f, k.hipsAtContact * 0.4f};
    back.Leg(Side::Left) = {{0.12f, 0.14f, 0.2f}, {-5.0f, 6.0f, 0.0f}, 0.0f, {0.1f, 0.0f, 1.0f}};
    back.Leg(Side::Right) = Planted(-0.12f, k.plant.z * 0.5f, -8.0f);

    KeyPose end = stand;
    end.At(k.duration);
    frames.keys = {stand, step, windUp, strike, follow, land, back, end};
    return frames;
}

PlayerClip::Clip Kick(const KickStyle& k) {
    const Keyframes frames = KickKeys(k);
    PlayerClip::Clip clip = PlayerClip::Sample(
        k.name, k.duration, false, [&frames](float t) { return PlayerKeyframes::Evaluate(frames, t); }, {k.contact});
    const auto r = [](float v) { return PlayerClip::Rounded(v); };
    clip.extras = {{"contact", r(k.contact)},
                   {"foot", "R"},
                   {"contactPoint", {r(k.contactPoint.x), r(k.contactPoint.y), r(k.contactPoint.z)}}};
    return clip;
}

// Both hands over the head holding the ball, the body arching back, then the throw.
PlayerClip::Clip ThrowIn() {
    Keyframes frames;
    frames.legsReach = {true, true};
    frames.armsReach = {true, true};
    const float release = 0.78f;
    KeyPose stand = PlayerKeyframes::Standing();
    stand.Leg(Side::Left) = Planted(0.12f, 0.18f, 4.0f);  // a short stride, left foot forward
    stand.Leg(Side::Right) = Planted(-0.12f, -0.14f, -6.0f);
    stand.hips = {0.0f, 0.94f, 0.0f};
    const auto hands = [](KeyPose& k, const Vec3& ball, const Vec3& elbow) {
        k.Arm(Side::Left) = {{ball.x + 0.10f, ball.y - 0.02f, ball.z - 0.03f}, {elbow.x, elbow.y, elbow.z}};
        k.Arm(Side::Right) = {{ball.x - 0.10f, ball.y - 0.02f, ball.z - 0.03f}, {-elbow.x, elbow.y, elbow.z}};
        k.Turn(J::HandL, {-20.0f, 0.0f, 60.0f}).Turn(J::HandR, {-20.0f, 0.0f, -60.0f});
    };
    hands(stand, {0.0f, 1.25f, 0.22f}, {0.8f, -1.0f, -0.2f});  // ball held in front of the chest

    KeyPose lift = stand;
    lift.At(0.3f).hips = {0.0f, 0.93f, -0.03f};
    lift.Turn(J::Spine, {-6.0f, 0.0f, 0.0f}).Turn(J::Chest, {-8.0f, 0.0f, 0.0f}).Turn(J::Head, {-6.0f, 0.0f, 0.0f});
    hands(lift, {0.0f, 1.95f, -0.02f}, {0.8f, 0.2f, 0.0f});

    KeyPose arch = lift;  // the ball behind the head, the back arched
    arch.At(0.55f).hips = {0.0f, 0.92f, 0.03f};
    arch.Turn(J::Hips, {-6.0f, 0.0f, 0.0f}).Turn(J::Spine, {-14.0f, 0.0f, 0.0f}).Turn(J::Chest, {-14.0f, 0.0f, 0.0f});
    arch.Turn(J::Neck, {4.0f, 0.0f, 0.0f}).Turn(J::Head, {6.0f, 0.0f, 0.0f});
    hands(arch, {0.0f, 1.86f, -0.28f}, {0.8f, 0.5f, 0.2f});

    KeyPose thrown = arch;  // released over the head, arms following through
    thrown.At(release).hips = {0.0f, 0.93f, 0.02f};
    thrown.Turn(J::Hips, {4.0f, 0.0f, 0.0f}).Turn(J::Spine, {4.0f, 0.0f, 0.0f}).Turn(J::Chest, {6.0f, 0.0f, 0.0f});
    thrown.Turn(J::Neck, {0.0f, 0.0f, 0.0f}).Turn(J::Head, {-8.0f, 0.0f, 0.0f});
    hands(thrown, {0.0f, 1.98f, 0.22f}, {0.8f, 0.0f, -0.4f});

    KeyPose after = thrown;
    after.At(1.05f).hips = {0.0f, 0.93f, 0.06f};
    after.Turn(J::Spine, {10.0f, 0.0f, 0.0f}).Turn(J::Chest, {10.0f, 0.0f, 0.0f});
    hands(after, {0.0f, 1.45f, 0.55f}, {0.8f, -0.5f, -0.6f});

    KeyPose end = stand;
    end.At(1.4f);
    end.Turn(J::Chest, {4.0f, 0.0f, 0.0f});
    end.Arm(Side::Left) = {{0.30f, 0.92f, 0.04f}, {0.3f, 0.0f, -1.0f}};
    end.Arm(Side::Right) = {{-0.30f, 0.92f, 0.04f}, {-0.3f, 0.0f, -1.0f}};
    end.Both(J::HandL, {0.0f, 0.0f, 0.0f});
    frames.keys = {stand, lift, arch, thrown, after, end};

    PlayerClip::Clip clip = PlayerClip::Sample(
        "ThrowIn", 1.4f, false, [&frames](float t) { return PlayerKeyframes::Evaluate(frames, t); }, {release});
    // The ball sits between the palms at the release.
    const std::size_t at =
        static_cast<std::size_t>(std::find(clip.times.begin(), clip.times.end(), release) - clip.times.begin());
    const auto world = J::WorldTransforms(clip.poses[at]);
    const Vec3 ball = (PlayerMath::Apply(world[J::HandL], {0.0f, -0.08f, 0.0f}) +
                       PlayerMath::Apply(world[J::HandR], {0.0f, -0.08f, 0.0f})) *
                      0.5f;
    const auto r = [](float v) { return PlayerClip::Rounded(v); };
    clip.extras = {{"release", r(release)}, {"ballPoint", {r(ball.x), r(ball.y), r(ball.z)}}};
    return clip;
}

}  // namespace

std::vector<PlayerClip::Clip> Kicks() { return {Kick(kKick), Kick(kPass), Kick(kLofted), Kick(kShot), ThrowIn()}; }

}  // namespace Models::PlayerClips
