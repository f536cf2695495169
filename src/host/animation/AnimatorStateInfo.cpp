/*
 * Matches a text against a state's stored hashes, hashing it once for both comparisons.
 */
#include "host/animation/AnimatorStateInfo.h"

#include "host/animation/AnimatorController.h"

namespace host {

bool AnimatorStateInfo::IsName(std::string_view nameOrPath) const {
    const std::int32_t hash = AnimationHash(nameOrPath);
    return hash == shortNameHash || hash == fullPathHash;
}

}  // namespace host
