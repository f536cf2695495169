#include "play/OnlinePlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "content/GameScene.h"
#include "presentation/InputController.h"

namespace Touchline {

namespace {

// Frames a peer catching up simulates between two looks at the network.
constexpr std::uint32_t kCatchUpChunk = 300;
// Frames of real time a peer keeps due while it waits for the other player.
constexpr int kMostFramesBehind = 6;
// The longest a peer waits for the relay to close a match it has ended.
constexpr double kEndSeconds = 30.0;

const char* SideName(Net::Side side) { return side == Net::Side::Home ? "home" : "away"; }

// The room's commands for the frame, decoded; a command that is not one of this game's is played
// as no input at all (the relay carries commands without reading them).
std::array<OnlineMatch::Command, 2> Decoded(const Net::LockstepSession& session) {
    std::array<OnlineMatch::Command, 2> commands;
    for (const Net::Side side : {Net::Side::Home, Net::Side::Away}) {
        const auto bytes = session.CommandOf(side);
        if (!bytes) continue;
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
        commands[Net::Index(side)] = Others::UserCommand::Decode({data, bytes->size()}).value_or(Others::UserCommand{});
    }
    return commands;
}

}  // namespace

void AddOnlineStatus(host::render::DrawList& list, const std::string& text, bool inMatch) {
    if (text.empty()) return;
    host::render::WidgetDraw& w = list.widgets.emplace_back();
    w.kind = host::render::WidgetDraw::Kind::text;
    const host::ui::Rect& screen = list.screen;
    w.rect = {screen.x + screen.width * 0.5f - 480.0f, inMatch ? screen.y + 84.0f : screen.y + screen.height - 46.0f,
              960.0f, 40.0f};
    w.text = text;
    w.style.size = 26.0f;
    w.style.align = host::ui::HorizontalAlign::centre;
    w.style.colour = {255, 236, 120, 255};
}

std::string NoticeText(const Net::Notice& notice) {
    const char* side = SideName(notice.side);
    switch (notice.kind) {
        case Net::NoticeKind::Waiting:
            return "waiting for the other player";
        case Net::NoticeKind::Joined:
            return fmt::format("the {} side has a player", side);
        case Net::NoticeKind::Gone:
            return fmt::format("the {} side's player went", side);
        case Net::NoticeKind::Computer:
            return fmt::format("the computer plays the {} side from frame {}", side, notice.frame);
        case Net::NoticeKind::Back:
            return fmt::format("the {} side's player takes his side again from frame {}", side, notice.frame);
        case Net::NoticeKind::Disagreed:
            return fmt::format("the two games disagreed at frame {}", notice.frame);
        case Net::NoticeKind::Over:
            return fmt::format("the match ended at frame {}", notice.frame);
        case Net::NoticeKind::Abandoned:
            return "nobody plays any more: the match is over";
    }
    return "";
}

std::string RefusalText(Net::RefusalReason reason) {
    switch (reason) {
        case Net::RefusalReason::Version:
            return "the relay speaks another version of the game";
        case Net::RefusalReason::RoomFull:
            return "the room is full";
        case Net::RefusalReason::RelayFull:
            return "the relay is full";
        case Net::RefusalReason::SeatTaken:
            return "that seat is taken";
        case Net::RefusalReason::RoomOver:
            return "the room's match is over";
        case Net::RefusalReason::NoSuchRoom:
            return "there is no room with that code";
    }
    return "refused";
}

OnlinePlay::OnlinePlay(Net::Transport& transport, const Entry& entry)
    : transport_(transport), session_(transport), entry_(entry) {
    session_.Join(entry.room, entry.wish, entry.token);
}

void OnlinePlay::Fail(const std::string& why) {
    if (stage_ == Stage::Failed) return;
    failure_ = why;
    stage_ = Stage::Failed;
    lines_.push_back(why);
}

void OnlinePlay::Say(const Net::Notice& notice) {
    lines_.push_back(NoticeText(notice));
    if (notice.kind == Net::NoticeKind::Disagreed) Fail(NoticeText(notice));
    // A match nobody plays any more is over for a watcher too; a player whose own match has not
    // ended yet has lost it.
    if (notice.kind == Net::NoticeKind::Abandoned && !(match_ && match_->IsOver())) Fail(NoticeText(notice));
}

std::vector<std::string> OnlinePlay::TakeLines() { return std::exchange(lines_, {}); }

void OnlinePlay::Update(double now) {
    if (stage_ == Stage::Over || stage_ == Stage::Failed) return;
    if (stage_ == Stage::Joining || stage_ == Stage::Lobby) Lobby(now);
    if (stage_ == Stage::Playing) Play(now);
    for (const Net::Notice& notice : session_.TakeNotices()) Say(notice);
}

void OnlinePlay::Lobby(double now) {
    session_.Poll(now);
    using Phase = Net::LockstepSession::Phase;
    if (session_.GetPhase() == Phase::Refused)
        return Fail(RefusalText(session_.Refusal().value_or(Net::RefusalReason::Version)));
    if (session_.GetPhase() == Phase::Closed) return Fail("the relay closed the connection: " + transport_.Error());
    if (stage_ == Stage::Joining && session_.GetPhase() != Phase::Joining) {
        stage_ = Stage::Lobby;
        const Net::Role role = session_.GetRole();
        // A seat taken back in a match that has started (its past is there to catch up with) has
        // nothing to choose.
        const bool started = session_.StartInfo() || session_.CatchingUp();
        if (role == Net::Role::Home && !started) session_.SetSettings(entry_.settings);
        if (role != Net::Role::Watcher && !started) {
            session_.SetChoice(entry_.choices[role == Net::Role::Home ? 0 : 1]);
            session_.SetReady();
        }
        session_.Poll(now);
    }
    if (session_.StartInfo()) StartMatch();
}

void OnlinePlay::StartMatch() {
    std::string why;
    const auto options = ReadStart(*session_.StartInfo(), why);
    if (!options) return Fail(why);
    seed_ = options->seed;
    match_ = std::make_unique<OnlineMatch>(*options);
    if (made_) made_(match_->Game());
    match_->StartMatch();
    match_->SetCommands([this](std::uint32_t) {
        // The person's hands as this frame finds them, sent for the frame the input delay
        // puts them on.
        if (readDevices_) {
            if (Others::InputController* input = Others::InputController::Instance()) own_ = input->OnePerson();
        }
        return Decoded(session_);
    });
    match_->OnFrameDone([this](std::uint32_t) {
        const bool due = session_.DigestDue();
        session_.Simulated(last_, due ? match_->Digest() : std::nullopt);
    });
    stage_ = Stage::Playing;
}

void OnlinePlay::Play(double now) {
    // The match's scene is the one its frames find (its stadium, its users' input), whatever
    // game the platform ran last.
    match_->Game().MakeCurrent();
    const double real = last_ < 0.0 ? 0.0 : now - last_;
    last_ = now;
    const bool player = session_.GetRole() != Net::Role::Watcher;
    const auto send = [&] {
        if (!player) return;
        own_.pause = false;
        const auto bytes = own_.Encode();
        session_.SetCommand(std::as_bytes(std::span(bytes)));
    };
    send();
    session_.Poll(now);
    if (match_->IsOver()) {
        if (!ended_) {
            ended_ = true;
            endedAt_ = now;
            if (player) session_.End();
        }
        session_.Poll(now);
        if (session_.Outcome() || !player || now - endedAt_ > kEndSeconds) stage_ = Stage::Over;
        return;
    }
    if (session_.GetPhase() == Net::LockstepSession::Phase::Closed)
        return Fail("lost the relay in mid-match: " + transport_.Error());
    if (session_.CatchingUp()) {
        // The past at full speed, a chunk at a time, so that the pings go on.
        const std::uint32_t to = std::min(session_.FramesKnown(), match_->Frame() + kCatchUpChunk);
        while (match_->Frame() < to && !match_->IsOver()) match_->Loop().RunFrame();
    } else {
        // Time waited for the other player is let go but for a few frames: after a stall the match
        // goes on at its pace rather than racing (and flooding the relay) to make the time up.
        const std::uint32_t known = session_.FramesKnown();
        const bool held = match_->Frame() >= known;
        match_->Advance(held && match_->Loop().FramesBehind() >= kMostFramesBehind ? 0.0 : real, known);
        lowestDelay_ = lowestDelay_ == 0 ? session_.Delay() : std::min(lowestDelay_, session_.Delay());
        highestDelay_ = std::max(highestDelay_, session_.Delay());
    }
    send();
    session_.Poll(now);
}

std::string OnlinePlay::StatusLine(double now) const {
    switch (stage_) {
        case Stage::Joining:
            return "connecting to the relay";
        case Stage::Lobby:
            return fmt::format("room {}: waiting for the other player", Net::ToString(session_.Room()));
        case Stage::Failed:
            return failure_;
        case Stage::Over:
            return "";
        case Stage::Playing:
            break;
    }
    if (session_.CatchingUp()) return "catching up with the match";
    if (const double stall = session_.StallSeconds(now); stall > 0.0)
        return fmt::format("waiting for the other player {} s", static_cast<int>(std::ceil(stall)));
    return "";
}

}  // namespace Touchline
