/*
 * Samples a function of time into a clip of keyed poses, then flattens that clip into the channels
 * of the model file. Key times are settled first and the poses are taken at exactly those times,
 * so the two lists stay the same length and share an index. Mirroring works on a finished clip,
 * and channels are built from the poses alone, without the extras.
 */
#include "PlayerClip.h"

#include <algorithm>
#include <cmath>

namespace Models::PlayerClip {

namespace {

using PlayerMath::Quat;
using PlayerSkeleton::kJointCount;

// Chosen times win over the regular grid: with a duration of 0.5 there are 15 steps, and a chosen
// 0.101 drops the regular key at 0.1.
std::vector<float> KeyTimes(float duration, const std::vector<float>& moreTimes) {
    std::vector<float> extra;
    for (float t : moreTimes) {
        if (t > 0.0f && t < duration) extra.push_back(t);
    }
    // A regular key right beside a chosen one adds nothing but a kink: the chosen one stays.
    const auto besideExtra = [&extra](float t) {
        return std::any_of(extra.begin(), extra.end(), [t](float e) { return std::fabs(e - t) < 0.002f; });
    };
    const int steps = std::max(1, static_cast<int>(std::lround(duration * kKeysPerSecond)));
    std::vector<float> times = extra;
    for (int i = 0; i <= steps; ++i) {
        const float t = duration * static_cast<float>(i) / static_cast<float>(steps);
        // Both ends go in even beside a chosen time, so the keys span the whole clip.
        if (i == 0 || i == steps || !besideExtra(t)) times.push_back(t);
    }
    std::sort(times.begin(), times.end());
    // Of a close pair the earlier stays, which may be a chosen time just short of the end; the
    // last key is therefore set to the exact duration below.
    times.erase(std::unique(times.begin(), times.end(), [](float a, float b) { return b - a < 1e-5f; }), times.end());
    times.front() = 0.0f;
    times.back() = duration;
    return times;
}

// Opposite quaternions are the same rotation, hence the absolute value. Comparing with the first
// key, not the neighbour, lets a slow drift count as movement.
bool Still(const std::vector<Quat>& values) {
    return std::all_of(values.begin(), values.end(),
                       [&](const Quat& q) { return std::fabs(PlayerMath::Dot(q, values.front())) > 1.0f - 1e-7f; });
}

}  // namespace

Clip Sample(const std::string& name, float duration, bool loop, const std::function<Pose(float)>& pose,
            const std::vector<float>& moreTimes) {
    Clip clip;
    clip.name = name;
    clip.duration = duration;
    clip.loop = loop;
    clip.times = KeyTimes(duration, moreTimes);
    for (float t : clip.times) clip.poses.push_back(pose(t));
    if (loop) clip.poses.back() = clip.poses.front();
    return clip;
}

Clip Mirrored(const Clip& clip, const std::string& name) {
    // The extras are copied unreflected, so the caller must swap any that name a side or
    // direction.
    Clip mirrored = clip;
    mirrored.name = name;
    for (Pose& p : mirrored.poses) p = PlayerSkeleton::Mirrored(p);
    return mirrored;
}

std::vector<Channel> Channels(const Clip& clip, const std::vector<int>& nodes) {
    std::vector<Channel> channels;
    const std::vector<float> ends = {0.0f, clip.duration};

    Channel hips{nodes[PlayerSkeleton::Hips], "translation", {}, {}};
    bool hipsStill = true;
    for (const Pose& p : clip.poses) {
        const PlayerMath::Vec3 d = p.hips - clip.poses.front().hips;
        if (PlayerMath::Length(d) > 1e-6f) hipsStill = false;
    }
    const std::size_t hipsKeys = hipsStill ? 2 : clip.poses.size();
    hips.times = hipsStill ? ends : clip.times;
    for (std::size_t i = 0; i < hipsKeys; ++i) {
        const PlayerMath::Vec3& h = clip.poses[hipsStill ? 0 : i].hips;
        hips.values.insert(hips.values.end(), {h.x, h.y, h.z});
    }
    channels.push_back(hips);

    for (int j = PlayerSkeleton::Hips; j < kJointCount; ++j) {
        std::vector<Quat> values;
        for (const Pose& p : clip.poses) {
            Quat q = p.rotation[static_cast<std::size_t>(j)];
            // Neighbouring keys on the same side of the sphere, so that the blend between them
            // takes the short way round.
            if (!values.empty() && PlayerMath::Dot(values.back(), q) < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
            values.push_back(q);
        }
        const bool still = Still(values);
        Channel channel{nodes[static_cast<std::size_t>(j)], "rotation", still ? ends : clip.times, {}};
        const std::size_t keys = still ? 2 : values.size();
        for (std::size_t i = 0; i < keys; ++i) {
            const Quat& q = values[still ? 0 : i];
            channel.values.insert(channel.values.end(), {q.x, q.y, q.z, q.w});
        }
        channels.push_back(channel);
    }
    return channels;
}

// Rounding in double keeps 0.1f from being written as 0.10000000149.
double Rounded(float value) {
    const double r = std::round(static_cast<double>(value) * 1e4) / 1e4;
    return r == 0.0 ? 0.0 : r;  // no "-0" in the file
}

}  // namespace Models::PlayerClip
