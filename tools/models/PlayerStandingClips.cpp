// Idle, Celebrate and Dismay: the footballer standing about, cheering and despairing.

#include "PlayerClips.h"
#include "PlayerKeyframes.h"

namespace Models::PlayerClips {

namespace {

using PlayerKeyframes::Keyframes;
using PlayerKeyframes::KeyPose;
using PlayerSkeleton::Side;
namespace J = PlayerSkeleton;

// The clips here all loop, so each must end on a copy of its opening key or it would jump at the
// seam.
Keyframes Planted() {
    Keyframes frames;
    frames.loop = true;
    frames.legsReach = {true, true};
    return frames;
}

// The function passed on refers to the caller's frames without copying them, so they must stay
// alive while it is in use. The callers give the time of their last key as the duration.
PlayerClip::Clip Sampled(const char* name, float duration, const Keyframes& frames) {
    return PlayerClip::Sample(name, duration, frames.loop,
                              [&frames](float t) { return PlayerKeyframes::Evaluate(frames, t); });
}

// Weight rocking from foot to foot, the chest rising with each breath, a look round.
PlayerClip::Clip Idle() {
    Keyframes frames = Planted();
    const KeyPose rest = PlayerKeyframes::Standing();
    KeyPose a = rest;
    // The hips are given as a place, not a shift: 0.953 is 0.017 below their rest height of 0.97,
    // and the positive x leans towards the left foot.
    a.At(0.5f).hips = {0.014f, 0.953f, 0.004f};
    // The sideways turns cancel going up, -2 with 1.5 and 0.5, so the shoulders stay level over
    // tilted hips. Key c does the same with the signs reversed.
    a.Turn(J::Hips, {-2.0f, 0.0f, -2.0f}).Turn(J::Spine, {0.0f, 0.0f, 1.5f}).Turn(J::Chest, {3.5f, 4.0f, 0.5f});
    a.Turn(J::Neck, {0.0f, 6.0f, 0.0f}).Turn(J::Head, {-4.0f, 10.0f, 0.0f});
    a.Both(J::UpperArmL, {2.0f, 0.0f, -7.0f});
    KeyPose b = rest;
    // The halfway key brings the hips back to the middle between the left and right leans.
    b.At(1.0f).hips = {0.0f, 0.951f, 0.0f};
    b.Turn(J::Chest, {1.0f, 0.0f, 0.0f}).Turn(J::Head, {0.0f, 2.0f, 0.0f});
    KeyPose c = rest;
    c.At(1.5f).hips = {-0.013f, 0.953f, -0.003f};
    c.Turn(J::Hips, {-2.0f, 0.0f, 2.0f}).Turn(J::Spine, {0.0f, 0.0f, -1.5f}).Turn(J::Chest, {3.5f, -3.0f, -0.5f});
    c.Turn(J::Neck, {0.0f, -5.0f, 0.0f}).Turn(J::Head, {-1.0f, -12.0f, 0.0f});
    c.Both(J::UpperArmL, {6.0f, 0.0f, -9.0f});
    KeyPose end = rest;
    end.At(2.0f);
    frames.keys = {rest, a, b, c, end};
    return Sampled("Idle", 2.0f, frames);
}

// Jumping for joy: down into a crouch, up off both feet with the fists punched at the sky, and
// landing soft, over and over.
PlayerClip::Clip Celebrate() {
    Keyframes frames = Planted();
    // The ankle's height with the boot on the ground, 0.085. Foot targets below are built from it,
    // so they follow a change in the skeleton.
    const float footY = PlayerSkeleton::RestPosition(J::FootL).y;
    KeyPose crouch = PlayerKeyframes::Standing();
    // The hips drop 0.17 below rest while the ankles stay at ground height and move outwards, from
    // 0.095 to 0.13.
    crouch.hips = {0.0f, 0.80f, 0.03f};
    crouch.Turn(J::Hips, {18.0f, 0.0f, 0.0f}).Turn(J::Spine, {10.0f, 0.0f, 0.0f}).Turn(J::Head, {-16.0f, 0.0f, 0.0f});
    crouch.Both(J::UpperArmL, {-20.0f, 0.0f, 20.0f})
        .Both(J::LowerArmL, {-110.0f, 0.0f, 0.0f})
        .Both(J::HandL, {0.0f, 0.0f, 20.0f});
    crouch.Leg(Side::Left).ankle = {0.13f, footY, 0.0f};
    crouch.Leg(Side::Right).ankle = {-0.13f, footY, 0.0f};
    // Each key starts as a copy, so whatever it does not set again carries over: the hand turn
    // given to the crouch lasts through the whole clip.
    KeyPose push = crouch;  // leaving the ground, arms going up
    push.At(0.2f).hips = {0.0f, 1.0f, 0.0f};
    push.Turn(J::Hips, {-4.0f, 0.0f, 0.0f}).Turn(J::Spine, {-6.0f, 0.0f, 0.0f}).Turn(J::Chest, {-6.0f, 0.0f, 0.0f});
    push.Turn(J::Head, {-20.0f, 0.0f, 0.0f});
    push.Both(J::UpperArmL, {-60.0f, 0.0f, 100.0f}).Both(J::LowerArmL, {-40.0f, 0.0f, 0.0f});
    // Assigning the whole target replaces every value kept from the crouch, not just the ankle,
    // which rises to 0.205.
    push.Leg(Side::Left) = {{0.12f, footY + 0.12f, -0.03f}, {30.0f, 6.0f, 0.0f}, 0.0f, {0.15f, 0.0f, 1.0f}};
    push.Leg(Side::Right) = {{-0.12f, footY + 0.12f, -0.03f}, {30.0f, -6.0f, 0.0f}, 0.0f, {-0.15f, 0.0f, 1.0f}};
    KeyPose top = push;  // at the top of the jump, fists high
    top.At(0.4f).hips = {0.0f, 1.20f, 0.0f};
    top.Turn(J::Chest, {-10.0f, 0.0f, 0.0f}).Turn(J::Head, {-26.0f, 0.0f, 0.0f});
    top.Both(J::UpperArmL, {-20.0f, 0.0f, 150.0f}).Both(J::LowerArmL, {-30.0f, 0.0f, 0.0f});
    // The feet are drawn up unevenly, the left ankle to 0.385 and the right to 0.335, while the
    // hips reach 0.23 above rest.
    top.Leg(Side::Left) = {{0.12f, footY + 0.30f, -0.12f}, {35.0f, 6.0f, 0.0f}, 0.0f, {0.15f, 0.0f, 1.0f}};
    top.Leg(Side::Right) = {{-0.12f, footY + 0.25f, -0.08f}, {35.0f, -6.0f, 0.0f}, 0.0f, {-0.15f, 0.0f, 1.0f}};
    // Copied from the crouch and not from the top, which puts both feet back on their ground
    // targets. The hips are at 0.86, leaving 0.06 to sink before the closing key.
    KeyPose land = crouch;  // down again, soft knees, fists pulled in
    land.At(0.62f).hips = {0.0f, 0.86f, 0.02f};
    land.Both(J::UpperArmL, {-40.0f, 0.0f, 50.0f}).Both(J::LowerArmL, {-120.0f, 0.0f, 0.0f});
    KeyPose end = crouch;
    end.At(0.9f);
    frames.keys = {crouch, push, top, land, end};
    return Sampled("Celebrate", 0.9f, frames);
}

// Crouched low with both hands on the head, rocking slowly.
PlayerClip::Clip Dismay() {
    Keyframes frames = Planted();
    frames.armsReach = {true, true};
    const float footY = PlayerSkeleton::RestPosition(J::FootL).y;
    KeyPose low = PlayerKeyframes::Standing();
    low.hips = {0.0f, 0.62f, -0.06f};
    low.Turn(J::Hips, {40.0f, 0.0f, 0.0f}).Turn(J::Spine, {16.0f, 0.0f, 0.0f}).Turn(J::Chest, {12.0f, 0.0f, 0.0f});
    low.Turn(J::Neck, {10.0f, 0.0f, 0.0f}).Turn(J::Head, {14.0f, 0.0f, 0.0f});
    low.Leg(Side::Left) = {{0.17f, footY, 0.02f}, {0.0f, 15.0f, 0.0f}, 0.0f, {0.5f, 0.0f, 1.0f}};
    low.Leg(Side::Right) = {{-0.17f, footY, 0.02f}, {0.0f, -15.0f, 0.0f}, 0.0f, {-0.5f, 0.0f, 1.0f}};
    // Hands on the back of the head: placed relative to where the head is in this crouch.
    const auto handsOnHead = [](KeyPose& k) {
        // Only the head's transform is read from this one-key evaluation. It depends on the hips,
        // the spine chain and the head's own turn, so the arms' places have no effect on it.
        Keyframes body;
        KeyPose still = k;
        body.keys = {still};
        const auto world = PlayerSkeleton::WorldTransforms(PlayerKeyframes::Evaluate(body, 0.0f));
        for (Side side : {Side::Left, Side::Right}) {
            const float sign = side == Side::Left ? 1.0f : -1.0f;
            // The offset is in the head's own axes, so it tilts with the head. At 0.16 above the
            // head joint the skull's half-width is 0.077, and 0.11 keeps the wrist outside it.
            const auto wrist = PlayerMath::Apply(world[J::Head], {sign * 0.11f, 0.16f, -0.10f});
            k.Arm(side) = {wrist, {sign * 1.0f, -0.2f, 0.6f}};
        }
        k.Both(J::HandL, {-30.0f, 0.0f, 70.0f});
    };
    // The key's hips and trunk turns must be final by now, as the wrists are worked out from them.
    handsOnHead(low);
    KeyPose rock = low;
    rock.At(1.0f).hips = {0.0f, 0.64f, -0.04f};
    rock.Turn(J::Spine, {12.0f, 0.0f, 3.0f}).Turn(J::Head, {20.0f, 6.0f, 0.0f});
    // The copy still holds the wrists of the low key. Without a second call the hands would stay
    // where the head was before the body rocked.
    handsOnHead(rock);
    // Copied after the hands were placed, so it matches the opening key fully and needs no call of
    // its own.
    KeyPose end = low;
    end.At(2.0f);
    frames.keys = {low, rock, end};
    return Sampled("Dismay", 2.0f, frames);
}

}  // namespace

std::vector<PlayerClip::Clip> Standing() { return {Idle(), Celebrate(), Dismay()}; }

}  // namespace Models::PlayerClips
