/*
 * Builds clips from ready samples or from a recipe, which Samples synthesises behind a once flag
 * shared with the first constructor.
 */
#include "host/audio/AudioClip.h"

namespace host::audio {
namespace {

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name(std::move(name)), id(NextId()), count_(samples.size()), samples_(std::move(samples)) {
    // Uses up the once flag, so that Samples cannot replace the given samples with synthesis of an
    // empty recipe.
    std::call_once(made_, [this] { synthesised_ = true; });
}

// Synthesise sizes its result by the same count, so the length reported early matches the samples
// made later.
AudioClip::AudioClip(std::string name, ClipRecipe recipe)
    : name(std::move(name)),
      id(NextId()),
      count_(audio::SampleCount(recipe, kSampleRate)),
      recipe_(std::move(recipe)) {}

const std::vector<float>& AudioClip::Samples() const {
    std::call_once(made_, [this] {
        samples_ = Synthesise(recipe_, kSampleRate);
        recipe_ = {};
        synthesised_ = true;
    });
    return samples_;
}

std::shared_ptr<const AudioClip> MakeClip(std::string name, const ClipRecipe& recipe) {
    return std::make_shared<const AudioClip>(std::move(name), recipe);
}

}  // namespace host::audio
