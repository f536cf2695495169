/*
 * Carries messages between in-process peers and a relay on a clock that moves only when told to,
 * and plays made-up matches over it. Send stamps a message with its due time, Pump hands due ones
 * to the relay and queues the replies, and Receive gives a peer the replies whose time has come.
 * SyntheticPeer drives a session and folds both sides' commands into one number. FoldMatch repeats
 * that fold over a log, so equal numbers mean the same commands in the same order.
 */
#include "net/FakeNetwork.h"

#include <algorithm>

#include "net/RoomLog.h"

namespace TestSupport {

namespace {

// The SplitMix64 step, relying on unsigned wrap-around. It maps different inputs to different
// outputs, so once two states differ, folding the same commands into both cannot make them equal
// again.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

constexpr std::uint64_t kSeed = 7;
constexpr std::uint8_t kCommandBytes = 4;

// Without a command the fold takes side, frame and seed instead: side 1 at frame 5 gives
// 0x100000005, since the shift binds before the xor. A present but empty command would leave the
// state unchanged, which is why FoldMatch passes empty ones as absent.
std::uint64_t FoldFrame(std::uint64_t state, int side, std::uint32_t frame,
                        std::optional<std::span<const std::byte>> command, std::uint64_t seed = kSeed) {
    if (command) {
        for (std::byte b : *command) state = Mix(state ^ static_cast<std::uint8_t>(b));
        return state;
    }
    return Mix(state ^ Mix(seed ^ (static_cast<std::uint64_t>(side) << 32 ^ frame)));
}

}  // namespace

FakeLink::FakeLink(FakeNetwork& network, double oneWaySeconds) : network_(network), delay_(oneWaySeconds) {}

void FakeLink::Send(std::span<const std::byte> message) {
    if (status_ == Status::Closed) return;
    // The due time is fixed here, so SetDelay affects only later messages. Only the front of a
    // queue is looked at, so a message sent later with a shorter delay waits behind it and order
    // holds.
    toRelay_.emplace_back(network_.Now() + delay_, Net::Bytes(message.begin(), message.end()));
}

bool FakeLink::Receive(Net::Bytes& message) {
    if (stalled_ || toPeer_.empty() || toPeer_.front().first > network_.Now()) return false;
    message = std::move(toPeer_.front().second);
    toPeer_.pop_front();
    return true;
}

void FakeLink::Poll() { network_.Pump(); }

void FakeLink::Cut() {
    if (status_ == Status::Closed) return;
    status_ = Status::Closed;
    // Whatever was in flight is lost, unlike when the relay hangs up. The early return above keeps
    // the relay from hearing of one closing twice.
    toRelay_.clear();
    toPeer_.clear();
    network_.relay_.Closed(id_, network_.Now());
}

FakeNetwork::FakeNetwork(Net::RelayLimits limits)
    : relay_(limits, Net::Relay::Hooks{[this](const std::string& line) { log_.push_back(line); },
                                       [this](const Net::FinishedRoom& room) { finished_.push_back(room); }}) {}

FakeLink& FakeNetwork::Connect(double oneWaySeconds) {
    // Held by pointer, so references to earlier links stay valid when the vector grows.
    links_.push_back(std::make_unique<FakeLink>(*this, oneWaySeconds));
    FakeLink& link = *links_.back();
    link.id_ = relay_.Open("fake " + std::to_string(links_.size()), now_);
    return link;
}

void FakeNetwork::Advance(double seconds) {
    now_ += seconds;
    // Messages already due reach the relay before its Tick; the second Pump sends out what the
    // Tick led to.
    Pump();
    relay_.Tick(now_);
    Pump();
}

void FakeNetwork::Pump() {
    for (const auto& link : links_) {
        if (link->status_ == Net::Transport::Status::Closed || link->stalled_) continue;
        while (!link->toRelay_.empty() && link->toRelay_.front().first <= now_) {
            const Net::Bytes message = std::move(link->toRelay_.front().second);
            link->toRelay_.pop_front();
            relay_.Receive(link->id_, message, now_);
        }
    }
    // A second pass, so that an answer to a later link's message still reaches an earlier link in
    // this Pump. Stalled links are filled too; Receive holds the messages back until the stall
    // ends.
    for (const auto& link : links_) {
        if (link->status_ == Net::Transport::Status::Closed) continue;
        while (const auto next = relay_.Next(link->id_)) {
            link->toPeer_.emplace_back(now_ + link->delay_, Net::Bytes(next->begin(), next->end()));
            relay_.Written(link->id_);
        }
        if (relay_.ShouldClose(link->id_)) {
            // The relay hung up: what was on its way still arrives, then the link is closed.
            link->status_ = Net::Transport::Status::Closed;
            relay_.Closed(link->id_, now_);
        }
    }
    relay_.TakeWakeups();
}

bool FakeNetwork::Logged(const std::string& part) const {
    return std::any_of(log_.begin(), log_.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

SyntheticPeer::SyntheticPeer(FakeNetwork& net, double oneWaySeconds, std::uint32_t length)
    : network(net), link(&net.Connect(oneWaySeconds)), frames(length) {
    session = std::make_unique<Net::LockstepSession>(*link);
}

void SyntheticPeer::Join(const Net::RoomCode& room, Net::Wish wish, const Net::SeatToken& token) {
    session->Join(room, wish, token);
}

void SyntheticPeer::Step() {
    const double now = network.Now();
    Net::LockstepSession& s = *session;
    const int own = s.GetRole() == Net::Role::Away ? 1 : 0;
    Net::Bytes command(kCommandBytes);
    // The side sits above the counter's bits, so the two sides' commands differ. The counter moves
    // with each Step, not each frame.
    const std::uint64_t v = Mix(static_cast<std::uint64_t>(own) << 40 ^ tick++);
    for (std::size_t i = 0; i < command.size(); ++i) command[i] = static_cast<std::byte>(v >> (8 * i));
    s.SetCommand(command);
    s.Poll(now);
    if (s.GetPhase() == Net::LockstepSession::Phase::Lobby && !lobbyDone) {
        if (s.GetRole() == Net::Role::Home) {
            Net::MatchSettings settings;
            // Must be kSeed: Step folds computer frames with that default, while FoldMatch takes
            // the seed from the log.
            settings.seed = kSeed;
            settings.commandBytes = kCommandBytes;
            s.SetSettings(settings);
            s.SetChoice({3, 1});
            s.SetReady();
            lobbyDone = true;
        } else if (s.GetRole() == Net::Role::Away && s.Settings()) {
            s.SetChoice({4, 2});
            s.SetReady();
            lobbyDone = true;
        }
    }
    if (s.StartInfo() && clockOrigin < 0) clockOrigin = now;
    const bool catchingUp = s.CatchingUp();
    if (wasCatchingUp && !catchingUp) clockOrigin = now - s.Frame() / 60.0;
    wasCatchingUp = catchingUp;
    // After a stall the game goes on from where it stopped, not at a run to where the clock is.
    if ((now - clockOrigin) * 60 > s.Frame() + 5) clockOrigin = now - s.Frame() / 60.0;
    // The small margin keeps rounding in the summed 1/60 steps from making a frame late. While
    // catching up the clock is ignored, and the available backlog runs within one Step.
    while (s.CanSimulate() && s.Frame() < frames && (catchingUp || s.Frame() <= (now - clockOrigin) * 60 + 1e-6)) {
        const std::uint32_t frame = s.Frame();
        for (int side = 0; side < Net::kSides; ++side) {
            const auto c = s.CommandOf(static_cast<Net::Side>(side));
            if (!c) ++computerFrames[side];
            state = FoldFrame(state, side, frame, c);
        }
        // Done before the digest is handed over, so the digest shows the fault.
        if (corruptFrom && frame >= *corruptFrom) state ^= 1;
        if (catchingUp) ++caughtUpFrames;
        s.Simulated(now, s.DigestDue() ? std::optional<std::uint64_t>(state) : std::nullopt);
        if (s.Frame() == frames && !ended) {
            s.End();
            ended = true;
        }
    }
    s.Poll(now);
}

std::uint64_t FoldLog(const Net::Bytes& stream, std::uint32_t frames) {
    Net::MatchLog log;
    std::string error;
    if (!Net::ParseMatchLog(stream, log, error)) return 0;
    // Starts from 1, as SyntheticPeer::state does; a stream that cannot be parsed gives 0.
    return FoldMatch(log, frames, 1);
}

std::uint64_t FoldMatch(const Net::MatchLog& log, std::uint32_t frames, std::uint64_t state) {
    const std::uint64_t seed = log.start.settings.seed;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        for (int side = 0; side < Net::kSides; ++side) {
            const auto& commands = log.commands[side];
            std::optional<std::span<const std::byte>> command;
            // A frame past the end of a side's commands, or an empty entry, counts as the
            // computer's.
            if (frame < commands.size() && !commands[frame].empty())
                command = std::span<const std::byte>(commands[frame]);
            state = FoldFrame(state, side, frame, command, seed);
        }
    }
    return state;
}

}  // namespace TestSupport
