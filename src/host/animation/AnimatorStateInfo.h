#pragma once
// What an animator reports about the state a layer is playing.

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

struct AnimatorStateInfo {
    std::string name;                // the state's short name ("Idle")
    std::int32_t fullPathHash = 0;   // hash of "<layer name>.<state name>" ("Base Layer.Idle")
    std::int32_t shortNameHash = 0;  // hash of the short name
    // Cycles played: the whole part counts completed loops, the fraction is the place in the clip.
    // Keeps growing past 1, also for a clip that does not loop (it holds its last pose).
    float normalizedTime = 0.0f;
    float length = 0.0f;  // clip length in seconds
    float speed = 1.0f;   // the state's speed times its speed parameter
    bool loop = false;

    // True for the short name or the full path ("Idle" or "Base Layer.Idle").
    bool IsName(std::string_view nameOrPath) const;
};

}  // namespace host
