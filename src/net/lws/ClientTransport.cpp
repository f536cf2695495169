/*
 * Connects to a relay over libwebsockets and turns the library's callbacks into two queues of
 * whole messages. Poll drives it: servicing the context runs Callback, which fills incoming_ and
 * writes outgoing_ one message at a time. Send and Receive work on the queues, Send also asking
 * for a writable callback. Closed is final, and Fail keeps the first reason given.
 */
#include "net/lws/ClientTransport.h"

#include <libwebsockets.h>

#include <cstring>
#include <vector>

namespace Net {

namespace {
// The relay's longest message is a relayed command; anything longer is not the relay speaking.
constexpr std::size_t kMaxRelayMessageBytes = 64;
// Not read yet by the game: a game that stops reading stops the connection, not the memory.
constexpr std::size_t kMaxIncoming = 100000;
}  // namespace

ClientTransport::ClientTransport(const std::string& url) {
    // lws_parse_uri writes terminators into the text it splits, so it gets a writable copy; the
    // address and path found can point into it.
    std::vector<char> parsed(url.begin(), url.end());
    parsed.push_back('\0');
    const char* scheme = nullptr;
    const char* address = nullptr;
    const char* path = nullptr;
    int port = 0;
    if (lws_parse_uri(parsed.data(), &scheme, &address, &port, &path) || std::strcmp(scheme, "ws") != 0 || !*address ||
        port <= 0) {
        Fail("not a ws://HOST:PORT address: " + url);
        return;
    }
    // Static because the context keeps the pointer for as long as it lives.
    static const lws_protocols protocols[] = {
        {"touchline",
         [](lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t len) {
             return Callback(wsi, static_cast<int>(reason), user, in, len);
         },
         0, kMaxRelayMessageBytes, 0, nullptr, 0},
        {nullptr, nullptr, 0, 0, 0, nullptr, 0}};
    lws_set_log_level(LLL_ERR | LLL_WARN, nullptr);
    lws_context_creation_info info{};
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = protocols;
    info.options = LWS_SERVER_OPTION_DISABLE_IPV6;
    context_ = lws_create_context(&info);
    if (!context_) {
        Fail("cannot start the network client");
        return;
    }
    const std::string host = address;
    // The parser drops the path's leading slash: "play" becomes "/play" again here.
    const std::string fullPath = std::string("/") + path;
    lws_client_connect_info connect{};
    connect.context = context_;
    connect.address = host.c_str();
    connect.port = port;
    connect.path = fullPath.c_str();
    connect.host = host.c_str();
    connect.origin = host.c_str();
    connect.protocol = "touchline";
    // Comes back as `user` in this connection's callbacks, which is how Callback finds the object.
    connect.userdata = this;
    // Stored early in the connecting, so wsi_ is already set for callbacks that run inside the
    // call below.
    connect.pwsi = &wsi_;
    // A callback may have failed the connection within this call and left a more exact reason,
    // which then stays.
    if (!lws_client_connect_via_info(&connect) && status_ != Status::Closed) Fail("cannot connect to " + url);
}

ClientTransport::~ClientTransport() {
    // Closing the connection can still run Callback on this object, so it happens here, before the
    // members are gone.
    if (context_) lws_context_destroy(context_);
}

void ClientTransport::Send(std::span<const std::byte> message) {
    if (status_ == Status::Closed) return;
    outgoing_.emplace_back(message.begin(), message.end());
    if (wsi_ && status_ == Status::Open) lws_callback_on_writable(wsi_);
}

bool ClientTransport::Receive(Bytes& message) {
    if (incoming_.empty()) return false;
    message = std::move(incoming_.front());
    incoming_.pop_front();
    return true;
}

void ClientTransport::Poll() {
    // A negative wait: do what is pending and return. Each pass writes one message and reads what
    // came, so a few passes empty the queues of a frame.
    for (int pass = 0; pass < 32 && context_ && status_ != Status::Closed; ++pass) {
        const std::size_t received = incoming_.size();
        lws_service(context_, -1);
        // Goes on while something waits to be sent or the last pass brought something in; the
        // limit of 32 keeps a busy relay from holding up the frame.
        if (outgoing_.empty() && incoming_.size() == received) break;
    }
}

void ClientTransport::Close() {
    if (status_ == Status::Closed) return;
    // Set before the context is destroyed, so the close callback this causes cannot replace the
    // reason.
    Fail("closed");
    if (context_) {
        lws_context_destroy(context_);
        context_ = nullptr;
        wsi_ = nullptr;
    }
}

void ClientTransport::Fail(const std::string& error) {
    if (status_ == Status::Closed) return;
    status_ = Status::Closed;
    error_ = error;
}

int ClientTransport::Callback(lws* wsi, int reason, void* user, void* in, std::size_t len) {
    auto* self = static_cast<ClientTransport*>(user);
    // The library also calls with no user pointer, for events of the protocol and not of a
    // connection.
    if (!self) return 0;
    switch (static_cast<lws_callback_reasons>(reason)) {
        case LWS_CALLBACK_CLIENT_ESTABLISHED:
            self->status_ = Status::Open;
            if (!self->outgoing_.empty()) lws_callback_on_writable(wsi);
            return 0;
        case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
            self->Fail(in && len ? std::string(static_cast<const char*>(in), len)
                       : in      ? std::string(static_cast<const char*>(in))
                                 : "the connection failed");
            self->wsi_ = nullptr;
            return 0;
        case LWS_CALLBACK_CLIENT_RECEIVE: {
            // Counts what is collected, this piece and the rest of its frame, so a long message is
            // refused before it has arrived: 40 + 20 + 10 = 70 is over 64.
            if (self->partial_.size() + len + lws_remaining_packet_payload(wsi) > kMaxRelayMessageBytes ||
                self->incoming_.size() >= kMaxIncoming) {
                self->Fail("the relay sent what a relay does not");
                return -1;
            }
            const auto* bytes = static_cast<const std::byte*>(in);
            self->partial_.insert(self->partial_.end(), bytes, bytes + len);
            if (lws_is_final_fragment(wsi) && lws_remaining_packet_payload(wsi) == 0) {
                self->incoming_.push_back(std::move(self->partial_));
                // A moved-from vector has no promised content; the next message must start empty.
                self->partial_.clear();
            }
            return 0;
        }
        case LWS_CALLBACK_CLIENT_WRITEABLE: {
            if (self->outgoing_.empty()) return 0;
            const Bytes& message = self->outgoing_.front();
            // lws_write puts the frame's header into the LWS_PRE bytes in front of the payload, so
            // they must belong to the buffer.
            std::vector<unsigned char> buffer(LWS_PRE + message.size());
            std::memcpy(buffer.data() + LWS_PRE, message.data(), message.size());
            if (lws_write(wsi, buffer.data() + LWS_PRE, message.size(), LWS_WRITE_BINARY) <
                static_cast<int>(message.size())) {
                self->Fail("cannot write to the relay");
                return -1;
            }
            // `message` refers to this element, so it goes only after the write. One callback
            // writes one message; the rest need another callback.
            self->outgoing_.pop_front();
            if (!self->outgoing_.empty()) lws_callback_on_writable(wsi);
            return 0;
        }
        case LWS_CALLBACK_CLIENT_CLOSED:
            self->Fail("the relay closed the connection");
            self->wsi_ = nullptr;
            return 0;
        default:
            return 0;
    }
}

}  // namespace Net
