// The match of online play as each peer plays it: from the room's start alone, with each side's
// commands or the computer's play, to its end, the same on every peer; and the starts a game
// refuses.

#include <gtest/gtest.h>

#include <vector>

#include "content/GameScene.h"
#include "play/OnlineMatch.h"

namespace Touchline {
namespace {

using Others::Enums::Difficulty;
using Others::Enums::Kit;

Net::Start RoomStart(std::uint64_t seed) {
    Net::Start start;
    start.settings = OnlineSettings(1, Difficulty::hard, seed);
    start.choices[0] = {0, static_cast<std::uint8_t>(Kit::home)};
    start.choices[1] = {3, static_cast<std::uint8_t>(Kit::away)};
    return start;
}

std::optional<MatchOptions> Read(const Net::Start& start, std::string& why) {
    Content::Game lobby(1);
    lobby.MakeCurrent();
    return ReadStart(start, why);
}

// The commands of a peer's room: home runs and passes now and then; away does nothing, except
// that the computer plays it between `computerFrom` and `computerTo`.
struct Room {
    std::uint32_t computerFrom = 0, computerTo = 0;
    std::array<OnlineMatch::Command, 2> operator()(std::uint32_t frame) const {
        Others::UserCommand home{};
        home.stickX = (frame / 240) % 2 ? 1.0f : -1.0f;
        home.sprint = frame % 600 < 300;
        home.pass = home.passDown = frame % 97 == 0;
        home.shoot = home.shootDown = frame % 331 == 0;
        OnlineMatch::Command away = Others::UserCommand{};
        if (frame >= computerFrom && frame < computerTo) away.reset();
        return {home, away};
    }
};

struct Played {
    MatchReport report;
    std::vector<std::uint64_t> digests;  // every 60 room frames
    std::uint32_t frames = 0;
};

Played Play(const Net::Start& start, const Room& room) {
    std::string why;
    const auto options = Read(start, why);
    EXPECT_TRUE(options) << why;
    OnlineMatch match(options.value_or(MatchOptions{}));
    match.StartMatch();
    Played played;
    match.SetCommands(room);
    match.OnFrameDone([&](std::uint32_t frame) {
        if (frame % 60 == 0) played.digests.push_back(match.Digest().value_or(0));
    });
    match.PlayFrames(60 * 60 * 30);
    EXPECT_TRUE(match.IsOver()) << "frame " << match.Frame();
    played.report = match.Report();
    played.frames = match.Frame();
    return played;
}

TEST(OnlineMatch, EveryPeerPlaysTheSameMatchToItsEndWithPeopleOrTheComputerOnEachSide) {
    const Room rooms[] = {{}, {600, 2400}, {0, 1u << 30}};
    for (const Room& room : rooms) {
        const Played one = Play(RoomStart(7), room);
        const Played two = Play(RoomStart(7), room);
        EXPECT_EQ(one.digests, two.digests) << "computer from " << room.computerFrom;
        EXPECT_EQ(ReportJson(one.report), ReportJson(two.report));
        EXPECT_EQ(one.report.difficulty, "hard");
        EXPECT_GT(one.frames, 60u * 100);
    }
    // The computer's play is a different match from the person's doing nothing.
    EXPECT_NE(Play(RoomStart(7), rooms[0]).digests, Play(RoomStart(7), rooms[1]).digests);
}

TEST(OnlineMatch, AStartThisGameCannotPlayIsRefusedWithTheReason) {
    struct Case {
        const char* what;
        void (*change)(Net::Start&);
        const char* says;
    };
    const Case cases[] = {
        {"commands of another size", [](Net::Start& s) { s.settings.commandBytes = 8; }, "commands are 8 bytes"},
        {"no half length", [](Net::Start& s) { s.settings.halfLength = 0; }, "half length of 0"},
        {"too long a half", [](Net::Start& s) { s.settings.halfLength = 4; }, "half length of 4"},
        {"an unknown rule", [](Net::Start& s) { s.settings.rules |= 2u; }, "rules"},
        {"no such difficulty", [](Net::Start& s) { s.settings.rules = 3u << 16; }, "rules"},
        {"no such team", [](Net::Start& s) { s.choices[1].team = 60000; }, "away side names a team or kit"},
        {"no such kit", [](Net::Start& s) { s.choices[0].kit = 2; }, "home side names a team or kit"},
    };
    for (const Case& c : cases) {
        Net::Start start = RoomStart(1);
        c.change(start);
        std::string why;
        EXPECT_FALSE(Read(start, why)) << c.what;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
    }
}

TEST(OnlineMatch, TheRoomsChoicesAreTheMatchsAndTwoSidesOnOneTeamGiveAwayTheNextTeam) {
    std::string why;
    const auto options = Read(RoomStart(9), why);
    ASSERT_TRUE(options) << why;
    EXPECT_EQ(options->seed, 9u);
    EXPECT_EQ(options->matchHalfLength, 1);
    EXPECT_EQ(options->matchDifficulty, Difficulty::hard);
    EXPECT_EQ(options->homeKit, Kit::home);
    EXPECT_EQ(options->awayKit, Kit::away);
    EXPECT_NE(options->home, options->away);
    // Every peer plays the host's choice of fouls and offside, whatever its own user chose.
    EXPECT_EQ(options->rules, std::optional<bool>(true));
    for (const bool on : {true, false}) {
        Net::Start start = RoomStart(9);
        start.settings = OnlineSettings(1, Difficulty::hard, 9, on);
        const auto read = Read(start, why);
        ASSERT_TRUE(read) << why;
        EXPECT_EQ(read->rules, std::optional<bool>(on)) << on;
        EXPECT_EQ(read->matchDifficulty, Difficulty::hard) << on;
    }

    Net::Start same = RoomStart(9);
    same.choices[1].team = same.choices[0].team;
    const auto next = Read(same, why);
    ASSERT_TRUE(next) << why;
    EXPECT_EQ(next->home, options->home);
    EXPECT_NE(next->away, next->home);

    Content::Game lobby(1);
    lobby.MakeCurrent();
    // A team's place in the league and back.
    const auto choice = OnlineChoice(TeamPick{0, 0, 3}, Kit::away);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->team, 3);
    EXPECT_FALSE(OnlineChoice(TeamPick{0, 0, 9999}, Kit::away));
    EXPECT_FALSE(OnlineChoice(TeamPick{99, 0, 0}, Kit::away));
}

}  // namespace
}  // namespace Touchline
