#pragma once
// A connection to the relay as the game sees it: whole binary messages out and in, pumped by the
// game's own loop without waiting. The desktop's is on libwebsockets, the browser's on the page's
// WebSocket; tests use one with no network at all.

#include <span>
#include <string>

#include "net/Protocol.h"

namespace Net {

class Transport {
public:
    enum class Status { Connecting, Open, Closed };
    virtual ~Transport() = default;

    virtual Status GetStatus() const = 0;
    // Queued while connecting; ignored once closed.
    virtual void Send(std::span<const std::byte> message) = 0;
    // Takes the next whole message received, if there is one.
    virtual bool Receive(Bytes& message) = 0;
    // Does the network's pending work (connecting, writing, reading) without waiting.
    virtual void Poll() = 0;
    // Why it closed, for the person; empty while it has not.
    virtual std::string Error() const = 0;
};

}  // namespace Net
