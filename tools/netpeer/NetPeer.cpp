// touchline_netpeer: one peer of a synthetic online match (SyntheticMatch.h), through a relay. It
// plays at the game's pace, 60 frames a second, catches up at full speed when it joins late or
// comes back, and prints what it saw as one JSON line: its final state, its longest stall, its
// input delay and round trip.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include <CLI/CLI.hpp>

#include "SyntheticMatch.h"
#include "net/LockstepSession.h"
#include "net/lws/ClientTransport.h"

namespace {

struct Options {
    std::string relay;
    std::string room;
    std::string side = "play";
    std::uint32_t frames = 600;
    std::uint64_t seed = 1;
    int commandBytes = 8;
    std::string tokenFile;
    std::uint32_t exitAt = 0;  // 0: never; else quit abruptly on reaching this frame, as a crash would
    double timeout = 120;
};

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

const char* OutcomeName(Net::NoticeKind kind) {
    switch (kind) {
        case Net::NoticeKind::Over:
            return "over";
        case Net::NoticeKind::Disagreed:
            return "disagreed";
        case Net::NoticeKind::Abandoned:
            return "abandoned";
        default:
            return "?";
    }
}

// Counts what goes through a transport, for the bytes a match costs.
class CountingTransport : public Net::Transport {
public:
    explicit CountingTransport(Net::Transport& inner) : inner_(inner) {}
    Status GetStatus() const override { return inner_.GetStatus(); }
    void Send(std::span<const std::byte> message) override {
        ++sentMessages;
        sentBytes += message.size();
        inner_.Send(message);
    }
    bool Receive(Net::Bytes& message) override {
        if (!inner_.Receive(message)) return false;
        ++receivedMessages;
        receivedBytes += message.size();
        return true;
    }
    void Poll() override { inner_.Poll(); }
    std::string Error() const override { return inner_.Error(); }
    std::uint64_t sentMessages = 0, sentBytes = 0, receivedMessages = 0, receivedBytes = 0;

private:
    Net::Transport& inner_;
};

int Play(const Options& options) {
    Net::RoomCode room{};
    if (!options.room.empty() && !Net::ParseRoomCode(options.room, room)) {
        std::cerr << "touchline_netpeer: not a room code: " << options.room << "\n";
        return 2;
    }
    Net::Wish wish = Net::Wish::Play;
    if (options.side == "home") wish = Net::Wish::Home;
    if (options.side == "away") wish = Net::Wish::Away;
    if (options.side == "watch") wish = Net::Wish::Watch;
    Net::SeatToken token{};
    if (!options.tokenFile.empty()) {
        std::ifstream in(options.tokenFile);
        std::string text;
        if (in >> text) Net::ParseSeatToken(text, token);
    }

    Net::ClientTransport network(options.relay);
    CountingTransport transport(network);
    Net::LockstepSession session(transport);
    session.Join(room, wish, token);

    const double began = Now();
    double clockOrigin = 0;  // when frame 0 was due at the game's pace
    bool lobbyDone = false, tokenWritten = false, ended = false, wasCatchingUp = false;
    std::uint64_t seed = options.seed, state = options.seed, tick = 0;
    std::uint32_t computerFrames[Net::kSides] = {0, 0};
    int minDelay = 99, maxDelay = 0;
    const double frameSeconds = 1.0 / 60;
    double nextTick = Now();

    while (Now() - began < options.timeout) {
        const double now = Now();
        const int own = session.GetRole() == Net::Role::Away ? 1 : 0;
        session.SetCommand(Synthetic::MakeCommand(options.seed, own, tick++, options.commandBytes));
        session.Poll(now);
        const auto phase = session.GetPhase();
        if (phase == Net::LockstepSession::Phase::Refused || phase == Net::LockstepSession::Phase::Closed) break;
        if (phase == Net::LockstepSession::Phase::Lobby && !lobbyDone) {
            if (!tokenWritten && !options.tokenFile.empty() && session.GetRole() != Net::Role::Watcher) {
                std::ofstream(options.tokenFile) << Net::SeatTokenText(session.Token()) << "\n";
                tokenWritten = true;
            }
            if (session.GetRole() == Net::Role::Home) {
                Net::MatchSettings settings;
                settings.seed = options.seed;
                settings.commandBytes = static_cast<std::uint8_t>(options.commandBytes);
                session.SetSettings(settings);
                session.SetChoice({1, 0});
                session.SetReady();
                lobbyDone = true;
            } else if (session.GetRole() == Net::Role::Away && session.Settings()) {
                session.SetChoice({2, 1});
                session.SetReady();
                lobbyDone = true;
            } else if (session.GetRole() == Net::Role::Watcher) {
                lobbyDone = true;
            }
        }
        if (session.StartInfo() && !tokenWritten && !options.tokenFile.empty() &&
            session.GetRole() != Net::Role::Watcher) {
            std::ofstream(options.tokenFile) << Net::SeatTokenText(session.Token()) << "\n";
            tokenWritten = true;
        }
        if (session.StartInfo() && clockOrigin == 0) {
            clockOrigin = now;
            seed = session.StartInfo()->settings.seed;  // the host's holds
            state = seed;
        }

        // At the game's pace, or as fast as it goes through the match's past.
        const bool catchingUp = session.CatchingUp();
        if (wasCatchingUp && !catchingUp) clockOrigin = now - session.Frame() * frameSeconds;
        wasCatchingUp = catchingUp;
        // After a stall the game goes on from where it stopped, not at a run to where the clock is.
        if ((now - clockOrigin) / frameSeconds > session.Frame() + 5)
            clockOrigin = now - session.Frame() * frameSeconds;
        while (session.CanSimulate() && session.Frame() < options.frames &&
               (catchingUp || session.Frame() <= (now - clockOrigin) / frameSeconds)) {
            const std::uint32_t frame = session.Frame();
            if (options.exitAt && frame >= options.exitAt) std::_Exit(3);
            for (int side = 0; side < Net::kSides; ++side) {
                const auto command = session.CommandOf(static_cast<Net::Side>(side));
                if (!command) ++computerFrames[side];
                state = Synthetic::Fold(state, seed, side, frame, command);
            }
            session.Simulated(now, session.DigestDue() ? std::optional<std::uint64_t>(state) : std::nullopt);
            minDelay = std::min(minDelay, session.Delay());
            maxDelay = std::max(maxDelay, session.Delay());
            if (session.Frame() == options.frames && !ended) {
                session.End();
                ended = true;
            }
        }
        session.Poll(Now());
        if (session.Outcome() &&
            (session.Frame() >= options.frames || session.Outcome()->kind != Net::NoticeKind::Over))
            break;
        if (session.Outcome() && session.Outcome()->kind == Net::NoticeKind::Over &&
            session.Frame() > session.Outcome()->frame)
            break;
        nextTick += frameSeconds;
        const double wait = nextTick - Now();
        if (wait > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        else
            nextTick = Now();
    }
    // What was sent last (the match's end) goes out before the connection does.
    for (int i = 0; i < 10; ++i) {
        transport.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    const auto& outcome = session.Outcome();
    std::ostringstream out;
    out << "{\"role\": \""
        << (session.GetRole() == Net::Role::Home   ? "home"
            : session.GetRole() == Net::Role::Away ? "away"
                                                   : "watcher")
        << "\", \"room\": \"" << Net::ToString(session.Room()) << "\", \"frames\": " << session.Frame()
        << ", \"state\": \"" << Hex(state) << "\", \"outcome\": \"" << (outcome ? OutcomeName(outcome->kind) : "none")
        << "\", \"outcomeFrame\": " << (outcome ? outcome->frame : 0)
        << ", \"longestStall\": " << session.LongestStall() << ", \"delayMin\": " << (maxDelay ? minDelay : 0)
        << ", \"delayMax\": " << maxDelay << ", \"delay\": " << session.Delay()
        << ", \"roundTrip\": " << session.RoundTrip() << ", \"computerFrames\": [" << computerFrames[0] << ", "
        << computerFrames[1] << "], \"sent\": [" << transport.sentMessages << ", " << transport.sentBytes
        << "], \"received\": [" << transport.receivedMessages << ", " << transport.receivedBytes
        << "], \"seconds\": " << Now() - began << ", \"error\": \"" << transport.Error() << "\"}";
    std::cout << out.str() << std::endl;
    return outcome && outcome->kind == Net::NoticeKind::Over ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"One peer of a synthetic online match through a relay; prints what it saw as JSON",
                 "touchline_netpeer"};
    Options options;
    app.add_option("--relay", options.relay, "The relay, ws://HOST:PORT")->required();
    app.add_option("--room", options.room, "The room's code (none: a new room)");
    app.add_option("--side", options.side, "play, home, away or watch")
        ->check(CLI::IsMember({"play", "home", "away", "watch"}));
    app.add_option("--frames", options.frames, "The match's length in frames")->check(CLI::Range(1u, 100000u));
    app.add_option("--seed", options.seed, "The match's seed (the host's holds)");
    app.add_option("--command-bytes", options.commandBytes, "A command's size")->check(CLI::Range(1, 32));
    app.add_option("--token-file", options.tokenFile, "Keeps the seat's token, to take the seat back after a restart");
    app.add_option("--exit-at", options.exitAt, "Quit abruptly on reaching this frame");
    app.add_option("--timeout", options.timeout, "Give up after this many seconds");
    CLI11_PARSE(app, argc, argv);
    return Play(options);
}
