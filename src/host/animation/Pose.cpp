/*
 * Turns keyframed clips into joint matrices. SampleClip lays a clip's channels over RestPose,
 * Blend mixes two such poses, ModelSpace carries the local transforms down the hierarchy, and
 * SkinningMatrices takes that result to the mesh. Each step reads what the one before wrote, and
 * nothing is kept between calls.
 */
#include "host/animation/Pose.h"

#include <algorithm>
#include <cmath>

namespace host::animation {
namespace {

// The keys either side of `time` and how far between them it lies.
void Bracket(const std::vector<float>& times, float time, std::size_t& lo, std::size_t& hi, float& t) {
    // With no keys the size test comes first, so front() is not reached; the caller must still
    // skip an empty channel before indexing its values.
    if (times.size() <= 1 || time <= times.front()) {
        lo = hi = 0;
        t = 0.0f;
        return;
    }
    if (time >= times.back()) {
        lo = hi = times.size() - 1;
        t = 0.0f;
        return;
    }
    // upper_bound finds the first key strictly later than `time`. The two guards above rule out
    // both ends, so hi and hi - 1 are valid. Keys 0, 1, 3 at time 1.5 give lo 1, hi 2 and t 0.25.
    hi = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    lo = hi - 1;
    const float span = times[hi] - times[lo];
    t = span > 0.0f ? (time - times[lo]) / span : 0.0f;
}

Quat Nlerp(const Quat& a, Quat b, float t) {
    // q and -q are the same rotation; flipping one when the dot product is negative makes the
    // blend take the shorter way round.
    if (QuatDot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

}  // namespace

void RestPose(const resources::Skeleton& skeleton, Pose& out) {
    out.resize(skeleton.joints.size());
    for (std::size_t i = 0; i < skeleton.joints.size(); ++i) {
        const resources::Joint& j = skeleton.joints[i];
        out[i] = {j.translation, j.rotation, j.scale};
    }
}

void SampleClip(const resources::Skeleton& skeleton, const resources::Clip& clip, float time, bool loop, Pose& out) {
    RestPose(skeleton, out);
    if (clip.duration > 0.0f) {
        // fmod keeps the sign of its argument, so the added duration and second fmod bring
        // negative times into range: -0.5 in a 2 second clip becomes 1.5.
        time = loop ? std::fmod(std::fmod(time, clip.duration) + clip.duration, clip.duration)
                    : std::clamp(time, 0.0f, clip.duration);
    }
    for (const resources::ClipChannel& c : clip.channels) {
        // A channel for a joint outside this skeleton, or one without keys, leaves the rest pose
        // in place.
        if (c.joint < 0 || static_cast<std::size_t>(c.joint) >= out.size() || c.times.empty()) continue;
        std::size_t lo = 0, hi = 0;
        float t = 0.0f;
        Bracket(c.times, time, lo, hi, t);
        JointPose& joint = out[static_cast<std::size_t>(c.joint)];
        if (c.path == resources::ClipChannel::Path::rotation) {
            // Values are packed per key: four floats for a rotation, three for a translation or
            // scale.
            const float* a = &c.values[lo * 4];
            const float* b = &c.values[hi * 4];
            joint.rotation = Nlerp({a[0], a[1], a[2], a[3]}, {b[0], b[1], b[2], b[3]}, t);
        } else {
            const float* a = &c.values[lo * 3];
            const float* b = &c.values[hi * 3];
            const Vec3 v = Lerp(Vec3{a[0], a[1], a[2]}, Vec3{b[0], b[1], b[2]}, t);
            if (c.path == resources::ClipChannel::Path::translation) {
                joint.translation = v;
            } else {
                joint.scale = v;
            }
        }
    }
}

void Blend(Pose& a, const Pose& b, float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    // If the poses differ in size, the joints beyond the shorter one are left as they are in a.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        a[i].translation = Lerp(a[i].translation, b[i].translation, weight);
        a[i].rotation = Nlerp(a[i].rotation, b[i].rotation, weight);
        a[i].scale = Lerp(a[i].scale, b[i].scale, weight);
    }
}

void ModelSpace(const resources::Skeleton& skeleton, const Pose& pose, std::vector<Mat4>& out) {
    out.resize(skeleton.joints.size());
    for (std::size_t i = 0; i < skeleton.joints.size() && i < pose.size(); ++i) {
        const Mat4 local = Mat4::FromPose(pose[i].translation, pose[i].rotation, pose[i].scale);
        const int parent = skeleton.joints[i].parent;
        // Reads the parent's finished matrix, so the skeleton must list each parent before its
        // children.
        out[i] = parent >= 0 ? out[static_cast<std::size_t>(parent)] * local : local;
    }
}

void SkinningMatrices(const resources::Skeleton& skeleton, const std::vector<Mat4>& modelSpace,
                      std::vector<Mat4>& out) {
    out.resize(skeleton.joints.size());
    for (std::size_t i = 0; i < skeleton.joints.size() && i < modelSpace.size(); ++i) {
        out[i] = modelSpace[i] * skeleton.joints[i].inverseBind;
    }
}

}  // namespace host::animation
