#pragma once
// One clip of the footballer's motion: poses sampled over time, and what the game reads from it
// beside the motion (stride, stance, kick contact, ...). Clips are in place: the Root never moves.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GltfBuilder.h"
#include "PlayerSkeleton.h"

namespace Models::PlayerClip {

using PlayerSkeleton::Pose;

struct Clip {
    std::string name;
    float duration = 0.0f;
    bool loop = false;
    std::vector<float> times;
    std::vector<Pose> poses;
    nlohmann::json extras;  // null when the clip has none
};

constexpr float kKeysPerSecond = 30.0f;

// Samples `pose` at kKeysPerSecond over the clip, and also at each of `moreTimes` (where the
// motion changes its nature, such as a foot landing). A loop's last key is its first.
Clip Sample(const std::string& name, float duration, bool loop, const std::function<Pose(float)>& pose,
            const std::vector<float>& moreTimes = {});

// The same clip reflected left for right.
Clip Mirrored(const Clip& clip, const std::string& name);

// A channel per joint rotation and one for the Hips' translation; `nodes` maps joints to nodes.
// A joint that keeps still gets two keys, so that every channel spans the whole clip.
std::vector<Channel> Channels(const Clip& clip, const std::vector<int>& nodes);

// A number for the extras, rounded to a tenth of a millimetre or millisecond.
double Rounded(float value);

}  // namespace Models::PlayerClip
