#pragma once
// The relay's logic, with no sockets: connections come, send whole messages and go; rooms are
// made, played and closed; what each connection should be sent next is asked for by the server
// that owns the sockets. Time is given by the caller in seconds on any steady clock.
//
// A room sequences its match: every command a player sends is appended, with the relay's notices,
// to one ordered stream that every member of the room reads at his own pace (so a watcher or a
// player coming back reads it from the start, and a slow reader costs no copies). A player
// simulates a frame once the stream has brought that frame's commands for every side a person
// plays, so the relay knows, whenever it hands a side to the computer or back, a frame that no
// one has simulated yet.
//
// Everything a connection sends is untrusted. A message that is malformed, not allowed from that
// sender at that moment, or over the connection's rate, costs the sender its connection, with a
// line in the log; nothing else changes.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/Protocol.h"

namespace Net {

struct RelayLimits {
    double helloSeconds = 10;        // a new connection must say hello within this
    double dropoutSeconds = 15;      // a player not heard from this long is gone: the computer plays his side
    double emptyRoomSeconds = 60;    // a room with nobody in it this long is closed
    double silentSeconds = 30;       // a watcher (or a player before the start) not heard from this long is dropped
    double messagesPerSecond = 200;  // each connection's sustained rate...
    double messageBurst = 400;       // ...and its burst
    std::size_t maxRooms = 1000;
    std::size_t maxConnections = 4000;
    std::size_t maxWatchers = 16;                  // per room
    std::size_t maxQueuedBytes = 64 * 1024;        // a connection's replies not yet written
    std::size_t maxStreamBytes = 8 * 1024 * 1024;  // one room's stream: half an hour of the longest commands
    std::uint32_t maxFrames = 30 * 60 * 60;        // half an hour of play at 60 frames a second
    std::uint32_t backLead = 30;                   // frames between "caught up" and taking the side back
    std::uint32_t digestInterval = 60;             // peers send their digest on frames that are multiples of it
};

using ConnectionId = std::uint64_t;

// A room whose match ended, or that closed while being played: what the relay keeps of it.
struct FinishedRoom {
    RoomCode code{};
    Start start;
    Notice outcome;  // Over, Disagreed or Abandoned
    Bytes stream;    // every message of the match, each as a little-endian 16-bit length and the message
};

class Relay {
public:
    struct Hooks {
        std::function<void(const std::string&)> log;            // one line, no newline
        std::function<void(const FinishedRoom&)> roomFinished;  // e.g. write its log file
    };
    Relay(RelayLimits limits, Hooks hooks);
    ~Relay();

    // A new connection from `peer` (an address, for the log); 0 if the relay is full.
    ConnectionId Open(const std::string& peer, double now);
    // One whole message from the connection.
    void Receive(ConnectionId id, std::span<const std::byte> message, double now);
    // The transport refuses what the connection sent (too long, not binary): drop it for `reason`.
    void Reject(ConnectionId id, const std::string& reason);
    // The connection is gone (closed by either end).
    void Closed(ConnectionId id, double now);
    // Timeouts: hellos, dropouts, silent connections, empty rooms.
    void Tick(double now);
    // Ends every room being played (its log kept) and closes every connection.
    void Shutdown();

    // The next message to write to the connection, if any; it stays there until Written().
    std::optional<std::span<const std::byte>> Next(ConnectionId id) const;
    void Written(ConnectionId id);
    // Whether the server should close the connection (after writing nothing more).
    bool ShouldClose(ConnectionId id) const;
    // The connections that have something new to write or should be closed, since the last call.
    std::vector<ConnectionId> TakeWakeups();

    std::size_t Rooms() const;
    std::size_t Connections() const;
    // The bytes the rooms' streams and the connections' queues hold, for measuring.
    std::size_t HeldBytes() const;

private:
    struct Connection;
    struct Room;
    struct Seat;

    void Handle(Connection& c, const PeerMessage& message, double now);
    void HandleHello(Connection& c, const Hello& hello, double now);
    void HandleReady(Connection& c, Room& room, double now);
    void HandleCommand(Connection& c, Room& room, const SendCommand& m, double now);
    void HandleDigest(Connection& c, Room& room, const SendDigest& m);
    void HandleEnded(Connection& c, Room& room, const MatchEnded& m);
    // Ends the match once every side a person plays has said on which frame it ended.
    void CheckEnded(Room& room);
    void Drop(Connection& c, const std::string& reason);
    void Refuse(Connection& c, RefusalReason reason, const std::string& why);
    void Leave(Connection& c);
    void Queue(Connection& c, const RelayMessage& message);
    void QueueToRoom(Room& room, const RelayMessage& message);
    void Append(Room& room, const RelayMessage& message);
    void StartMatch(Room& room, double now);
    void EndMatch(Room& room, NoticeKind kind, std::uint32_t frame);
    void HandToComputer(Room& room, Side side);
    void CloseRoom(Room& room);
    Room* CreateRoom(const RoomCode& code, double now);
    std::uint32_t SealedFrontier(const Room& room) const;
    std::string Describe(const Connection& c) const;
    void Log(const std::string& line) const;
    void Wake(ConnectionId id);

    RelayLimits limits_;
    Hooks hooks_;
    double now_ = 0;  // the time given by the latest call
    ConnectionId nextId_ = 1;
    std::unordered_map<ConnectionId, std::unique_ptr<Connection>> connections_;
    std::map<RoomCode, std::unique_ptr<Room>> rooms_;
    std::vector<ConnectionId> wakeups_;
};

// Splits a room's stream back into its messages; false if it is not a well-formed stream.
bool ReadStream(std::span<const std::byte> stream, std::vector<RelayMessage>& messages, std::string& error);

}  // namespace Net
