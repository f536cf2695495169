// The online messages: every one survives its encoding, and the decoder refuses each kind of bad
// message with a reason instead of reading it.

#include <gtest/gtest.h>

#include <set>

#include "net/Protocol.h"
#include "net/SecureRandom.h"

namespace {

using Net::Bytes;

// std::byte has no implicit conversion from int, so each value is cast one by one. Keep the values
// within 0 to 255, as the cast drops the higher bits.
Bytes Of(std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values) bytes.push_back(static_cast<std::byte>(v));
    return bytes;
}

// The first argument is taken by value, so extending it leaves the caller's bytes alone and one
// encoded message can serve several cases.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Net::RoomCode kCode = {'Q', 'W', 'E', 'R', 'T', 'Y'};

TEST(Protocol, EveryMessageDecodesToWhatWasEncoded) {
    Net::SeatToken token{};
    // The values count up from 0xf0, so bytes that were swapped, shifted or sign-extended on the
    // way would no longer compare equal.
    for (std::size_t i = 0; i < token.size(); ++i) token[i] = static_cast<std::uint8_t>(0xf0 + i);
    // The wide fields have their top bit set, and the 64-bit one has no two hex digits alike, so a
    // narrowed or reordered field cannot come back equal by luck.
    const Net::MatchSettings settings{3, 0x80000001u, 0xfedcba9876543210ull, 32};
    // Fields are pushed to their ends where they have them: 65535 and 255 in a choice, the
    // greatest 32-bit frame, and commands of 32 bytes and of 1 byte. Nothing here notices a
    // message type left off the list, so a new one has to be added by hand.
    const std::vector<Net::PeerMessage> peer = {
        Net::Hello{Net::kProtocolVersion, Net::Wish::Away, kCode, token},
        Net::Hello{},  // a new room, no token
        Net::Hello{Net::kProtocolVersion, Net::Wish::WatchExisting, kCode, {}},
        Net::SetSettings{settings},
        Net::SetChoice{{65535, 255}},
        Net::Ready{},
        Net::SendCommand{0xffffffffu, Bytes(32, std::byte{0xee})},
        Net::SendCommand{7, Bytes(1, std::byte{0})},
        Net::SendDigest{60, 0x0123456789abcdefull},
        Net::Ping{42, 160000},
        Net::MatchEnded{10799},
    };
    for (const Net::PeerMessage& m : peer) {
        // The index is that of the variant's alternative, not the place in the list: all three
        // hellos fail under the same number.
        SCOPED_TRACE(m.index());
        const auto decoded = Net::DecodePeerMessage(Net::Encode(m));
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(decoded.message, m);
        // The decoder refuses a longer message whatever is in it, so an encoder that outgrew the
        // limit would produce messages its own side cannot deliver.
        EXPECT_LE(Net::Encode(m).size(), Net::kMaxPeerMessageBytes);
    }
    const std::vector<Net::RelayMessage> relay = {
        Net::Welcome{Net::Role::Away, kCode, token, 1234, 61, true, 99},
        Net::Refused{Net::RefusalReason::RoomOver},
        Net::Refused{Net::RefusalReason::NoSuchRoom},
        Net::RoomSettings{settings},
        Net::RoomChoice{Net::Side::Away, {9, 2}},
        Net::Start{settings, {Net::SideChoice{1, 2}, Net::SideChoice{3, 4}}},
        Net::RelayedCommand{Net::Side::Away, 5, Bytes(32, std::byte{1})},
        Net::RelayedDigest{Net::Side::Home, 120, 77},
        Net::Pong{42, 80000},
        Net::Notice{Net::NoticeKind::Computer, Net::Side::Away, 900},
    };
    for (const Net::RelayMessage& m : relay) {
        SCOPED_TRACE(m.index());
        const auto decoded = Net::DecodeRelayMessage(Net::Encode(m));
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(decoded.message, m);
    }
}

TEST(Protocol, BadMessagesAreRefusedWithTheirReason) {
    const Bytes hello = Net::Encode(Net::PeerMessage{Net::Hello{Net::kProtocolVersion, Net::Wish::Play, kCode, {}}});
    Bytes lowercase = hello;
    // Byte 4 lies in the room code. A typed code may be in small letters, but an encoded one may
    // not.
    lowercase[4] = static_cast<std::byte>('w');
    Bytes badWish = hello;
    // Byte 3 is the wish, and the refusal quotes its value.
    badWish[3] = std::byte{6};
    const Bytes settings = Net::Encode(Net::PeerMessage{Net::SetSettings{{1, 0, 0, 8}}});
    // Byte 1 of the settings is the half length and the last byte is the command size. The copies
    // set 0 for the first, and 33 and 0 for the second, one step outside 1 to 32 on either side.
    Bytes noHalf = settings, bigCommands = settings, noCommands = settings;
    noHalf[1] = std::byte{0};
    bigCommands.back() = std::byte{33};
    noCommands.back() = std::byte{0};
    // Each reason is only a part of the error expected. The 33-byte command is 1 + 4 + 33 = 38
    // bytes in all, under the general limit of 64, so it is the command's own bound that must stop
    // it.
    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"nothing", {}, "an empty message"},
        {"an unknown type", Of({0x7f}), "unknown type 0x7f"},
        {"a relay's type", Net::Encode(Net::RelayMessage{Net::Pong{}}), "unknown type 0x88"},
        {"too long for any message", Bytes(65, std::byte{1}), "a message of 65 bytes (at most 64)"},
        {"a hello cut short", Bytes(hello.begin(), hello.end() - 1), "hello: cut short"},
        {"a hello with a byte more", Concat(hello, Of({0})), "hello: 1 bytes after its end"},
        {"a code in small letters", lowercase, "not six capital letters"},
        {"an unknown wish", badWish, "hello: wish 6"},
        {"a half length of 0", noHalf, "settings: a half length of 0"},
        {"commands too long", bigCommands, "commands of 33 bytes (1 to 32)"},
        {"commands of no bytes", noCommands, "commands of 0 bytes"},
        {"a choice cut short", Of({0x03, 1, 0}), "choice: cut short"},
        {"ready with a byte", Of({0x04, 0}), "ready: 1 bytes after its end"},
        {"a command with no bytes", Of({0x05, 1, 0, 0, 0}), "command: no command bytes"},
        {"a command of 33 bytes", Concat(Of({0x05, 1, 0, 0, 0}), Bytes(33, std::byte{2})), "33 command bytes"},
        {"a digest cut short", Of({0x06, 0, 0, 0, 0, 1, 2, 3}), "digest: cut short"},
        {"a ping with a byte more", Of({0x07, 1, 2, 3, 4, 5, 6, 7, 8, 9}), "ping: 1 bytes after its end"},
        {"an end without its frame", Of({0x08, 1}), "match ended: cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = Net::DecodePeerMessage(c.bytes);
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << decoded.error;
    }
}

TEST(Protocol, ThePeerRefusesWhatARelayWouldNeverSend) {
    // Relay types have the high bit set and peer types do not, so a message sent the wrong way is
    // an unknown type. The filler of 'A' makes a valid room code, which leaves the role of 3 to be
    // refused; the filler of zeros passes with role 0 and fails as a code.
    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"a peer's message", Net::Encode(Net::PeerMessage{Net::Ready{}}), "unknown type 0x04"},
        {"a side of 2", Of({0x84, 2, 0, 0, 0}), "side 2"},
        {"a notice of an unknown kind", Of({0x89, 8, 0, 0, 0, 0, 0}), "notice 8"},
        {"a role of 3", Concat(Of({0x81, 3}), Bytes(35, std::byte{'A'})), "role 3"},
        {"a welcome to no room", Concat(Of({0x81, 0}), Bytes(35, std::byte{0})), "not six capital letters"},
        {"a refusal for no reason known", Of({0x82, 6}), "reason 6"},
        {"a relayed command cut short", Of({0x86, 0, 1, 0}), "cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = Net::DecodeRelayMessage(c.bytes);
        ASSERT_FALSE(decoded);
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << decoded.error;
    }
}

TEST(Protocol, RoomCodesAreTypedInEitherCase) {
    Net::RoomCode code{};
    EXPECT_TRUE(Net::ParseRoomCode("qwErty", code));
    EXPECT_EQ(code, kCode);
    // The last one has five letters but six bytes in UTF-8, so a check of the length alone would
    // let it through.
    for (const char* bad : {"", "QWERT", "QWERTYU", "QWE RT", "QWERT1", "QWÉRT"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Net::ParseRoomCode(bad, code));
    }
    EXPECT_EQ(code, kCode) << "a refused code leaves the last one";
}

TEST(Protocol, DrawnCodesUseEveryLetterAndDoNotRepeat) {
    std::set<Net::RoomCode> codes;
    std::set<char> letters;
    for (int i = 0; i < 2000; ++i) {
        const Net::RoomCode code = Net::DrawRoomCode();
        ASSERT_TRUE(Net::IsValidRoomCode(code));
        codes.insert(code);
        letters.insert(code.begin(), code.end());
    }
    // 2000 codes among 26^6: a repeat would be a one in a thousand chance.
    EXPECT_GE(codes.size(), 1999u);
    // 2000 codes hold 12000 letters, about 460 of each if the draw is even, so a missing letter
    // means the draw cannot reach it.
    EXPECT_EQ(letters.size(), 26u);
    EXPECT_NE(Net::DrawSeatToken(), Net::DrawSeatToken());
}

}  // namespace
