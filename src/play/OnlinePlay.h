#pragma once
// One peer's online play from the hello to the match's end, for the window, the web page and the
// headless peer alike: it joins the room, says the host's settings and this side's choice, waits
// for the start, then plays the room's match (OnlineMatch) in lockstep: each side's command from
// the room, the person's own sent ahead by the input delay, the digests every 60 frames. A peer
// that has just joined or come back simulates the room's past at full speed, a chunk between two
// looks at the network. The platform calls Update once a picture (or a turn of its loop) and
// shows StatusLine over the picture.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/UserCommand.h"
#include "host/render/DrawList.h"
#include "net/LockstepSession.h"
#include "play/OnlineMatch.h"

namespace Touchline {

class OnlinePlay {
public:
    enum class Stage { Joining, Lobby, Playing, Over, Failed };
    struct Entry {
        Net::RoomCode room{};  // none: a new room
        Net::Wish wish = Net::Wish::Play;
        Net::SeatToken token{};       // a seat to take back
        Net::MatchSettings settings;  // said if this peer hosts
        // This person's team and kit if he plays home, and if he plays away.
        std::array<Net::SideChoice, Net::kSides> choices{};
    };

    OnlinePlay(Net::Transport& transport, const Entry& entry);

    // `now` on a steady clock, in seconds. Throws DriveError where the match's game does not respond.
    void Update(double now);
    // The person's command as of now; where the match reads the person's own devices
    // (ReadOwnDevices), those instead.
    void SetCommand(const Others::UserCommand& command) { own_ = command; }
    // The match reads user one's devices of its own game as the person's hands (a window, a page).
    void ReadOwnDevices(bool read) { readDevices_ = read; }
    // Told of the match's game as soon as it is made, before its first frame: where a platform
    // says what its screen is (a touch screen, its safe area).
    void OnMatchMade(std::function<void(Content::Game&)> made) { made_ = std::move(made); }

    Stage GetStage() const { return stage_; }
    // Why it failed ("the two games disagreed at frame F", the relay went, a refusal).
    const std::string& Failure() const { return failure_; }
    // What to show over the picture, empty for nothing: the room and who is awaited, a stall's
    // seconds, a side the computer plays, the failure.
    std::string StatusLine(double now) const;
    // The room's notices since the last call, as lines for a log.
    std::vector<std::string> TakeLines();

    // The match once it has started.
    OnlineMatch* Match() { return match_.get(); }
    Net::LockstepSession& Session() { return session_; }
    std::uint64_t Seed() const { return seed_; }

    // Input delay seen over the match, frames.
    int LowestDelay() const { return lowestDelay_; }
    int HighestDelay() const { return highestDelay_; }

private:
    void Lobby(double now);
    void StartMatch();
    void Play(double now);
    void Fail(const std::string& why);
    void Say(const Net::Notice& notice);

    Net::Transport& transport_;
    Net::LockstepSession session_;
    Entry entry_;
    Stage stage_ = Stage::Joining;
    std::string failure_;
    std::vector<std::string> lines_;
    std::unique_ptr<OnlineMatch> match_;
    std::uint64_t seed_ = 0;
    Others::UserCommand own_{};
    bool readDevices_ = false;
    std::function<void(Content::Game&)> made_;
    bool ended_ = false;
    double endedAt_ = 0.0;
    double last_ = -1.0;
    int lowestDelay_ = 0;
    int highestDelay_ = 0;
};

// The status line drawn over the picture: below the match's score bar, or along the bottom of the
// menus. The text must outlive the list.
void AddOnlineStatus(host::render::DrawList& list, const std::string& text, bool inMatch);

// "the computer plays the away side from frame 900", and the rest, for a log or the screen.
std::string NoticeText(const Net::Notice& notice);
std::string RefusalText(Net::RefusalReason reason);

}  // namespace Touchline
