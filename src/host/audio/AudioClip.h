#pragma once
// A sound clip: mono PCM samples in [-1, 1] at a fixed rate, with the name it was made under.

#include <memory>
#include <string>
#include <vector>

namespace host::audio {

struct ClipRecipe;

struct AudioClip {
    static constexpr int kSampleRate = 22050;

    std::string name;
    std::vector<float> samples;

    // Seconds.
    float Length() const { return static_cast<float>(samples.size()) / static_cast<float>(kSampleRate); }
};

// The clip a recipe makes, at the clip rate.
std::shared_ptr<const AudioClip> MakeClip(std::string name, const ClipRecipe& recipe);

}  // namespace host::audio
