#pragma once
// A relay and its peers in one process on a made-up clock: each link carries whole messages with
// a chosen one-way delay and can be cut, so that lockstep's timing is tested without sockets and
// without waiting. A synthetic peer plays a match whose state folds both sides' commands.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/LockstepSession.h"
#include "net/Relay.h"
#include "net/RoomLog.h"

namespace TestSupport {

class FakeNetwork;

class FakeLink : public Net::Transport {
public:
    FakeLink(FakeNetwork& network, double oneWaySeconds);
    Status GetStatus() const override { return status_; }
    void Send(std::span<const std::byte> message) override;
    bool Receive(Net::Bytes& message) override;
    void Poll() override;
    std::string Error() const override { return status_ == Status::Closed ? "cut" : ""; }

    // The network fails: nothing more goes either way, and the relay sees the connection close.
    void Cut();
    // Messages stop in both directions but the connection stays (a dead route).
    void Stall(bool stalled) { stalled_ = stalled; }
    void SetDelay(double oneWaySeconds) { delay_ = oneWaySeconds; }
    Net::ConnectionId Id() const { return id_; }

private:
    friend class FakeNetwork;
    FakeNetwork& network_;
    double delay_;
    Net::ConnectionId id_ = 0;
    Status status_ = Status::Open;
    bool stalled_ = false;
    std::deque<std::pair<double, Net::Bytes>> toRelay_, toPeer_;
};

class FakeNetwork {
public:
    explicit FakeNetwork(Net::RelayLimits limits = {});
    // A new connection to the relay.
    FakeLink& Connect(double oneWaySeconds = 0);
    // Moves the clock on and delivers what is due both ways.
    void Advance(double seconds);
    void Pump();
    double Now() const { return now_; }
    Net::Relay& GetRelay() { return relay_; }
    const std::vector<std::string>& Log() const { return log_; }
    bool Logged(const std::string& part) const;
    const std::vector<Net::FinishedRoom>& Finished() const { return finished_; }

private:
    friend class FakeLink;
    double now_ = 1000;
    std::vector<std::string> log_;
    std::vector<Net::FinishedRoom> finished_;
    Net::Relay relay_;
    std::vector<std::unique_ptr<FakeLink>> links_;
};

// One peer of a synthetic match: its state is folded from each frame's commands (or the
// computer's, made of the frame), at 60 frames a second of the network's clock.
struct SyntheticPeer {
    SyntheticPeer(FakeNetwork& network, double oneWaySeconds, std::uint32_t frames);
    void Join(const Net::RoomCode& room, Net::Wish wish, const Net::SeatToken& token = {});
    // One frame of the game's loop: lobby steps, command, poll, simulate what is due, poll.
    void Step();
    // The game's state after Frame() frames; a peer can be told to go wrong from a frame on.
    std::uint64_t state = 1;
    std::optional<std::uint32_t> corruptFrom;

    FakeNetwork& network;
    FakeLink* link;
    std::unique_ptr<Net::LockstepSession> session;
    std::uint32_t frames;
    double clockOrigin = -1;
    bool wasCatchingUp = false, lobbyDone = false, ended = false;
    std::uint64_t tick = 0;
    std::uint32_t computerFrames[Net::kSides] = {0, 0};
    std::uint32_t caughtUpFrames = 0;  // frames simulated while catching up
};

// Steps the network and the peers a frame at a time until `done()` or `seconds` of the clock.
template <typename Done>
bool RunUntil(FakeNetwork& network, std::vector<SyntheticPeer*> peers, double seconds, Done done) {
    const int steps = static_cast<int>(seconds * 60);
    for (int i = 0; i < steps; ++i) {
        if (done()) return true;
        for (SyntheticPeer* p : peers) p->Step();
        network.Advance(1.0 / 60);
    }
    return done();
}

// The state a synthetic match's log gives, folded as the peers fold it.
std::uint64_t FoldLog(const Net::Bytes& stream, std::uint32_t frames);
// The same from a match read back, from a first state (touchline_netpeer's is the seed).
std::uint64_t FoldMatch(const Net::MatchLog& log, std::uint32_t frames, std::uint64_t state);

}  // namespace TestSupport
