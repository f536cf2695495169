// touchline_netstress: a stranger who sends a relay everything it must survive, over plain
// sockets so that it can also break the WebSocket framing itself: garbage, broken frames, a table
// of malformed messages, a 10 MB message, 10,000 messages a second and 500 connections at once.
// Each attack checks that the relay drops the sender (or, for the 500, holds them all), within a
// bounded time. It talks to one address, the relay's, which must be on this machine or in a
// network namespace the caller made. It prints one JSON line; exit status 0 if every check held.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "net/Protocol.h"

namespace {

struct Options {
    std::string host = "127.0.0.1";
    int port = 0;
    int connections = 500;
    int floodMessages = 10000;
    std::size_t hugeBytes = 10 * 1024 * 1024;
    int relayPid = 0;  // if given, its peak memory is reported
};

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

class Socket {
public:
    Socket() = default;
    explicit Socket(int fd) : fd_(fd) {}
    Socket(Socket&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Socket& operator=(Socket&& o) noexcept {
        std::swap(fd_, o.fd_);
        return *this;
    }
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    int fd() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

Socket Connect(const Options& o) {
    Socket s(::socket(AF_INET, SOCK_STREAM, 0));
    if (!s) return s;
    timeval timeout{3, 0};
    setsockopt(s.fd(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(s.fd(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    int one = 1;
    setsockopt(s.fd(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(o.port));
    inet_pton(AF_INET, o.host.c_str(), &address.sin_addr);
    if (::connect(s.fd(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return Socket();
    return s;
}

bool SendAll(const Socket& s, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::send(s.fd(), at, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SendAll(const Socket& s, const std::string& text) { return SendAll(s, text.data(), text.size()); }

// The opening handshake, as a browser would send it; true if the relay switched protocols.
bool Upgrade(const Socket& s, const Options& o) {
    const std::string request = "GET / HTTP/1.1\r\nHost: " + o.host + ":" + std::to_string(o.port) +
                                "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
                                "Sec-WebSocket-Protocol: touchline\r\n\r\n";
    if (!SendAll(s, request)) return false;
    std::string response;
    char c;
    // Bounded: a response header is short, and the socket times out.
    while (response.size() < 4096 && response.find("\r\n\r\n") == std::string::npos) {
        if (::recv(s.fd(), &c, 1, 0) != 1) return false;
        response += c;
    }
    return response.rfind("HTTP/1.1 101", 0) == 0;
}

// One client frame: FIN, the opcode, masked as a client's must be unless `masked` says otherwise.
std::string Frame(std::uint8_t opcode, const std::string& payload, bool masked = true, std::uint8_t rsv = 0) {
    std::string f;
    f += static_cast<char>(0x80 | rsv | opcode);
    const std::size_t n = payload.size();
    const char mask = masked ? static_cast<char>(0x80) : 0;
    if (n < 126) {
        f += static_cast<char>(mask | static_cast<char>(n));
    } else if (n < 65536) {
        f += static_cast<char>(mask | 126);
        f += static_cast<char>(n >> 8);
        f += static_cast<char>(n & 0xff);
    } else {
        f += static_cast<char>(mask | 127);
        for (int i = 7; i >= 0; --i) f += static_cast<char>((static_cast<std::uint64_t>(n) >> (8 * i)) & 0xff);
    }
    const char key[4] = {0x12, 0x34, 0x56, 0x78};
    if (masked) f.append(key, 4);
    for (std::size_t i = 0; i < n; ++i) f += masked ? static_cast<char>(payload[i] ^ key[i % 4]) : payload[i];
    return f;
}

std::string Binary(const Net::Bytes& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string HelloBytes(Net::Wish wish = Net::Wish::Play, std::uint16_t version = Net::kProtocolVersion) {
    Net::Hello hello;
    hello.wish = wish;
    hello.version = version;
    return Binary(Net::Encode(Net::PeerMessage{hello}));
}

// True if the relay closes the connection within `seconds` (reading and discarding what it sends).
bool ClosedWithin(const Socket& s, double seconds) {
    const double until = Now() + seconds;
    char buffer[4096];
    while (Now() < until) {
        pollfd p{s.fd(), POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::recv(s.fd(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0) return true;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return true;
    }
    return false;
}

bool StillOpen(const Socket& s) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(s.fd(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (n == 0) return false;
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

long PeakKilobytes(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

struct Report {
    int checks = 0, failures = 0;
    std::ostringstream failed;
    std::mutex mutex;  // the attacks run at once
    void Check(bool ok, const std::string& what) {
        const std::lock_guard<std::mutex> lock(mutex);
        ++checks;
        if (!ok) {
            ++failures;
            failed << (failures > 1 ? "; " : "") << what;
            std::cerr << "touchline_netstress: failed: " << what << "\n";
        }
    }
};

void Malformed(const Options& o, Report& report) {
    // Before or instead of a WebSocket: the relay must shut the door.
    const std::vector<std::pair<std::string, std::string>> raw = {
        {"garbage", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11) + std::string(200, '\xab')},
        {"a request line of 64 KB", "GET /" + std::string(65536, 'a') + " HTTP/1.1\r\n\r\n"},
    };
    for (const auto& [name, bytes] : raw) {
        Socket s = Connect(o);
        report.Check(s && (!SendAll(s, bytes) || ClosedWithin(s, 10)), "closes on " + name);
    }
    // Broken frames and malformed messages after a good handshake.
    Net::Hello wrongVersion;
    wrongVersion.version = 999;
    const std::vector<std::pair<std::string, std::string>> frames = {
        {"an unmasked frame", Frame(0x2, std::string("\x7f", 1), false)},
        {"a reserved opcode", Frame(0x3, "x")},
        {"reserved bits", Frame(0x2, HelloBytes(), true, 0x40)},
        {"a control frame of 200 bytes", Frame(0x9, std::string(200, 'p'))},
        {"a text message", Frame(0x1, "hello")},
        {"an empty message", Frame(0x2, "")},
        {"an unknown type", Frame(0x2, std::string("\x7f\x01\x02", 3))},
        {"a hello cut short", Frame(0x2, HelloBytes().substr(0, 10))},
        {"a hello too long", Frame(0x2, HelloBytes() + "x")},
        {"a relay's message", Frame(0x2, Binary(Net::Encode(Net::RelayMessage{Net::Pong{1, 2}})))},
        {"a command before a hello",
         Frame(0x2, Binary(Net::Encode(Net::PeerMessage{Net::SendCommand{0, Net::Bytes(8)}})))},
        {"two hellos", Frame(0x2, HelloBytes(Net::Wish::Watch)) + Frame(0x2, HelloBytes(Net::Wish::Watch))},
        {"a command from a watcher",
         Frame(0x2, HelloBytes(Net::Wish::Watch)) +
             Frame(0x2, Binary(Net::Encode(Net::PeerMessage{Net::SendCommand{0, Net::Bytes(8)}})))},
        {"settings from a watcher", Frame(0x2, HelloBytes(Net::Wish::Watch)) +
                                        Frame(0x2, Binary(Net::Encode(Net::PeerMessage{Net::SetSettings{}})))},
        {"another version", Frame(0x2, Binary(Net::Encode(Net::PeerMessage{wrongVersion})))},
    };
    for (const auto& [name, bytes] : frames) {
        Socket s = Connect(o);
        const bool upgraded = s && Upgrade(s, o);
        report.Check(upgraded && (!SendAll(s, bytes) || ClosedWithin(s, 10)), "drops " + name);
    }
}

void Huge(const Options& o, Report& report) {
    Socket s = Connect(o);
    if (!s || !Upgrade(s, o)) return report.Check(false, "connects for the huge message");
    // The header claims the whole size; the payload follows in pieces until the relay hangs up.
    std::string header;
    header += static_cast<char>(0x82);
    header += static_cast<char>(0x80 | 127);
    for (int i = 7; i >= 0; --i)
        header += static_cast<char>((static_cast<std::uint64_t>(o.hugeBytes) >> (8 * i)) & 0xff);
    header.append("\x01\x02\x03\x04", 4);
    std::size_t sent = 0;
    bool cut = !SendAll(s, header);
    const std::string piece(64 * 1024, 'z');
    while (!cut && sent < o.hugeBytes) {
        const std::size_t n = std::min(piece.size(), o.hugeBytes - sent);
        if (!SendAll(s, piece.data(), n))
            cut = true;
        else
            sent += n;
    }
    report.Check(cut || ClosedWithin(s, 10), "drops a message of " + std::to_string(o.hugeBytes) + " bytes");
}

void Flood(const Options& o, Report& report) {
    Socket s = Connect(o);
    if (!s || !Upgrade(s, o) || !SendAll(s, Frame(0x2, HelloBytes(Net::Wish::Watch))))
        return report.Check(false, "connects for the flood");
    // 10,000 pings in one second, in bursts of a hundred.
    const double began = Now();
    int sent = 0;
    bool cut = false;
    std::string burst;
    for (int i = 0; i < 100; ++i) burst += Frame(0x2, Binary(Net::Encode(Net::PeerMessage{Net::Ping{1, 0}})));
    while (!cut && sent < o.floodMessages && Now() - began < 5) {
        if (!SendAll(s, burst))
            cut = true;
        else
            sent += 100;
        const double due = began + static_cast<double>(sent) / o.floodMessages;
        if (due > Now()) std::this_thread::sleep_for(std::chrono::duration<double>(due - Now()));
    }
    report.Check(cut || ClosedWithin(s, 10),
                 "drops a sender of " + std::to_string(o.floodMessages) + " messages a second");
}

int Many(const Options& o, Report& report) {
    // Two players a room, in rooms of their own, each pinging as a peer does while the rest come.
    const std::string ping = Frame(0x2, Binary(Net::Encode(Net::PeerMessage{Net::Ping{0, 0}})));
    std::vector<Socket> sockets;
    double pinged = Now();
    for (int i = 0; i < o.connections; ++i) {
        if (Now() - pinged > 5) {
            for (const Socket& s : sockets) SendAll(s, ping);
            pinged = Now();
        }
        Net::Hello hello;
        hello.room[0] = 'Z';
        for (int k = 1, n = i / 2; k < 6; ++k, n /= 26)
            hello.room[static_cast<std::size_t>(k)] = static_cast<char>('A' + n % 26);
        Socket s = Connect(o);
        if (!s || !Upgrade(s, o) || !SendAll(s, Frame(0x2, Binary(Net::Encode(Net::PeerMessage{hello}))))) break;
        sockets.push_back(std::move(s));
    }
    // Held a while, pinging as a peer does, then all still there.
    for (int round = 0; round < 4; ++round) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const std::string ping =
            Frame(0x2, Binary(Net::Encode(Net::PeerMessage{Net::Ping{static_cast<std::uint32_t>(round), 0}})));
        for (const Socket& s : sockets) SendAll(s, ping);
    }
    int open = 0;
    for (const Socket& s : sockets) open += StillOpen(s) ? 1 : 0;
    report.Check(open == o.connections,
                 std::to_string(open) + " of " + std::to_string(o.connections) + " connections held");
    return open;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Sends a relay on this machine malformed, oversized, too frequent and too many connections",
                 "touchline_netstress"};
    Options o;
    app.add_option("--host", o.host, "The relay's address (default 127.0.0.1)");
    app.add_option("--port", o.port, "The relay's port")->required()->check(CLI::Range(1, 65535));
    app.add_option("--connections", o.connections, "Connections held at once")->check(CLI::Range(1, 20000));
    app.add_option("--flood", o.floodMessages, "Messages sent in one second")->check(CLI::Range(100, 100000));
    app.add_option("--huge", o.hugeBytes, "The size of the huge message")->check(CLI::Range(65536, 100 << 20));
    app.add_option("--relay-pid", o.relayPid, "The relay's process, to report its peak memory");
    CLI11_PARSE(app, argc, argv);
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    Report report;
    const long before = o.relayPid ? PeakKilobytes(o.relayPid) : -1;
    const double began = Now();
    // All at once, as strangers would: the three attacks beside the many connections.
    std::thread malformed([&] { Malformed(o, report); });
    std::thread huge([&] { Huge(o, report); });
    std::thread flood([&] { Flood(o, report); });
    malformed.join();
    huge.join();
    flood.join();
    const int held = Many(o, report);
    const long after = o.relayPid ? PeakKilobytes(o.relayPid) : -1;
    std::cout << "{\"checks\": " << report.checks << ", \"failures\": " << report.failures
              << ", \"connectionsHeld\": " << held << ", \"relayPeakKilobytesBefore\": " << before
              << ", \"relayPeakKilobytes\": " << after << ", \"seconds\": " << Now() - began << ", \"failed\": \""
              << report.failed.str() << "\"}" << std::endl;
    return report.failures == 0 ? 0 : 1;
}
