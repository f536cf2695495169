#pragma once
// A match of online play as every peer plays it: its own game, made from the room's start alone
// (the host's seed and settings, each side's team and kit), driven through the menus to the first
// kick-off with no one's hands on it, so that every peer, a watcher and a replay of the room's log
// stand in the same state there. From then on each frame plays each side's command from the
// room, or the computer plays the side that has none; the end of a period goes on by itself after
// a fixed pause, since no one person may hold the match for both, and in the shoot-out a player
// who presses nothing for a few seconds has the computer kick and save for him. The frames are numbered from
// the kick-off: they are the room's frames.
//
// The room's settings and choices are the game's own, packed here (OnlineSettings, OnlineChoice)
// and read back strictly (ReadStart): a start that names what this game does not have is refused.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/Enums.h"
#include "common/UserCommand.h"
#include "net/Protocol.h"
#include "play/MatchDriver.h"
#include "presentation/InputController.h"

namespace Touchline {

// The host's settings as the room carries them: the half length, the difficulty (in `rules`,
// above the rule switches' bits), whether fouls and offside are called (a rule switch) and the
// seed; commands are the game's ten-byte records.
Net::MatchSettings OnlineSettings(int halfLength, Others::Enums::Difficulty difficulty, std::uint64_t seed,
                                  bool refereeOn = true);
// A side's team, as its place in the whole league (countries, then competitions, then teams), and kit.
std::optional<Net::SideChoice> OnlineChoice(const TeamPick& team, Others::Enums::Kit kit);

// The match a room's start describes, in the terms of `MatchDriver`, or why this game cannot play it.
std::optional<MatchOptions> ReadStart(const Net::Start& start, std::string& why);

class OnlineMatch {
public:
    using Command = std::optional<Others::UserCommand>;  // none: the computer plays the side
    // The commands of a room frame, home's then away's, asked before the frame runs.
    using Commands = std::function<std::array<Command, 2>(std::uint32_t frame)>;
    // After each room frame has run.
    using FrameDone = std::function<void(std::uint32_t frame)>;

    // The match of `options` (from ReadStart); Content::DataError on a bad data file.
    explicit OnlineMatch(const MatchOptions& options);

    // Through the menus to the first kick-off. DriveError when the game does not respond.
    void StartMatch();
    void SetCommands(Commands commands) { commands_ = std::move(commands); }
    void OnFrameDone(FrameDone done) { done_ = std::move(done); }

    // The room frames run so far; the next to run has this number.
    std::uint32_t Frame();
    // The loop's limit that lets the room's frames before `frame` run and no more.
    std::uint64_t LoopLimit(std::uint32_t frame) const { return kickOff_ + frame; }
    // The match has reached its full time (or the game has no match any more).
    bool IsOver() const;
    // The digest of the state the last frame left.
    std::optional<std::uint64_t> Digest() const { return CurrentDigest(); }

    // Plays every frame `commands` gives until the match is over or `frames` have run.
    void PlayFrames(std::uint32_t frames);
    // `realSeconds` passed: runs the frames that are due, up to the room's frame `known` (not
    // that one), and none past the match's end, which must fall on the same frame for every
    // peer however many frames its pictures run at once. The number of frames run.
    int Advance(double realSeconds, std::uint32_t known);

    GameLoop& Loop() { return driver_.Loop(); }
    Content::Game& Game() { return driver_.Game(); }
    MatchReport Report() const { return driver_.CurrentReport(); }
    // Frames of the game in all, the menus before the kick-off included (as `touchline match` counts).
    std::uint64_t GameFrames() const { return driver_.Frames(); }

private:
    void BeforeFrame(std::uint64_t loopFrame);
    void AfterFrame(std::uint64_t loopFrame);

    MatchDriver driver_;
    std::uint64_t kickOff_ = 0;  // the loop's frames run before the room's first
    Commands commands_;
    FrameDone done_;
    Others::InputController::UserCommands given_{};
    std::uint32_t pausedFor_ = 0;        // frames the end of a period has stood
    std::uint32_t idleFor_[2] = {0, 0};  // frames since each side's person last pressed a button
};

// The seconds the end of a period stands before the match goes on.
inline constexpr double kOnlinePeriodPause = 3.0;
// The seconds a player may press nothing in the shoot-out before the computer kicks and saves for him.
inline constexpr double kShootOutPatience = 5.0;

}  // namespace Touchline
