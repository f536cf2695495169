// The goalkeeper's clips: the ready stance, side steps, full-length dives and holding the ball.

#include <algorithm>
#include <cmath>

#include "PlayerClips.h"
#include "PlayerIk.h"
#include "PlayerKeyframes.h"

namespace Models::PlayerClips {

namespace {

using PlayerKeyframes::Keyframes;
using PlayerKeyframes::KeyPose;
using PlayerMath::Vec3;
using PlayerSkeleton::Pose;
using PlayerSkeleton::Side;
namespace J = PlayerSkeleton;

constexpr float kPalmReach = 0.08f;  // from the wrist to the middle of the palm

// Height of the ankle when the foot stands on its toes with the heel lifted by `pitch` degrees.
float TiptoeAnkle(float pitch) {
    const float p = PlayerMath::Radians(pitch);
    const Vec3 toes = J::RestOffset(J::ToesL);
    return J::RestPosition(J::ToesL).y - toes.y * std::cos(p) + toes.z * std::sin(p);
}

// Knees bent, weight forward on the toes, hands up and open in front.
KeyPose Ready() {
    KeyPose k = PlayerKeyframes::Standing();
    k.hips = {0.0f, 0.80f, 0.04f};
    k.Turn(J::Hips, {22.0f, 0.0f, 0.0f}).Turn(J::Spine, {8.0f, 0.0f, 0.0f}).Turn(J::Chest, {4.0f, 0.0f, 0.0f});
    k.Turn(J::Neck, {-14.0f, 0.0f, 0.0f}).Turn(J::Head, {-12.0f, 0.0f, 0.0f});
    k.Both(J::UpperArmL, {-38.0f, 0.0f, 18.0f})
        .Both(J::LowerArmL, {-62.0f, 0.0f, 0.0f})
        .Both(J::HandL, {-10.0f, 30.0f, 0.0f});
    const float heel = 14.0f;
    k.Leg(Side::Left) = {{0.17f, TiptoeAnkle(heel), 0.02f}, {heel, 12.0f, 0.0f}, heel, {0.35f, 0.0f, 1.0f}};
    k.Leg(Side::Right) = {{-0.17f, TiptoeAnkle(heel), 0.02f}, {heel, -12.0f, 0.0f}, heel, {-0.35f, 0.0f, 1.0f}};
    return k;
}

PlayerClip::Clip FromKeys(const char* name, float duration, const Keyframes& frames) {
    return PlayerClip::Sample(name, duration, frames.loop,
                              [&frames](float t) { return PlayerKeyframes::Evaluate(frames, t); });
}

PlayerClip::Clip KeeperAlert() {
    Keyframes frames;
    frames.loop = true;
    frames.legsReach = {true, true};
    const KeyPose ready = Ready();
    // A light bounce on the toes, twice a second, the weight rocking side to side.
    KeyPose down = ready;
    down.At(0.25f).hips = {0.012f, 0.785f, 0.045f};
    down.Turn(J::Head, {-10.0f, 4.0f, 0.0f});
    KeyPose up = ready;
    up.At(0.5f).hips = {0.0f, 0.80f, 0.04f};
    KeyPose down2 = ready;
    down2.At(0.75f).hips = {-0.012f, 0.785f, 0.045f};
    down2.Turn(J::Head, {-10.0f, -4.0f, 0.0f});
    KeyPose end = ready;
    end.At(1.0f);
    frames.keys = {ready, down, up, down2, end};
    return FromKeys("KeeperAlert", 1.0f, frames);
}

// Side steps to the keeper's left, in place: each foot, while down, slides towards -x under the
// body at the step's speed; the leading left foot reaches out and the right one closes up to it.
struct Shuffle {
    float duration = 0.5f;
    float speed = 1.0f;  // metres per second sideways at the clip's own rate
    float stance = 0.35f;
    float leftLands = 0.40f;  // x where the left foot lands
    float rightLands = -0.05f;
    float rightLandsAt = 0.25f;
    float lift = 0.06f;
};

Vec3 ShuffleFoot(const Shuffle& s, Side side, float t) {
    const float landsAt = side == Side::Left ? 0.0f : s.rightLandsAt;
    const float landsX = side == Side::Left ? s.leftLands : s.rightLands;
    const float z = side == Side::Left ? 0.03f : 0.0f;
    float since = std::fmod(t - landsAt + s.duration, s.duration);
    const float travel = s.speed * s.stance;
    const float y = TiptoeAnkle(10.0f);
    if (since <= s.stance) return {landsX - s.speed * since, y, z};
    const float share = (since - s.stance) / (s.duration - s.stance);
    const float eased = PlayerMath::Smoothstep(share);
    return {landsX - travel + travel * eased, y + s.lift * std::sin(PlayerMath::kPi * share), z};
}

Pose ShufflePose(const Shuffle& s, const Keyframes& body, float t) {
    Pose pose = PlayerKeyframes::Evaluate(body, t);
    for (Side side : {Side::Left, Side::Right}) {
        const float sign = side == Side::Left ? 1.0f : -1.0f;
        PlayerIk::SolveLeg(pose, side, ShuffleFoot(s, side, t), PlayerMath::Euler({10.0f, sign * 12.0f, 0.0f}), 10.0f,
                           {sign * 0.35f, 0.0f, 1.0f});
    }
    return pose;
}

PlayerClip::Clip KeeperStepLeft() {
    const Shuffle s;
    Keyframes body;
    body.loop = true;
    const KeyPose ready = Ready();
    KeyPose apart = ready;  // the feet wide: the hips sink a little
    apart.At(0.12f).hips = {0.03f, 0.78f, 0.04f};
    apart.Turn(J::Spine, {8.0f, 0.0f, -3.0f});
    KeyPose together = ready;
    together.At(0.3f).hips = {0.02f, 0.80f, 0.04f};
    KeyPose end = ready;
    end.At(s.duration);
    body.keys = {ready, apart, together, end};

    std::vector<float> keys;
    for (float landing : {0.0f, s.rightLandsAt}) {
        for (int i = 0; i <= 12; ++i)
            keys.push_back(std::fmod(landing + s.stance * static_cast<float>(i) / 12.0f, s.duration));
    }
    PlayerClip::Clip clip = PlayerClip::Sample(
        "KeeperStepLeft", s.duration, true, [&](float t) { return ShufflePose(s, body, t); }, keys);
    const auto r = [](float v) { return PlayerClip::Rounded(v); };
    nlohmann::json stance = nlohmann::json::array();
    stance.push_back({{"foot", "L"}, {"from", 0.0}, {"to", r(s.stance)}});
    stance.push_back({{"foot", "R"}, {"from", r(s.rightLandsAt)}, {"to", r(s.duration)}});
    stance.push_back({{"foot", "R"}, {"from", 0.0}, {"to", r(s.rightLandsAt + s.stance - s.duration)}});
    clip.extras = {{"strideLength", r(s.speed * s.duration)}, {"direction", {1.0, 0.0, 0.0}}, {"stance", stance}};
    return clip;
}

// A full-length dive to the keeper's left: a step out, the push off the left foot, the body
// stretched flat in the air with both arms reaching, and down on the left side. The Root stays;
// the hips carry the body across.
PlayerClip::Clip KeeperDiveLeft() {
    Keyframes frames;
    frames.legsReach = {true, true};
    const KeyPose ready = Ready();

    KeyPose gather = ready;  // weight onto the left foot, stepping out
    gather.At(0.14f).hips = {0.16f, 0.72f, 0.06f};
    gather.Turn(J::Hips, {18.0f, 0.0f, -8.0f}).Turn(J::Spine, {6.0f, 0.0f, -6.0f});
    gather.Both(J::UpperArmL, {-30.0f, 0.0f, 40.0f});
    gather.Leg(Side::Left).ankle = {0.38f, TiptoeAnkle(0.0f), 0.05f};
    gather.Leg(Side::Left).foot = {0.0f, 20.0f, 0.0f};
    gather.Leg(Side::Left).toes = 0.0f;

    KeyPose push = gather;  // driving up off the left leg, the right knee swinging across
    push.At(0.3f).hips = {0.55f, 0.98f, 0.08f};
    push.Turn(J::Hips, {6.0f, 0.0f, -42.0f}).Turn(J::Spine, {0.0f, 0.0f, -10.0f}).Turn(J::Chest, {0.0f, 0.0f, -8.0f});
    push.Turn(J::Neck, {0.0f, 0.0f, 8.0f}).Turn(J::Head, {0.0f, 0.0f, 10.0f});
    push.Turn(J::UpperArmL, {-20.0f, 0.0f, 120.0f}).Turn(J::LowerArmL, {-20.0f, 0.0f, 0.0f});
    push.Turn(J::UpperArmR, {-30.0f, 0.0f, -120.0f}).Turn(J::LowerArmR, {-25.0f, 0.0f, 0.0f});
    push.Leg(Side::Left) = {{0.40f, TiptoeAnkle(30.0f), 0.05f}, {30.0f, 20.0f, 0.0f}, 30.0f, {1.0f, 0.0f, 0.6f}};
    push.Leg(Side::Right) = {{0.35f, 0.45f, 0.15f}, {20.0f, -10.0f, -20.0f}, 0.0f, {0.6f, 0.6f, 1.0f}};

    KeyPose flight = push;  // flat out in the air
    flight.At(0.55f).hips = {1.45f, 0.98f, 0.10f};
    flight.Turn(J::Hips, {0.0f, 0.0f, -80.0f}).Turn(J::Spine, {0.0f, 0.0f, -4.0f}).Turn(J::Chest, {0.0f, 0.0f, -4.0f});
    flight.Turn(J::Neck, {0.0f, 0.0f, 4.0f}).Turn(J::Head, {0.0f, 0.0f, 6.0f});
    flight.Turn(J::UpperArmL, {-15.0f, 0.0f, 158.0f}).Turn(J::LowerArmL, {-8.0f, 0.0f, 0.0f});
    flight.Turn(J::UpperArmR, {-12.0f, 0.0f, -168.0f}).Turn(J::LowerArmR, {-8.0f, 0.0f, 0.0f});
    flight.Both(J::HandL, {0.0f, 0.0f, 0.0f});
    flight.Leg(Side::Left) = {{0.67f, 0.95f, 0.02f}, {20.0f, 0.0f, -80.0f}, 0.0f, {0.0f, 0.3f, 1.0f}};
    flight.Leg(Side::Right) = {{0.65f, 0.78f, 0.10f}, {20.0f, 0.0f, -80.0f}, 0.0f, {0.0f, 0.3f, 1.0f}};

    KeyPose landing = flight;  // coming down on the left side
    landing.At(0.78f).hips = {2.15f, 0.36f, 0.08f};
    landing.Turn(J::Hips, {0.0f, 0.0f, -86.0f}).Turn(J::UpperArmL, {-18.0f, 0.0f, 172.0f});
    // On its side the body rests on the shoulder, which stands out further than the hip.
    landing.Turn(J::Spine, {0.0f, 0.0f, 4.0f}).Turn(J::Chest, {0.0f, 0.0f, 6.0f});
    landing.Leg(Side::Left) = {{1.35f, 0.26f, 0.02f}, {10.0f, 0.0f, -86.0f}, 0.0f, {0.0f, 0.2f, 1.0f}};
    landing.Leg(Side::Right) = {{1.35f, 0.40f, 0.12f}, {10.0f, 0.0f, -86.0f}, 0.0f, {0.0f, 0.2f, 1.0f}};

    KeyPose down = landing;  // lying on the side, arms still out
    down.At(0.95f).hips = {2.30f, 0.19f, 0.06f};
    down.Turn(J::Hips, {0.0f, 0.0f, -90.0f}).Turn(J::Spine, {0.0f, 0.0f, 7.0f}).Turn(J::Chest, {0.0f, 0.0f, 8.0f});
    down.Turn(J::UpperArmL, {-20.0f, 0.0f, 186.0f}).Turn(J::UpperArmR, {-35.0f, 0.0f, -150.0f});
    down.Leg(Side::Left) = {{1.46f, 0.10f, 0.02f}, {0.0f, 0.0f, -90.0f}, 0.0f, {0.0f, 0.0f, 1.0f}};
    down.Leg(Side::Right) = {{1.48f, 0.23f, 0.15f}, {0.0f, 0.0f, -90.0f}, 0.0f, {0.0f, 0.0f, 1.0f}};

    KeyPose rest = down;
    rest.At(1.4f);
    frames.keys = {ready, gather, push, flight, landing, down, rest};
    PlayerClip::Clip clip = FromKeys("KeeperDiveLeft", 1.4f, frames);

    // How far across the hands get, and when: the game sees which balls the dive can reach.
    float reach = 0.0f, reachAt = 0.0f, reachHeight = 0.0f;
    for (std::size_t i = 0; i < clip.poses.size(); ++i) {
        const auto world = J::WorldTransforms(clip.poses[i]);
        for (J::Joint hand : {J::HandL, J::HandR}) {
            const Vec3 tip = PlayerMath::Apply(world[hand], {0.0f, -0.17f, 0.0f});
            if (tip.x > reach) {
                reach = tip.x;
                reachAt = clip.times[i];
                reachHeight = tip.y;
            }
        }
    }
    clip.extras = {{"reach", PlayerClip::Rounded(reach)},
                   {"reachTime", PlayerClip::Rounded(reachAt)},
                   {"reachHeight", PlayerClip::Rounded(reachHeight)}};
    return clip;
}

// Standing with the ball held against the chest in both hands.
PlayerClip::Clip KeeperHold() {
    Keyframes frames;
    frames.loop = true;
    frames.legsReach = {true, true};
    frames.armsReach = {true, true};
    KeyPose hold = PlayerKeyframes::Standing();
    hold.Turn(J::Chest, {4.0f, 0.0f, 0.0f}).Turn(J::Head, {6.0f, 0.0f, 0.0f});
    hold.Both(J::HandL, {0.0f, 0.0f, 0.0f});
    hold.Arm(Side::Left) = {{0.115f, 1.16f, 0.17f}, {0.6f, -1.0f, -0.2f}};
    hold.Arm(Side::Right) = {{-0.115f, 1.16f, 0.17f}, {-0.6f, -1.0f, -0.2f}};
    hold.Turn(J::HandL, {-70.0f, 0.0f, 20.0f}).Turn(J::HandR, {-70.0f, 0.0f, -20.0f});
    KeyPose breathe = hold;
    breathe.At(1.0f).hips = {0.0f, 0.952f, 0.0f};
    breathe.Turn(J::Chest, {2.5f, 0.0f, 0.0f});
    KeyPose end = hold;
    end.At(2.0f);
    frames.keys = {hold, breathe, end};
    PlayerClip::Clip clip = FromKeys("KeeperHold", 2.0f, frames);
    const auto world = J::WorldTransforms(clip.poses.front());
    const Vec3 palmL = PlayerMath::Apply(world[J::HandL], {0.0f, -kPalmReach, 0.0f});
    const Vec3 palmR = PlayerMath::Apply(world[J::HandR], {0.0f, -kPalmReach, 0.0f});
    const Vec3 ball = (palmL + palmR) * 0.5f;
    const auto r = [](float v) { return PlayerClip::Rounded(v); };
    clip.extras = {{"ballPoint", {r(ball.x), r(ball.y), r(ball.z)}}};
    return clip;
}

}  // namespace

std::vector<PlayerClip::Clip> Goalkeeping() {
    PlayerClip::Clip stepLeft = KeeperStepLeft();
    PlayerClip::Clip stepRight = PlayerClip::Mirrored(stepLeft, "KeeperStepRight");
    stepRight.extras["direction"] = {-1.0, 0.0, 0.0};
    for (auto& s : stepRight.extras["stance"]) s["foot"] = s["foot"] == "L" ? "R" : "L";
    PlayerClip::Clip diveLeft = KeeperDiveLeft();
    PlayerClip::Clip diveRight = PlayerClip::Mirrored(diveLeft, "KeeperDiveRight");
    return {KeeperAlert(), stepLeft, stepRight, diveLeft, diveRight, KeeperHold()};
}

}  // namespace Models::PlayerClips
