#pragma once
// The one way to play a match from code: the program, the tests and the benchmarks all play
// through it. It drives the game through its own menus, pressing the bound controls of its
// panels as a person would: the settings screen if a difficulty is asked for, the side screen
// (leaving both users to the computer, or putting user one on a side), the browse arrows until
// the wanted teams are shown, the kit and match information screens, the start prompt, the pause
// panel's resume button after each period that the match goes on from (half time, extra time,
// the shoot-out), and the full-time screen's button back to the main menu. Frames are 1/60 s;
// everything follows from the seed.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/Enums.h"
#include "common/Settings.h"
#include "content/GameScene.h"
#include "play/GameLoop.h"
#include "play/MatchObserver.h"

namespace Touchline {

struct MatchOptions {
    std::string home;  // a team name or "country/competition/team"; empty for the game's default
    std::string away;
    std::string difficulty;  // empty: the settings in force
    int halfLength = 0;      // minutes, chosen on the settings screen; 0: the settings in force
    std::uint64_t seed = 1;
    // The side user one takes on the side screen, steering with the keyboard; none leaves both
    // teams to the computer.
    Others::Enums::Side userOne = Others::Enums::Side::none;
    // For this match only, not kept in the settings file (an online room's): the half length in
    // minutes (0: the settings in force) and the difficulty, as the settings screen would set them.
    int matchHalfLength = 0;
    std::optional<Others::Enums::Difficulty> matchDifficulty;
    // The kits the kit screen is pressed to; none: the one it offers.
    std::optional<Others::Enums::Kit> homeKit;
    std::optional<Others::Enums::Kit> awayKit;
    // Fouls and offside called or not in this match; unset: the user's choice in force.
    std::optional<bool> rules;
};

// The digest of the match being played (see match/MatchDigest.h), or nothing while there is none.
std::optional<std::uint64_t> CurrentDigest();
// "digest 600 0123456789abcdef": the frame (counted from the game's start) and its digest.
std::string DigestLine(std::uint64_t frame, std::uint64_t digest);

// "QWERTY (QWE) v ASDFG (ASD), difficulty normal, seed 7".
std::string MatchHeading(const MatchReport& report, std::uint64_t seed);

// A league entry.
struct TeamPick {
    int country = 0;
    int competition = 0;
    int team = 0;
};

// The game did not do what a person pressing its controls would see it do.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The team that `wanted` names in the game's league: by name (exactly, else ignoring case) or by
// indices; the reason it names none otherwise, offering the nearest names.
std::optional<TeamPick> FindTeam(const std::string& wanted, std::string& reason);

class MatchDriver {
public:
    using FrameListener = std::function<void(Content::Game&)>;
    using DigestListener = std::function<void(std::uint64_t frame, std::uint64_t digest)>;

    // Builds the game (Content::DataError on a bad data file). Drivers can run side by side, in
    // one thread or several: each makes its game current as it drives it.
    explicit MatchDriver(const MatchOptions& options);

    // The teams the options name; the reason they do not otherwise (nothing has been played).
    std::optional<std::string> ChooseTeams();
    // Ticker events go to `onEvent` as they happen, and `onFrame` sees every frame after it ran.
    void Listen(MatchObserver::Listener onEvent, FrameListener onFrame = {});
    // Every `frames` frames of the game in which a match is being played, its digest after the frame.
    void ListenToDigests(int frames, DigestListener onDigest);

    // The side user one takes in the matches started from now on.
    void SetUserOne(Others::Enums::Side side) { options_.userOne = side; }
    // Through the menus to a match in play: the start prompt answered and the first kick-off
    // under way. DriveError when the game does not respond.
    void StartMatch();
    // Plays the match started on to its end and back to the main menu. DriveError when the game
    // does not respond or the match goes wrong (a failure in the frame loop, a value that is no
    // number, a restart that never comes).
    MatchReport PlayToEnd();
    // Asked from a listener: PlayToEnd returns after this frame, the match as it stands.
    void Stop() { stopping_ = true; }
    // Both, with these listeners.
    MatchReport Play(const MatchObserver::Listener& onEvent, const FrameListener& onFrame = {});

    Content::Game& Game() { return game_; }
    // The loop the driver runs the game's frames through.
    GameLoop& Loop() { return loop_; }
    // The match as it stands.
    const MatchReport& CurrentReport() const { return observer_.Report(); }
    std::uint64_t Frames() const { return frames_; }
    // One frame of the game, observed.
    void Frame();
    // After a frame that the loop ran on its own (Loop().Advance): observed as Frame's are.
    void AfterFrame();
    void Frames(int count);

private:
    void WaitFor(const std::function<bool()>& ready, const std::string& what, int maxFrames = 600);
    bool Shown(const std::string& path);
    // Waits `gap` frames, as a person would, then presses.
    void Press(const std::string& path, int gap = 10);
    // Presses one half's arrows until the user's country, competition and team are the pick's.
    void Browse(const std::string& half, const Managers::UserController& user, const TeamPick& pick);

    MatchOptions options_;
    Content::Game game_;
    GameLoop loop_{game_};
    MatchObserver::Listener onEvent_;
    FrameListener onFrame_;
    int digestEvery_ = 0;
    DigestListener onDigest_;
    MatchObserver observer_;
    std::optional<TeamPick> home_;
    std::optional<TeamPick> away_;
    std::uint64_t frames_ = 0;
    bool stopping_ = false;
};

}  // namespace Touchline
