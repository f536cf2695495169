// touchline serve: the web game's site over HTTP and the online matches' relay over WebSocket, on
// one port. It listens on loopback unless told otherwise, prints the address to open and the
// rooms as they come and go, keeps each finished room's match under its own folder, and ends
// cleanly on Ctrl-C.

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <csignal>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "net/RoomLog.h"
#include "net/lws/RelayServer.h"

namespace Touchline {
namespace {

struct ServeOptions {
    int port = 8080;
    std::string bind = "127.0.0.1";
    std::string site = TOUCHLINE_DEFAULT_SITE_DIR;
    std::string logs = "Saves/relay";
    Net::RelayLimits limits;
};

// A signal handler receives no context, so the server it should stop is reached through this
// pointer. It is set only while Serve is running the relay and owns nothing.
Net::RelayServer* running = nullptr;

// Asks the relay to stop; the cleaning up happens in Serve once Run returns. A signal that comes
// after `running` was cleared does nothing.
extern "C" void StopServing(int) {
    if (running) running->Stop();
}

// std::endl flushes each line, so the log appears at once even when the output goes to a pipe or a
// file.
void Print(const std::string& line) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    std::cout << stamp << ' ' << line << std::endl;
}

// The machine's own IPv4 addresses but loopback's: where a phone on the same network finds it.
std::vector<std::string> NetworkAddresses() {
    std::vector<std::string> addresses;
    ifaddrs* list = nullptr;
    // On failure the list is empty and Serve simply prints no network addresses.
    if (getifaddrs(&list) != 0) return addresses;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface may come without an address, so the pointer is tested before its family is
        // read. IPv6 entries are passed over.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        char text[INET_ADDRSTRLEN];
        if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
        if (std::string(text).rfind("127.", 0) == 0) continue;
        addresses.push_back(text);
    }
    freeifaddrs(list);
    return addresses;
}

// Each connection is a file: as many as the system lets this process have.
void RaiseFileLimit() {
    rlimit limit{};
    // A process may raise its soft limit up to the hard one without special rights. If that fails,
    // serving goes on with the old limit.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Builds the relay, prints where to reach it, then blocks in Run until a signal stops it. The file
// limit is raised first, before any connection can be taken.
int Serve(const CLI::App& command, const ServeOptions& options) {
    RaiseFileLimit();
    Net::ServerOptions server;
    server.port = options.port;
    server.bind = options.bind;
    server.site = options.site;
    server.limits = options.limits;
    server.log = Print;
    // Copied into the callback by value, so that it does not depend on `options` staying alive.
    const std::string logs = options.logs;
    server.roomFinished = [logs](const Net::FinishedRoom& room) {
        // Caught here so that a match that cannot be written costs only its log and a printed
        // line, and the exception does not travel into the relay.
        try {
            Print("room " + Net::ToString(room.code) + ": its match is kept in " +
                  Net::WriteRoomLog(logs, room).string());
        } catch (const std::exception& e) {
            Print("room " + Net::ToString(room.code) + ": its match could not be kept: " + e.what());
        }
    };
    std::unique_ptr<Net::RelayServer> relay;
    try {
        relay = std::make_unique<Net::RelayServer>(server);
    } catch (const std::exception& e) {
        return Fail(command, e.what(), kExitFailure);
    }
    // Asked of the relay, not taken from the options: with --port 0 the real port is known only
    // once it listens.
    const std::string port = std::to_string(relay->Port());
    if (options.bind == "0.0.0.0") {
        Print("serving on every network of this machine, port " + port);
        for (const std::string& address : NetworkAddresses()) Print("open http://" + address + ":" + port + "/");
        Print("or on this machine http://127.0.0.1:" + port + "/");
    } else {
        Print("open http://" + options.bind + ":" + port + "/");
    }
    Print("the relay is ws://" + (options.bind == "0.0.0.0" ? std::string("127.0.0.1") : options.bind) + ":" + port +
          "/; Ctrl-C stops it");

    // Set before the handlers are installed, so the first signal they catch already finds the
    // relay.
    running = relay.get();
    struct sigaction action {};
    action.sa_handler = StopServing;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    relay->Run();
    // Cleared before the relay is destroyed, because the handlers stay installed and a late Ctrl-C
    // must not reach a deleted object.
    running = nullptr;
    relay.reset();
    Print("stopped");
    return 0;
}

}  // namespace

Command AddServeCommand(CLI::App& program) {
    // Shared with the returned lambda, since parsing writes into it and Serve reads it later.
    auto options = std::make_shared<ServeOptions>();
    CLI::App* command =
        program.add_subcommand("serve", "Serve the web game and relay online matches on one port (HTTP and WebSocket)");
    command->add_option("--port", options->port, "The port (default 8080; 0: any free one)")
        ->check(CLI::Range(0, 65535));
    command
        ->add_option("--bind", options->bind,
                     "The address to listen on (default 127.0.0.1, this machine only; 0.0.0.0 lets a phone on "
                     "the same network join)")
        ->check(CLI::ValidIPV4);
    command->add_option("--site", options->site, "The web game's folder to serve (default: the web build's)");
    command->add_option("--logs", options->logs, "The folder for finished rooms' matches (default Saves/relay)");
    // This bounds memory: at 8 MB a room, the default 1000 rooms can hold up to about 8 GB.
    command
        ->add_option("--max-rooms", options->limits.maxRooms,
                     "Rooms held at once (default 1000; each holds at most 8 MB, its match's commands)")
        ->check(CLI::Range(1, 100000));
    command->add_option("--max-connections", options->limits.maxConnections, "Connections held at once (default 4000)")
        ->check(CLI::Range(1, 100000));
    return {command, [command, options] { return Serve(*command, *options); }};
}

}  // namespace Touchline
