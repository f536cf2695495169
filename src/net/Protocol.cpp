/*
 * Turns the messages of online play into bytes and back. Encode visits a message variant and hands
 * its fields to a Writer, which puts down the type byte first; the two decoders switch on that
 * byte and pull the same fields through a Reader. Writer and Reader mirror each other, so a field
 * added or moved on one side has to change in the same way on the other. The decoders do not test
 * each read: the Reader keeps the first failure, and Finish turns it into the error text. Helpers
 * for room codes and seat tokens follow at the end.
 */
#include "net/Protocol.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Net {
namespace {

// Type bytes: a peer's messages below 0x80, the relay's from 0x80, so that a message sent the
// wrong way is refused by its first byte.
enum Type : std::uint8_t {
    kHello = 0x01,
    kSetSettings = 0x02,
    kSetChoice = 0x03,
    kReady = 0x04,
    kSendCommand = 0x05,
    kSendDigest = 0x06,
    kPing = 0x07,
    kMatchEnded = 0x08,
    kWelcome = 0x81,
    kRefused = 0x82,
    kRoomSettings = 0x83,
    kRoomChoice = 0x84,
    kStart = 0x85,
    kRelayedCommand = 0x86,
    kRelayedDigest = 0x87,
    kPong = 0x88,
    kNotice = 0x89,
};

// Builds one message: the constructor writes the type byte, so a message without fields is already
// complete, and the calls that follow append fields in wire order. Nothing is checked here; ranges
// are the decoder's business.
class Writer {
public:
    explicit Writer(Type type) { bytes_.push_back(static_cast<std::byte>(type)); }
    void U8(std::uint8_t v) { bytes_.push_back(static_cast<std::byte>(v)); }
    void U16(std::uint16_t v) { Little(v, 2); }
    void U32(std::uint32_t v) { Little(v, 4); }
    void U64(std::uint64_t v) { Little(v, 8); }
    // Writes no length in front, so raw bytes can only be a message's last field: Reader::Rest
    // takes whatever is left as theirs.
    void Raw(std::span<const std::byte> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    template <std::size_t N>
    void Array(const std::array<char, N>& a) {
        for (char c : a) U8(static_cast<std::uint8_t>(c));
    }
    template <std::size_t N>
    void Array(const std::array<std::uint8_t, N>& a) {
        for (std::uint8_t c : a) U8(c);
    }
    // 14 bytes (1 + 4 + 8 + 1), in the order Reader::Settings reads them.
    void Settings(const MatchSettings& s) {
        U8(s.halfLength);
        U32(s.rules);
        U64(s.seed);
        U8(s.commandBytes);
    }
    void Choice(const SideChoice& c) {
        U16(c.team);
        U8(c.kit);
    }
    // Moves the buffer out, so a Writer is spent after this call.
    Bytes Take() { return std::move(bytes_); }

private:
    // Lowest byte first, whatever the machine's own byte order: 0x0102 written with n = 2 becomes
    // 02 01.
    void Little(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xff));
    }
    Bytes bytes_;
};

// Reads fields in order; the first failure sticks, with its reason.
class Reader {
public:
    // Keeps a view, not a copy: the message's bytes must outlive the Reader.
    explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}
    std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Little(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
    std::uint64_t U64() { return Little(8); }
    // Moves at_ to the end as well, so Finish finds no bytes left over after a field of open
    // length.
    Bytes Rest() {
        Bytes rest(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), bytes_.end());
        at_ = bytes_.size();
        return rest;
    }
    template <std::size_t N>
    void Array(std::array<char, N>& a) {
        for (char& c : a) c = static_cast<char>(U8());
    }
    template <std::size_t N>
    void Array(std::array<std::uint8_t, N>& a) {
        for (std::uint8_t& c : a) c = U8();
    }
    MatchSettings Settings() {
        MatchSettings s;
        s.halfLength = U8();
        s.rules = U32();
        s.seed = U64();
        s.commandBytes = U8();
        // After a short read the fields hold zeros that nobody sent, so their ranges are not
        // judged.
        if (!error_.empty()) return s;
        if (s.halfLength == 0) Fail("a half length of 0");
        // A size of 33 fails as "commands of 33 bytes (1 to 32)".
        if (s.commandBytes == 0 || s.commandBytes > kMaxCommandBytes)
            Fail("commands of " + std::to_string(s.commandBytes) + " bytes (1 to " + std::to_string(kMaxCommandBytes) +
                 ")");
        return s;
    }
    SideChoice Choice() {
        SideChoice c;
        c.team = U16();
        c.kit = U8();
        return c;
    }
    // Returns the value even when it is out of range; it must not be used as an index until Finish
    // has reported no error.
    Side ReadSide() {
        const std::uint8_t v = U8();
        if (v >= kSides && error_.empty()) Fail("side " + std::to_string(v));
        return static_cast<Side>(v);
    }
    // Accepts 0 to count - 1, so count is one more than the enum's highest value and has to grow
    // with the enum. With a count of 6, a 5 passes and a 6 fails as, for example, "wish 6".
    template <typename Enum>
    Enum ReadEnum(std::uint8_t count, const char* what) {
        const std::uint8_t v = U8();
        if (v >= count && error_.empty()) Fail(std::string(what) + " " + std::to_string(v));
        return static_cast<Enum>(v);
    }
    void Fail(std::string reason) {
        // Later failures are often only results of the first, so the first reason is kept.
        if (error_.empty()) error_ = std::move(reason);
    }
    // The error, with "too long" if bytes are left over.
    std::string Finish(const char* name) {
        // A ping has 8 bytes of fields; with 10 bytes after its type it ends as "ping: 2 bytes
        // after its end". An earlier failure takes precedence over this one.
        if (error_.empty() && at_ != bytes_.size()) Fail(std::to_string(bytes_.size() - at_) + " bytes after its end");
        return error_.empty() ? std::string() : std::string(name) + ": " + error_;
    }

private:
    std::uint64_t Little(int n) {
        // Compares with what is left instead of adding to at_; since at_ does not pass the size,
        // the subtraction cannot wrap.
        if (bytes_.size() - at_ < static_cast<std::size_t>(n)) {
            Fail("cut short");
            // Jumping to the end makes the next reads fail too and return 0, instead of picking up
            // a stray tail as a smaller field.
            at_ = bytes_.size();
            return 0;
        }
        std::uint64_t v = 0;
        // Widened before the shift, because the eighth byte of a U64 moves up by 56 bits. The
        // bytes 02 01 give 0x0102.
        for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(bytes_[at_ + i]) << (8 * i);
        at_ += static_cast<std::size_t>(n);
        return v;
    }
    std::span<const std::byte> bytes_;
    std::size_t at_ = 0;
    std::string error_;
};

// Splits the byte into two hex digits: 0x8a gives 8 and 10, so "type 0x8a".
std::string TypeName(std::uint8_t type) {
    static const char digits[] = "0123456789abcdef";
    return std::string("type 0x") + digits[type >> 4] + digits[type & 15];
}

// Checks only the protocol's own bounds. Whether the size is the one the room's settings ask for
// is tested in Relay::HandleCommand, since a decoder knows no room. If the frame number before the
// command was cut short, that reason stands and the empty command adds none.
void CheckCommand(Reader& in, const Bytes& command) {
    if (command.empty()) in.Fail("no command bytes");
    if (command.size() > kMaxCommandBytes)
        in.Fail(std::to_string(command.size()) + " command bytes (at most " + std::to_string(kMaxCommandBytes) + ")");
}

}  // namespace

// std::visit picks the overload for the alternative held, so a new kind of message does not
// compile until it has one here. The order of the calls in each overload is the wire format.
Bytes Encode(const PeerMessage& message) {
    struct Visit {
        Bytes operator()(const Hello& m) const {
            Writer w(kHello);
            w.U16(m.version);
            w.U8(static_cast<std::uint8_t>(m.wish));
            w.Array(m.room);
            w.Array(m.token);
            return w.Take();
        }
        Bytes operator()(const SetSettings& m) const {
            Writer w(kSetSettings);
            w.Settings(m.settings);
            return w.Take();
        }
        Bytes operator()(const SetChoice& m) const {
            Writer w(kSetChoice);
            w.Choice(m.choice);
            return w.Take();
        }
        // Ready carries no fields: the whole message is its type byte.
        Bytes operator()(const Ready&) const { return Writer(kReady).Take(); }
        Bytes operator()(const SendCommand& m) const {
            Writer w(kSendCommand);
            w.U32(m.frame);
            // Last, because only the end of the message marks the end of the command.
            w.Raw(m.command);
            return w.Take();
        }
        Bytes operator()(const SendDigest& m) const {
            Writer w(kSendDigest);
            w.U32(m.frame);
            w.U64(m.digest);
            return w.Take();
        }
        Bytes operator()(const Ping& m) const {
            Writer w(kPing);
            w.U32(m.nonce);
            w.U32(m.roundTripMicros);
            return w.Take();
        }
        Bytes operator()(const MatchEnded& m) const {
            Writer w(kMatchEnded);
            w.U32(m.frame);
            return w.Take();
        }
    };
    return std::visit(Visit{}, message);
}

// The same scheme for the relay's messages. Their lengths must fit the two-byte prefix that the
// relay puts before each one in a room's stream; the longest, a relayed command of 32 bytes, takes
// 38.
Bytes Encode(const RelayMessage& message) {
    struct Visit {
        Bytes operator()(const Welcome& m) const {
            Writer w(kWelcome);
            w.U8(static_cast<std::uint8_t>(m.role));
            w.Array(m.room);
            w.Array(m.token);
            w.U32(m.nextCommand);
            w.U32(m.nextDigest);
            // Written as exactly 0 or 1, the two values that the decoder lets through.
            w.U8(m.computer ? 1 : 0);
            w.U32(m.streamLength);
            return w.Take();
        }
        Bytes operator()(const Refused& m) const {
            Writer w(kRefused);
            w.U8(static_cast<std::uint8_t>(m.reason));
            return w.Take();
        }
        Bytes operator()(const RoomSettings& m) const {
            Writer w(kRoomSettings);
            w.Settings(m.settings);
            return w.Take();
        }
        Bytes operator()(const RoomChoice& m) const {
            Writer w(kRoomChoice);
            w.U8(static_cast<std::uint8_t>(m.side));
            w.Choice(m.choice);
            return w.Take();
        }
        Bytes operator()(const Start& m) const {
            Writer w(kStart);
            w.Settings(m.settings);
            // Home's choice first, then away's: the array is indexed by Side, and the sides
            // themselves are not sent.
            for (const SideChoice& c : m.choices) w.Choice(c);
            return w.Take();
        }
        Bytes operator()(const RelayedCommand& m) const {
            Writer w(kRelayedCommand);
            w.U8(static_cast<std::uint8_t>(m.side));
            w.U32(m.frame);
            w.Raw(m.command);
            return w.Take();
        }
        Bytes operator()(const RelayedDigest& m) const {
            Writer w(kRelayedDigest);
            w.U8(static_cast<std::uint8_t>(m.side));
            w.U32(m.frame);
            w.U64(m.digest);
            return w.Take();
        }
        Bytes operator()(const Pong& m) const {
            Writer w(kPong);
            w.U32(m.nonce);
            w.U32(m.peerRoundTripMicros);
            return w.Take();
        }
        Bytes operator()(const Notice& m) const {
            Writer w(kNotice);
            w.U8(static_cast<std::uint8_t>(m.kind));
            w.U8(static_cast<std::uint8_t>(m.side));
            w.U32(m.frame);
            return w.Take();
        }
    };
    return std::visit(Visit{}, message);
}

// Reads one message from a peer. The message field may be filled in even when error is set, so a
// caller has to test the result before using it.
Decoded<PeerMessage> DecodePeerMessage(std::span<const std::byte> bytes) {
    Decoded<PeerMessage> out;
    if (bytes.empty()) {
        out.error = "an empty message";
        return out;
    }
    // Tested before any field is read, so an oversized message costs no copying. The largest valid
    // one is a command of 32 bytes, at 37 with its type and frame.
    if (bytes.size() > kMaxPeerMessageBytes) {
        out.error = "a message of " + std::to_string(bytes.size()) + " bytes (at most " +
                    std::to_string(kMaxPeerMessageBytes) + ")";
        return out;
    }
    const auto type = static_cast<std::uint8_t>(bytes[0]);
    Reader in(bytes.subspan(1));
    switch (type) {
        case kHello: {
            Hello m;
            m.version = in.U16();
            m.wish = in.ReadEnum<Wish>(6, "wish");
            in.Array(m.room);
            in.Array(m.token);
            // A peer may send no code at all, so all zeros pass here, unlike in a welcome. The
            // test has to come before Finish, which takes the error as it stands.
            if (!IsNone(m.room) && !IsValidRoomCode(m.room)) in.Fail("a room code that is not six capital letters");
            out.error = in.Finish("hello");
            out.message = m;
            break;
        }
        case kSetSettings: {
            SetSettings m;
            m.settings = in.Settings();
            out.error = in.Finish("settings");
            out.message = m;
            break;
        }
        case kSetChoice: {
            SetChoice m;
            m.choice = in.Choice();
            out.error = in.Finish("choice");
            out.message = m;
            break;
        }
        case kReady:
            out.error = in.Finish("ready");
            out.message = Ready{};
            break;
        case kSendCommand: {
            SendCommand m;
            m.frame = in.U32();
            m.command = in.Rest();
            // Must run between Rest and Finish: Rest accepts any length, and a failure noted after
            // Finish would be lost.
            CheckCommand(in, m.command);
            out.error = in.Finish("command");
            out.message = std::move(m);
            break;
        }
        case kSendDigest: {
            SendDigest m;
            m.frame = in.U32();
            m.digest = in.U64();
            out.error = in.Finish("digest");
            out.message = m;
            break;
        }
        case kPing: {
            Ping m;
            m.nonce = in.U32();
            m.roundTripMicros = in.U32();
            out.error = in.Finish("ping");
            out.message = m;
            break;
        }
        case kMatchEnded: {
            MatchEnded m;
            m.frame = in.U32();
            out.error = in.Finish("match ended");
            out.message = m;
            break;
        }
        default:
            // The relay's own types land here too: 0x86 sent by a peer gives "a message of unknown
            // type 0x86". The message field keeps its default, an empty hello.
            out.error = "a message of unknown " + TypeName(type);
    }
    return out;
}

// The same for messages from the relay, and for those ReadStream cuts out of a finished match's
// stream. There is no limit on the whole length; each type's fields and Finish settle it.
Decoded<RelayMessage> DecodeRelayMessage(std::span<const std::byte> bytes) {
    Decoded<RelayMessage> out;
    if (bytes.empty()) {
        out.error = "an empty message";
        return out;
    }
    const auto type = static_cast<std::uint8_t>(bytes[0]);
    Reader in(bytes.subspan(1));
    switch (type) {
        case kWelcome: {
            Welcome m;
            m.role = in.ReadEnum<Role>(3, "role");
            in.Array(m.room);
            in.Array(m.token);
            m.nextCommand = in.U32();
            m.nextDigest = in.U32();
            // A count of 2 lets only 0 and 1 through, so a flag has a single encoding for each
            // value.
            m.computer = in.ReadEnum<std::uint8_t>(2, "computer flag") != 0;
            m.streamLength = in.U32();
            // Whoever is welcomed is in a room, so here a code of zeros is an error.
            if (!IsValidRoomCode(m.room)) in.Fail("a room code that is not six capital letters");
            out.error = in.Finish("welcome");
            out.message = m;
            break;
        }
        case kRefused: {
            Refused m;
            m.reason = in.ReadEnum<RefusalReason>(6, "reason");
            out.error = in.Finish("refused");
            out.message = m;
            break;
        }
        case kRoomSettings: {
            RoomSettings m;
            m.settings = in.Settings();
            out.error = in.Finish("room settings");
            out.message = m;
            break;
        }
        case kRoomChoice: {
            RoomChoice m;
            m.side = in.ReadSide();
            m.choice = in.Choice();
            out.error = in.Finish("room choice");
            out.message = m;
            break;
        }
        case kStart: {
            Start m;
            m.settings = in.Settings();
            // Fills the array in the order Encode wrote it, home and then away.
            for (SideChoice& c : m.choices) c = in.Choice();
            out.error = in.Finish("start");
            out.message = m;
            break;
        }
        case kRelayedCommand: {
            RelayedCommand m;
            m.side = in.ReadSide();
            m.frame = in.U32();
            m.command = in.Rest();
            CheckCommand(in, m.command);
            out.error = in.Finish("relayed command");
            out.message = std::move(m);
            break;
        }
        case kRelayedDigest: {
            RelayedDigest m;
            m.side = in.ReadSide();
            m.frame = in.U32();
            m.digest = in.U64();
            out.error = in.Finish("relayed digest");
            out.message = m;
            break;
        }
        case kPong: {
            Pong m;
            m.nonce = in.U32();
            m.peerRoundTripMicros = in.U32();
            out.error = in.Finish("pong");
            out.message = m;
            break;
        }
        case kNotice: {
            Notice m;
            m.kind = in.ReadEnum<NoticeKind>(8, "notice");
            m.side = in.ReadSide();
            m.frame = in.U32();
            out.error = in.Finish("notice");
            out.message = m;
            break;
        }
        default:
            out.error = "a message of unknown " + TypeName(type);
    }
    return out;
}

std::string ToString(const RoomCode& code) { return std::string(code.begin(), code.end()); }

bool ParseRoomCode(const std::string& text, RoomCode& code) {
    if (text.size() != kRoomCodeLetters) return false;
    RoomCode parsed{};
    for (std::size_t i = 0; i < kRoomCodeLetters; ++i) {
        // toupper is undefined for a negative char, hence the cast to unsigned char first.
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
        if (c < 'A' || c > 'Z') return false;
        parsed[i] = c;
    }
    // Assigned only when all six letters are good, so a failed parse leaves the caller's code as
    // it was. "abCdef" becomes ABCDEF; "abc12f" is refused at the 1.
    code = parsed;
    return true;
}

bool IsValidRoomCode(const RoomCode& code) {
    return std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool IsNone(const RoomCode& code) {
    return std::all_of(code.begin(), code.end(), [](char c) { return c == 0; });
}

bool IsNone(const SeatToken& token) {
    return std::all_of(token.begin(), token.end(), [](std::uint8_t b) { return b == 0; });
}

std::string SeatTokenText(const SeatToken& token) {
    std::string text;
    for (const std::uint8_t b : token) {
        // Two digits and the terminating zero that snprintf adds. The zero padding keeps every
        // byte at two digits (10 is "0a"), which ParseSeatToken needs to find byte i at 2 * i.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", b);
        text += pair;
    }
    return text;
}

bool ParseSeatToken(const std::string& text, SeatToken& token) {
    // The exact length, 32 characters for 16 bytes, keeps each offset in the loop inside the text.
    if (text.size() != 2 * token.size()) return false;
    for (std::size_t i = 0; i < token.size(); ++i) {
        unsigned value = 0;
        if (std::sscanf(text.c_str() + 2 * i, "%2x", &value) != 1) return false;
        token[i] = static_cast<std::uint8_t>(value);
    }
    return true;
}

}  // namespace Net
