/*
 * Turns a time into a pose by easing between key poses and then letting the limbs reach for their
 * goals. Each key is flattened to a row of numbers, every number is eased on its own along a cubic
 * whose slopes also depend on the keys either side, and the row is rebuilt into a key pose. Its
 * angles become joint rotations first, and only then are the legs and arms solved, since they hang
 * from the trunk.
 */
#include "PlayerKeyframes.h"

#include <algorithm>
#include <cmath>

#include "PlayerIk.h"

namespace Models::PlayerKeyframes {

namespace {

// A key pose as a row of numbers, in a fixed order.
template <typename KeyPoseT, typename F>
void ForEachNumber(KeyPoseT& key, F&& f) {
    // Reading and writing both go through this one order. A field added to KeyPose must be visited
    // here too, or it falls back to its default between keys.
    const auto vec = [&f](auto& v) {
        f(v.x);
        f(v.y);
        f(v.z);
    };
    vec(key.hips);
    for (auto& t : key.turn) vec(t);
    for (auto& leg : key.legs) {
        vec(leg.ankle);
        vec(leg.foot);
        f(leg.toes);
        vec(leg.knee);
    }
    for (auto& arm : key.arms) {
        vec(arm.wrist);
        vec(arm.elbow);
    }
}

std::vector<float> Numbers(const KeyPose& key) {
    std::vector<float> numbers;
    ForEachNumber(key, [&numbers](const float& x) { numbers.push_back(x); });
    return numbers;
}

// The row carries no time, so the rebuilt key's time stays 0.
KeyPose FromNumbers(const std::vector<float>& numbers) {
    KeyPose key;
    std::size_t i = 0;
    ForEachNumber(key, [&](float& x) { x = numbers[i++]; });
    return key;
}

// Slope at a key from the slopes either side: zero at a turning point, and never steep enough to
// carry the curve past the next key (monotone cubic easing).
float Tangent(float before, float after) {
    // Slopes of opposite sign mean a peak or a dip, and a zero slope on either side means a hold,
    // so the curve goes flat at the key.
    if (before * after <= 0.0f) return 0.0f;
    const float mean = 0.5f * (before + after);
    // Slopes of 1 and 10 have a mean of 5.5, but the limit of 3 wins.
    const float limit = 3.0f * std::min(std::fabs(before), std::fabs(after));
    return std::copysign(std::min(std::fabs(mean), limit), mean);
}

// s is the share of the span done, from 0 to 1, while m0 and m1 are slopes per second, hence the
// factor span.
float Hermite(float p0, float p1, float m0, float m1, float span, float s) {
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * span * m0 + (-2 * s3 + 3 * s2) * p1 + (s3 - s2) * span * m1;
}

KeyPose Interpolate(const Keyframes& frames, float t) {
    const auto& keys = frames.keys;
    // Times outside the keys hold the end pose, even for a loop: t is not wrapped here. Past these
    // two checks there are at least two keys, and the search below stops before the end. The list
    // must not be empty.
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    std::size_t i = 0;
    while (keys[i + 1].time < t) ++i;
    const std::size_t n = keys.size();
    const float period = keys.back().time - keys.front().time;
    // Neighbours for the slopes: across the loop's seam for a loop, the key itself at a still end.
    const auto neighbour = [&](std::size_t k, int step, float& time) -> std::vector<float> {
        if (step < 0 && k == 0) {
            if (frames.loop) {
                // The last key repeats the first, so the neighbour is the one before it. With keys
                // at 0, 0.4 and 1.0, the first key looks back to 0.4 - 1.0 = -0.6 and the last
                // looks on to 1.4, giving both the same slope and a smooth seam.
                time = keys[n - 2].time - period;
                return Numbers(keys[n - 2]);
            }
            // Comparing the key with itself gives a slope of zero, so the clip starts at rest; the
            // one second only keeps the divisor from being zero.
            time = keys[0].time - 1.0f;
            return Numbers(keys[0]);
        }
        if (step > 0 && k == n - 1) {
            if (frames.loop) {
                time = keys[1].time + period;
                return Numbers(keys[1]);
            }
            time = keys[n - 1].time + 1.0f;
            return Numbers(keys[n - 1]);
        }
        const std::size_t m = step < 0 ? k - 1 : k + 1;
        time = keys[m].time;
        return Numbers(keys[m]);
    };
    float tPrev = 0.0f, tNext = 0.0f;
    const std::vector<float> a = Numbers(keys[i]);
    const std::vector<float> b = Numbers(keys[i + 1]);
    const std::vector<float> before = neighbour(i, -1, tPrev);
    const std::vector<float> after = neighbour(i + 1, 1, tNext);
    const float t0 = keys[i].time, t1 = keys[i + 1].time;
    const float span = t1 - t0;
    const float s = (t - t0) / span;
    std::vector<float> out(a.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        // Key times must strictly increase, as the gaps between them are divisors. Angles are
        // eased as plain numbers, so 170 to -170 degrees passes through 0.
        const float slope = (b[k] - a[k]) / span;
        const float m0 = Tangent((a[k] - before[k]) / (t0 - tPrev), slope);
        const float m1 = Tangent(slope, (after[k] - b[k]) / (tNext - t1));
        out[k] = Hermite(a[k], b[k], m0, m1, span, s);
    }
    return FromNumbers(out);
}

}  // namespace

KeyPose& KeyPose::Both(Joint left, const Vec3& degrees) {
    turn[left] = degrees;
    // Mirroring left to right keeps the turn about x and reverses those about y and z.
    turn[PlayerSkeleton::Mirror(left)] = {degrees.x, -degrees.y, -degrees.z};
    return *this;
}

KeyPose& KeyPose::Turn(Joint joint, const Vec3& degrees) {
    turn[joint] = degrees;
    return *this;
}

KeyPose& KeyPose::At(float seconds) {
    time = seconds;
    return *this;
}

Pose Evaluate(const Keyframes& frames, float t) {
    const KeyPose key = Interpolate(frames, t);
    Pose pose;
    pose.hips = key.hips;
    for (int j = 0; j < kJointCount; ++j) {
        pose.rotation[static_cast<std::size_t>(j)] = PlayerMath::Euler(key.turn[static_cast<std::size_t>(j)]);
    }
    for (Side side : {Side::Left, Side::Right}) {
        const std::size_t s = side == Side::Left ? 0 : 1;
        if (frames.legsReach[s]) {
            const LegGoal& leg = key.legs[s];
            // Replaces the leg joints' turns set above. The returned shortfall is not used, so a
            // goal out of reach just leaves the leg stretched towards it.
            PlayerIk::SolveLeg(pose, side, leg.ankle, PlayerMath::Euler(leg.foot), leg.toes, leg.knee);
        }
        if (frames.armsReach[s]) {
            const ArmGoal& arm = key.arms[s];
            PlayerIk::SolveArm(pose, side, arm.wrist, arm.elbow);
        }
    }
    return pose;
}

// Sets both arm turns and wrist goals, so a clip can start from this key whether or not its arms
// reach.
KeyPose Standing() {
    KeyPose key;
    key.hips = {0.0f, 0.955f, 0.0f};
    key.Both(PlayerSkeleton::UpperArmL, {4.0f, 0.0f, -8.0f});
    key.Both(PlayerSkeleton::LowerArmL, {-14.0f, 0.0f, 0.0f});
    key.Both(PlayerSkeleton::HandL, {0.0f, 0.0f, 0.0f});
    key.Turn(PlayerSkeleton::Hips, {-2.0f, 0.0f, 0.0f});
    key.Turn(PlayerSkeleton::Chest, {2.0f, 0.0f, 0.0f});
    key.Turn(PlayerSkeleton::Head, {-2.0f, 0.0f, 0.0f});
    const float footY = PlayerSkeleton::RestPosition(PlayerSkeleton::FootL).y;
    key.Leg(Side::Left) = {{0.11f, footY, -0.01f}, {0.0f, 8.0f, 0.0f}, 0.0f, {0.15f, 0.0f, 1.0f}};
    key.Leg(Side::Right) = {{-0.11f, footY, -0.01f}, {0.0f, -8.0f, 0.0f}, 0.0f, {-0.15f, 0.0f, 1.0f}};
    key.Arm(Side::Left) = {{0.30f, 0.92f, 0.0f}, {0.3f, 0.0f, -1.0f}};
    key.Arm(Side::Right) = {{-0.30f, 0.92f, 0.0f}, {-0.3f, 0.0f, -1.0f}};
    return key;
}

}  // namespace Models::PlayerKeyframes
