#pragma once
// The messages of online play, between a peer (a player or a watcher) and the relay, each one
// binary WebSocket message: a type byte, then fixed fields in little-endian order. A message is
// decoded strictly: its length must be exactly what its type and fields say, every field must be
// in range, and a message of the other direction's types is refused. Anything else is an error
// with a reason the relay writes in its log before it drops the sender.
//
// Commands are opaque here: a fixed number of bytes per frame, given by the host's settings.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Net {

// Bumped whenever a message changes; a peer of another version is refused at its hello.
inline constexpr std::uint16_t kProtocolVersion = 1;
// No message from a peer is longer (the longest is a command of the most bytes).
inline constexpr std::size_t kMaxPeerMessageBytes = 64;
inline constexpr std::size_t kMaxCommandBytes = 32;
inline constexpr std::size_t kRoomCodeLetters = 6;
inline constexpr std::size_t kSeatTokenBytes = 16;

using RoomCode = std::array<char, kRoomCodeLetters>;  // 'A' to 'Z'; all zero in a hello: "draw me one"
using SeatToken = std::array<std::uint8_t, kSeatTokenBytes>;
using Bytes = std::vector<std::byte>;

// A seat's key as the text a peer keeps in its seat file (two hex digits a byte), and back: false
// when the text is not one.
std::string SeatTokenText(const SeatToken& token);
bool ParseSeatToken(const std::string& text, SeatToken& token);

enum class Side : std::uint8_t { Home = 0, Away = 1 };
inline constexpr int kSides = 2;
inline int Index(Side side) { return static_cast<int>(side); }
inline Side Other(Side side) { return side == Side::Home ? Side::Away : Side::Home; }

// What a peer asks to be in a room.
// JoinExisting and WatchExisting are Play and Watch in a room that must be there already: a person
// who types a code is told it names no room rather than made the host of a new one.
enum class Wish : std::uint8_t { Play = 0, Home = 1, Away = 2, Watch = 3, JoinExisting = 4, WatchExisting = 5 };
// What the relay made it.
enum class Role : std::uint8_t { Home = 0, Away = 1, Watcher = 2 };

// The host's settings; they hold for both sides.
struct MatchSettings {
    std::uint8_t halfLength = 1;    // the game's half length setting, 1 or more
    std::uint32_t rules = 0;        // the game's rule switches, as the game packs them
    std::uint64_t seed = 0;         // the match's seed
    std::uint8_t commandBytes = 1;  // the size of one side's command for one frame, 1 to kMaxCommandBytes
    bool operator==(const MatchSettings&) const = default;
};

// One side's team and kit.
struct SideChoice {
    std::uint16_t team = 0;
    std::uint8_t kit = 0;
    bool operator==(const SideChoice&) const = default;
};

// ---- From a peer to the relay ----

struct Hello {
    std::uint16_t version = kProtocolVersion;
    Wish wish = Wish::Play;
    RoomCode room{};    // all zero: a new room with a code the relay draws
    SeatToken token{};  // all zero: none; else the seat it had in this room, to take back
    bool operator==(const Hello&) const = default;
};
struct SetSettings {
    MatchSettings settings;
    bool operator==(const SetSettings&) const = default;
};
struct SetChoice {
    SideChoice choice;
    bool operator==(const SetChoice&) const = default;
};
// Before the start: ready to play. After it, from a peer that took his seat back while the
// computer played it: caught up, give me my side back.
struct Ready {
    bool operator==(const Ready&) const = default;
};
struct SendCommand {
    std::uint32_t frame = 0;
    Bytes command;
    bool operator==(const SendCommand&) const = default;
};
struct SendDigest {
    std::uint32_t frame = 0;
    std::uint64_t digest = 0;
    bool operator==(const SendDigest&) const = default;
};
struct Ping {
    std::uint32_t nonce = 0;
    std::uint32_t roundTripMicros = 0;  // the sender's current estimate, 0 before the first
    bool operator==(const Ping&) const = default;
};
struct MatchEnded {
    std::uint32_t frame = 0;  // the frame on which the sender's match ended
    bool operator==(const MatchEnded&) const = default;
};
using PeerMessage = std::variant<Hello, SetSettings, SetChoice, Ready, SendCommand, SendDigest, Ping, MatchEnded>;

// ---- From the relay to a peer ----

struct Welcome {
    Role role = Role::Watcher;
    RoomCode room{};
    SeatToken token{};               // a player's key to his seat, zero for a watcher
    std::uint32_t nextCommand = 0;   // the frame of the first command the relay wants from this seat
    std::uint32_t nextDigest = 0;    // digests of earlier frames are not wanted again
    bool computer = false;           // the computer plays this seat's side now
    std::uint32_t streamLength = 0;  // the messages of the match already sent before this welcome
    bool operator==(const Welcome&) const = default;
};
enum class RefusalReason : std::uint8_t {
    Version = 0,
    RoomFull = 1,
    RelayFull = 2,
    SeatTaken = 3,
    RoomOver = 4,
    NoSuchRoom = 5
};
struct Refused {
    RefusalReason reason = RefusalReason::Version;
    bool operator==(const Refused&) const = default;
};
struct RoomSettings {
    MatchSettings settings;
    bool operator==(const RoomSettings&) const = default;
};
struct RoomChoice {
    Side side = Side::Home;
    SideChoice choice;
    bool operator==(const RoomChoice&) const = default;
};
struct Start {
    MatchSettings settings;
    std::array<SideChoice, kSides> choices{};
    bool operator==(const Start&) const = default;
};
struct RelayedCommand {
    Side side = Side::Home;
    std::uint32_t frame = 0;
    Bytes command;
    bool operator==(const RelayedCommand&) const = default;
};
struct RelayedDigest {
    Side side = Side::Home;
    std::uint32_t frame = 0;
    std::uint64_t digest = 0;
    bool operator==(const RelayedDigest&) const = default;
};
struct Pong {
    std::uint32_t nonce = 0;
    std::uint32_t peerRoundTripMicros = 0;  // the other player's latest estimate, 0 if unknown
    bool operator==(const Pong&) const = default;
};
enum class NoticeKind : std::uint8_t {
    Waiting = 0,    // the room waits for its other player
    Joined = 1,     // `side` has a player
    Gone = 2,       // `side`'s player went (before the start his seat is free again)
    Computer = 3,   // the computer plays `side` from `frame` on
    Back = 4,       // `side`'s player takes his side again from `frame` on
    Disagreed = 5,  // the two games disagreed at `frame`: the match is over
    Over = 6,       // the match ended at `frame`
    Abandoned = 7,  // nobody plays any more: the match is over
};
struct Notice {
    NoticeKind kind = NoticeKind::Waiting;
    Side side = Side::Home;
    std::uint32_t frame = 0;
    bool operator==(const Notice&) const = default;
};
using RelayMessage =
    std::variant<Welcome, Refused, RoomSettings, RoomChoice, Start, RelayedCommand, RelayedDigest, Pong, Notice>;

// ---- Encoding and decoding ----

Bytes Encode(const PeerMessage& message);
Bytes Encode(const RelayMessage& message);

template <typename Message>
struct Decoded {
    Message message{};
    std::string error;  // empty when the bytes were a message
    explicit operator bool() const { return error.empty(); }
};
// Strict: see the top of this file.
Decoded<PeerMessage> DecodePeerMessage(std::span<const std::byte> bytes);
Decoded<RelayMessage> DecodeRelayMessage(std::span<const std::byte> bytes);

// A code of six capital letters, as typed or shown.
std::string ToString(const RoomCode& code);
// Reads a code typed by a person: six letters, either case.
bool ParseRoomCode(const std::string& text, RoomCode& code);
bool IsValidRoomCode(const RoomCode& code);
bool IsNone(const RoomCode& code);
bool IsNone(const SeatToken& token);

}  // namespace Net
