#pragma once
// A finished room's match as a file: what the relay sent its members from the start to the end,
// in order. The game turns it into a replay; a developer reads it when two games disagreed (both
// sides' commands and digests are in it).
//
// The file: the eight bytes "TLROOM1\n", then the room's stream (each message as a little-endian
// 16-bit length and the message).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/Protocol.h"
#include "net/Relay.h"

namespace Net {

// Writes the room's file into `folder` (made if missing) as CODE-YYYYMMDD-HHMMSS.tlroom, or with
// "-2", "-3"... if that exists; returns its path. Throws std::runtime_error if it cannot.
std::filesystem::path WriteRoomLog(const std::filesystem::path& folder, const FinishedRoom& room);

// A match read back from a room's stream.
struct MatchLog {
    Start start;
    // Each side's command for each frame; empty on frames the computer played the side.
    std::vector<Bytes> commands[kSides];
    // When the computer took over a side (true) or gave it back (false).
    std::vector<std::pair<std::uint32_t, bool>> control[kSides];
    std::vector<RelayedDigest> digests;
    std::optional<Notice> outcome;
};
bool ParseMatchLog(std::span<const std::byte> stream, MatchLog& log, std::string& error);
// Reads a file written by WriteRoomLog.
bool ReadRoomLog(const std::filesystem::path& path, MatchLog& log, std::string& error);

}  // namespace Net
