/*
 * Runs a recipe through the synthesiser at the clip rate and shares the immutable result.
 */
#include "host/audio/AudioClip.h"

#include "host/audio/Synth.h"

namespace host::audio {

std::shared_ptr<const AudioClip> MakeClip(std::string name, const ClipRecipe& recipe) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), Synthesise(recipe, AudioClip::kSampleRate)});
}

}  // namespace host::audio
