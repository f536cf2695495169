/*
 * Plays a match through the game's own screens, pressing controls by their paths as a person
 * would, and reports how it went. ChooseTeams turns the wanted teams into home_ and away_, which
 * StartMatch then browses to, so it has to run first; PlayToEnd carries on from the kick-off that
 * StartMatch waits for. Their frames go through Frame, which runs the loop and then lets
 * AfterFrame feed the observer, the digests and the frame listener. A screen or control that does
 * not turn up in time ends the drive with a DriveError.
 */
#include "play/MatchDriver.h"
#include "play/Quoted.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "game/DataManager.h"
#include "game/GameManager.h"
#include "host/Node.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/physics/RigidBody.h"
#include "host/ui/Press.h"
#include "host/ui/Widgets.h"
#include "match/Ball.h"
#include "match/MatchDigest.h"
#include "match/Stadium.h"
#include "match/states/GameOn.h"
#include "player/Player.h"
#include "team/Team.h"

namespace Touchline {

using Others::Enums::MatchStatus;

namespace {

// A person's pause between two presses.
constexpr int kPressGap = 10;
// How long a person looks at the end of a period before pressing on.
constexpr int kPeriodGap = 30;
// A whole match with extra time and a shoot-out is about 16,000 frames; this is far beyond any.
constexpr int kMatchFrameLimit = 60 * 60 * 30;

std::string Lower(std::string text) {
    // The inner cast matters: tolower is undefined for negative values, which a plain char may
    // hold for bytes beyond ASCII.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Counts the fewest insertions, deletions and replacements that turn a into b, keeping one row of
// the table: row[j] is the distance from the letters of a read so far to the first j of b. From
// "kat" to "cat" is 1, and an empty a gives the length of b.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Accepts a number only if it takes up the whole text: "12" gives 12, while "", "3x" and "-1" give
// nothing. A result can therefore be cast to an unsigned size.
std::optional<int> Index(std::string_view text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::string PickText(const TeamPick& pick) {
    return std::to_string(pick.country) + "/" + std::to_string(pick.competition) + "/" + std::to_string(pick.team);
}

std::optional<TeamPick> FindByIndices(const std::vector<Managers::DataManager::Country>& league,
                                      const std::string& wanted, std::string& reason) {
    const std::size_t first = wanted.find('/');
    const std::size_t second = wanted.find('/', first + 1);
    // For "0/1/2" the slashes are at 1 and 3, and the parts are "0", "1" and "2". A fourth part
    // would stay in the last piece, which then fails as a number.
    const auto country = Index(std::string_view(wanted).substr(0, first));
    const auto competition = Index(std::string_view(wanted).substr(first + 1, second - first - 1));
    const auto team = Index(std::string_view(wanted).substr(second + 1));
    // With a single slash, second + 1 wraps to 0 and the team is read from the start of the text,
    // so the missing slash is tested for by itself.
    if (second == std::string::npos || !country || !competition || !team) {
        reason = Quoted(wanted) + " is neither a team name nor country/competition/team indices";
        return std::nullopt;
    }
    if (static_cast<std::size_t>(*country) >= league.size()) {
        reason = "there is no country " + std::to_string(*country) + " (the league has " +
                 std::to_string(league.size()) + ", from 0)";
        return std::nullopt;
    }
    const auto& competitions = league[*country].competitions;
    if (static_cast<std::size_t>(*competition) >= competitions.size()) {
        reason = "country " + std::to_string(*country) + " has no competition " + std::to_string(*competition) +
                 " (it has " + std::to_string(competitions.size()) + ", from 0)";
        return std::nullopt;
    }
    const auto& teams = competitions[*competition].teams;
    if (static_cast<std::size_t>(*team) >= teams.size()) {
        reason = "competition " + std::to_string(*country) + "/" + std::to_string(*competition) + " has no team " +
                 std::to_string(*team) + " (it has " + std::to_string(teams.size()) + ", from 0)";
        return std::nullopt;
    }
    return TeamPick{*country, *competition, *team};
}

}  // namespace

std::string MatchHeading(const MatchReport& report, std::uint64_t seed) {
    return report.home.name + " (" + report.home.shortName + ") v " + report.away.name + " (" + report.away.shortName +
           "), difficulty " + report.difficulty + ", seed " + std::to_string(seed);
}

// Gives nothing while there is no match: when no stadium exists, or when its node is destroyed
// although the instance can still be reached. The digest takes in the game's random generator
// along with the stadium.
std::optional<std::uint64_t> CurrentDigest() {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    if (!stadium || stadium->GetNode().IsDestroyed()) return std::nullopt;
    return Entities::MatchDigest(*stadium, host::GameRandom());
}

std::string DigestLine(std::uint64_t frame, std::uint64_t digest) {
    char hex[17];
    // Takes four bits at a time from the top, so leading zeros are kept: frame 60 with digest 255
    // gives "digest 60 00000000000000ff".
    for (int i = 0; i < 16; ++i) hex[i] = "0123456789abcdef"[(digest >> (60 - 4 * i)) & 0xF];
    hex[16] = '\0';
    return "digest " + std::to_string(frame) + " " + hex;
}

// A text with a slash is read as indices. Otherwise an exact name wins, then the first name that
// differs only in case; failing both, `reason` lists up to three of the nearest names with their
// indices.
std::optional<TeamPick> FindTeam(const std::string& wanted, std::string& reason) {
    const Managers::DataManager* data = Managers::DataManager::Instance();
    if (!data) {
        reason = "the game has no league";
        return std::nullopt;
    }
    const auto& league = data->Countries();
    if (wanted.find('/') != std::string::npos) return FindByIndices(league, wanted, reason);

    struct Candidate {
        TeamPick pick;
        std::string name;
        std::size_t distance;
    };
    std::vector<Candidate> candidates;
    std::optional<TeamPick> caseless;
    for (std::size_t c = 0; c < league.size(); ++c) {
        for (std::size_t k = 0; k < league[c].competitions.size(); ++k) {
            const auto& teams = league[c].competitions[k].teams;
            for (std::size_t t = 0; t < teams.size(); ++t) {
                const TeamPick pick{static_cast<int>(c), static_cast<int>(k), static_cast<int>(t)};
                if (teams[t].name == wanted) return pick;
                // Remembered rather than returned, since an exact match may still come later in
                // the league.
                if (!caseless && Lower(teams[t].name) == Lower(wanted)) caseless = pick;
                candidates.push_back({pick, teams[t].name, EditDistance(Lower(teams[t].name), Lower(wanted))});
            }
        }
    }
    if (caseless) return caseless;
    // Stable, so that names equally far off keep the league's order in the message.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    reason = "no team is named " + Quoted(wanted);
    for (std::size_t i = 0; i < candidates.size() && i < 3; ++i) {
        reason += (i == 0 ? "; nearest: " : ", ") + candidates[i].name + " (" + PickText(candidates[i].pick) + ")";
    }
    return std::nullopt;
}

// The observer's callback looks up onEvent_ at the time of the event, so Listen can set or replace
// the listener after the driver is built.
MatchDriver::MatchDriver(const MatchOptions& options)
    : options_(options), game_(options.seed), observer_([this](const TickerEvent& e) {
          if (onEvent_) onEvent_(e);
      }) {}

namespace {

bool SameTeam(const TeamPick& a, const TeamPick& b) {
    return a.country == b.country && a.competition == b.competition && a.team == b.team;
}

// The team the game offers a side that was not chosen: the first team of the first competition
// for the home side and the second for the away side, as the team screen starts; but never the
// team the other side has, so that a default cannot draw a team against itself.
TeamPick DefaultTeam(bool home, const std::optional<TeamPick>& other) {
    const auto& league = Checked(Managers::DataManager::Instance()).Countries();
    const std::size_t count =
        league.empty() || league[0].competitions.empty() ? 0 : league[0].competitions[0].teams.size();
    TeamPick pick{0, 0, home || count < 2 ? 0 : 1};
    // If the home side was given as 0/0/1, the away default is the same team and moves to 0/0/0.
    if (other && SameTeam(pick, *other) && count >= 2) pick.team = pick.team == 0 ? 1 : 0;
    return pick;
}

}  // namespace

// Returns a message when a choice cannot be met, and nothing on success. With neither side named,
// home_ and away_ stay empty and StartMatch leaves the teams on the screen as they are.
std::optional<std::string> MatchDriver::ChooseTeams() {
    game_.MakeCurrent();
    std::string reason;
    if (!options_.home.empty() && !(home_ = FindTeam(options_.home, reason))) return "--home: " + reason;
    if (!options_.away.empty() && !(away_ = FindTeam(options_.away, reason))) return "--away: " + reason;
    if (home_ && !away_) away_ = DefaultTeam(false, home_);
    if (away_ && !home_) home_ = DefaultTeam(true, away_);
    if (home_ && away_ && SameTeam(*home_, *away_))
        return "--home and --away name the same team: a team cannot play itself";
    return std::nullopt;
}

void MatchDriver::Frame() {
    game_.MakeCurrent();
    loop_.RunFrame();
    AfterFrame();
}

// The observer looks at the frame first, then comes a digest if one is due, and the frame listener
// is called last.
void MatchDriver::AfterFrame() {
    ++frames_;
    observer_.Observe();
    if (onDigest_) {
        // Counted by the scene's own frames, not by frames_: with a digest wanted every 60, frames
        // 60, 120 and so on are reported if a match exists then.
        const std::uint64_t frame = game_.Scene().GetTime().frameCount;
        if (frame % static_cast<std::uint64_t>(digestEvery_) == 0) {
            if (const auto digest = CurrentDigest()) onDigest_(frame, *digest);
        }
    }
    if (onFrame_) onFrame_(game_);
}

void MatchDriver::ListenToDigests(int frames, DigestListener onDigest) {
    digestEvery_ = frames;
    // Zero or less turns the digests off, which also keeps AfterFrame from dividing by 0.
    onDigest_ = frames > 0 ? std::move(onDigest) : DigestListener();
}

void MatchDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

// Tests before the first frame, so a condition already met costs none. With maxFrames 2, two
// frames run and `ready` is asked a third time before this throws.
void MatchDriver::WaitFor(const std::function<bool()>& ready, const std::string& what, int maxFrames) {
    game_.MakeCurrent();
    for (int i = 0; !ready(); ++i) {
        if (i >= maxFrames) throw DriveError("the game never showed " + what);
        Frame();
    }
}

// A control under a hidden screen counts as not shown, even if it is active itself; so does a path
// that leads to no node.
bool MatchDriver::Shown(const std::string& path) {
    const host::Node* node = game_.Find(path);
    return node && node->ActiveInHierarchy();
}

// Runs `gap` frames, waits up to 600 more until the control is active and uncovered, clicks it,
// and runs one frame for the game to act on the click. An unhindered press with a gap of 10 thus
// takes 11 frames.
void MatchDriver::Press(const std::string& path, int gap) {
    game_.MakeCurrent();
    Frames(gap);
    // Something drawn over the control for a while (a splash screen) is waited out.
    WaitFor(
        [this, &path] {
            const host::Node* node = game_.Find(path);
            return node && node->ActiveInHierarchy() && !host::ui::IsCovered(*node);
        },
        path + " free to press", 600);
    if (!game_.Click(path)) throw DriveError("could not press " + path + ": it is not on the screen");
    Frame();
}

// Sets one half of the team screen from country to competition to team, because the outer choice
// decides which list the next arrow steps through. `pick` has to be a valid place in the league,
// as its indices go straight into the lists.
void MatchDriver::Browse(const std::string& half, const Managers::UserController& user, const TeamPick& pick) {
    game_.MakeCurrent();
    const std::string panel = "SelectTeamsMenu/" + half + "/";
    // `index` is the user's choice, which each press moves on.
    const auto pressUntil = [&](const std::string& arrow, const int& index, int wanted, int limit) {
        // The index is a reference into the user's controller, so it can change while Press runs
        // its frames. With a limit of 3, four presses are made before this gives up.
        for (int presses = 0;; ++presses) {
            if (index == wanted) break;
            if (presses > limit)
                throw DriveError("the " + arrow + " arrow never reached entry " + std::to_string(wanted));
            Press(panel + arrow);
        }
    };
    // The team screen passes over the team the other side has: if that is the one wanted, the
    // other side moves on first.
    Managers::GameManager& manager = Checked(Managers::GameManager::Instance());
    // The users are told apart by address, so `user` has to be one of the manager's own
    // controllers and not a copy.
    const Managers::UserController& other =
        &user == &manager.UserControllerOne() ? manager.UserControllerTwo() : manager.UserControllerOne();
    if (SameTeam(TeamPick{other.selectedCountry, other.selectedCompetition, other.selectedTeam}, pick))
        Press("SelectTeamsMenu/" + std::string(half == "Home" ? "Away" : "Home") + "/NextTeam");
    const auto& league = Checked(Managers::DataManager::Instance()).Countries();
    pressUntil("NextCountry", user.selectedCountry, pick.country, static_cast<int>(league.size()));
    const auto& competitions = league[pick.country].competitions;
    pressUntil("NextCompetition", user.selectedCompetition, pick.competition, static_cast<int>(competitions.size()));
    pressUntil("NextTeam", user.selectedTeam, pick.team, static_cast<int>(competitions[pick.competition].teams.size()));
    // What the screen shows is what was wanted.
    Frame();
    const host::Node* shown = game_.Find(panel + "Team");
    const auto* text = shown ? shown->GetComponent<host::ui::Text>() : nullptr;
    const std::string& name = competitions[pick.competition].teams[pick.team].name;
    if (!text || text->Value() != name) throw DriveError("the " + half + " half does not show " + name);
}

void MatchDriver::Listen(MatchObserver::Listener onEvent, FrameListener onFrame) {
    onEvent_ = std::move(onEvent);
    onFrame_ = std::move(onFrame);
}

// Goes from the main menu to the first kick-off, waiting for a screen to show before pressing what
// is on it. The settings screen is visited only if an option asks for it, so the frames spent
// before the match depend on the options.
void MatchDriver::StartMatch() {
    game_.MakeCurrent();
    // The loading screen first hides every screen but its own.
    WaitFor([this] { return Shown("StartMenu") && !Shown("LoadPanel"); }, "the main menu");
    if (!options_.difficulty.empty() || options_.halfLength != 0) {
        Press("StartMenu/Settings");
        WaitFor([this] { return Shown("SettingsMenu"); }, "the settings screen");
        if (!options_.difficulty.empty()) {
            // A difficulty other than "easy" or "hard" presses Normal; likewise, below, a half
            // length other than 1 or 2 presses ThreeMinutes.
            const std::string button = options_.difficulty == "easy"   ? "Easy"
                                       : options_.difficulty == "hard" ? "Hard"
                                                                       : "Normal";
            Press("SettingsMenu/" + button);
        }
        if (options_.halfLength != 0) {
            const std::string button = options_.halfLength == 1   ? "OneMinute"
                                       : options_.halfLength == 2 ? "TwoMinutes"
                                                                  : "ThreeMinutes";
            Press("SettingsMenu/" + button);
        }
        Press("SettingsMenu/Back");
        WaitFor([this] { return Shown("StartMenu"); }, "the main menu");
    }
    Managers::GameManager& manager = Checked(Managers::GameManager::Instance());
    // Set in the manager directly, after the settings screen has been left, so that a press there
    // cannot overwrite these two.
    if (options_.matchHalfLength != 0) manager.SetHalfLength(std::to_string(options_.matchHalfLength));
    if (options_.matchDifficulty) manager.Settings().difficulty = *options_.matchDifficulty;
    Press("StartMenu/Play");
    WaitFor([this] { return Shown("SelectSidesMenu"); }, "the side selection screen");
    // A choice of rules for this match alone, over the user's (which the side screen has read).
    if (options_.rules) Checked(Managers::GameManager::Instance()).MatchSettings().rules = *options_.rules;
    // With no side for user one, both users stay on no side: the computer plays both teams.
    if (options_.userOne == Others::Enums::Side::home) Press("SelectSidesMenu/PlayerOneHome");
    if (options_.userOne == Others::Enums::Side::away) Press("SelectSidesMenu/PlayerOneAway");
    // A match with nobody on either side is asked about first: Next again answers it. The two
    // presses take the frames one did, so that a seed's match is the same as ever.
    if (options_.userOne == Others::Enums::Side::none) {
        // Nine frames and the click's one, then a click with its one and no gap: 11 in all, the
        // same as a single press after a gap of 10.
        Press("SelectSidesMenu/Next", kPressGap - 1);
        Press("SelectSidesMenu/Next", 0);
    } else {
        Press("SelectSidesMenu/Next");
    }
    WaitFor([this] { return Shown("SelectTeamsMenu"); }, "the team selection screen");
    // After ChooseTeams has succeeded, both sides are set or neither is. The away side's turn
    // comes second and so also puts it right if browsing for the home side had to move it on.
    if (home_) Browse("Home", manager.UserControllerOne(), *home_);
    if (away_) Browse("Away", manager.UserControllerTwo(), *away_);
    Press("SelectTeamsMenu/Next");
    WaitFor([this] { return Shown("SelectKitsMenu"); }, "the kit selection screen");
    // Without a wanted kit the half is left alone. The second test reads the controller afresh,
    // after Press has run its frames.
    const auto pressKit = [&](const std::string& half, const Managers::UserController& user,
                              const std::optional<Others::Enums::Kit>& kit) {
        // Two kits: one press changes it, if it needs changing.
        if (kit && user.selectedTeamKit != *kit) Press("SelectKitsMenu/" + half + "/NextKit");
        if (kit && user.selectedTeamKit != *kit) throw DriveError("the " + half + " half does not take the kit");
    };
    pressKit("Home", manager.UserControllerOne(), options_.homeKit);
    pressKit("Away", manager.UserControllerTwo(), options_.awayKit);
    Press("SelectKitsMenu/Next");
    WaitFor([this] { return Shown("MatchKickOffInfo"); }, "the match information screen");
    Press("MatchKickOffInfo/Start");
    WaitFor([this] { return Shown("LoadMatch/StartText"); }, "the start prompt");
    // A tap on the screen starts the match.
    Frames(kPressGap);
    // The pointer stays down for one whole frame; set and released between two frames, it would
    // leave the game no press to see.
    game_.Scene().Input().SetPointer(true);
    Frame();
    game_.Scene().Input().SetPointer(false);
    // The stadium may not exist yet while the match loads, hence the null test. The limit of 1,800
    // frames is 30 seconds of game time.
    WaitFor(
        [] {
            const Entities::Stadium* stadium = Entities::Stadium::Instance();
            return stadium && stadium->IsCurrentState<States::Stadium::GameOn>();
        },
        "the first kick-off", 60 * 30);
}

namespace {

bool Finite(host::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The match as a soak run checks it after every frame: every position and velocity finite, and
// no stoppage waiting longer than `kStuckSeconds` of game time.
class MatchWatch {
public:
    static constexpr double kStuckSeconds = 20.0;

    // Both teams have to exist, while a missing ball is passed over. `now` is game time, so a slow
    // machine does not make a stoppage look long.
    void Check(const Entities::Stadium& stadium, double now) {
        const Entities::Ball* ball = Entities::Ball::Instance();
        if (ball && (!Finite(ball->Centre()) || !Finite(ball->RigidbodyComponent().Velocity()))) {
            throw DriveError("the ball's position or velocity is not a number");
        }
        for (const Entities::Team* team : {stadium.HomeTeam(), stadium.AwayTeam()}) {
            for (const Entities::Player* p : team->Players()) {
                if (!Finite(p->Position()) || !Finite(p->SteeringBehavioursController().Velocity())) {
                    throw DriveError("a player's position or velocity is not a number");
                }
            }
        }
        const MatchStatus status = stadium.MatchStatus();
        // A change of status restarts the count. A stoppage entered at 100.0 still passes at 120.0
        // and throws at 120.1; open play and an ended period are exempt, whatever their length.
        if (status != last_) {
            last_ = status;
            since_ = now;
        } else if (status != MatchStatus::on && status != MatchStatus::ended && now - since_ > kStuckSeconds) {
            throw DriveError(std::string("the match stood in ") + std::string(Others::Enums::ToString(status)) +
                             " for " + std::to_string(static_cast<int>(now - since_)) + " s of game time");
        }
    }

private:
    MatchStatus last_ = MatchStatus::prepareforkickoff;
    double since_ = 0.0;
};

}  // namespace

// Expects a match under way, as StartMatch leaves it. Returns once the full-time screen has been
// left and the main menu is back, or with the report so far when a stop was asked for.
MatchReport MatchDriver::PlayToEnd() {
    game_.MakeCurrent();
    MatchWatch watch;
    for (int frames = 0;; ++frames) {
        if (frames > kMatchFrameLimit) throw DriveError("the match did not end");
        Frame();
        // Tested before the stadium is looked at, so a stopped run gets its report even if the
        // match is already gone.
        if (stopping_) return observer_.Report();
        const Entities::Stadium* stadium = Entities::Stadium::Instance();
        if (!stadium) throw DriveError("the match is gone before its end");
        watch.Check(*stadium, game_.Scene().GetTime().time);
        if (const int errors = game_.Scene().ErrorCount(); errors != 0) {
            throw DriveError(std::to_string(errors) + " failure(s) reached the frame loop (reported on stderr)");
        }
        // Both are asked for, since the button can be pressed only once its screen is up.
        if (stadium->IsOver() && Shown("FullTime")) {
            Press("FullTime/MainMenu", kPeriodGap);
            WaitFor([] { return Entities::Stadium::Instance() == nullptr; }, "the end of the match");
            WaitFor([this] { return Shown("StartMenu"); }, "the main menu after the match");
            return observer_.Report();
        }
        // An ended period that is not the last waits behind the pause screen until Resume is
        // pressed. A pause in another status is left alone.
        if (stadium->MatchStatus() == MatchStatus::ended && Shown("GamePaused")) Press("GamePaused/Resume", kPeriodGap);
    }
}

// Runs the whole match in one call, once ChooseTeams has settled the named teams. The listeners
// are set first, so they are also there for the frames spent in the menus.
MatchReport MatchDriver::Play(const MatchObserver::Listener& onEvent, const FrameListener& onFrame) {
    Listen(onEvent, onFrame);
    StartMatch();
    return PlayToEnd();
}

}  // namespace Touchline
