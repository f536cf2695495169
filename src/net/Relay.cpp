/*
 * Runs the rooms of online play without touching a socket or a clock: the caller reports events
 * through Open, Receive, Reject, Closed and Tick, passing the time, then asks TakeWakeups whom to
 * serve. Output goes two ways: replies wait in a connection's own queue, while a match's messages
 * are appended once to the room's stream, which each connection reads with its own cursor. Next
 * shows the next message, Written steps past it and ShouldClose tells when to hang up. Drop and
 * Refuse only mark a connection as closing; it stays in the map until Closed, so references to it
 * hold throughout a call.
 */
#include "net/Relay.h"

#include <algorithm>
#include <cmath>

#include "net/SecureRandom.h"

namespace Net {

namespace {

const char* SideName(Side side) { return side == Side::Home ? "home" : "away"; }

// Puts the length in front, low byte first, so the stream can be cut into messages again: 300
// bytes get the prefix 2c 01. Two bytes hold lengths up to 65535.
void AppendFramed(Bytes& stream, const Bytes& message) {
    stream.push_back(static_cast<std::byte>(message.size() & 0xff));
    stream.push_back(static_cast<std::byte>(message.size() >> 8));
    stream.insert(stream.end(), message.begin(), message.end());
}

// Here at must be the start of a prefix, with both of its bytes present.
std::size_t FramedLength(const Bytes& stream, std::size_t at) {
    return static_cast<std::size_t>(stream[at]) | static_cast<std::size_t>(stream[at + 1]) << 8;
}

}  // namespace

// One side of a room. In a match it outlives its player's connection, so the token, the wanted
// frames and the digests are still there when he comes back.
struct Relay::Seat {
    bool taken = false;  // before the start a seat is free again when its player goes; after it, never
    // 0 when nobody is connected, which in a match can be so while the seat is taken.
    ConnectionId connection = 0;
    SeatToken token{};
    // Kept apart from the connection's own time, since the wait for a dropout goes on after the
    // connection is gone.
    double lastHeard = 0;
    bool chose = false;
    SideChoice choice;
    bool ready = false;
    bool computer = false;                                        // the computer plays this side now
    std::uint32_t nextCommand = 0;                                // the frame of the command wanted next
    std::uint32_t nextDigest = 0;                                 // digests of earlier frames are refused
    std::deque<std::pair<std::uint32_t, std::uint64_t>> digests;  // the latest, for comparing
    std::uint32_t roundTripMicros = 0;
    // Its player has reported the end of his game, at endedFrame.
    bool ended = false;
    std::uint32_t endedFrame = 0;
};

// Settings and choices gather here in the lobby; StartMatch copies them into start, and from then
// on the stream is the record of the match.
struct Relay::Room {
    RoomCode code{};
    enum class Phase { Lobby, Playing, Over } phase = Phase::Lobby;
    bool hasSettings = false;
    MatchSettings settings;
    Seat seats[kSides];
    std::vector<ConnectionId> watchers;
    Start start;
    // Each message of the match with its length prefix, from the start to the outcome. It is not
    // trimmed, so a newcomer can read the whole match from byte 0.
    Bytes stream;
    // Counts messages, not bytes; a welcome passes it on as streamLength.
    std::uint32_t streamMessages = 0;
    double startedAt = 0;
    double emptySince = 0;  // when its last connection went; meaningful while Members() is empty
    double endedAt = 0;

    // Returns a copy of the ids, so a caller can go on looping while a send drops a member and
    // changes the seats or watchers.
    std::vector<ConnectionId> Members() const {
        std::vector<ConnectionId> members;
        for (const Seat& s : seats)
            if (s.connection) members.push_back(s.connection);
        members.insert(members.end(), watchers.begin(), watchers.end());
        return members;
    }
};

struct Relay::Connection {
    ConnectionId id = 0;
    std::string peer;
    double openedAt = 0;
    double lastHeard = 0;
    bool hello = false;
    // Set once and not cleared: incoming messages are ignored from then on, and nothing more of
    // the stream is handed out.
    bool closing = false;
    // Null before the hello and after leaving. A room must not be erased while a connection still
    // points to it, which is why CloseRoom clears these first.
    Room* room = nullptr;
    std::optional<Side> seat;  // none: a watcher (or no room yet)
    std::deque<Bytes> queue;   // replies meant for this connection alone, written before the stream
    std::size_t queuedBytes = 0;
    // A byte offset that rests on a length prefix. It starts at 0, so a player who returns on a
    // new connection reads the match from its start.
    std::size_t cursor = 0;  // how far into its room's stream it has been written
    double tokens = 0;       // the rate limit's bucket
    double tokensAt = 0;
};

Relay::Relay(RelayLimits limits, Hooks hooks) : limits_(limits), hooks_(std::move(hooks)) {}
Relay::~Relay() = default;

ConnectionId Relay::Open(const std::string& peer, double now) {
    now_ = now;
    // Connections that are closing still count until Closed removes them.
    if (connections_.size() >= limits_.maxConnections) {
        Log("refused a connection from " + peer + ": " + std::to_string(connections_.size()) + " connections");
        // An id of 0 means no connection, here as in a seat.
        return 0;
    }
    auto c = std::make_unique<Connection>();
    c->id = nextId_++;
    c->peer = peer;
    c->openedAt = c->lastHeard = c->tokensAt = now;
    // The bucket starts full, so the first messages may come in a burst.
    c->tokens = limits_.messageBurst;
    const ConnectionId id = c->id;
    connections_.emplace(id, std::move(c));
    return id;
}

void Relay::Receive(ConnectionId id, std::span<const std::byte> message, double now) {
    now_ = now;
    const auto found = connections_.find(id);
    if (found == connections_.end() || found->second->closing) return;
    Connection& c = *found->second;
    // Refills by the time gone by, up to the burst size. At 50 messages a second, 20 ms add one: a
    // bucket at 0.5 rises to 1.5 and pays for one message.
    c.tokens = std::min(limits_.messageBurst, c.tokens + (now - c.tokensAt) * limits_.messagesPerSecond);
    c.tokensAt = now;
    if (c.tokens < 1) {
        Drop(c, "more than " + std::to_string(static_cast<int>(limits_.messagesPerSecond)) + " messages a second");
        return;
    }
    c.tokens -= 1;
    // The rate is charged before decoding, so malformed messages count as well.
    const Decoded<PeerMessage> decoded = DecodePeerMessage(message);
    if (!decoded) {
        Drop(c, "sent " + decoded.error);
        return;
    }
    // Only a message that decodes counts as a sign of life, for the connection and for its seat
    // alike.
    c.lastHeard = now;
    if (c.room && c.seat) c.room->seats[Index(*c.seat)].lastHeard = now;
    Handle(c, decoded.message, now);
}

void Relay::Reject(ConnectionId id, const std::string& reason) {
    const auto found = connections_.find(id);
    if (found != connections_.end() && !found->second->closing) Drop(*found->second, reason);
}

// Called when the connection is really gone. Leave does nothing if Drop or CloseRoom has already
// taken it out of its room; only here is it erased from the map.
void Relay::Closed(ConnectionId id, double now) {
    now_ = now;
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    Leave(*found->second);
    connections_.erase(found);
}

void Relay::Handle(Connection& c, const PeerMessage& message, double now) {
    if (!c.hello) {
        if (const Hello* hello = std::get_if<Hello>(&message)) {
            // Set before the hello is judged: the outcome is either a room or a closing
            // connection. Since Receive ignores closing ones, any later message finds c.room set.
            c.hello = true;
            HandleHello(c, *hello, now);
        } else {
            Drop(c, "sent something before its hello");
        }
        return;
    }
    Room& room = *c.room;
    // A player's messages that crossed the match's end on their way are late, not wrong.
    const bool late = std::holds_alternative<SendCommand>(message) || std::holds_alternative<SendDigest>(message) ||
                      std::holds_alternative<MatchEnded>(message) || std::holds_alternative<Ready>(message);
    if (room.phase == Room::Phase::Over && c.seat && late) return;
    const bool lobby = room.phase == Room::Phase::Lobby;
    const bool playing = room.phase == Room::Phase::Playing;
    struct Visit {
        Relay& relay;
        Connection& c;
        Room& room;
        bool lobby, playing;
        double now;
        void operator()(const Hello&) const { relay.Drop(c, "sent a second hello"); }
        void operator()(const SetSettings& m) const {
            // An empty seat compares unequal to Home, so this turns watchers away as well as the
            // away player.
            if (c.seat != Side::Home || !lobby)
                return relay.Drop(c, "sent settings but is not the host before the start");
            room.settings = m.settings;
            room.hasSettings = true;
            // Goes to the sender too, so everyone in the lobby hears the settings from the relay.
            relay.QueueToRoom(room, RoomSettings{m.settings});
        }
        void operator()(const SetChoice& m) const {
            if (!c.seat || !lobby) return relay.Drop(c, "chose a team but is not a player before the start");
            Seat& seat = room.seats[Index(*c.seat)];
            seat.choice = m.choice;
            seat.chose = true;
            relay.QueueToRoom(room, RoomChoice{*c.seat, m.choice});
        }
        void operator()(const Ready&) const {
            if (!c.seat || room.phase == Room::Phase::Over) return relay.Drop(c, "said ready but is not a player");
            relay.HandleReady(c, room, now);
        }
        void operator()(const SendCommand& m) const {
            if (!c.seat || !playing) return relay.Drop(c, "sent a command but is not a player in a match");
            relay.HandleCommand(c, room, m, now);
        }
        void operator()(const SendDigest& m) const {
            if (!c.seat || !playing) return relay.Drop(c, "sent a digest but is not a player in a match");
            relay.HandleDigest(c, room, m);
        }
        void operator()(const Ping& m) const {
            // A watcher is answered too, but he has no estimate to store and gets 0 for the other.
            std::uint32_t other = 0;
            if (c.seat) {
                room.seats[Index(*c.seat)].roundTripMicros = m.roundTripMicros;
                other = room.seats[Index(Other(*c.seat))].roundTripMicros;
            }
            // The pong goes through the queue and so overtakes any of the stream still unread; a
            // peer that is catching up gets its answer without waiting for the match.
            relay.Queue(c, Pong{m.nonce, other});
        }
        void operator()(const MatchEnded& m) const {
            if (!c.seat || !playing) return relay.Drop(c, "ended a match but is not a player in one");
            relay.HandleEnded(c, room, m);
        }
    };
    std::visit(Visit{*this, c, room, lobby, playing, now}, message);
}

void Relay::HandleHello(Connection& c, const Hello& hello, double now) {
    if (hello.version != kProtocolVersion)
        return Refuse(c, RefusalReason::Version, "speaks version " + std::to_string(hello.version));
    // The two "existing" wishes differ from Play and Watch only in this test for the room; after
    // it they are treated alike.
    const bool existing = hello.wish == Wish::JoinExisting || hello.wish == Wish::WatchExisting;
    const Wish wish = hello.wish == Wish::JoinExisting    ? Wish::Play
                      : hello.wish == Wish::WatchExisting ? Wish::Watch
                                                          : hello.wish;
    Room* room = nullptr;
    if (existing && !rooms_.count(hello.room))
        return Refuse(c, RefusalReason::NoSuchRoom, "no room " + ToString(hello.room));
    if (IsNone(hello.room)) {
        // A code no room has; with a few hundred rooms among 26^6 codes the first draw is free.
        RoomCode code{};
        for (int attempt = 0; attempt < 100 && !room; ++attempt) {
            code = DrawRoomCode();
            // CreateRoom gives null when the relay has its full number of rooms; the loop then
            // runs out and the peer is refused.
            if (!rooms_.count(code)) room = CreateRoom(code, now);
        }
        if (!room) return Refuse(c, RefusalReason::RelayFull, "no room could be made");
    } else {
        const auto found = rooms_.find(hello.room);
        // A code that names no room opens one under that code, even for someone who wants to
        // watch.
        room = found != rooms_.end() ? found->second.get() : CreateRoom(hello.room, now);
        if (!room) return Refuse(c, RefusalReason::RelayFull, std::to_string(rooms_.size()) + " rooms");
    }
    if (room->phase == Room::Phase::Over) return Refuse(c, RefusalReason::RoomOver, "its match is over");

    // Which seat: the one its token opens, else a free one it may have, else a place to watch.
    std::optional<Side> side;
    bool back = false;
    if (!IsNone(hello.token)) {
        // A matching token comes before the wish, so its holder gets his seat back even if he
        // asked to watch. A token that opens neither seat is not an error: the wish then decides.
        for (int i = 0; i < kSides; ++i)
            if (room->seats[i].taken && room->seats[i].token == hello.token) side = static_cast<Side>(i), back = true;
    }
    if (!side && wish != Wish::Watch) {
        const auto free = [&](Side s) { return !room->seats[Index(s)].taken; };
        if (wish == Wish::Home || wish == Wish::Away) {
            const Side wanted = wish == Wish::Home ? Side::Home : Side::Away;
            if (!free(wanted)) return Refuse(c, RefusalReason::SeatTaken, std::string(SideName(wanted)) + " is taken");
            // Whoever asks for one side gets that side or a refusal. Plain Play takes home, then
            // away, and with both taken leaves side empty, so the peer becomes a watcher and
            // learns it from the role.
            side = wanted;
        } else if (free(Side::Home)) {
            side = Side::Home;
        } else if (free(Side::Away)) {
            side = Side::Away;
        }
    }
    if (!side && room->watchers.size() >= limits_.maxWatchers)
        return Refuse(c, RefusalReason::RoomFull, std::to_string(room->watchers.size()) + " watchers");

    c.room = room;
    c.seat = side;
    Welcome welcome;
    welcome.room = room->code;
    if (side) {
        Seat& seat = room->seats[Index(*side)];
        if (back && seat.connection) {
            // Its earlier connection is dead or about to be: this one has the key.
            if (const auto old = connections_.find(seat.connection); old != connections_.end()) {
                // Cut loose from the room before the Drop, so that Leave finds nothing to do.
                // Otherwise, in the lobby, it would reset the very seat being taken back, its
                // token and choice with it, and tell the room that the player had gone.
                old->second->room = nullptr;
                old->second->seat.reset();
                Drop(*old->second, "was replaced by a new connection to its seat");
            }
        }
        // A returning player skips this and keeps his token, choice and wanted frames. After the
        // start both seats are taken, so only a token leads to one.
        if (!seat.taken) {
            seat = Seat{};
            seat.taken = true;
            seat.token = DrawSeatToken();
        }
        seat.connection = c.id;
        seat.lastHeard = now;
        welcome.role = *side == Side::Home ? Role::Home : Role::Away;
        welcome.token = seat.token;
        welcome.nextCommand = seat.nextCommand;
        welcome.nextDigest = seat.nextDigest;
        welcome.computer = seat.computer;
        Log("room " + ToString(room->code) + ": " + SideName(*side) + (back ? " is back" : " joined") + " (" + c.peer +
            ")");
    } else {
        room->watchers.push_back(c.id);
        welcome.role = Role::Watcher;
        Log("room " + ToString(room->code) + ": a watcher joined (" + c.peer + ")");
    }
    // Taken before a returning player's own notice is appended below, so the count covers just
    // what came before this welcome.
    welcome.streamLength = room->streamMessages;
    Queue(c, welcome);
    // The lobby's state is not in the stream, so a newcomer is told it message by message:
    // settings, choices made, and who is there. In a match the stream tells him all this from its
    // start.
    if (room->phase == Room::Phase::Lobby) {
        if (room->hasSettings) Queue(c, RoomSettings{room->settings});
        for (int i = 0; i < kSides; ++i) {
            const Seat& s = room->seats[i];
            if (s.chose) Queue(c, RoomChoice{static_cast<Side>(i), s.choice});
            if (s.taken && (!side || Index(*side) != i)) Queue(c, Notice{NoticeKind::Joined, static_cast<Side>(i), 0});
        }
        if (side) {
            for (ConnectionId m : room->Members())
                if (m != c.id) Queue(*connections_.at(m), Notice{NoticeKind::Joined, *side, 0});
            if (!room->seats[Index(Other(*side))].taken) Queue(c, Notice{NoticeKind::Waiting, Other(*side), 0});
        }
    } else if (side) {
        // Reached only by a player who came back during a match. It goes into the stream, so
        // watchers and later readers see it in its place among the commands.
        Append(*room, Notice{NoticeKind::Joined, *side, SealedFrontier(*room)});
    }
    Wake(c.id);
}

// Ready means two things: in the lobby it may start the match, and in a match it takes a side back
// from the computer.
void Relay::HandleReady(Connection& c, Room& room, double now) {
    Seat& seat = room.seats[Index(*c.seat)];
    if (room.phase == Room::Phase::Lobby) {
        // Both sides need a team, and home needs the settings too, because StartMatch copies
        // whatever is there.
        if (!seat.chose || (*c.seat == Side::Home && !room.hasSettings)) return Drop(c, "said ready before choosing");
        seat.ready = true;
        if (room.seats[0].ready && room.seats[1].ready) StartMatch(room, now);
        return;
    }
    // In the match: caught up after taking its seat back while the computer played it.
    if (!seat.computer) return Drop(c, "said ready while playing its side");
    std::uint32_t from = 0;
    // The side being taken back is still the computer's and is skipped, so the other player sets
    // the pace. If his next frame is 1000 and the lead is 30, this player's first command is for
    // frame 1030, and the computer plays up to there.
    for (const Seat& s : room.seats)
        if (!s.computer) from = std::max(from, s.nextCommand);
    from += limits_.backLead;
    seat.computer = false;
    seat.nextCommand = from;
    Append(room, Notice{NoticeKind::Back, *c.seat, from});
    Log("room " + ToString(room.code) + ": " + SideName(*c.seat) + " takes his side again from frame " +
        std::to_string(from));
}

void Relay::HandleCommand(Connection& c, Room& room, const SendCommand& m, double now) {
    Seat& seat = room.seats[Index(*c.seat)];
    if (seat.computer) return Drop(c, "sent a command for a side the computer plays");
    // Commands come strictly in order, one for each frame: a repeated or skipped frame would leave
    // the games with different input.
    if (m.frame != seat.nextCommand)
        return Drop(c, "sent the command of frame " + std::to_string(m.frame) + " instead of " +
                           std::to_string(seat.nextCommand));
    if (m.command.size() != room.settings.commandBytes)
        return Drop(c, "sent a command of " + std::to_string(m.command.size()) + " bytes instead of " +
                           std::to_string(room.settings.commandBytes));
    // A match is played in real time: no peer runs far ahead of the clock.
    const double realFrames = (now - room.startedAt) * 60.0 * 1.25 + 600;
    if (m.frame >= limits_.maxFrames || m.frame > realFrames)
        return Drop(c, "sent the command of frame " + std::to_string(m.frame) + ", too far ahead");
    // Around its command, the stream entry needs 8 bytes: prefix, type, side and frame. The 16
    // covers these. When the room's limit would be passed, the match ends without this command.
    if (room.stream.size() + m.command.size() + 16 > limits_.maxStreamBytes) {
        Log("room " + ToString(room.code) + ": its log is full");
        return EndMatch(room, NoticeKind::Abandoned, m.frame);
    }
    ++seat.nextCommand;
    Append(room, RelayedCommand{*c.seat, m.frame, m.command});
}

void Relay::HandleDigest(Connection& c, Room& room, const SendDigest& m) {
    Seat& seat = room.seats[Index(*c.seat)];
    // With an interval of 60, digests are due for frames 0, 60, 120 and so on, each once and in
    // rising order, and only for frames whose command this side has already sent.
    if (m.frame < seat.nextDigest || m.frame % limits_.digestInterval != 0 || m.frame >= seat.nextCommand)
        return Drop(c, "sent a digest for frame " + std::to_string(m.frame));
    seat.nextDigest = m.frame + 1;
    // Recorded before the comparison, so that on a disagreement the stream holds both digests
    // ahead of the outcome.
    Append(room, RelayedDigest{*c.seat, m.frame, m.digest});
    const Seat& other = room.seats[Index(Other(*c.seat))];
    // Whichever side reports a frame second finds the first digest here. A frame not found is no
    // fault: the other side may not have come to it yet.
    for (const auto& [frame, digest] : other.digests) {
        if (frame == m.frame && digest != m.digest) {
            Log("room " + ToString(room.code) + ": the two games disagreed at frame " + std::to_string(m.frame));
            return EndMatch(room, NoticeKind::Disagreed, m.frame);
        }
    }
    seat.digests.emplace_back(m.frame, m.digest);
    // The other side is at most a few seconds behind: older digests need no keeping.
    while (seat.digests.size() > 32) seat.digests.pop_front();
}

void Relay::HandleEnded(Connection& c, Room& room, const MatchEnded& m) {
    Seat& seat = room.seats[Index(*c.seat)];
    // A game cannot end on a frame whose command was not sent, and it ends only once.
    if (seat.ended || m.frame >= seat.nextCommand)
        return Drop(c, "ended its match at frame " + std::to_string(m.frame));
    seat.ended = true;
    seat.endedFrame = m.frame;
    CheckEnded(room);
}

// Ends the match when the remaining players have all reported its end. At least one side must
// still have a player, or first would be empty; HandToComputer sees to that by leaving earlier
// when both sides are the computer's.
void Relay::CheckEnded(Room& room) {
    std::optional<std::uint32_t> first, last;
    for (const Seat& s : room.seats) {
        if (s.computer) continue;
        if (!s.ended) return;  // a player's game has yet to end
        first = std::min(first.value_or(s.endedFrame), s.endedFrame);
        last = std::max(last.value_or(s.endedFrame), s.endedFrame);
    }
    // Both games are fed the same commands, so they should end on the same frame. Ends at 4990 and
    // 5000 count as a disagreement at 4990.
    if (*first != *last) {
        Log("room " + ToString(room.code) + ": the two games disagreed at frame " + std::to_string(*first));
        return EndMatch(room, NoticeKind::Disagreed, *first);
    }
    EndMatch(room, NoticeKind::Over, *first);
}

void Relay::StartMatch(Room& room, double now) {
    room.phase = Room::Phase::Playing;
    room.startedAt = now;
    room.start = Start{room.settings, {room.seats[0].choice, room.seats[1].choice}};
    // The silence that makes a dropout is measured from the start, not from the last message in
    // the lobby.
    for (Seat& s : room.seats) s.lastHeard = now;
    Append(room, room.start);
    Log("room " + ToString(room.code) + ": the match starts");
}

void Relay::EndMatch(Room& room, NoticeKind kind, std::uint32_t frame) {
    // Lets a match end only once, so the outcome is written and roomFinished is called a single
    // time even when several causes meet.
    if (room.phase != Room::Phase::Playing) return;
    // The side means nothing in an outcome; Home only fills the field.
    const Notice outcome{kind, Side::Home, frame};
    // The outcome goes in before the hook runs, so the stream it is given is complete. Once the
    // phase is Over, nothing more is appended.
    Append(room, outcome);
    room.phase = Room::Phase::Over;
    room.endedAt = now_;
    const char* what = kind == NoticeKind::Over        ? "the match is over"
                       : kind == NoticeKind::Disagreed ? "ended (the games disagreed)"
                                                       : "abandoned";
    Log("room " + ToString(room.code) + ": " + what + " at frame " + std::to_string(frame));
    // Runs inside the call that ended the match, with the room still open.
    if (hooks_.roomFinished) hooks_.roomFinished(FinishedRoom{room.code, room.start, outcome, room.stream});
}

void Relay::HandToComputer(Room& room, Side side) {
    Seat& seat = room.seats[Index(side)];
    seat.computer = true;
    // An end reported by the player no longer counts once the computer has the side; after taking
    // it back he has to report one anew.
    seat.ended = false;
    Append(room, Notice{NoticeKind::Computer, side, seat.nextCommand});
    Log("room " + ToString(room.code) + ": the computer plays " + SideName(side) + " from frame " +
        std::to_string(seat.nextCommand));
    if (seat.connection) {
        // The player may be connected but silent. Dropping him makes Leave append a Gone notice,
        // which thus follows the Computer notice in the stream.
        if (const auto c = connections_.find(seat.connection); c != connections_.end())
            Drop(*c->second, "was silent for " + std::to_string(static_cast<int>(limits_.dropoutSeconds)) + " s");
    }
    if (room.seats[0].computer && room.seats[1].computer)
        return EndMatch(room, NoticeKind::Abandoned, seat.nextCommand);
    // The other player's game may have ended already: then so has the match.
    CheckEnded(room);
}

void Relay::Tick(double now) {
    now_ = now;
    // Gathered first and dropped afterwards, since a drop sends notices to the rest of the room
    // and can drop others in turn.
    std::vector<Connection*> late;
    for (auto& [id, c] : connections_) {
        if (c->closing) continue;
        if (!c->hello && now - c->openedAt >= limits_.helloSeconds) late.push_back(c.get());
        // Players in a match are handled below, as dropouts.
        const bool inMatch = c->room && c->seat && c->room->phase == Room::Phase::Playing;
        // Covers watchers, players in a lobby and those whose match is over.
        if (c->hello && !inMatch && now - c->lastHeard >= limits_.silentSeconds) late.push_back(c.get());
    }
    for (Connection* c : late)
        Drop(*c, c->hello ? "was silent for " + std::to_string(static_cast<int>(limits_.silentSeconds)) + " s"
                          : "said no hello in " + std::to_string(static_cast<int>(limits_.helloSeconds)) + " s");

    std::vector<Room*> closing;
    for (auto& [code, room] : rooms_) {
        if (room->phase == Room::Phase::Playing) {
            // The phase is tested again for the second side, because handing over the first may
            // already have ended the match.
            for (int i = 0; i < kSides && room->phase == Room::Phase::Playing; ++i) {
                const Seat& s = room->seats[i];
                // Looks at the seat and not at the connection: a player who went has
                // dropoutSeconds from his last message to return before the computer takes over.
                if (!s.computer && now - s.lastHeard >= limits_.dropoutSeconds)
                    HandToComputer(*room, static_cast<Side>(i));
            }
        }
        const bool empty = room->Members().empty();
        // Collected and closed after the loop, since CloseRoom erases from the map being walked.
        if (empty && now - room->emptySince >= limits_.emptyRoomSeconds) closing.push_back(room.get());
        // A finished room is kept a while for its readers to have the end, then closed.
        if (!empty && room->phase == Room::Phase::Over && now - room->endedAt >= limits_.emptyRoomSeconds)
            closing.push_back(room.get());
    }
    for (Room* room : closing) {
        if (room->phase == Room::Phase::Playing) EndMatch(*room, NoticeKind::Abandoned, SealedFrontier(*room));
        CloseRoom(*room);
    }
}

void Relay::Shutdown() {
    std::vector<Room*> all;
    for (auto& [code, room] : rooms_) all.push_back(room.get());
    for (Room* room : all) {
        // Ended before closing, so a running match still reaches the roomFinished hook.
        if (room->phase == Room::Phase::Playing) EndMatch(*room, NoticeKind::Abandoned, SealedFrontier(*room));
        CloseRoom(*room);
    }
    // Reaches those without a room too, such as connections that have not said hello.
    for (auto& [id, c] : connections_) {
        c->closing = true;
        Wake(id);
    }
}

// Takes the members out by hand instead of through Leave, so no notices go to a room about to
// vanish. Their queued replies are still written, but the room's stream ends for them here.
void Relay::CloseRoom(Room& room) {
    for (ConnectionId m : room.Members()) {
        Connection& c = *connections_.at(m);
        c.room = nullptr;
        c.seat.reset();
        c.closing = true;
        Wake(m);
    }
    Log("room " + ToString(room.code) + " closed");
    rooms_.erase(room.code);
}

Relay::Room* Relay::CreateRoom(const RoomCode& code, double now) {
    if (rooms_.size() >= limits_.maxRooms) return nullptr;
    auto room = std::make_unique<Room>();
    room->code = code;
    room->emptySince = now;
    Room* made = room.get();
    rooms_.emplace(code, std::move(room));
    Log("room " + ToString(code) + " opened (" + std::to_string(rooms_.size()) + " rooms)");
    return made;
}

// The first frame for which no side has sent a command: with the sides waiting for 120 and 125 it
// is 125.
std::uint32_t Relay::SealedFrontier(const Room& room) const {
    std::uint32_t frontier = 0;
    for (const Seat& s : room.seats) frontier = std::max(frontier, s.nextCommand);
    return frontier;
}

void Relay::Drop(Connection& c, const std::string& reason) {
    // Logged before Leave, which clears the room and seat that Describe names.
    Log("dropped " + Describe(c) + ": " + reason);
    Leave(c);
    c.closing = true;
    // What was waiting is thrown away, so ShouldClose is true at once. Refuse keeps its queue, so
    // that the peer can read the reason first.
    c.queue.clear();
    c.queuedBytes = 0;
    Wake(c.id);
}

void Relay::Refuse(Connection& c, RefusalReason reason, const std::string& why) {
    Log("refused " + Describe(c) + ": " + why);
    Queue(c, Refused{reason});
    c.closing = true;  // once the refusal is written
    Wake(c.id);
}

void Relay::Leave(Connection& c) {
    Room* room = c.room;
    if (!room) return;
    // Cleared before any notice goes out, so a Drop that follows from it cannot take this
    // connection out a second time.
    c.room = nullptr;
    const std::optional<Side> side = c.seat;
    c.seat.reset();
    if (side) {
        Seat& seat = room->seats[Index(*side)];
        // Acts only if the seat still belongs to this connection, so an older one cannot empty a
        // seat that has passed to a newer one.
        if (seat.connection == c.id) {
            seat.connection = 0;
            if (room->phase == Room::Phase::Lobby) {
                // In the lobby the seat is wiped, token included, and anyone may have it. In a
                // match it stays taken and waits for its player or for the dropout time.
                seat = Seat{};
                QueueToRoom(*room, Notice{NoticeKind::Gone, *side, 0});
            } else if (room->phase == Room::Phase::Playing) {
                Append(*room, Notice{NoticeKind::Gone, *side, seat.nextCommand});
            }
            Log("room " + ToString(room->code) + ": " + SideName(*side) + " went");
        }
    } else {
        std::erase(room->watchers, c.id);
    }
    // Starts the wait that Tick measures before it closes an empty room.
    if (room->Members().empty()) room->emptySince = now_;
}

void Relay::Queue(Connection& c, const RelayMessage& message) {
    if (c.closing && !std::holds_alternative<Refused>(message)) return;
    Bytes bytes = Encode(message);
    // A peer that does not read would make the queue grow without end. The connection may
    // therefore be closing when Queue returns; further messages to it are then ignored above.
    if (c.queuedBytes + bytes.size() > limits_.maxQueuedBytes) return Drop(c, "does not read what it is sent");
    c.queuedBytes += bytes.size();
    c.queue.push_back(std::move(bytes));
    Wake(c.id);
}

void Relay::QueueToRoom(Room& room, const RelayMessage& message) {
    for (ConnectionId m : room.Members()) Queue(*connections_.at(m), message);
}

// Stores one copy for the whole room, however many read it. No reader's queue grows, so a slow one
// only falls behind with its cursor.
void Relay::Append(Room& room, const RelayMessage& message) {
    AppendFramed(room.stream, Encode(message));
    ++room.streamMessages;
    for (ConnectionId m : room.Members()) Wake(m);
}

// The queue comes first, so a welcome is read before the match. The span points into the queue or
// the stream, and a later Append can move the stream's bytes: use it before the relay is called
// again.
std::optional<std::span<const std::byte>> Relay::Next(ConnectionId id) const {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return std::nullopt;
    const Connection& c = *found->second;
    if (!c.queue.empty()) return std::span<const std::byte>(c.queue.front());
    if (c.closing || !c.room || c.cursor >= c.room->stream.size()) return std::nullopt;
    const std::size_t length = FramedLength(c.room->stream, c.cursor);
    return std::span<const std::byte>(c.room->stream).subspan(c.cursor + 2, length);
}

// Repeats the choice made in Next, so the two belong together. A reply queued in between would be
// taken for the message just written.
void Relay::Written(ConnectionId id) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    Connection& c = *found->second;
    if (!c.queue.empty()) {
        c.queuedBytes -= c.queue.front().size();
        c.queue.pop_front();
    } else if (c.room && c.cursor < c.room->stream.size()) {
        c.cursor += 2 + FramedLength(c.room->stream, c.cursor);
    }
}

// True for an unknown id as well, so a caller with an outdated one simply hangs up.
bool Relay::ShouldClose(ConnectionId id) const {
    const auto found = connections_.find(id);
    return found == connections_.end() || (found->second->closing && found->second->queue.empty());
}

// Hands over the ids and empties the list. A burst of appends wakes the same connection many
// times; sorting puts the repeats side by side for unique to remove.
std::vector<ConnectionId> Relay::TakeWakeups() {
    std::vector<ConnectionId> wakeups;
    wakeups.swap(wakeups_);
    std::sort(wakeups.begin(), wakeups.end());
    wakeups.erase(std::unique(wakeups.begin(), wakeups.end()), wakeups.end());
    return wakeups;
}

std::size_t Relay::Rooms() const { return rooms_.size(); }
std::size_t Relay::Connections() const { return connections_.size(); }

std::size_t Relay::HeldBytes() const {
    std::size_t bytes = 0;
    // Capacity and not size, since it is the memory really held that counts here.
    for (const auto& [code, room] : rooms_) bytes += room->stream.capacity();
    for (const auto& [id, c] : connections_) bytes += c->queuedBytes;
    return bytes;
}

std::string Relay::Describe(const Connection& c) const {
    std::string text = "connection " + std::to_string(c.id) + " (" + c.peer;
    if (c.room) text += ", room " + ToString(c.room->code) + (c.seat ? std::string(", ") + SideName(*c.seat) : "");
    return text + ")";
}

void Relay::Log(const std::string& line) const {
    if (hooks_.log) hooks_.log(line);
}

void Relay::Wake(ConnectionId id) { wakeups_.push_back(id); }

// Cuts a finished match's stream back into messages. On failure, error names the byte where the
// bad entry's length prefix begins, and the messages read before it stay in the vector. An empty
// stream is valid and adds none.
bool ReadStream(std::span<const std::byte> stream, std::vector<RelayMessage>& messages, std::string& error) {
    std::size_t at = 0;
    while (at < stream.size()) {
        if (stream.size() - at < 2) {
            error = "a message's length cut short at byte " + std::to_string(at);
            return false;
        }
        const std::size_t length = static_cast<std::size_t>(stream[at]) | static_cast<std::size_t>(stream[at + 1]) << 8;
        // The two prefix bytes are known to be there, so the subtraction cannot wrap, and a length
        // that runs past the end is caught before subspan is asked for it.
        if (stream.size() - at - 2 < length) {
            error = "a message cut short at byte " + std::to_string(at);
            return false;
        }
        Decoded<RelayMessage> decoded = DecodeRelayMessage(stream.subspan(at + 2, length));
        if (!decoded) {
            error = decoded.error + " at byte " + std::to_string(at);
            return false;
        }
        messages.push_back(std::move(decoded.message));
        at += 2 + length;
    }
    return true;
}

}  // namespace Net
