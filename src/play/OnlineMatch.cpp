#include "play/OnlineMatch.h"

#include "common/Settings.h"
#include "content/GameScene.h"
#include "game/DataManager.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "match/Stadium.h"
#include "match/states/PenaltyShootOut.h"
#include "team/Team.h"

namespace Touchline {

using Others::Enums::Difficulty;
using Others::Enums::Kit;
using Others::Enums::MatchStatus;

namespace {

// `rules`: the rule switches in the low 16 bits, the difficulty in the two above them.
constexpr int kDifficultyShift = 16;
constexpr std::uint32_t kDifficultyMask = 0x3u << kDifficultyShift;
// The one rule switch: fouls and offside called. Every peer plays the host's choice, never its
// own user's, or the two games would part at the first foul.
constexpr std::uint32_t kRefereeOn = 1u << 0;

const std::vector<Managers::DataManager::Country>& League() {
    return Checked(Managers::DataManager::Instance()).Countries();
}

std::optional<TeamPick> PickAt(std::uint32_t index) {
    const auto& league = League();
    for (std::size_t c = 0; c < league.size(); ++c) {
        for (std::size_t k = 0; k < league[c].competitions.size(); ++k) {
            const std::size_t teams = league[c].competitions[k].teams.size();
            if (index < teams) return TeamPick{static_cast<int>(c), static_cast<int>(k), static_cast<int>(index)};
            index -= static_cast<std::uint32_t>(teams);
        }
    }
    return std::nullopt;
}

std::uint32_t LeagueSize() {
    std::uint32_t size = 0;
    for (const auto& country : League())
        for (const auto& competition : country.competitions)
            size += static_cast<std::uint32_t>(competition.teams.size());
    return size;
}

std::string PickText(const TeamPick& pick) {
    return std::to_string(pick.country) + "/" + std::to_string(pick.competition) + "/" + std::to_string(pick.team);
}

}  // namespace

Net::MatchSettings OnlineSettings(int halfLength, Difficulty difficulty, std::uint64_t seed, bool refereeOn) {
    Net::MatchSettings settings;
    settings.halfLength = static_cast<std::uint8_t>(halfLength);
    settings.rules = static_cast<std::uint32_t>(difficulty) << kDifficultyShift;
    if (refereeOn) settings.rules |= kRefereeOn;
    settings.seed = seed;
    settings.commandBytes = static_cast<std::uint8_t>(Others::UserCommand::kSize);
    return settings;
}

std::optional<Net::SideChoice> OnlineChoice(const TeamPick& team, Kit kit) {
    const auto& league = League();
    std::uint32_t index = 0;
    for (std::size_t c = 0; c < league.size(); ++c) {
        for (std::size_t k = 0; k < league[c].competitions.size(); ++k) {
            const std::size_t teams = league[c].competitions[k].teams.size();
            if (static_cast<int>(c) == team.country && static_cast<int>(k) == team.competition) {
                if (team.team < 0 || static_cast<std::size_t>(team.team) >= teams) return std::nullopt;
                index += static_cast<std::uint32_t>(team.team);
                if (index > 0xFFFF) return std::nullopt;
                return Net::SideChoice{static_cast<std::uint16_t>(index), static_cast<std::uint8_t>(kit)};
            }
            index += static_cast<std::uint32_t>(teams);
        }
    }
    return std::nullopt;
}

std::optional<MatchOptions> ReadStart(const Net::Start& start, std::string& why) {
    const Net::MatchSettings& settings = start.settings;
    if (settings.commandBytes != Others::UserCommand::kSize) {
        why = "the room's commands are " + std::to_string(settings.commandBytes) + " bytes, this game's " +
              std::to_string(Others::UserCommand::kSize);
        return std::nullopt;
    }
    if (settings.halfLength < Managers::Settings::kShortestHalf ||
        settings.halfLength > Managers::Settings::kLongestHalf) {
        why = "the room's half length of " + std::to_string(settings.halfLength) + " minutes is not one of this game's";
        return std::nullopt;
    }
    const std::uint32_t difficulty = (settings.rules & kDifficultyMask) >> kDifficultyShift;
    if ((settings.rules & ~(kDifficultyMask | kRefereeOn)) != 0 ||
        difficulty > static_cast<std::uint32_t>(Difficulty::hard)) {
        why = "the room's rules are not this game's";
        return std::nullopt;
    }
    MatchOptions options;
    options.seed = settings.seed;
    options.matchHalfLength = settings.halfLength;
    options.matchDifficulty = static_cast<Difficulty>(difficulty);
    options.rules = (settings.rules & kRefereeOn) != 0;
    // Home is user one's, away user two's, on every peer: the room's side is the user.
    options.userOne = Others::Enums::Side::home;
    for (const Net::Side side : {Net::Side::Home, Net::Side::Away}) {
        const Net::SideChoice& choice = start.choices[Net::Index(side)];
        const auto pick = PickAt(choice.team);
        if (!pick || choice.kit > static_cast<std::uint8_t>(Kit::home)) {
            why = std::string("the room's ") + (side == Net::Side::Home ? "home" : "away") +
                  " side names a team or kit this game does not have";
            return std::nullopt;
        }
        (side == Net::Side::Home ? options.home : options.away) = PickText(*pick);
        (side == Net::Side::Home ? options.homeKit : options.awayKit) = static_cast<Kit>(choice.kit);
    }
    // The two players chose at the same moment: the away side plays the league's next team.
    if (options.home == options.away) {
        const auto next = PickAt((start.choices[1].team + 1u) % LeagueSize());
        if (!next || PickText(*next) == options.home) {
            why = "the league has one team only";
            return std::nullopt;
        }
        options.away = PickText(*next);
    }
    return options;
}

OnlineMatch::OnlineMatch(const MatchOptions& options) : driver_(options) {}

void OnlineMatch::StartMatch() {
    if (auto refused = driver_.ChooseTeams()) throw DriveError(*refused);
    driver_.StartMatch();
    kickOff_ = driver_.Loop().Frames();
    // The start prompt was answered by no one's finger: the on-screen controls, which a tap on it
    // brings up, show from the kick-off (on a touch screen; elsewhere the overlay keeps them away).
    if (host::Node* controls = Game().Find("TouchOverlay/Control")) controls->SetActive(true);
    // From the kick-off the room gives the users' commands, the devices none.
    if (Others::InputController* input = Others::InputController::Instance()) {
        input->SetSource([this](std::uint64_t) { return std::optional(given_); });
    }
    driver_.Loop().OnFrameStart([this](std::uint64_t frame) { BeforeFrame(frame); });
    driver_.Loop().OnFrameEnd([this](std::uint64_t frame) { AfterFrame(frame); });
}

std::uint32_t OnlineMatch::Frame() { return static_cast<std::uint32_t>(driver_.Loop().Frames() - kickOff_); }

bool OnlineMatch::IsOver() const {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    return !stadium || stadium->GetNode().IsDestroyed() || stadium->IsOver();
}

void OnlineMatch::BeforeFrame(std::uint64_t loopFrame) {
    const auto frame = static_cast<std::uint32_t>(loopFrame - kickOff_);
    const std::array<Command, 2> commands = commands_ ? commands_(frame) : std::array<Command, 2>{};
    Entities::Stadium* stadium = Entities::Stadium::Instance();
    if (!stadium) return;
    // User one steers home, user two away; a side without a command is the computer's.
    Entities::Team* teams[2] = {stadium->HomeTeam(), stadium->AwayTeam()};
    const bool shootOut = stadium->IsCurrentState<States::Stadium::PenaltyShootOut>();
    for (int side = 0; side < 2; ++side) {
        given_[side] = commands[side].value_or(Others::UserCommand{});
        // Nobody pauses an online match: the other player would be held for nothing.
        given_[side].pause = false;
        const Others::UserCommand& c = given_[side];
        const bool pressed = c.passDown || c.shootDown || c.screenPass || c.screenShoot;
        idleFor_[side] = commands[side] && !pressed ? idleFor_[side] + 1 : 0;
        // A kick of the shoot-out waits for its taker's press, and so for both players: one who
        // presses nothing for a while there has the computer take his kicks and save them.
        const bool idle = shootOut && idleFor_[side] >= kShootOutPatience / Content::Game::kFrameSeconds;
        if (teams[side]) teams[side]->SetIsUserControlled(commands[side].has_value() && !idle);
    }
    // The end of a period stands a while, then the match goes on, on the same frame everywhere.
    const host::Node* paused = Game().Find("GamePaused");
    if (stadium->MatchStatus() == MatchStatus::ended && paused && paused->ActiveInHierarchy()) {
        if (++pausedFor_ >= static_cast<std::uint32_t>(kOnlinePeriodPause / Content::Game::kFrameSeconds)) {
            pausedFor_ = 0;
            if (!Game().Click("GamePaused/Resume")) throw DriveError("could not go on from the end of a period");
        }
    } else {
        pausedFor_ = 0;
    }
}

void OnlineMatch::AfterFrame(std::uint64_t loopFrame) {
    driver_.AfterFrame();
    if (done_) done_(static_cast<std::uint32_t>(loopFrame - kickOff_));
}

int OnlineMatch::Advance(double realSeconds, std::uint32_t known) {
    // A frame at a time: the loop's clock keeps what is due, and the end stops it.
    int ran = 0;
    for (double real = realSeconds; !IsOver() && Frame() < known; real = 0.0) {
        if (driver_.Loop().Advance(real, LoopLimit(Frame() + 1)) == 0) break;
        ++ran;
    }
    return ran;
}

void OnlineMatch::PlayFrames(std::uint32_t frames) {
    for (std::uint32_t i = 0; i < frames && !IsOver(); ++i) driver_.Loop().RunFrame();
}

}  // namespace Touchline
