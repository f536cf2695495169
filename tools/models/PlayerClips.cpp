/*
 * Builds the clip families one after another and moves their clips into one list, Standing first.
 */
#include "PlayerClips.h"

namespace Models::PlayerClips {

std::vector<PlayerClip::Clip> All() {
    std::vector<PlayerClip::Clip> all;
    for (auto family : {Standing, Locomotion, Goalkeeping, Falls, Kicks}) {
        for (PlayerClip::Clip& clip : family()) all.push_back(std::move(clip));
    }
    return all;
}

}  // namespace Models::PlayerClips
