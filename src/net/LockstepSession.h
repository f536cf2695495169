#pragma once
// One peer's side of an online match, driven by the game's loop. The relay orders the match: the
// commands of both sides come back from it (a player's own included), and a frame may be
// simulated once both its commands have come, or the computer plays the side that has none.
//
// Each frame the game tells the session the local person's command (SetCommand) and pumps it
// (Poll); the session sends that command for the frame `Delay()` frames ahead of the next one to
// simulate. Then, while CanSimulate(), the game simulates the frame with CommandOf() each side,
// and calls Simulated() (with the state's digest where DigestDue()), and pumps it once more so
// that what the frames sent goes out at once. A peer that has just joined or come back finds the
// room's whole match waiting and simulates it as fast as it likes (CatchingUp()).
//
// Time is given by the caller, in seconds on a steady clock.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "net/Protocol.h"
#include "net/Transport.h"

namespace Net {

struct LockstepOptions {
    double frameSeconds = 1.0 / 60;
    int minDelay = 2;           // frames of input delay on a quiet network...
    int maxDelay = 10;          // ...and at most
    double stallSeconds = 0.5;  // a frame waited for longer than this is a stall to show
    double pingSeconds = 0.5;
    std::uint32_t digestInterval = 60;
};

class LockstepSession {
public:
    enum class Phase { Joining, Lobby, Playing, Ended, Refused, Closed };

    explicit LockstepSession(Transport& transport, LockstepOptions options = {});

    // Asks the relay for a seat or a place to watch in `room` (none: a new room). A token from an
    // earlier Welcome takes that seat back.
    void Join(const RoomCode& room, Wish wish, const SeatToken& token = {});
    // The same room again over a new transport after this one closed: the session skips what it
    // has already read of the match and goes on where it was.
    void Reconnect(Transport& transport);

    // Before the start. The host's settings hold; each player chooses his own side's team and kit.
    void SetSettings(const MatchSettings& settings);
    void SetChoice(const SideChoice& choice);
    void SetReady();

    // The local person's command as of now; it must have the room's command size.
    void SetCommand(std::span<const std::byte> command);
    // Reads what arrived, pings, sends the commands that are due.
    void Poll(double now);

    bool CanSimulate() const;
    // Every frame before this one may be simulated now (at most a few thousand ahead of Frame()):
    // the limit to give a game loop that runs frames as they come due.
    std::uint32_t FramesKnown() const;
    // The frame to simulate next.
    std::uint32_t Frame() const { return frame_; }
    // A side's command for Frame(), or none if the computer plays that side on it.
    std::optional<std::span<const std::byte>> CommandOf(Side side) const;
    bool DigestDue() const;
    // After simulating Frame(); `digest` is the state's when DigestDue().
    void Simulated(double now, std::optional<std::uint64_t> digest = {});
    // The local match ended on the frame last simulated.
    void End();

    Phase GetPhase() const { return phase_; }
    Role GetRole() const { return role_; }
    const RoomCode& Room() const { return room_; }
    const SeatToken& Token() const { return token_; }
    const std::optional<MatchSettings>& Settings() const { return settings_; }
    const std::optional<SideChoice>& ChoiceOf(Side side) const { return choices_[Index(side)]; }
    const std::optional<Start>& StartInfo() const { return start_; }
    std::optional<RefusalReason> Refusal() const { return refusal_; }
    // How the match ended (Over, Disagreed or Abandoned), once it has.
    const std::optional<Notice>& Outcome() const { return outcome_; }
    bool ComputerPlays(Side side, std::uint32_t frame) const;
    // Still simulating the match's past as it stood at the welcome (a watcher, a peer back), which
    // the game does as fast as it can rather than at the clock's pace.
    bool CatchingUp() const { return streamRead_ < caughtUpAt_ || frame_ < catchUpTo_; }

    // The seconds the next frame has been waited for, once that is a stall; else 0.
    double StallSeconds(double now) const;
    double LongestStall() const { return longestStall_; }
    int Delay() const { return delay_; }
    double RoundTrip() const { return srtt_; }
    // The relay's notices since the last call, and the session's own (a disagreement it found).
    std::vector<Notice> TakeNotices();

private:
    void Send(const PeerMessage& message);
    void Handle(const RelayMessage& message, double now);
    void HandleCommand(const RelayedCommand& m);
    void HandleNotice(const Notice& m);
    void SendDue();
    void Adapt(double sample, double now);
    void Fail(NoticeKind kind, std::uint32_t frame);
    bool IsStream(const RelayMessage& message) const;
    std::optional<Side> OwnSide() const;

    Transport* transport_;
    LockstepOptions options_;
    Phase phase_ = Phase::Joining;
    Role role_ = Role::Watcher;
    RoomCode room_{};
    SeatToken token_{};
    std::optional<MatchSettings> settings_;
    std::optional<SideChoice> choices_[kSides];
    std::optional<Start> start_;
    std::optional<RefusalReason> refusal_;
    std::optional<Notice> outcome_;
    std::vector<Notice> notices_;

    // The match: each side's commands from frame base_[side], and when the computer took or gave
    // back each side (frame, computer plays).
    std::uint32_t frame_ = 0;
    std::deque<Bytes> commands_[kSides];
    std::uint32_t base_[kSides] = {0, 0};
    std::vector<std::pair<std::uint32_t, bool>> control_[kSides];
    std::map<std::uint32_t, std::uint64_t> ownDigests_;
    std::map<std::uint32_t, std::uint64_t> theirDigests_[kSides];
    std::uint64_t streamRead_ = 0;  // messages of the room's stream read, to skip after a reconnect
    std::uint64_t streamSkip_ = 0;

    Bytes command_;
    std::uint32_t nextSend_ = 0;
    std::uint32_t nextDigest_ = 0;
    bool welcomed_ = false;         // the relay has said what this seat may send
    bool ownComputer_ = false;      // the computer plays this seat's side: send nothing
    std::uint64_t caughtUpAt_ = 0;  // the stream's length at the welcome
    std::uint32_t catchUpTo_ = 0;   // the frame the past reached
    std::uint32_t commandsTo_ = 0;  // one past the latest frame of any command read
    bool backAsked_ = false;

    // Round trip and delay.
    double lastPing_ = -1e9;
    std::uint32_t nonce_ = 0;
    std::deque<std::pair<std::uint32_t, double>> pings_;  // outstanding: nonce and when it went
    double srtt_ = 0, rttvar_ = 0;
    bool measured_ = false;
    double peerRtt_ = 0;
    int delay_;
    double lastLowered_ = 0;

    double stalledSince_ = -1;
    double longestStall_ = 0;
};

}  // namespace Net
