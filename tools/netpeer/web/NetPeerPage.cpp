// The synthetic peer in the browser: the same match as touchline_netpeer's (SyntheticMatch.h),
// through the page's WebSocket to the relay of the server the page came from. Its query says the
// room, the match's length and the side; when the match is over, window.netpeerResult holds what
// it saw as JSON, as the desktop peer prints it.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>

#include "../SyntheticMatch.h"
#include "net/LockstepSession.h"
#include "net/web/WebSocketTransport.h"

namespace {

struct Peer {
    std::unique_ptr<Net::WebSocketTransport> transport;
    std::unique_ptr<Net::LockstepSession> session;
    std::uint32_t frames = 600;
    std::uint64_t seed = 1, state = 1, tick = 0;
    double clockOrigin = -1;
    bool lobbyDone = false, ended = false, reported = false, wasCatchingUp = false;
    int minDelay = 99, maxDelay = 0;
};
Peer peer;

std::string Query(const char* name) {
    const std::string script = std::string("new URLSearchParams(location.search).get('") + name + "') || ''";
    return emscripten_run_script_string(script.c_str());
}

double Now() { return emscripten_get_now() / 1000; }

EM_JS(void, ShowResult, (const char* json), {
    window.netpeerResult = UTF8ToString(json);
    document.getElementById('status').textContent = window.netpeerResult;
});

void Report() {
    const auto& outcome = peer.session->Outcome();
    const Net::Role role = peer.session->GetRole();
    char json[512];
    std::snprintf(json, sizeof json,
                  "{\"role\": \"%s\", \"room\": \"%s\", \"frames\": %u, \"state\": \"%016llx\", \"outcome\": \"%s\", "
                  "\"longestStall\": %.3f, \"delayMin\": %d, \"delayMax\": %d, \"roundTrip\": %.4f, \"error\": \"%s\"}",
                  role == Net::Role::Home   ? "home"
                  : role == Net::Role::Away ? "away"
                                            : "watcher",
                  Net::ToString(peer.session->Room()).c_str(), peer.session->Frame(),
                  static_cast<unsigned long long>(peer.state),
                  !outcome                                      ? "none"
                  : outcome->kind == Net::NoticeKind::Over      ? "over"
                  : outcome->kind == Net::NoticeKind::Disagreed ? "disagreed"
                                                                : "abandoned",
                  peer.session->LongestStall(), peer.maxDelay ? peer.minDelay : 0, peer.maxDelay,
                  peer.session->RoundTrip(), peer.transport->Error().c_str());
    ShowResult(json);
    peer.reported = true;
}

void Step() {
    if (peer.reported) return;
    const double now = Now();
    Net::LockstepSession& s = *peer.session;
    const int own = s.GetRole() == Net::Role::Away ? 1 : 0;
    s.SetCommand(Synthetic::MakeCommand(peer.seed, own, peer.tick++, 8));
    s.Poll(now);
    const auto phase = s.GetPhase();
    if (phase == Net::LockstepSession::Phase::Refused || phase == Net::LockstepSession::Phase::Closed) return Report();
    if (phase == Net::LockstepSession::Phase::Lobby && !peer.lobbyDone) {
        if (s.GetRole() == Net::Role::Home) {
            Net::MatchSettings settings;
            settings.seed = peer.seed;
            settings.commandBytes = 8;
            s.SetSettings(settings);
            s.SetChoice({5, 0});
            s.SetReady();
            peer.lobbyDone = true;
        } else if (s.GetRole() == Net::Role::Away && s.Settings()) {
            s.SetChoice({6, 1});
            s.SetReady();
            peer.lobbyDone = true;
        } else if (s.GetRole() == Net::Role::Watcher) {
            peer.lobbyDone = true;
        }
    }
    if (s.StartInfo() && peer.clockOrigin < 0) {
        peer.clockOrigin = now;
        peer.seed = peer.state = s.StartInfo()->settings.seed;
    }
    const bool catchingUp = s.CatchingUp();
    if (peer.wasCatchingUp && !catchingUp) peer.clockOrigin = now - s.Frame() / 60.0;
    peer.wasCatchingUp = catchingUp;
    if ((now - peer.clockOrigin) * 60 > s.Frame() + 5) peer.clockOrigin = now - s.Frame() / 60.0;
    while (s.CanSimulate() && s.Frame() < peer.frames && (catchingUp || s.Frame() <= (now - peer.clockOrigin) * 60)) {
        const std::uint32_t frame = s.Frame();
        for (int side = 0; side < Net::kSides; ++side)
            peer.state = Synthetic::Fold(peer.state, peer.seed, side, frame, s.CommandOf(static_cast<Net::Side>(side)));
        s.Simulated(now, s.DigestDue() ? std::optional<std::uint64_t>(peer.state) : std::nullopt);
        peer.minDelay = std::min(peer.minDelay, s.Delay());
        peer.maxDelay = std::max(peer.maxDelay, s.Delay());
        if (s.Frame() == peer.frames && !peer.ended) {
            s.End();
            peer.ended = true;
        }
    }
    s.Poll(now);
    if (s.Outcome() && (s.Frame() >= peer.frames || s.Outcome()->kind != Net::NoticeKind::Over)) Report();
}

}  // namespace

int main() {
    Net::RoomCode room{};
    Net::ParseRoomCode(Query("room"), room);
    const std::string frames = Query("frames");
    if (!frames.empty()) peer.frames = static_cast<std::uint32_t>(std::stoul(frames));
    const std::string side = Query("side");
    const Net::Wish wish = side == "home"    ? Net::Wish::Home
                           : side == "away"  ? Net::Wish::Away
                           : side == "watch" ? Net::Wish::Watch
                                             : Net::Wish::Play;
    peer.transport = std::make_unique<Net::WebSocketTransport>(Net::WebSocketTransport::PageRelayUrl());
    peer.session = std::make_unique<Net::LockstepSession>(*peer.transport);
    peer.session->Join(room, wish);
    // Once a frame of the page.
    emscripten_set_main_loop(Step, 0, 1);
}
