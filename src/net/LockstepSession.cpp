#include "net/LockstepSession.h"

#include <algorithm>
#include <cmath>

namespace Net {

LockstepSession::LockstepSession(Transport& transport, LockstepOptions options)
    : transport_(&transport), options_(options), delay_(options.minDelay) {}

void LockstepSession::Join(const RoomCode& room, Wish wish, const SeatToken& token) {
    Hello hello;
    hello.wish = wish;
    hello.room = room;
    hello.token = token;
    Send(hello);
}

void LockstepSession::Reconnect(Transport& transport) {
    transport_ = &transport;
    streamSkip_ = streamRead_;
    streamRead_ = 0;
    pings_.clear();
    welcomed_ = false;  // what this seat may send comes with the new welcome
    if (phase_ == Phase::Closed) phase_ = start_ ? Phase::Playing : Phase::Joining;
    Hello hello;
    hello.wish = role_ == Role::Home ? Wish::Home : role_ == Role::Away ? Wish::Away : Wish::Watch;
    hello.room = room_;
    hello.token = token_;
    Send(hello);
}

void LockstepSession::SetSettings(const MatchSettings& settings) { Send(Net::SetSettings{settings}); }
void LockstepSession::SetChoice(const SideChoice& choice) { Send(Net::SetChoice{choice}); }
void LockstepSession::SetReady() { Send(Ready{}); }

void LockstepSession::SetCommand(std::span<const std::byte> command) {
    command_.assign(command.begin(), command.end());
}

void LockstepSession::Poll(double now) {
    transport_->Poll();
    Bytes message;
    while (transport_->Receive(message)) {
        Decoded<RelayMessage> decoded = DecodeRelayMessage(message);
        if (!decoded) {
            // The relay is the one peer that is trusted to speak properly; one that does not is not it.
            Fail(NoticeKind::Abandoned, frame_);
            break;
        }
        Handle(decoded.message, now);
    }
    if (transport_->GetStatus() == Transport::Status::Closed && phase_ != Phase::Ended && phase_ != Phase::Refused)
        phase_ = Phase::Closed;
    if (transport_->GetStatus() == Transport::Status::Open && phase_ != Phase::Ended &&
        now - lastPing_ >= options_.pingSeconds) {
        lastPing_ = now;
        ++nonce_;
        pings_.emplace_back(nonce_, now);
        if (pings_.size() > 8) pings_.pop_front();
        Send(Ping{nonce_, static_cast<std::uint32_t>(std::min(srtt_ * 1e6, 4e9))});
    }
    if (phase_ == Phase::Playing) {
        SendDue();
        // Caught up with the match while the computer plays this seat's side: ask for it back.
        const std::optional<Side> own = OwnSide();
        if (own && welcomed_ && ownComputer_ && !backAsked_ && !CatchingUp()) {
            backAsked_ = true;
            Send(Ready{});
        }
    }
    // What this poll queued goes out now, not a frame later.
    transport_->Poll();
    // The wait for the first frame is the match's start, not a stall.
    if (phase_ == Phase::Playing && frame_ > 0 && !CanSimulate()) {
        if (stalledSince_ < 0) stalledSince_ = now;
        longestStall_ = std::max(longestStall_, now - stalledSince_);
    }
}

bool LockstepSession::CanSimulate() const {
    if (!start_) return false;
    if (outcome_) {
        // A match that ended is played to its last frame, by a watcher or a peer that is behind.
        if (outcome_->kind != NoticeKind::Over || frame_ > outcome_->frame) return false;
    } else if (phase_ != Phase::Playing && phase_ != Phase::Closed) {
        return false;
    }
    for (int i = 0; i < kSides; ++i) {
        if (ComputerPlays(static_cast<Side>(i), frame_)) continue;
        if (frame_ < base_[i] || frame_ - base_[i] >= commands_[i].size()) return false;
    }
    return true;
}

std::uint32_t LockstepSession::FramesKnown() const {
    if (!CanSimulate()) return frame_;
    // A side the computer plays from a frame on needs nothing from then; one a person plays needs
    // his commands, which are known up to the end of what came.
    std::uint32_t known = frame_ + 4096;
    if (outcome_) known = std::min(known, outcome_->frame + 1);
    for (int i = 0; i < kSides; ++i) {
        const auto side = static_cast<Side>(i);
        const std::uint32_t end = base_[i] + static_cast<std::uint32_t>(commands_[i].size());
        std::uint32_t f = frame_;
        while (f < known) {
            if (f >= base_[i] && f < end) {
                f = end;
            } else if (ComputerPlays(side, f)) {
                ++f;
            } else {
                break;
            }
        }
        known = std::min(known, f);
    }
    return std::max(known, frame_ + 1);
}

std::optional<std::span<const std::byte>> LockstepSession::CommandOf(Side side) const {
    const int i = Index(side);
    if (ComputerPlays(side, frame_) || frame_ < base_[i] || frame_ - base_[i] >= commands_[i].size())
        return std::nullopt;
    return std::span<const std::byte>(commands_[i][frame_ - base_[i]]);
}

bool LockstepSession::DigestDue() const { return frame_ % options_.digestInterval == 0; }

void LockstepSession::Simulated(double now, std::optional<std::uint64_t> digest) {
    if (stalledSince_ >= 0) longestStall_ = std::max(longestStall_, now - stalledSince_);
    stalledSince_ = -1;
    const std::uint32_t done = frame_;
    ++frame_;
    for (int i = 0; i < kSides; ++i) {
        while (!commands_[i].empty() && base_[i] < frame_) {
            commands_[i].pop_front();
            ++base_[i];
        }
        if (commands_[i].empty()) base_[i] = std::max(base_[i], frame_);
    }
    if (digest && done % options_.digestInterval == 0) {
        for (int i = 0; i < kSides; ++i) {
            const auto theirs = theirDigests_[i].find(done);
            if (theirs != theirDigests_[i].end() && theirs->second != *digest) return Fail(NoticeKind::Disagreed, done);
        }
        ownDigests_[done] = *digest;
        while (ownDigests_.size() > 16) ownDigests_.erase(ownDigests_.begin());
        const std::optional<Side> own = OwnSide();
        if (own && welcomed_ && !ownComputer_ && !ComputerPlays(*own, done) && done >= nextDigest_ &&
            phase_ == Phase::Playing) {
            nextDigest_ = done + 1;
            Send(SendDigest{done, *digest});
        }
    }
    if (phase_ == Phase::Playing) SendDue();
}

void LockstepSession::End() {
    const std::optional<Side> own = OwnSide();
    if (own && welcomed_ && !ownComputer_ && frame_ > 0 && phase_ == Phase::Playing) Send(MatchEnded{frame_ - 1});
}

bool LockstepSession::ComputerPlays(Side side, std::uint32_t frame) const {
    bool computer = false;
    for (const auto& [from, plays] : control_[Index(side)]) {
        if (from > frame) break;
        computer = plays;
    }
    return computer;
}

double LockstepSession::StallSeconds(double now) const {
    if (stalledSince_ < 0 || now - stalledSince_ < options_.stallSeconds) return 0;
    return now - stalledSince_;
}

std::vector<Notice> LockstepSession::TakeNotices() {
    std::vector<Notice> taken;
    taken.swap(notices_);
    return taken;
}

void LockstepSession::Send(const PeerMessage& message) {
    const Bytes bytes = Encode(message);
    transport_->Send(bytes);
}

bool LockstepSession::IsStream(const RelayMessage& message) const {
    if (std::holds_alternative<Start>(message) || std::holds_alternative<RelayedCommand>(message) ||
        std::holds_alternative<RelayedDigest>(message))
        return true;
    // Before the start the relay's notices are said to each member alone; from it on they are in
    // the stream.
    return std::holds_alternative<Notice>(message) && start_.has_value();
}

void LockstepSession::Handle(const RelayMessage& message, double now) {
    if (IsStream(message)) {
        if (streamSkip_ > 0) {
            --streamSkip_;
            ++streamRead_;
            return;
        }
        ++streamRead_;
    }
    if (const auto* command = std::get_if<RelayedCommand>(&message))
        commandsTo_ = std::max(commandsTo_, command->frame + 1);
    if (IsStream(message) && streamRead_ == caughtUpAt_) {
        const auto lead = static_cast<std::uint32_t>(options_.maxDelay);
        catchUpTo_ = commandsTo_ > lead ? commandsTo_ - lead : 0;
    }
    struct Visit {
        LockstepSession& s;
        double now;
        void operator()(const Welcome& m) const {
            s.role_ = m.role;
            s.room_ = m.room;
            s.token_ = m.token;
            s.welcomed_ = true;
            s.nextSend_ = m.nextCommand;
            s.nextDigest_ = m.nextDigest;
            s.ownComputer_ = m.computer;
            s.caughtUpAt_ = m.streamLength;
            s.backAsked_ = false;
            if (s.phase_ == Phase::Joining) s.phase_ = Phase::Lobby;
        }
        void operator()(const Refused& m) const {
            s.refusal_ = m.reason;
            s.phase_ = Phase::Refused;
        }
        void operator()(const RoomSettings& m) const { s.settings_ = m.settings; }
        void operator()(const RoomChoice& m) const { s.choices_[Index(m.side)] = m.choice; }
        void operator()(const Start& m) const {
            s.start_ = m;
            s.settings_ = m.settings;
            for (int i = 0; i < kSides; ++i) s.choices_[i] = m.choices[i];
            s.phase_ = Phase::Playing;
        }
        void operator()(const RelayedCommand& m) const { s.HandleCommand(m); }
        void operator()(const RelayedDigest& m) const {
            const auto own = s.ownDigests_.find(m.frame);
            if (own != s.ownDigests_.end() && own->second != m.digest) return s.Fail(NoticeKind::Disagreed, m.frame);
            if (m.frame >= s.frame_) {
                auto& theirs = s.theirDigests_[Index(m.side)];
                theirs[m.frame] = m.digest;
                while (theirs.size() > 64) theirs.erase(theirs.begin());
            }
        }
        void operator()(const Pong& m) const {
            for (const auto& [nonce, sent] : s.pings_) {
                if (nonce != m.nonce) continue;
                s.peerRtt_ = m.peerRoundTripMicros / 1e6;
                s.Adapt(now - sent, now);
                break;
            }
        }
        void operator()(const Notice& m) const { s.HandleNotice(m); }
    };
    std::visit(Visit{*this, now}, message);
}

void LockstepSession::HandleCommand(const RelayedCommand& m) {
    const int i = Index(m.side);
    // The relay sends each side's commands in order, with none missing, except over frames the
    // computer played.
    const std::uint32_t expected = base_[i] + static_cast<std::uint32_t>(commands_[i].size());
    if (start_ && m.command.size() != start_->settings.commandBytes) return Fail(NoticeKind::Abandoned, frame_);
    if (m.frame < expected) return Fail(NoticeKind::Abandoned, frame_);
    if (m.frame > expected) {
        if (!commands_[i].empty()) return Fail(NoticeKind::Abandoned, frame_);
        base_[i] = m.frame;
    }
    commands_[i].push_back(m.command);
}

void LockstepSession::HandleNotice(const Notice& m) {
    notices_.push_back(m);
    // What the stream said before this peer's welcome is the match's past: it places the computer
    // on the frames it played, but only what comes after says what this seat may send.
    const bool fresh = streamRead_ > caughtUpAt_;
    switch (m.kind) {
        case NoticeKind::Computer:
            control_[Index(m.side)].emplace_back(m.frame, true);
            if (OwnSide() == m.side && fresh) {
                ownComputer_ = true;
                backAsked_ = false;
            }
            break;
        case NoticeKind::Back:
            control_[Index(m.side)].emplace_back(m.frame, false);
            if (OwnSide() == m.side && fresh && ownComputer_) {
                ownComputer_ = false;
                nextSend_ = m.frame;
            }
            break;
        case NoticeKind::Disagreed:
        case NoticeKind::Over:
        case NoticeKind::Abandoned:
            outcome_ = m;
            phase_ = Phase::Ended;
            break;
        default:
            break;
    }
}

void LockstepSession::SendDue() {
    const std::optional<Side> own = OwnSide();
    if (!own || !welcomed_ || ownComputer_ || !start_ || command_.size() != start_->settings.commandBytes) return;
    const std::uint32_t until = frame_ + static_cast<std::uint32_t>(delay_);
    while (nextSend_ <= until) {
        Send(SendCommand{nextSend_, command_});
        ++nextSend_;
    }
}

void LockstepSession::Adapt(double sample, double now) {
    // RFC 6298's smoothing of the round trip and its variation.
    if (!measured_) {
        srtt_ = sample;
        rttvar_ = sample / 2;
        measured_ = true;
    } else {
        rttvar_ = 0.75 * rttvar_ + 0.25 * std::abs(srtt_ - sample);
        srtt_ = 0.875 * srtt_ + 0.125 * sample;
    }
    // A command goes to the relay and comes back to its sender, and goes on to the other player:
    // it must have come both ways before its frame is simulated, `delay` polls after it was sent.
    // (A round trip measured by polls once a frame is a whole number of frames.)
    const double path = std::max(srtt_, (srtt_ + peerRtt_) / 2) + 2 * rttvar_;
    const int wanted = std::clamp(static_cast<int>(std::ceil(path / options_.frameSeconds - 0.01)), options_.minDelay,
                                  options_.maxDelay);
    // Up at once; down a frame a second, so that the delay does not follow every blip.
    if (wanted > delay_) {
        delay_ = wanted;
        lastLowered_ = now;
    } else if (wanted < delay_ && now - lastLowered_ >= 1.0) {
        --delay_;
        lastLowered_ = now;
    }
}

void LockstepSession::Fail(NoticeKind kind, std::uint32_t frame) {
    const Notice notice{kind, Side::Home, frame};
    notices_.push_back(notice);
    if (!outcome_) outcome_ = notice;
    phase_ = Phase::Ended;
}

std::optional<Side> LockstepSession::OwnSide() const {
    if (role_ == Role::Home) return Side::Home;
    if (role_ == Role::Away) return Side::Away;
    return std::nullopt;
}

}  // namespace Net
