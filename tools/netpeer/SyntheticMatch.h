#pragma once
// The synthetic match the test peers play, on the desktop and in the browser alike: a 64-bit
// state folded from both sides' commands frame by frame (and, on frames the computer plays a
// side, from a command made of the seed and the frame), so that two peers agree only if every
// command reached both in the right frame.

#include <cstdint>
#include <optional>
#include <span>

#include "net/Protocol.h"

namespace Synthetic {

inline std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// The person's command at the `tick`th frame of his game.
inline Net::Bytes MakeCommand(std::uint64_t seed, int side, std::uint64_t tick, int bytes) {
    Net::Bytes command(static_cast<std::size_t>(bytes));
    std::uint64_t v = Mix(seed ^ Mix(static_cast<std::uint64_t>(side) << 40 ^ tick));
    for (int i = 0; i < bytes; ++i) {
        if (i % 8 == 0 && i) v = Mix(v);
        command[static_cast<std::size_t>(i)] = static_cast<std::byte>(v >> (8 * (i % 8)));
    }
    return command;
}

// One side's part of one frame; none: the computer's.
inline std::uint64_t Fold(std::uint64_t state, std::uint64_t seed, int side, std::uint32_t frame,
                          std::optional<std::span<const std::byte>> command) {
    if (command) {
        for (std::byte b : *command) state = Mix(state ^ static_cast<std::uint8_t>(b));
        return state;
    }
    return Mix(state ^ Mix(seed ^ (static_cast<std::uint64_t>(side) << 32 ^ frame)));
}

}  // namespace Synthetic
