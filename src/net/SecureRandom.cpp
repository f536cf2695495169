/*
 * Fills buffers from the kernel's generator and draws room codes and seat tokens from it, throwing
 * away the draws that would make a code uneven or a token empty.
 */
#include "net/SecureRandom.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Net {

void FillSecureRandom(std::span<std::uint8_t> bytes) {
    // getentropy gives at most 256 bytes a call.
    while (!bytes.empty()) {
        const std::size_t n = bytes.size() < 256 ? bytes.size() : 256;
        if (getentropy(bytes.data(), n) != 0)
            throw std::runtime_error(std::string("no cryptographic random source: ") + std::strerror(errno));
        bytes = bytes.subspan(n);
    }
}

RoomCode DrawRoomCode() {
    RoomCode code{};
    std::size_t filled = 0;
    std::uint8_t pool[16];
    while (filled < code.size()) {
        FillSecureRandom(pool);
        // 234 of the 256 byte values pass, so one pool gives about 14 letters for six places; 27
        // becomes 'B', 240 is skipped.
        for (std::uint8_t b : pool) {
            // 234 = 9 * 26: bytes above it would favour the first letters.
            if (b >= 234 || filled == code.size()) continue;
            code[filled++] = static_cast<char>('A' + b % 26);
        }
    }
    return code;
}

SeatToken DrawSeatToken() {
    SeatToken token{};
    do FillSecureRandom(token);
    while (IsNone(token));
    return token;
}

}  // namespace Net
