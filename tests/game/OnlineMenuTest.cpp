// The online screens of the game's menus against a relay on loopback: hosting shows the room's
// code and the phone's address, a code that names no room says so and may be typed again, a
// guest or a watcher types the host's code and takes his place in the room, and Back goes back.
// Every wait is bounded.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "game/states/MainMenu.h"
#include "game/states/Online.h"
#include "game/states/SelectKits.h"
#include "game/states/SelectTeams.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/ui/Widgets.h"
#include "net/lws/ClientTransport.h"
#include "play/OnlineLobby.h"
#include "play/OnlineMatch.h"
#include "presentation/InputController.h"
#include "support/GameSession.h"
#include "support/ServedRelay.h"
#include "support/TestFiles.h"

namespace {

using Touchline::OnlineLobby;
using Touchline::OnlinePlay;
using Touchline::TypedCode;
namespace Menu = States::GameManager;

// Each row is one key given to a code already typed, and the result is the whole new code. The
// letter keys arrive by name, as single characters, so digits and other named keys have to leave
// the code as it was rather than add their first letter.
TEST(RoomCodePad, EditsTheCodeAsItsKeysSay) {
    struct Case {
        const char* code;
        const char* key;
        const char* typed;
    } cases[] = {
        {"", "A", "A"},
        {"AB", "z", "ABZ"},         // small letters are the code's capitals
        {"ABCDEF", "G", "ABCDEF"},  // six letters at most
        {"ABC", "Backspace", "AB"},
        {"", "Backspace", ""},   // nothing to take off
        {"AB", "Alpha1", "AB"},  // not a letter
        {"AB", "1", "AB"},
        {"AB", "Return", "AB"},
        {"AB", "", "AB"},
    };
    // The checks are EXPECTs under a trace, so a wrong row is named by its code and key and the
    // rows after it still run.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " + " + c.key);
        EXPECT_EQ(TypedCode(c.code, c.key), c.typed);
    }
}

// The scheme follows the relay's: ws becomes http and wss becomes https. The result ends in
// exactly one slash, whether the relay's address had one, as in the second line, or not.
TEST(RoomCodePad, ThePhonesAddressIsTheRelaysOwnOverHttp) {
    EXPECT_EQ(OnlineLobby::SiteOf("ws://192.168.1.20:8080"), "http://192.168.1.20:8080/");
    EXPECT_EQ(OnlineLobby::SiteOf("ws://localhost:8080/"), "http://localhost:8080/");
    EXPECT_EQ(OnlineLobby::SiteOf("wss://example.org"), "https://example.org/");
}

// A missing node and a node without text both give a marker holding the path instead of stopping
// the test. A comparison then fails with the path in its message, and a wait on a text not there
// yet simply goes on waiting.
std::string TextAt(TestSupport::GameSession& s, const std::string& path) {
    const host::Node* node = s.Game().Find(path);
    const auto* text = node ? node->GetComponent<host::ui::Text>() : nullptr;
    return text ? text->Value() : "<no text at " + path + ">";
}

// The game's menus with a relay, as the window started with --server has them; the test is the
// platform's loop: a frame of the menus and a look at the relay a turn.
class OnlineMenus : public ::testing::Test {
protected:
    // The relay must already be running here, since its address is read at once for the phone's
    // site. The lobby gets a maker of lines rather than a line, so the address is asked for again
    // each time it opens one. Publishing to the scene comes before SetUp walks to the main menu,
    // where the Online button depends on it.
    OnlineMenus()
        : relay(dir.Path()),
          lobby([this] { return std::make_unique<Net::ClientTransport>(relay.Url()); }, {},
                OnlineLobby::SiteOf(relay.Url())) {
        lobby.Publish(s.Game().Scene());
    }

    // These are fatal checks, so if the relay has no port or the button is missing, the body of
    // the test does not run and the relay's own output is in the message.
    void SetUp() override {
        ASSERT_GT(relay.Port(), 0) << relay.Output();
        ASSERT_TRUE(s.ToMainMenu());
        ASSERT_TRUE(s.Shown("StartMenu/Online"));
    }

    // Seconds since the fixture was built. The lobby and the peers a test makes are all given this
    // one clock.
    double Now() const { return std::chrono::duration<double>(Clock::now() - since).count(); }

    // Turns until `ready` holds; false if it does not within ten seconds.
    bool Until(const std::function<bool()>& ready, const std::function<void()>& each = {}) {
        // The bound counts turns: 1000 sleeps of 10 ms make ten seconds, and the time the frames
        // themselves take comes on top.
        for (int turn = 0; turn < 1000; ++turn) {
            // The menus' frame runs before the lobby's update, and the condition is looked at
            // last. What the lobby learns in a turn can therefore reach a screen's text only in
            // the next frame.
            s.Frames(1);
            lobby.Update(Now());
            // Peers owned by a test are moved on here. They live on this same thread, so a wait
            // that needs a peer's answer and does not update it would run out.
            if (each) each();
            if (ready()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // On through the team and kit screens as they stand; false where a screen is not there.
    bool ThroughTeamsAndKits() {
        // The chain stops at the first step that fails, so Next is not pressed on a screen that
        // never came.
        return s.In<Menu::SelectTeams>() && s.Press("SelectTeamsMenu/Next") && s.In<Menu::SelectKits>() &&
               s.Press("SelectKitsMenu/Next");
    }

    // Each letter is held for one frame and released for one, so a code with the same letter twice
    // running is seen as two presses and not as one long one.
    void TypeOnKeyboard(const std::string& letters) {
        host::input::InputSystem& input = s.Game().Scene().Input();
        for (char letter : letters) {
            const std::string key(1, letter);
            input.PressKey(key);
            s.Frames(1);
            input.ReleaseKey(key);
            s.Frames(1);
        }
    }

    using Clock = std::chrono::steady_clock;
    Clock::time_point since = Clock::now();
    // The members are built in this order and destroyed in reverse. The directory must come before
    // the relay that is given its path, and the relay before the lobby, whose constructor and line
    // maker ask it for its address.
    TestSupport::TempDirectory dir;
    TestSupport::ServedRelay relay;
    TestSupport::GameSession s;
    OnlineLobby lobby;
};

TEST_F(OnlineMenus, HostingShowsTheRoomCodeAndThePhonesAddressUntilBack) {
    ASSERT_TRUE(s.Press("StartMenu/Online"));
    ASSERT_TRUE(s.In<Menu::OnlineMenu>());
    EXPECT_FALSE(s.Shown("StartMenu"));
    for (const char* button : {"Host", "Join", "Watch", "Back"})
        EXPECT_TRUE(s.Shown(std::string("OnlineMenu/") + button));

    ASSERT_TRUE(s.Press("OnlineMenu/Host"));
    ASSERT_TRUE(s.In<Menu::SelectTeams>()) << "the host chooses his team first";
    // Choosing Host only starts the way through the screens; the room is asked for after the kit
    // screen.
    EXPECT_EQ(lobby.Play(), nullptr) << "no room before the team and kit are chosen";
    ASSERT_TRUE(s.Press("SelectTeamsMenu/Previous"));
    ASSERT_TRUE(s.In<Menu::OnlineMenu>()) << "the teams' way back is the online menu's";
    ASSERT_TRUE(s.Press("OnlineMenu/Host"));
    ASSERT_TRUE(ThroughTeamsAndKits());
    ASSERT_TRUE(s.In<Menu::OnlineHost>());
    // The code comes from the relay over the line, so it is empty for some turns after the host
    // screen opens.
    ASSERT_TRUE(Until([&] { return !lobby.RoomCode().empty(); })) << relay.Output();
    // The wait ends just after a lobby update, with that turn's frame already past; one more frame
    // lets the screen write the code.
    s.Frames(1);
    const std::string code = lobby.RoomCode();
    EXPECT_EQ(TextAt(s, "OnlineHostMenu/Card/Code"), code);
    // Finding the code in the relay process's output shows that both ends speak of the same room.
    EXPECT_NE(relay.Output().find(code), std::string::npos) << "the relay's own room";
    EXPECT_EQ(TextAt(s, "OnlineHostMenu/Card/Phone/Address"),
              relay.Url().replace(0, 5, "http://") + "/?online=" + code);
    EXPECT_EQ(TextAt(s, "OnlineHostMenu/Card/Status"), "room " + code + ": waiting for the other player");

    ASSERT_TRUE(s.Press("OnlineHostMenu/Back"));
    EXPECT_TRUE(s.In<Menu::OnlineMenu>());
    EXPECT_EQ(lobby.Play(), nullptr) << "the room is left";
    EXPECT_FALSE(s.Shown("OnlineHostMenu"));
    ASSERT_TRUE(s.Press("OnlineMenu/Back"));
    EXPECT_TRUE(s.In<Menu::MainMenu>());
    EXPECT_TRUE(s.Shown("StartMenu"));
}

// The team and kit screens count the steps of the way they are on: online there is no side to
// choose and the code comes last; the next local match counts its own four again.
TEST_F(OnlineMenus, TheTeamAndKitScreensCountTheOnlineWaysSteps) {
    // A panel has two places for its count, one for the online way and one in its header. The one
    // that is shown is read, and the check that they differ in visibility fails both when the two
    // are shown together and when neither is.
    const auto counts = [&](const std::string& panel, const std::string& step) {
        const bool online = s.Shown(panel + "/OnlineStep");
        const std::string shown = online ? TextAt(s, panel + "/OnlineStep") : TextAt(s, panel + "/Header/Step");
        EXPECT_NE(online, s.Shown(panel + "/Header/Step")) << panel << ": one count at a time";
        EXPECT_EQ(shown, step) << panel;
    };
    ASSERT_TRUE(s.Press("StartMenu/Online"));
    ASSERT_TRUE(s.Press("OnlineMenu/Join"));
    ASSERT_TRUE(s.In<Menu::SelectTeams>());
    counts("SelectTeamsMenu", "STEP 1 OF 3");
    ASSERT_TRUE(s.Press("SelectTeamsMenu/Next"));
    ASSERT_TRUE(s.In<Menu::SelectKits>());
    counts("SelectKitsMenu", "STEP 2 OF 3");
    ASSERT_TRUE(s.Press("SelectKitsMenu/Previous"));
    // Going back a screen must count down again, not just keep the last number.
    counts("SelectTeamsMenu", "STEP 1 OF 3");
    ASSERT_TRUE(s.Press("SelectTeamsMenu/Next"));
    ASSERT_TRUE(s.Press("SelectKitsMenu/Next"));
    ASSERT_TRUE(s.In<Menu::OnlineJoin>());
    EXPECT_EQ(TextAt(s, "OnlineCodeMenu/Header/Step"), "STEP 3 OF 3: THE ROOM CODE THE HOST WAS GIVEN");
    ASSERT_TRUE(s.Press("OnlineCodeMenu/Back"));
    ASSERT_TRUE(s.Press("OnlineMenu/Watch"));
    EXPECT_EQ(TextAt(s, "OnlineCodeMenu/Header/Step"), "THE ROOM CODE OF THE MATCH TO WATCH") << "no steps to watch";
    ASSERT_TRUE(s.Press("OnlineCodeMenu/Back"));
    ASSERT_TRUE(s.Press("OnlineMenu/Back"));

    // The same panels are now used for a local match, after an online way was begun and left. The
    // choice of sides is its first step, so teams come second and kits third of four.
    ASSERT_TRUE(s.Press("StartMenu/Play"));
    ASSERT_TRUE(s.Press("SelectSidesMenu/PlayerOneHome"));
    ASSERT_TRUE(s.Press("SelectSidesMenu/Next"));
    ASSERT_TRUE(s.In<Menu::SelectTeams>());
    counts("SelectTeamsMenu", "STEP 2 OF 4");
    ASSERT_TRUE(s.Press("SelectTeamsMenu/Next"));
    counts("SelectKitsMenu", "STEP 3 OF 4");
}

// The relay is new for this test and no one hosts on it, so whichever six letters are typed name
// no room.
TEST_F(OnlineMenus, ACodeThatNamesNoRoomSaysSoAndMayBeTypedAgain) {
    ASSERT_TRUE(s.Press("StartMenu/Online"));
    ASSERT_TRUE(s.Press("OnlineMenu/Join"));
    ASSERT_TRUE(ThroughTeamsAndKits());
    ASSERT_TRUE(s.In<Menu::OnlineJoin>());
    EXPECT_EQ(TextAt(s, "OnlineCodeMenu/Card/Code"), "_ _ _ _ _ _");
    for (const char* key : {"Q", "Z", "X"}) ASSERT_TRUE(s.Press(std::string("OnlineCodeMenu/Pad/") + key));
    EXPECT_EQ(TextAt(s, "OnlineCodeMenu/Card/Code"), "Q Z X _ _ _");
    // Three letters are refused on the spot: the status is there without a wait, and the lobby has
    // opened no play.
    ASSERT_TRUE(s.Press("OnlineCodeMenu/Join"));
    EXPECT_EQ(TextAt(s, "OnlineCodeMenu/Card/Status"), "a room code is six letters");
    EXPECT_EQ(lobby.Play(), nullptr);

    // Three letters are there already, so J, K and L fill the code and M is the seventh.
    for (const char* key : {"J", "K", "L", "M"}) ASSERT_TRUE(s.Press(std::string("OnlineCodeMenu/Pad/") + key));
    EXPECT_EQ(TextAt(s, "OnlineCodeMenu/Card/Code"), "Q Z X J K L") << "a seventh letter is not taken";
    ASSERT_TRUE(s.Press("OnlineCodeMenu/Join"));
    // Six letters do go out to the relay, so this refusal has to be waited for.
    ASSERT_TRUE(Until([&] { return TextAt(s, "OnlineCodeMenu/Card/Status") == "there is no room with that code"; }))
        << TextAt(s, "OnlineCodeMenu/Card/Status");
    EXPECT_EQ(lobby.Play(), nullptr) << "the refused join is left";
    EXPECT_EQ(relay.Output().find("room QZXJKL:"), std::string::npos) << "no room was made of the wrong code";

    // Typed again.
    ASSERT_TRUE(s.Press("OnlineCodeMenu/Pad/Delete"));
    EXPECT_EQ(TextAt(s, "OnlineCodeMenu/Card/Code"), "Q Z X J K _");
    EXPECT_EQ(TextAt(s, "OnlineCodeMenu/Card/Status"), "");
    ASSERT_TRUE(s.Press("OnlineCodeMenu/Back"));
    EXPECT_TRUE(s.In<Menu::OnlineMenu>());
    EXPECT_FALSE(s.Shown("OnlineCodeMenu"));
}

// The host is a peer of the test's own; the person types its code on the keyboard.
TEST_F(OnlineMenus, AGuestOrAWatcherTypesTheHostsCodeAndTakesHisPlace) {
    struct Case {
        const char* button;
        Net::Role role;
        const char* caption;
    } cases[] = {{"Join", Net::Role::Away, "Join"}, {"Watch", Net::Role::Watcher, "Watch"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case has its own host and so its own room. The line is declared before the play
        // that uses it and outlives it.
        Net::ClientTransport hostLine(relay.Url());
        // The entry names no room, which makes this peer a host. Its numbers are the half's length
        // and the seed.
        OnlinePlay host(hostLine, OnlineLobby::EntryOf(1, Others::Enums::Difficulty::normal, 5));
        ASSERT_TRUE(Until([&] { return host.GetStage() != OnlinePlay::Stage::Joining; }, [&] { host.Update(Now()); }));
        const std::string code = Net::ToString(host.Session().Room());

        ASSERT_TRUE(s.Press("StartMenu/Online"));
        ASSERT_TRUE(s.Press(std::string("OnlineMenu/") + c.button));
        if (c.role != Net::Role::Watcher) {
            ASSERT_TRUE(ThroughTeamsAndKits()) << "a watcher chooses no team";
        }
        EXPECT_EQ(TextAt(s, "OnlineCodeMenu/Join/Text"), c.caption);
        TypeOnKeyboard(code);
        // The screen puts a space between letters, so a code beginning QZ is shown beginning "Q
        // Z", and those three characters are compared.
        EXPECT_EQ(TextAt(s, "OnlineCodeMenu/Card/Code").substr(0, 3), code.substr(0, 1) + " " + code.substr(1, 1));
        ASSERT_TRUE(s.Press("OnlineCodeMenu/Join"));
        ASSERT_TRUE(Until([&] { return lobby.Play() && lobby.Play()->GetStage() != OnlinePlay::Stage::Joining; },
                          [&] { host.Update(Now()); }))
            << TextAt(s, "OnlineCodeMenu/Card/Status");
        EXPECT_EQ(lobby.RoomCode(), code);
        EXPECT_EQ(lobby.Play()->Session().GetRole(), c.role);
        // Leaving the Joining stage is also what a failed join does, so the wait alone does not
        // prove that the place was taken.
        EXPECT_NE(lobby.Play()->GetStage(), OnlinePlay::Stage::Failed) << lobby.Play()->Failure();

        // Back leaves the room for the next case.
        ASSERT_TRUE(s.Press("OnlineCodeMenu/Back"));
        ASSERT_TRUE(s.Press("OnlineMenu/Back"));
        ASSERT_TRUE(s.In<Menu::MainMenu>());
    }
}

// Each person chooses his own side's team and kit on the usual screens; the host's settings hold.
// The other person is a peer of the test's own with a choice and settings of its own.
TEST_F(OnlineMenus, EachPersonChoosesHisOwnTeamAndKitAndTheHostsSettingsHold) {
    // The three numbers are country, competition and team, in the order the person's own choice is
    // given below.
    const auto other = Touchline::OnlineChoice({0, 0, 5}, Others::Enums::Kit::home);
    ASSERT_TRUE(other);
    struct Case {
        const char* button;
        const char* half;  // the person's half of the team and kit screens
        int teamPresses;
        Net::Side side;  // his side in the room
    } cases[] = {{"Host", "Home", 2, Net::Side::Home}, {"Join", "Away", 3, Net::Side::Away}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const bool hosts = c.side == Net::Side::Home;
        ASSERT_TRUE(s.Press("StartMenu/Online"));
        ASSERT_TRUE(s.Press(std::string("OnlineMenu/") + c.button));
        ASSERT_TRUE(s.In<Menu::SelectTeams>());
        // Only the arrows of the person's own half are pressed, enough times to leave the opening
        // team without landing on the peer's; both are checked below.
        for (int i = 0; i < c.teamPresses; ++i)
            ASSERT_TRUE(s.Press(std::string("SelectTeamsMenu/") + c.half + "/NextTeam"));
        ASSERT_TRUE(s.Press("SelectTeamsMenu/Next"));
        ASSERT_TRUE(s.Press(std::string("SelectKitsMenu/") + c.half + "/NextKit"));
        // The first user controller holds the person's choice in both cases, even when he plays on
        // the away half.
        const Managers::UserController& one = s.Manager().UserControllerOne();
        const auto mine = Touchline::OnlineChoice({one.selectedCountry, one.selectedCompetition, one.selectedTeam},
                                                  one.selectedTeamKit);
        ASSERT_TRUE(mine);
        const auto first = OnlineLobby::EntryOf(1, Others::Enums::Difficulty::normal, 0).choices[Net::Index(c.side)];
        EXPECT_NE(mine->team, first.team) << "a team of his own, not the one the screens open with";
        EXPECT_NE(mine->team, other->team);
        ASSERT_TRUE(s.Press("SelectKitsMenu/Next"));

        // The other person: the host of a room of four-minute halves, or the guest who would have nine.
        OnlinePlay::Entry theirs = OnlineLobby::EntryOf(hosts ? 9 : 4, Others::Enums::Difficulty::hard, 7);
        // The peer's choice is put on both sides, so it does not matter which of the two the room
        // takes from it.
        theirs.choices = {*other, *other};
        // Both are optional because the peer is made at different moments: before the person
        // joins, or only after his room has a code. The line stands first so that it is destroyed
        // last.
        std::optional<Net::ClientTransport> line;
        std::optional<OnlinePlay> peer;
        if (hosts) {
            ASSERT_TRUE(s.In<Menu::OnlineHost>());
            ASSERT_TRUE(Until([&] { return !lobby.RoomCode().empty(); }));
            // Writing the person's code into the entry is what turns the peer from a host into a
            // guest.
            ASSERT_TRUE(Net::ParseRoomCode(lobby.RoomCode(), theirs.room));
        } else {
            line.emplace(relay.Url());
            peer.emplace(*line, theirs);
            ASSERT_TRUE(
                Until([&] { return peer->GetStage() != OnlinePlay::Stage::Joining; }, [&] { peer->Update(Now()); }));
            ASSERT_TRUE(s.In<Menu::OnlineJoin>());
            TypeOnKeyboard(Net::ToString(peer->Session().Room()));
            ASSERT_TRUE(s.Press("OnlineCodeMenu/Join"));
        }
        if (!peer) {
            line.emplace(relay.Url());
            peer.emplace(*line, theirs);
        }
        // The start is settled only when both ends hold it, so both are moved on until each has
        // one.
        ASSERT_TRUE(
            Until([&] { return lobby.Play() && lobby.Play()->Session().StartInfo() && peer->Session().StartInfo(); },
                  [&] { peer->Update(Now()); }))
            << relay.Output();
        // Both ends are checked, since a match in lockstep needs the same start on each.
        for (const Net::LockstepSession* session : {&lobby.Play()->Session(), &peer->Session()}) {
            const Net::Start& start = *session->StartInfo();
            // When the person hosts, the peer's nine minutes and seed 7 must not appear; when he
            // joins, the peer's four minutes and seed 7 must.
            EXPECT_EQ(start.settings.halfLength, hosts ? s.Manager().Settings().halfLength : 4) << "the host's";
            EXPECT_EQ(start.settings.seed, hosts ? 0u : 7u) << "the host's";
            const Net::SideChoice& his = start.choices[Net::Index(c.side)];
            const Net::SideChoice& their = start.choices[1 - Net::Index(c.side)];
            EXPECT_EQ(his.team, mine->team);
            EXPECT_EQ(his.kit, mine->kit);
            EXPECT_EQ(their.team, other->team);
            EXPECT_EQ(their.kit, other->kit);
        }
        ASSERT_TRUE(s.Press(hosts ? "OnlineHostMenu/Back" : "OnlineCodeMenu/Back"));
        // The room is left before the next case, whose waits look at the lobby's code and play and
        // must not be met by the old ones.
        lobby.Leave();
        ASSERT_TRUE(s.Press("OnlineMenu/Back"));
        ASSERT_TRUE(s.In<Menu::MainMenu>());
    }
}

// The person's controller steers his side online, as the keyboard does: its stick, from the match
// game's input layer as a pad plugged in gives it, goes to the room and comes back as home's
// command of a later frame.
TEST_F(OnlineMenus, APersonsControllerSteersHisSideOnline) {
    Net::ClientTransport hostLine(relay.Url());
    OnlinePlay host(hostLine, OnlineLobby::EntryOf(1, Others::Enums::Difficulty::normal, 3));
    // This lets the host take its commands from the devices of its own match's game; the guest is
    // not told to.
    host.ReadOwnDevices(true);
    ASSERT_TRUE(Until([&] { return host.GetStage() != OnlinePlay::Stage::Joining; }, [&] { host.Update(Now()); }));
    OnlinePlay::Entry joining = OnlineLobby::EntryOf(1, Others::Enums::Difficulty::normal, 3);
    joining.room = host.Session().Room();
    Net::ClientTransport guestLine(relay.Url());
    OnlinePlay guest(guestLine, joining);
    bool plugged = false;
    // The frames up to 30 give the stick time to go out to the room and return as a command of a
    // later frame.
    ASSERT_TRUE(Until([&] { return plugged && host.Match()->Frame() > 30; },
                      [&] {
                          host.Update(Now());
                          guest.Update(Now());
                          // There is no match until both players are in, so the pad is plugged in
                          // at the first turn that has one, and just once. It goes into the
                          // match's own game, not the menus'.
                          if (!plugged && host.Match()) {
                              host::input::InputSystem& input = host.Match()->Game().Scene().Input();
                              input.ConnectController(0, "Pad");
                              input.SetControllerAxis(0, "LeftStickX", 1.0f);
                              plugged = true;
                          }
                      }))
        << relay.Output() << " host " << static_cast<int>(host.GetStage()) << " " << host.Failure() << " guest "
        << static_cast<int>(guest.GetStage()) << " " << guest.Failure() << " frame "
        << (host.Match() ? host.Match()->Frame() : 0) << " " << host.StatusLine(Now());
    // Several games live in this process, and the controller's instance is looked up for the
    // current one. The host's is made current before the lookup, and the menus' game is put back
    // at the end for the fixture.
    host.Match()->Game().MakeCurrent();
    const Others::InputController* input = Others::InputController::Instance();
    ASSERT_NE(input, nullptr);
    EXPECT_FLOAT_EQ(input->Commands()[0].stickX, 1.0f) << "home's command from the room is the controller's";
    EXPECT_FLOAT_EQ(input->Commands()[1].stickX, 0.0f) << "away's is the guest's own";
    s.Game().MakeCurrent();
}

// No lobby is published to this session. The Settings button is checked too, so that a start menu
// that failed to appear cannot pass for one without the online button.
TEST(OnlineMenu, IsNotOfferedWithoutARelay) {
    TestSupport::GameSession s;
    ASSERT_TRUE(s.ToMainMenu());
    EXPECT_FALSE(s.Shown("StartMenu/Online"));
    EXPECT_TRUE(s.Shown("StartMenu/Settings"));
}

}  // namespace
