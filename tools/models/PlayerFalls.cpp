// Falls and tackles: tripped and down on the front, taken out and rolling over, the standing
// lunge and the sliding tackle. A fall or a slide carries the hips forward while the Root stays;
// the extras record how far ("travel", metres along +z at the end) so that the game can move the
// player on when he gets up.

#include <cmath>

#include "PlayerClips.h"
#include "PlayerKeyframes.h"

namespace Models::PlayerClips {

namespace {

using PlayerKeyframes::Keyframes;
using PlayerKeyframes::KeyPose;
using PlayerMath::Vec3;
using PlayerSkeleton::Pose;
using PlayerSkeleton::Side;
namespace J = PlayerSkeleton;

float FootY() { return J::RestPosition(J::FootL).y; }

PlayerClip::Clip WithTravel(PlayerClip::Clip clip) {
    clip.extras = {{"travel", PlayerClip::Rounded(clip.poses.back().hips.z)}};
    return clip;
}

// Upright, for the clips that turn the legs joint by joint rather than planting the feet.
KeyPose Upright() {
    KeyPose k = PlayerKeyframes::Standing();
    k.hips.y = 0.966f;
    k.Both(J::UpperLegL, {-4.0f, 0.0f, -1.0f})
        .Both(J::LowerLegL, {8.0f, 0.0f, 0.0f})
        .Both(J::FootL, {-4.0f, 0.0f, 0.0f});
    return k;
}

PlayerClip::Clip FromKeys(const char* name, float duration, const Keyframes& frames) {
    return PlayerClip::Sample(name, duration, false,
                              [&frames](float t) { return PlayerKeyframes::Evaluate(frames, t); });
}

// A running stride caught: the legs left behind, the body pitching over, the arms thrown out to
// break the fall, and face down on the grass.
KeyPose Prone(float time, float z) {
    KeyPose k;
    k.At(time).hips = {0.0f, 0.16f, z};
    k.Turn(J::Hips, {88.0f, 0.0f, 0.0f}).Turn(J::Spine, {-4.0f, 0.0f, 0.0f}).Turn(J::Chest, {-6.0f, 0.0f, 0.0f});
    k.Turn(J::Neck, {-20.0f, 0.0f, 0.0f}).Turn(J::Head, {-10.0f, 55.0f, 0.0f});
    k.Both(J::UpperArmL, {-150.0f, 0.0f, 30.0f}).Both(J::LowerArmL, {-70.0f, 0.0f, 0.0f});
    k.Both(J::UpperLegL, {-4.0f, 0.0f, 4.0f})
        .Both(J::LowerLegL, {12.0f, 0.0f, 0.0f})
        .Both(J::FootL, {70.0f, 0.0f, 0.0f});
    return k;
}

PlayerClip::Clip Stumble() {
    Keyframes frames;
    KeyPose stand = Upright();
    KeyPose trip = stand;  // the right foot caught behind, the body already pitching
    trip.At(0.18f).hips = {0.0f, 0.93f, 0.22f};
    trip.Turn(J::Hips, {25.0f, 0.0f, 0.0f}).Turn(J::Spine, {10.0f, 0.0f, 0.0f}).Turn(J::Head, {-20.0f, 0.0f, 0.0f});
    trip.Turn(J::UpperLegL, {-55.0f, 0.0f, 2.0f}).Turn(J::LowerLegL, {70.0f, 0.0f, 0.0f});
    trip.Turn(J::UpperLegR, {5.0f, 0.0f, 0.0f})
        .Turn(J::LowerLegR, {45.0f, 0.0f, 0.0f})
        .Turn(J::FootR, {-10.0f, 0.0f, 0.0f});
    trip.Both(J::UpperArmL, {-50.0f, 0.0f, 25.0f}).Both(J::LowerArmL, {-30.0f, 0.0f, 0.0f});
    KeyPose falling = trip;  // flying forward, arms out in front
    falling.At(0.45f).hips = {0.0f, 0.76f, 0.75f};
    falling.Turn(J::Hips, {55.0f, 0.0f, 0.0f}).Turn(J::Spine, {4.0f, 0.0f, 0.0f}).Turn(J::Chest, {0.0f, 0.0f, 0.0f});
    falling.Turn(J::Neck, {-25.0f, 0.0f, 0.0f}).Turn(J::Head, {-15.0f, 0.0f, 0.0f});
    falling.Turn(J::UpperLegL, {-20.0f, 0.0f, 4.0f}).Turn(J::LowerLegL, {40.0f, 0.0f, 0.0f});
    falling.Turn(J::UpperLegR, {10.0f, 0.0f, -4.0f}).Turn(J::LowerLegR, {50.0f, 0.0f, 0.0f});
    falling.Both(J::UpperArmL, {-120.0f, 0.0f, 25.0f}).Both(J::LowerArmL, {-15.0f, 0.0f, 0.0f});
    KeyPose impact = Prone(0.72f, 1.05f);  // hands and chest meet the ground
    impact.hips.y = 0.24f;
    impact.Turn(J::Hips, {74.0f, 0.0f, 0.0f}).Turn(J::Head, {-25.0f, 20.0f, 0.0f});
    impact.Turn(J::LowerLegL, {35.0f, 0.0f, 0.0f}).Turn(J::LowerLegR, {50.0f, 0.0f, 0.0f});
    impact.Both(J::UpperArmL, {-130.0f, 0.0f, 30.0f}).Both(J::LowerArmL, {-40.0f, 0.0f, 0.0f});
    KeyPose down = Prone(0.95f, 1.12f);
    KeyPose rest = down;
    rest.At(1.5f);
    rest.Turn(J::Head, {-8.0f, 60.0f, 0.0f});
    frames.keys = {stand, trip, falling, impact, down, rest};
    return WithTravel(FromKeys("Stumble", 1.5f, frames));
}

// Legs swept away by a sliding tackle: thrown forward and over, a full roll along the ground and
// flat on the back at the end.
PlayerClip::Clip Roll() {
    Keyframes frames;
    KeyPose stand = Upright();
    KeyPose swept = stand;  // the feet taken, the body tipping forward and to the right
    swept.At(0.2f).hips = {-0.05f, 0.88f, 0.3f};
    swept.Turn(J::Hips, {35.0f, 0.0f, 8.0f}).Turn(J::Head, {-20.0f, 0.0f, 0.0f});
    swept.Turn(J::UpperLegL, {20.0f, 0.0f, 6.0f}).Turn(J::LowerLegL, {60.0f, 0.0f, 0.0f});
    swept.Turn(J::UpperLegR, {30.0f, 0.0f, -8.0f}).Turn(J::LowerLegR, {40.0f, 0.0f, 0.0f});
    swept.Both(J::UpperArmL, {-70.0f, 0.0f, 40.0f}).Both(J::LowerArmL, {-20.0f, 0.0f, 0.0f});
    KeyPose ground = swept;  // onto the right shoulder
    ground.At(0.55f).hips = {-0.25f, 0.30f, 1.0f};
    ground.Turn(J::Hips, {80.0f, 0.0f, 0.0f}).Turn(J::Spine, {10.0f, 0.0f, 0.0f});
    ground.Both(J::UpperLegL, {-20.0f, 0.0f, 4.0f})
        .Both(J::LowerLegL, {40.0f, 0.0f, 0.0f})
        .Both(J::FootL, {55.0f, 0.0f, 0.0f});
    ground.Both(J::UpperArmL, {-15.0f, 0.0f, 160.0f}).Both(J::LowerArmL, {-15.0f, 0.0f, 0.0f});
    ground.Turn(J::Head, {10.0f, 0.0f, 0.0f});
    KeyPose tucked = ground;  // rolling over, stretched out along the ground
    tucked.At(1.05f).hips = {-0.65f, 0.22f, 1.5f};
    tucked.Both(J::UpperLegL, {-12.0f, 0.0f, 3.0f}).Both(J::LowerLegL, {25.0f, 0.0f, 0.0f});
    tucked.Both(J::UpperArmL, {-10.0f, 0.0f, 166.0f}).Both(J::LowerArmL, {-10.0f, 0.0f, 0.0f});
    KeyPose flat = tucked;  // out straight on the back; then the arms fall out to the sides
    flat.At(1.45f).hips = {-0.85f, 0.13f, 1.62f};
    flat.Turn(J::Spine, {0.0f, 0.0f, 0.0f}).Turn(J::Head, {20.0f, -20.0f, 0.0f});
    flat.Both(J::UpperLegL, {-10.0f, 0.0f, 8.0f})
        .Both(J::LowerLegL, {15.0f, 0.0f, 0.0f})
        .Both(J::FootL, {30.0f, 0.0f, 0.0f});
    flat.Both(J::UpperArmL, {-10.0f, 0.0f, 160.0f}).Both(J::LowerArmL, {-20.0f, 0.0f, 0.0f});
    KeyPose rest = flat;
    rest.At(2.0f);
    rest.Both(J::UpperArmL, {-10.0f, 0.0f, 50.0f}).Both(J::LowerArmL, {-30.0f, 0.0f, 0.0f});
    frames.keys = {stand, swept, ground, tucked, flat, rest};

    // The roll itself turns the whole body about its own length, which lies along +z once down:
    // the keys give the pitch over, this the turn over the right shoulder onto the back.
    const auto rollOver = [](float t) {
        const float s = PlayerMath::Smoothstep((t - 0.3f) / 1.15f);
        return PlayerMath::Radians(-540.0f * s);  // face down, over, face down again, onto the back
    };
    PlayerClip::Clip clip = PlayerClip::Sample("Roll", 2.0f, false, [&frames, &rollOver](float t) {
        Pose pose = PlayerKeyframes::Evaluate(frames, t);
        const float angle = rollOver(t);
        pose.rotation[J::Hips] = PlayerMath::AxisAngle({0.0f, 0.0f, 1.0f}, angle) * pose.rotation[J::Hips];
        // Lying on a side the hips sit higher than on the back or the front.
        pose.hips.y += 0.12f * std::fabs(std::sin(angle)) * PlayerMath::Smoothstep((t - 0.4f) / 0.2f);
        return pose;
    });
    return WithTravel(clip);
}

// A standing tackle: lunging off the left leg, the right leg reaching forward along the ground to
// poke the ball away, then back up.
PlayerClip::Clip StandTackle() {
    Keyframes frames;
    frames.legsReach = {true, true};
    const KeyPose stand = PlayerKeyframes::Standing();
    KeyPose load = stand;
    load.At(0.15f).hips = {0.02f, 0.86f, 0.08f};
    load.Turn(J::Hips, {12.0f, 0.0f, 0.0f}).Turn(J::Spine, {8.0f, 0.0f, 0.0f});
    load.Both(J::UpperArmL, {-20.0f, 0.0f, 20.0f}).Both(J::LowerArmL, {-40.0f, 0.0f, 0.0f});
    load.Leg(Side::Left).ankle = {0.14f, FootY(), 0.05f};
    KeyPose lunge = load;  // full stretch: the right boot 1.1 m out in front, close to the ground
    lunge.At(0.42f).hips = {0.04f, 0.70f, 0.30f};
    lunge.Turn(J::Hips, {18.0f, -12.0f, 0.0f}).Turn(J::Spine, {12.0f, 0.0f, 0.0f}).Turn(J::Chest, {6.0f, 8.0f, 0.0f});
    lunge.Turn(J::Neck, {-10.0f, 0.0f, 0.0f}).Turn(J::Head, {-6.0f, 0.0f, 0.0f});
    lunge.Turn(J::UpperArmL, {-35.0f, 0.0f, 55.0f}).Turn(J::UpperArmR, {20.0f, 0.0f, -45.0f});
    lunge.Leg(Side::Left) = {{0.16f, FootY(), 0.12f}, {0.0f, 20.0f, 0.0f}, 0.0f, {0.4f, 0.0f, 1.0f}};
    lunge.Leg(Side::Right) = {{-0.02f, 0.11f, 1.08f}, {-15.0f, -60.0f, 0.0f}, 0.0f, {-0.6f, 0.3f, 0.6f}};
    KeyPose hold = lunge;
    hold.At(0.55f).hips = {0.04f, 0.71f, 0.31f};
    hold.Leg(Side::Right).ankle = {-0.03f, 0.10f, 1.02f};
    KeyPose recover = stand;  // pulling the leg back in
    recover.At(0.8f).hips = {0.01f, 0.90f, 0.10f};
    recover.Turn(J::Hips, {6.0f, 0.0f, 0.0f});
    recover.Leg(Side::Right) = {{-0.11f, 0.16f, 0.25f}, {0.0f, -8.0f, 0.0f}, 0.0f, {-0.15f, 0.0f, 1.0f}};
    KeyPose end = stand;
    end.At(1.0f);
    frames.keys = {stand, load, lunge, hold, recover, end};
    return WithTravel(FromKeys("StandTackle", 1.0f, frames));
}

// Feet first along the ground: dropping onto the seat with the right leg out straight at the
// ball and the left knee up, leaning back on the left arm, and down on the grass at the end.
PlayerClip::Clip SlidingTackle() {
    Keyframes frames;
    KeyPose stand = Upright();
    KeyPose drop = stand;  // going down, the right leg swinging forward
    drop.At(0.22f).hips = {0.05f, 0.62f, 0.45f};
    drop.Turn(J::Hips, {-30.0f, 0.0f, -10.0f}).Turn(J::Spine, {10.0f, 0.0f, 0.0f}).Turn(J::Chest, {10.0f, 0.0f, 0.0f});
    drop.Turn(J::UpperLegR, {-55.0f, 0.0f, 0.0f}).Turn(J::LowerLegR, {15.0f, 0.0f, 0.0f});
    drop.Turn(J::UpperLegL, {-50.0f, 0.0f, 15.0f}).Turn(J::LowerLegL, {100.0f, 0.0f, 0.0f});
    drop.Turn(J::UpperArmL, {-30.0f, 0.0f, 40.0f}).Turn(J::UpperArmR, {-40.0f, 0.0f, -30.0f});
    KeyPose slide = drop;  // on the ground: right leg out along it, left knee up
    slide.At(0.45f).hips = {0.10f, 0.17f, 1.10f};
    slide.Turn(J::Hips, {-62.0f, 0.0f, -4.0f}).Turn(J::Spine, {14.0f, 0.0f, 0.0f}).Turn(J::Chest, {10.0f, 0.0f, 0.0f});
    slide.Turn(J::Neck, {12.0f, 0.0f, 0.0f}).Turn(J::Head, {12.0f, 0.0f, 0.0f});
    slide.Turn(J::UpperLegR, {-26.0f, 0.0f, -4.0f})
        .Turn(J::LowerLegR, {4.0f, 0.0f, 0.0f})
        .Turn(J::FootR, {-10.0f, 0.0f, 0.0f});
    slide.Turn(J::UpperLegL, {-60.0f, 0.0f, 25.0f})
        .Turn(J::LowerLegL, {75.0f, 0.0f, 0.0f})
        .Turn(J::FootL, {0.0f, 0.0f, 0.0f});
    slide.Turn(J::UpperArmL, {25.0f, 0.0f, 42.0f}).Turn(J::LowerArmL, {-10.0f, 0.0f, 0.0f});
    slide.Turn(J::UpperArmR, {-50.0f, 0.0f, -40.0f}).Turn(J::LowerArmR, {-30.0f, 0.0f, 0.0f});
    KeyPose late = slide;
    late.At(0.85f).hips = {0.12f, 0.16f, 1.75f};
    KeyPose stop = late;  // come to rest, sinking back
    stop.At(1.05f).hips = {0.12f, 0.15f, 1.9f};
    stop.Turn(J::Hips, {-66.0f, 0.0f, -4.0f});
    KeyPose rest = stop;
    rest.At(1.2f);
    frames.keys = {stand, drop, slide, late, stop, rest};
    return WithTravel(FromKeys("SlidingTackle", 1.2f, frames));
}

}  // namespace

std::vector<PlayerClip::Clip> Falls() { return {Stumble(), Roll(), StandTackle(), SlidingTackle()}; }

}  // namespace Models::PlayerClips
