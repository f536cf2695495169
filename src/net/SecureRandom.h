#pragma once
// Room codes and seat tokens come from the operating system's cryptographic source (the kernel's
// on Linux, the browser's crypto.getRandomValues on the web), never from the game's seeded
// generator: a code must not tell anything about another room's code.

#include <cstdint>
#include <span>

#include "net/Protocol.h"

namespace Net {

// Fills `bytes` from the system's source; throws std::runtime_error if it cannot.
void FillSecureRandom(std::span<std::uint8_t> bytes);

// Six letters, each uniform over A to Z.
RoomCode DrawRoomCode();
// Never all zero (that means "no token").
SeatToken DrawSeatToken();

}  // namespace Net
