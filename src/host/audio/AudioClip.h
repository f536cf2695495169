#pragma once
// Sound clips synthesised in code: mono PCM samples in [-1, 1] at a fixed rate.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::audio {

struct AudioClip {
    static constexpr int kSampleRate = 22050;

    std::string name;
    std::vector<float> samples;

    // Seconds.
    float Length() const { return static_cast<float>(samples.size()) / static_cast<float>(kSampleRate); }
};

// The named generators: "kickThud", "click", "crowdCheer", "stadiumMurmur", "menuTune". The same
// name always gives the same samples. Null for an unknown name.
std::shared_ptr<const AudioClip> Synthesise(std::string_view generator);

}  // namespace host::audio
