#pragma once
// A 64-bit digest of a match's state: the ball, every player's position, velocity, facing and
// state, the score (and the shoot-out's kicks), the clock, the status and the random generator.
// Two runs that agree on every frame's digest played the same match; the first frame where they
// differ is where they parted.

#include <cstdint>

namespace host {
class Random;
}

namespace Entities {

class Stadium;

std::uint64_t MatchDigest(const Stadium& stadium, const host::Random& random);

}  // namespace Entities
