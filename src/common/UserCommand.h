#pragma once
// What one user wants in one frame, as the match reads it: the stick, the buttons held and those
// that went down since the frame before, the pause, the start prompt's answer. One record per
// user per frame, made at the frame's start from the devices, a script, a replay or the network;
// the match never asks a device.
//
// The byte form is the same on every platform: ten bytes, the two stick values as IEEE-754
// singles, least significant byte first, then the buttons as bits of a little-endian 16-bit word.
// A float crosses unchanged, so that a command sent is the command played.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace Others {

struct UserCommand {
    float stickX = 0.0f;  // "Horizontal", -1 .. 1; on the pitch the stick points along (-stickY, 0, stickX)
    float stickY = 0.0f;  // "Vertical"
    bool pass = false;    // "Pass/Press" held
    bool passDown = false;
    bool shoot = false;  // "Shoot/Tackle" held
    bool shootDown = false;
    bool sprint = false;
    bool pause = false;  // the user asked for the pause
    bool start = false;  // a tap or a key (not Escape): the answer to the match's start prompt
    // The on-screen Pass and Shoot buttons' pulse of this frame, as the interface counts a touch:
    // its first frame, at the frame's tick.
    bool screenPass = false;
    bool screenShoot = false;

    static constexpr std::size_t kSize = 10;
    using Bytes = std::array<std::uint8_t, kSize>;

    Bytes Encode() const;
    // The command of ten bytes, or nothing when they are not one: another size, a stick value that
    // is no number or lies outside -1 .. 1, a bit that means nothing.
    static std::optional<UserCommand> Decode(std::span<const std::uint8_t> bytes);

    bool operator==(const UserCommand&) const = default;
};

}  // namespace Others
