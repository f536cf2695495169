#pragma once
// A sound clip: mono PCM samples in [-1, 1] at a fixed rate, with the name it was made under.
// A clip made from a recipe knows its length at once and synthesises its samples only when a
// back end first asks for them: a run that plays nothing aloud (headless, with the silent back
// end) never pays for them.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/audio/Synth.h"

namespace host::audio {

class AudioClip {
public:
    static constexpr int kSampleRate = 22050;

    // A clip of these samples.
    AudioClip(std::string name, std::vector<float> samples);
    // A clip of what `recipe` makes, made on first use.
    AudioClip(std::string name, ClipRecipe recipe);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string name;
    // Unique to this clip in the process, so that a cache keyed on clips can tell a new clip
    // made where an old one was.
    const std::uint64_t id;

    // The samples, synthesised on the first call (from any thread: once).
    const std::vector<float>& Samples() const;
    std::size_t SampleCount() const { return count_; }
    // Whether the samples have been made (a clip given its samples always has them).
    bool Synthesised() const { return synthesised_.load(); }
    // Seconds.
    float Length() const { return static_cast<float>(count_) / static_cast<float>(kSampleRate); }

private:
    std::size_t count_ = 0;
    mutable ClipRecipe recipe_;
    mutable std::once_flag made_;
    mutable std::vector<float> samples_;
    mutable std::atomic<bool> synthesised_{false};
};

// The clip a recipe makes, at the clip rate.
std::shared_ptr<const AudioClip> MakeClip(std::string name, const ClipRecipe& recipe);

}  // namespace host::audio
