/*
 * Connects the browser's game to a relay through Emscripten's WebSocket calls. The browser's
 * events run OnOpen, OnMessage, OnError and OnClose, which set status_ and fill incoming_ for the
 * game to read in its own time. What is sent while connecting waits in outgoing_ until OnOpen;
 * later messages go straight to the socket. The first failure closes the transport for good.
 */
#include "net/web/WebSocketTransport.h"

#include <emscripten.h>

#include <vector>

namespace Net {

namespace {
// As the desktop's: the relay's messages are short, and a game that stops reading stops the
// connection, not the page's memory.
constexpr std::size_t kMaxRelayMessageBytes = 64;
// At 64 bytes a message, at most 6.4 million bytes of payload wait here.
constexpr std::size_t kMaxIncoming = 100000;
}  // namespace

WebSocketTransport::WebSocketTransport(const std::string& url) {
    if (!emscripten_websocket_is_supported()) {
        Fail("this browser has no WebSocket");
        return;
    }
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = url.c_str();
    attributes.protocols = "touchline";
    attributes.createOnMainThread = EM_TRUE;
    const EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
    // Failures are zero or negative; socket_ then stays 0 and the destructor leaves it alone.
    if (socket <= 0) {
        Fail("cannot connect to " + url);
        return;
    }
    socket_ = socket;
    // Setting the callbacks after the socket's creation loses nothing: the browser delivers events
    // once this code has returned to it.
    emscripten_websocket_set_onopen_callback(socket_, this, OnOpen);
    emscripten_websocket_set_onmessage_callback(socket_, this, OnMessage);
    emscripten_websocket_set_onerror_callback(socket_, this, OnError);
    emscripten_websocket_set_onclose_callback(socket_, this, OnClose);
}

WebSocketTransport::~WebSocketTransport() {
    if (socket_ > 0) {
        // The callbacks hold this object's address, so they are removed before closing; the close
        // event would otherwise reach an object that is gone.
        emscripten_websocket_set_onopen_callback(socket_, nullptr, nullptr);
        emscripten_websocket_set_onmessage_callback(socket_, nullptr, nullptr);
        emscripten_websocket_set_onerror_callback(socket_, nullptr, nullptr);
        emscripten_websocket_set_onclose_callback(socket_, nullptr, nullptr);
        emscripten_websocket_close(socket_, 1000, "");
        emscripten_websocket_delete(socket_);
    }
}

void WebSocketTransport::Send(std::span<const std::byte> message) {
    if (status_ == Status::Closed) return;
    if (status_ == Status::Connecting) {
        outgoing_.emplace_back(message.begin(), message.end());
        return;
    }
    // The send function takes a pointer to non-const data, hence the copy.
    std::vector<std::byte> copy(message.begin(), message.end());
    if (emscripten_websocket_send_binary(socket_, copy.data(), static_cast<std::uint32_t>(copy.size())) !=
        EMSCRIPTEN_RESULT_SUCCESS)
        Fail("cannot write to the relay");
}

bool WebSocketTransport::Receive(Bytes& message) {
    if (incoming_.empty()) return false;
    message = std::move(incoming_.front());
    incoming_.pop_front();
    return true;
}

void WebSocketTransport::Poll() {}

std::string WebSocketTransport::PageRelayUrl() {
    const char* url =
        emscripten_run_script_string("(location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/'");
    return url ? url : "";
}

EM_BOOL WebSocketTransport::OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* user) {
    auto* self = static_cast<WebSocketTransport*>(user);
    // Set before the loop, or Send would put the messages back into the queue. A failed send
    // closes the transport and ends the loop.
    self->status_ = Status::Open;
    while (!self->outgoing_.empty() && self->status_ == Status::Open) {
        Bytes message = std::move(self->outgoing_.front());
        self->outgoing_.pop_front();
        self->Send(message);
    }
    return EM_TRUE;
}

EM_BOOL WebSocketTransport::OnMessage(int, const EmscriptenWebSocketMessageEvent* event, void* user) {
    auto* self = static_cast<WebSocketTransport*>(user);
    if (event->isText || event->numBytes > kMaxRelayMessageBytes || self->incoming_.size() >= kMaxIncoming) {
        // Fails before closing, so the close event that follows cannot replace this reason. 1008
        // is WebSocket's code for a policy violation.
        self->Fail("the relay sent what a relay does not");
        emscripten_websocket_close(self->socket_, 1008, "");
        return EM_TRUE;
    }
    const auto* bytes = reinterpret_cast<const std::byte*>(event->data);
    // Copied, because the event's data is gone after the callback.
    self->incoming_.emplace_back(bytes, bytes + event->numBytes);
    return EM_TRUE;
}

EM_BOOL WebSocketTransport::OnError(int, const EmscriptenWebSocketErrorEvent*, void* user) {
    // The browser tells no cause here; the close event that follows finds the status already
    // Closed.
    static_cast<WebSocketTransport*>(user)->Fail("the connection failed");
    return EM_TRUE;
}

EM_BOOL WebSocketTransport::OnClose(int, const EmscriptenWebSocketCloseEvent* event, void* user) {
    auto* self = static_cast<WebSocketTransport*>(user);
    self->Fail(event->wasClean ? "the relay closed the connection" : "the connection was lost");
    return EM_TRUE;
}

void WebSocketTransport::Fail(const std::string& error) {
    if (status_ == Status::Closed) return;
    status_ = Status::Closed;
    error_ = error;
}

}  // namespace Net
