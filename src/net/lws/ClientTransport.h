#pragma once
// The desktop's connection to a relay, on libwebsockets' client: ws://HOST:PORT[/PATH].

#include <deque>
#include <memory>
#include <string>

#include "net/Transport.h"

struct lws;
struct lws_context;

namespace Net {

class ClientTransport : public Transport {
public:
    // Starts connecting; a URL that is not ws://HOST:PORT closes it at once with the reason.
    explicit ClientTransport(const std::string& url);
    ~ClientTransport() override;
    ClientTransport(const ClientTransport&) = delete;
    ClientTransport& operator=(const ClientTransport&) = delete;

    Status GetStatus() const override { return status_; }
    void Send(std::span<const std::byte> message) override;
    bool Receive(Bytes& message) override;
    void Poll() override;
    std::string Error() const override { return error_; }

    // Closes the connection now, as a network fault would.
    void Close();

private:
    static int Callback(lws* wsi, int reason, void* user, void* in, std::size_t len);
    void Fail(const std::string& error);

    lws_context* context_ = nullptr;
    lws* wsi_ = nullptr;
    Status status_ = Status::Connecting;
    std::string error_;
    std::deque<Bytes> outgoing_;
    std::deque<Bytes> incoming_;
    Bytes partial_;
};

}  // namespace Net
