// libFuzzer target: the online messages' decoders on arbitrary bytes, and the relay fed them as a
// stranger would. Whatever decodes must encode back to the same bytes; the relay must neither crash
// nor hold more than its limits allow. Seeds: one encoded message of each kind (fuzz/corpus/net).

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "net/Protocol.h"
#include "net/Relay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    if (const auto peer = Net::DecodePeerMessage(bytes)) {
        const Net::Bytes again = Net::Encode(peer.message);
        if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
            throw std::logic_error("a peer's message does not encode back to its bytes");
    }
    if (const auto relayed = Net::DecodeRelayMessage(bytes)) {
        const Net::Bytes again = Net::Encode(relayed.message);
        if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
            throw std::logic_error("a relay's message does not encode back to its bytes");
    }
    std::vector<Net::RelayMessage> stream;
    std::string error;
    (void)Net::ReadStream(bytes, stream, error);

    // The bytes as a run of messages from two connections into one relay: each message's first
    // byte says its length and sender, a little time passes between them.
    Net::Relay relay({}, {});
    const Net::ConnectionId a = relay.Open("a", 0), b = relay.Open("b", 0);
    double now = 0;
    for (std::size_t at = 0; at < size;) {
        const std::size_t length = std::min<std::size_t>(data[at] & 0x3f, size - at - 1);
        const Net::ConnectionId to = data[at] & 0x40 ? b : a;
        relay.Receive(to, bytes.subspan(at + 1, length), now);
        at += 1 + length;
        now += (data[at - 1] & 0x80) ? 1.0 : 0.01;
        relay.Tick(now);
        for (Net::ConnectionId id : relay.TakeWakeups())
            while (relay.Next(id)) relay.Written(id);
    }
    if (relay.Rooms() > 2 || relay.HeldBytes() > (1u << 20)) throw std::logic_error("the relay holds too much");
    return 0;
}
