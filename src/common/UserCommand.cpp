/*
 * Packs a command into ten bytes and unpacks it again. Encode writes what it is given without
 * checking; Decode does the checking and yields a command only if every byte passes.
 */
#include "common/UserCommand.h"

#include <cmath>
#include <cstring>

namespace Others {
namespace {

// These positions are part of the byte form, so moving one changes what already encoded commands
// mean. A new button takes the next bit, and kAllBits must grow with it.
enum Bit : std::uint16_t {
    kPass = 1u << 0,
    kPassDown = 1u << 1,
    kShoot = 1u << 2,
    kShootDown = 1u << 3,
    kSprint = 1u << 4,
    kPause = 1u << 5,
    kStart = 1u << 6,
    kScreenPass = 1u << 7,
    kScreenShoot = 1u << 8,
    kAllBits = (1u << 9) - 1,
};

// The float's bits (std::bit_cast, which the browser build's library lacks).
void PutFloat(std::uint8_t* out, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Shifting the value rather than copying its memory fixes the byte order whatever the machine:
    // 1.0f, 0x3F800000, becomes 00 00 80 3F.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

float GetFloat(const std::uint8_t* in) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

UserCommand::Bytes UserCommand::Encode() const {
    Bytes out{};
    PutFloat(out.data(), stickX);
    PutFloat(out.data() + 4, stickY);
    std::uint16_t flags = 0;
    const std::pair<bool, Bit> bits[] = {
        {pass, kPass},           {passDown, kPassDown},     {shoot, kShoot},
        {shootDown, kShootDown}, {sprint, kSprint},         {pause, kPause},
        {start, kStart},         {screenPass, kScreenPass}, {screenShoot, kScreenShoot}};
    for (const auto& [on, bit] : bits) {
        if (on) flags |= bit;
    }
    out[8] = static_cast<std::uint8_t>(flags);
    out[9] = static_cast<std::uint8_t>(flags >> 8);
    return out;
}

std::optional<UserCommand> UserCommand::Decode(std::span<const std::uint8_t> bytes) {
    // Checked first, because the reads below index bytes 0 to 9.
    if (bytes.size() != kSize) return std::nullopt;
    UserCommand c;
    c.stickX = GetFloat(bytes.data());
    c.stickY = GetFloat(bytes.data() + 4);
    for (const float v : {c.stickX, c.stickY}) {
        // NaN needs the isfinite test, since both comparisons are false for it.
        if (!std::isfinite(v) || v < -1.0f || v > 1.0f) return std::nullopt;
    }
    const auto flags = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
    // kAllBits is 511, so any of bits 9 to 15 refuses the command: 0x0200 fails, 0x01FF passes.
    if (flags & ~kAllBits) return std::nullopt;
    c.pass = flags & kPass;
    c.passDown = flags & kPassDown;
    c.shoot = flags & kShoot;
    c.shootDown = flags & kShootDown;
    c.sprint = flags & kSprint;
    c.pause = flags & kPause;
    c.start = flags & kStart;
    c.screenPass = flags & kScreenPass;
    c.screenShoot = flags & kScreenShoot;
    return c;
}

}  // namespace Others
