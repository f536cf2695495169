/*
 * Runs one libwebsockets context that serves a folder over HTTP and carries the relay's messages
 * over WebSocket. Callback passes connection events to the Relay; WakeWriters then asks for
 * writable callbacks for the connections that have something to send, and each such callback sends
 * one message. Tick gives the Relay the time through the same loop, so network events and timer
 * share the thread in Run. Stop may come from elsewhere: it sets a flag and wakes that loop.
 */
#include "net/lws/RelayServer.h"

#include <libwebsockets.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace Net {

namespace {

// Seconds on a clock that never goes back, so a change of the system's time does not disturb the
// relay. Its zero is arbitrary: only differences mean something.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// libwebsockets' own warnings and errors, into the server's log.
std::function<void(const std::string&)>* lwsLog = nullptr;
// The library's log callback carries no user pointer, so the log function is reached through the
// variable above. Line ends are cut before the text is passed on.
void LwsLogLine(int, const char* line) {
    if (!lwsLog || !*lwsLog) return;
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    (*lwsLog)("libwebsockets: " + text);
}

// Files the site has that libwebsockets does not know the type of.
const lws_protocol_vhost_options kDataType = {nullptr, nullptr, ".data", "application/octet-stream"};
// The first member links to the next entry, so the list is built from its end: .wasm leads to
// .webmanifest, which leads to .data.
const lws_protocol_vhost_options kManifestType = {&kDataType, nullptr, ".webmanifest", "application/manifest+json"};
const lws_protocol_vhost_options kWasmType = {&kManifestType, nullptr, ".wasm", "application/wasm"};
// On every HTTP answer: the web game's page looks for it to know that its server relays matches.
const lws_protocol_vhost_options kRelayHeader = {nullptr, nullptr, "x-touchline-relay:", "1"};

// The library allocates this for a connection as zeroed memory and runs no constructor, so it must
// stay plain data. The fragments, which need a real Bytes, are kept in Impl::Open.
struct Session {
    ConnectionId id;  // 0 until the connection is open
};

constexpr double kTickSeconds = 0.1;

}  // namespace

// Holds what libwebsockets points to while it runs: the protocols, the mount, the site's path and
// the timer. It must therefore outlive the context and stay at one address, which the unique_ptr
// gives.
struct RelayServer::Impl {
    RelayServer* server = nullptr;
    struct Open {
        lws* wsi = nullptr;
        Bytes partial;  // a message arriving in fragments
    };
    std::unordered_map<ConnectionId, Open> open;
    lws_sorted_usec_list_t tick{};
    lws_http_mount mount{};
    std::string site;
    lws_protocols protocols[2]{};

    // One connection's event can give others something to write. An id whose connection has gone
    // meanwhile is not found and is passed over.
    void WakeWriters() {
        for (ConnectionId id : server->relay_->TakeWakeups()) {
            const auto found = open.find(id);
            if (found != open.end()) lws_callback_on_writable(found->second.wsi);
        }
    }

    static void Tick(lws_sorted_usec_list_t* sul) {
        // `tick` is a member of Impl, so the object's address follows from the timer's.
        Impl* impl = lws_container_of(sul, Impl, tick);
        impl->server->relay_->Tick(Now());
        impl->WakeWriters();
        // A scheduled timer fires once; without this line the relay would get no further ticks.
        lws_sul_schedule(impl->server->context_, 0, &impl->tick, Tick,
                         static_cast<lws_usec_t>(kTickSeconds * LWS_US_PER_SEC));
    }

    static int Callback(lws* wsi, lws_callback_reasons reason, void* user, void* in, std::size_t len) {
        auto* impl = static_cast<Impl*>(lws_context_user(lws_get_context(wsi)));
        auto* session = static_cast<Session*>(user);
        Relay& relay = *impl->server->relay_;
        switch (reason) {
            case LWS_CALLBACK_ESTABLISHED: {
                char peer[64] = "?";
                lws_get_peer_simple(wsi, peer, sizeof peer);
                session->id = relay.Open(peer, Now());
                // Id 0 is a refusal. The session keeps it, so the closing below does not report a
                // connection the relay never took.
                if (!session->id) return -1;
                impl->open[session->id].wsi = wsi;
                return 0;
            }
            case LWS_CALLBACK_RECEIVE: {
                const auto found = impl->open.find(session->id);
                if (found == impl->open.end()) return -1;
                Bytes& partial = found->second.partial;
                if (!lws_frame_is_binary(wsi)) {
                    relay.Reject(session->id, "sent a text message");
                } else if (partial.size() + len + lws_remaining_packet_payload(wsi) > kMaxPeerMessageBytes) {
                    // Refused before the rest of it is read.
                    relay.Reject(session->id,
                                 "sent a message of more than " + std::to_string(kMaxPeerMessageBytes) + " bytes");
                } else {
                    const auto* bytes = static_cast<const std::byte*>(in);
                    partial.insert(partial.end(), bytes, bytes + len);
                    // A message can come in several frames and a frame in several pieces; only the
                    // last piece of the last frame completes it.
                    if (lws_is_final_fragment(wsi) && lws_remaining_packet_payload(wsi) == 0) {
                        relay.Receive(session->id, partial, Now());
                        partial.clear();
                    }
                }
                // Comes before the close check, so connections other than this one are woken even
                // when this one ends here.
                impl->WakeWriters();
                if (relay.ShouldClose(session->id)) {
                    lws_close_reason(wsi, LWS_CLOSE_STATUS_POLICY_VIOLATION, nullptr, 0);
                    return -1;
                }
                return 0;
            }
            case LWS_CALLBACK_SERVER_WRITEABLE: {
                // Waiting messages go out before the close check below is reached. Written is told
                // only after the whole message was taken by the library.
                if (const auto next = relay.Next(session->id)) {
                    std::vector<unsigned char> buffer(LWS_PRE + next->size());
                    std::memcpy(buffer.data() + LWS_PRE, next->data(), next->size());
                    if (lws_write(wsi, buffer.data() + LWS_PRE, next->size(), LWS_WRITE_BINARY) <
                        static_cast<int>(next->size()))
                        return -1;
                    relay.Written(session->id);
                    // Also asks when only the closing is left, since that happens in a further
                    // callback.
                    if (relay.Next(session->id) || relay.ShouldClose(session->id)) lws_callback_on_writable(wsi);
                    return 0;
                }
                if (relay.ShouldClose(session->id)) {
                    lws_close_reason(wsi, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
                    return -1;
                }
                return 0;
            }
            case LWS_CALLBACK_CLOSED:
                if (session->id) {
                    relay.Closed(session->id, Now());
                    // Erased before WakeWriters, which must not find the dead connection's
                    // pointer.
                    impl->open.erase(session->id);
                    session->id = 0;
                    impl->WakeWriters();
                }
                return 0;
            // The wake-up from Stop arrives here; Run looks at its flag once lws_service returns.
            case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
                return 0;
            default:
                // HTTP: the site's files, served by the mount.
                return lws_callback_http_dummy(wsi, reason, user, in, len);
        }
    }
};

RelayServer::RelayServer(ServerOptions options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {
    // The relay and impl_->server are set before the context exists, because creating it already
    // runs Callback, which follows both.
    relay_ = std::make_unique<Relay>(options_.limits, Relay::Hooks{options_.log, options_.roomFinished});
    impl_->server = this;

    lwsLog = &options_.log;
    lws_set_log_level(LLL_ERR | LLL_WARN, LwsLogLine);

    // The WebSocket protocol first: a client that names none gets it too.
    impl_->protocols[0] = {"touchline", Impl::Callback, sizeof(Session), kMaxPeerMessageBytes, 0, nullptr, 0};
    impl_->protocols[1] = {nullptr, nullptr, 0, 0, 0, nullptr, 0};  // this version has no list terminator macro

    lws_context_creation_info info{};
    info.port = options_.port;
    info.iface = options_.bind.c_str();
    info.protocols = impl_->protocols;
    info.user = impl_.get();
    info.options = LWS_SERVER_OPTION_DISABLE_IPV6;
    info.headers = &kRelayHeader;
    if (!options_.site.empty() && std::filesystem::is_directory(options_.site)) {
        // Kept in Impl because the mount stores a pointer to the characters, not a copy.
        impl_->site = std::filesystem::absolute(options_.site).string();
        lws_http_mount& mount = impl_->mount;
        mount.mountpoint = "/";
        mount.mountpoint_len = 1;
        mount.origin = impl_->site.c_str();
        mount.def = "index.html";
        mount.origin_protocol = LWSMPRO_FILE;
        mount.extra_mimetypes = &kWasmType;
        info.mounts = &mount;
    } else if (options_.log) {
        options_.log("no site at " + (options_.site.empty() ? std::string("(none given)") : options_.site) +
                     ": only the relay is served");
    }
    context_ = lws_create_context(&info);
    if (!context_) throw std::runtime_error("cannot listen on " + options_.bind + ":" + std::to_string(options_.port));
    lws_vhost* vhost = lws_get_vhost_by_name(context_, "default");
    // With port 0 the system chooses one, so the real number is asked of the vhost, which is named
    // "default" when no name is given.
    port_ = vhost ? lws_get_vhost_listen_port(vhost) : options_.port;
    if (port_ <= 0) {
        // A constructor that throws gets no destructor call, so the context is ended here.
        lws_context_destroy(context_);
        context_ = nullptr;
        throw std::runtime_error("cannot listen on " + options_.bind + ":" + std::to_string(options_.port));
    }
    lws_sul_schedule(context_, 0, &impl_->tick, Impl::Tick, static_cast<lws_usec_t>(kTickSeconds * LWS_US_PER_SEC));
}

RelayServer::~RelayServer() {
    // Goes first: closing its connections runs Callback, which needs the relay and Impl, and may
    // log.
    if (context_) lws_context_destroy(context_);
    lwsLog = nullptr;
}

void RelayServer::Run() {
    while (!stopping_.load()) {
        // Waits for network events, the timer or the wake-up from Stop.
        if (lws_service(context_, 0) < 0) break;
    }
    relay_->Shutdown();
}

void RelayServer::Stop() {
    // Set before the wake-up, or the loop could wake, miss the flag and wait again.
    stopping_.store(true);
    if (context_) lws_cancel_service(context_);
}

}  // namespace Net
