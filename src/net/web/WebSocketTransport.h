#pragma once
// The browser's connection to a relay: the page's WebSocket through Emscripten's
// emscripten/websocket.h (link -lwebsocket.js). Its events come from the browser between frames;
// Poll() has nothing to do.

#include <deque>
#include <string>

#include <emscripten/websocket.h>

#include "net/Transport.h"

namespace Net {

class WebSocketTransport : public Transport {
public:
    // Starts connecting to `url` (ws://HOST:PORT/, e.g. the server the page came from).
    explicit WebSocketTransport(const std::string& url);
    ~WebSocketTransport() override;
    WebSocketTransport(const WebSocketTransport&) = delete;
    WebSocketTransport& operator=(const WebSocketTransport&) = delete;

    Status GetStatus() const override { return status_; }
    void Send(std::span<const std::byte> message) override;
    bool Receive(Bytes& message) override;
    void Poll() override;
    std::string Error() const override { return error_; }

    // The relay of the page's own server: ws:// or wss:// on the page's host and port.
    static std::string PageRelayUrl();

private:
    static EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* self);
    static EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* event, void* self);
    static EM_BOOL OnError(int, const EmscriptenWebSocketErrorEvent*, void* self);
    static EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent* event, void* self);
    void Fail(const std::string& error);

    EMSCRIPTEN_WEBSOCKET_T socket_ = 0;
    Status status_ = Status::Connecting;
    std::string error_;
    std::deque<Bytes> outgoing_;  // while connecting
    std::deque<Bytes> incoming_;
};

}  // namespace Net
