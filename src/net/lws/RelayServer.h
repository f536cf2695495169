#pragma once
// `touchline serve`'s server: one libwebsockets context on one port that serves the web game's
// site over HTTP and carries the relay's WebSocket protocol, "touchline", for the relay's logic
// (net/Relay.h). One thread; Stop() may be called from a signal handler.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "net/Relay.h"

struct lws_context;

namespace Net {

struct ServerOptions {
    int port = 8080;                 // 0: any free port (see Port())
    std::string bind = "127.0.0.1";  // the address to listen on
    std::string site;                // the folder served over HTTP; empty or missing: none
    RelayLimits limits;
    std::function<void(const std::string&)> log;            // the server's and the relay's lines
    std::function<void(const FinishedRoom&)> roomFinished;  // e.g. write its log file
};

class RelayServer {
public:
    // Listens at once; throws std::runtime_error if it cannot (a port in use, say).
    explicit RelayServer(ServerOptions options);
    ~RelayServer();
    RelayServer(const RelayServer&) = delete;
    RelayServer& operator=(const RelayServer&) = delete;

    int Port() const { return port_; }
    // Serves until Stop(); then ends the rooms being played, keeping their logs.
    void Run();
    // Safe from a signal handler and from another thread.
    void Stop();

    const Relay& GetRelay() const { return *relay_; }

    struct Impl;

private:
    ServerOptions options_;
    std::unique_ptr<Relay> relay_;
    std::unique_ptr<Impl> impl_;
    lws_context* context_ = nullptr;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
};

}  // namespace Net
