// The menu flow of the whole game, pressed through the bound controls of its panels.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string_view>

#include "common/Enums.h"
#include "game/SettingsFile.h"
#include "game/states/GameOn.h"
#include "game/states/Load.h"
#include "game/states/MainMenu.h"
#include "game/states/MatchInfo.h"
#include "game/states/SelectKits.h"
#include "game/states/SelectSides.h"
#include "game/states/SelectTeams.h"
#include "game/states/Settings.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "host/animation/Animator.h"
#include "host/audio/AudioSource.h"
#include "host/input/InputSystem.h"
#include "host/render/DrawList.h"
#include "host/services/Platform.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/Widgets.h"
#include "match/Stadium.h"
#include "presentation/Achievements.h"
#include "presentation/GUIManager.h"
#include "presentation/InputController.h"
#include "presentation/SoundManager.h"
#include "support/GameSession.h"
#include "support/TestFiles.h"
#include "team/Team.h"

namespace {

using Others::Enums::Difficulty;
using Others::Enums::Kit;
using Others::Enums::Side;
using TestSupport::GameSession;
namespace Menu = States::GameManager;

// A missing node or text gives a message with the path instead of a crash, so a failed comparison
// tells which control was not there.
std::string TextAt(GameSession& s, const std::string& path) {
    const host::Node* node = s.Game().Find(path);
    const auto* text = node ? node->GetComponent<host::ui::Text>() : nullptr;
    return text ? text->Value() : "<no text at " + path + ">";
}

TEST(MenuFlow, TheLoadingScreenLastsTheLoadingWaitAndHidesEveryOtherScreen) {
    GameSession s;
    s.Frames();
    ASSERT_TRUE(s.In<Menu::Load>());
    const Managers::GUIManager& gui = *Managers::GUIManager::Instance();
    for (std::string_view tag : Managers::GUIManager::kPanelTags) {
        // The flag is compared for every tag, so a panel wrongly left open fails just as a missing
        // loading panel does.
        EXPECT_EQ(gui.PanelByTag(tag)->ActiveSelf(), tag == "LoadPanel" || tag == "MenuBackground") << tag;
    }
    const int wait = s.Manager().LoadWaitTime();
    ASSERT_GT(wait, 0);
    // The wait is in seconds and the session steps 60 frames to the second. For a wait of 2 this
    // runs 118 frames, just short of the end, and the three frames below carry it past.
    s.Frames(wait * 60 - 2);
    EXPECT_TRUE(s.In<Menu::Load>()) << "still loading just before the wait has run out";
    s.Frames(3);
    EXPECT_TRUE(s.In<Menu::MainMenu>());
    EXPECT_FALSE(s.Shown("LoadPanel"));
    EXPECT_TRUE(s.Shown("StartMenu"));
    EXPECT_TRUE(s.Shown("MenuBackground"));
}

TEST(MenuFlow, TheSettingsFileIsWrittenOnEveryExitOfTheSettingsScreen) {
    GameSession s;
    ASSERT_TRUE(s.ToMainMenu());
    EXPECT_FALSE(Managers::SettingsFile::Read().has_value()) << "no file before the settings screen is left";

    ASSERT_TRUE(s.Press("StartMenu/Settings"));
    ASSERT_TRUE(s.In<Menu::Settings>());
    ASSERT_TRUE(s.Press("SettingsMenu/Back"));
    EXPECT_TRUE(s.In<Menu::MainMenu>());
    // Read back from the file itself, so the check does not rest on what the running game holds in
    // memory.
    const auto unchanged = Managers::SettingsFile::Read();
    ASSERT_TRUE(unchanged.has_value()) << "written although nothing changed";
    EXPECT_EQ(*unchanged, Managers::SettingsFile::Defaults());

    ASSERT_TRUE(s.Press("StartMenu/Settings"));
    ASSERT_TRUE(s.Press("SettingsMenu/Hard"));
    ASSERT_TRUE(s.Press("SettingsMenu/Sound"));  // switches the sound off
    ASSERT_TRUE(s.Press("SettingsMenu/ThreeMinutes"));
    ASSERT_TRUE(s.Press("SettingsMenu/VolumeLow"));
    // The choice is made by the press; one frame is run so that it reaches the audio before the
    // master volume is read.
    s.Frames(1);
    EXPECT_FLOAT_EQ(host::audio::MasterVolume(), 0.4f) << "the volume is heard at once";
    {
        // Each mark moves to the choice as it is made.
        const auto ui = Managers::GUIManager::Instance()->SettingUI();
        // The toggle groups share one shape: aboveNormal is Hard in the first and three minutes in
        // the second, while belowNormal is the low volume in the third. In each group the old mark
        // must go out as the new one comes on.
        EXPECT_TRUE(ui.difficultyToggles.aboveNormal.cherkmark->GetNode().ActiveSelf());
        EXPECT_FALSE(ui.difficultyToggles.normal.cherkmark->GetNode().ActiveSelf());
        EXPECT_TRUE(ui.halfLengthToggles.aboveNormal.cherkmark->GetNode().ActiveSelf());
        EXPECT_FALSE(ui.halfLengthToggles.belowNormal.cherkmark->GetNode().ActiveSelf());
        EXPECT_TRUE(ui.volumeToggles.belowNormal.cherkmark->GetNode().ActiveSelf());
        EXPECT_FALSE(ui.volumeToggles.aboveNormal.cherkmark->GetNode().ActiveSelf());
    }
    // Switched off, the sound's box stays, empty.
    EXPECT_TRUE(s.Shown("SettingsMenu/Sound/Box"));
    EXPECT_FALSE(Managers::SoundManager::Instance()->gameSoundAS->IsPlaying()) << "the music stops with the sound";
    ASSERT_TRUE(s.Press("SettingsMenu/Back"));
    const auto changed = Managers::SettingsFile::Read();
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->difficulty, Difficulty::hard);
    EXPECT_FALSE(changed->sound);
    EXPECT_EQ(changed->halfLength, 3) << "the half length chosen";
    EXPECT_FLOAT_EQ(changed->volume, 0.4f) << "the volume chosen, in the file's own field";

    // The screen shows what is stored when it is entered again.
    ASSERT_TRUE(s.Press("StartMenu/Settings"));
    // Fetched after the screen was entered again, so the marks show what the screen has read back
    // and not what the presses had left there.
    const auto ui = Managers::GUIManager::Instance()->SettingUI();
    EXPECT_TRUE(ui.difficultyToggles.aboveNormal.cherkmark->GetNode().ActiveSelf());
    EXPECT_FALSE(ui.difficultyToggles.normal.cherkmark->GetNode().ActiveSelf());
    EXPECT_FALSE(ui.halfLengthToggles.belowNormal.cherkmark->GetNode().ActiveSelf());
    EXPECT_TRUE(ui.halfLengthToggles.aboveNormal.cherkmark->GetNode().ActiveSelf());
    EXPECT_FALSE(ui.soundToggle->IsOn());
    EXPECT_TRUE(ui.volumeToggles.belowNormal.cherkmark->GetNode().ActiveSelf());
    ASSERT_TRUE(s.Press("SettingsMenu/VolumeHigh"));
    EXPECT_FLOAT_EQ(host::audio::MasterVolume(), 1.0f);
}

// Each half length the settings screen offers is the one the next match plays.
TEST(MenuFlow, TheHalfLengthChosenIsTheMatchsHalfLength) {
    // Each length gets a session of its own, so no choice from an earlier round can still be in
    // force when the next match is set up.
    for (const auto& [button, minutes] :
         {std::pair{"OneMinute", 1}, std::pair{"TwoMinutes", 2}, std::pair{"ThreeMinutes", 3}}) {
        SCOPED_TRACE(button);
        GameSession s;
        ASSERT_TRUE(s.ToMainMenu());
        ASSERT_TRUE(s.Press("StartMenu/Settings"));
        ASSERT_TRUE(s.Press(std::string("SettingsMenu/") + button));
        ASSERT_TRUE(s.Press("SettingsMenu/Back"));
        EXPECT_EQ(Managers::SettingsFile::Read()->halfLength, minutes) << "saved";
        ASSERT_TRUE(s.Press("StartMenu/Play"));
        ASSERT_TRUE(s.Press("SelectSidesMenu/PlayerOneHome"));
        ASSERT_TRUE(s.Press("SelectSidesMenu/Next"));
        ASSERT_TRUE(s.Press("SelectTeamsMenu/Next"));
        ASSERT_TRUE(s.Press("SelectKitsMenu/Next"));
        EXPECT_EQ(TextAt(s, "MatchKickOffInfo/HalfLength"),
                  std::to_string(minutes) + (minutes == 1 ? " min" : " mins"));
        ASSERT_TRUE(s.Press("MatchKickOffInfo/Start"));
        // The stadium does not exist until the match has loaded, so the test waits for it before
        // asking it for anything.
        ASSERT_TRUE(s.RunUntil([] { return Entities::Stadium::Instance() != nullptr; }));
        s.Frames(2);
        EXPECT_EQ(Entities::Stadium::Instance()->HalfLength(), minutes);
        // The chosen minutes are spread over a half of 45: about 0.022 for one minute, 0.044 for
        // two and 0.067 for three. Compared with a tolerance because the division does not come
        // out even.
        EXPECT_NEAR(Entities::Stadium::Instance()->TimeUpdateFreq(), static_cast<float>(minutes) / 45.0f, 1e-6f);
    }
}

// Without controllers two people share the keyboard: user two takes W A S D and the keys by
// them, user one keeps the arrows and the keys by those, and each steers his own side's player in
// one match. With nobody on the second half, user one has the whole keyboard as before.
TEST(MenuFlow, TwoPeopleOnOneKeyboardEachSteerTheirOwnPlayer) {
    GameSession s;
    ASSERT_TRUE(s.ToMainMenu());
    ASSERT_TRUE(s.Press("StartMenu/Play"));
    ASSERT_TRUE(s.Press("SelectSidesMenu/PlayerOneHome"));
    ASSERT_TRUE(s.Press("SelectSidesMenu/PlayerTwoAway"));
    EXPECT_EQ(s.Manager().UserControllerTwo().side, Side::away);
    ASSERT_TRUE(s.Press("SelectSidesMenu/Next"));
    ASSERT_TRUE(s.Press("SelectTeamsMenu/Next"));
    ASSERT_TRUE(s.Press("SelectKitsMenu/Next"));
    ASSERT_TRUE(s.Press("MatchKickOffInfo/Start"));
    // The loaded match waits for the user at its start text. The pointer is pressed for one frame
    // and then let go, so the press is seen as a tap, and the Pause button appearing shows that
    // play is on.
    ASSERT_TRUE(s.RunUntil([&] { return s.Shown("LoadMatch/StartText"); }));
    s.Frames(10);
    host::input::InputSystem& input = s.Game().Scene().Input();
    input.SetPointer(true);
    s.Frames(1);
    input.SetPointer(false);
    ASSERT_TRUE(s.RunUntil([&] { return s.Shown("GameOnMenu/Pause"); }));

    // Asks for the commands anew at each call, since they change from frame to frame. Entry 0
    // belongs to user one and entry 1 to user two.
    const auto commands = [&] { return Others::InputController::Instance()->Commands(); };
    // Each row gives one key and the full result for both users, so it also checks that the key
    // does nothing for the other person. A, for example, moves user two's stick to -1 and leaves
    // user one's at 0.
    const struct {
        const char* key;
        float oneX, oneY, twoX, twoY;
        bool oneSprints, twoSprints;
    } keys[] = {
        {"RightArrow", 1, 0, 0, 0, false, false}, {"UpArrow", 0, 1, 0, 0, false, false},
        {"A", 0, 0, -1, 0, false, false},         {"S", 0, 0, 0, -1, false, false},
        {"RightShift", 0, 0, 0, 0, true, false},  {"LeftShift", 0, 0, 0, 0, false, true},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        input.PressKey(k.key);
        s.Frames(1);
        const auto c = commands();
        EXPECT_EQ(c[0].stickX, k.oneX);
        EXPECT_EQ(c[0].stickY, k.oneY);
        EXPECT_EQ(c[1].stickX, k.twoX);
        EXPECT_EQ(c[1].stickY, k.twoY);
        EXPECT_EQ(c[0].sprint, k.oneSprints);
        EXPECT_EQ(c[1].sprint, k.twoSprints);
        // The key is released and a frame run before the next row, or its effect would still be in
        // the commands when the next key is checked.
        input.ReleaseKey(k.key);
        s.Frames(1);
    }

    // Both at once: each side's team takes its own person's stick.
    const Entities::Stadium& stadium = *Entities::Stadium::Instance();
    // Both sides must be in a person's hands before their commands are compared; otherwise the
    // values would not come from the keyboard.
    ASSERT_TRUE(stadium.HomeTeam()->IsUserControlled());
    ASSERT_TRUE(stadium.AwayTeam()->IsUserControlled());
    input.PressKey("RightArrow");
    input.PressKey("A");
    s.Frames(2);
    // The keys are held together and pull opposite ways, so a mix-up between the two teams would
    // show as a swapped sign.
    EXPECT_EQ(stadium.HomeTeam()->Command().stickX, 1.0f);
    EXPECT_EQ(stadium.AwayTeam()->Command().stickX, -1.0f);
    input.ReleaseKey("RightArrow");
    input.ReleaseKey("A");
    // F is among user two's keys, so the pass must reach the away team alone. Both direction keys
    // have been let go first, which leaves this key as the only one held.
    input.PressKey("F");
    s.Frames(1);
    EXPECT_TRUE(stadium.AwayTeam()->Command().pass);
    EXPECT_FALSE(stadium.HomeTeam()->Command().pass);
    input.ReleaseKey("F");
    s.Frames(1);
}

TEST(MenuFlow, OnePersonAloneKeepsTheWholeKeyboard) {
    GameSession s;
    ASSERT_TRUE(s.ToMatchInPlay(Side::home));
    EXPECT_FALSE(s.Manager().UserControllerTwo().isControllingTeam);
    host::input::InputSystem& input = s.Game().Scene().Input();
    // With user two absent both keys steer user one, although A belongs to user two when two
    // people share the keyboard. The split therefore has to depend on who is playing, not on the
    // key alone.
    for (const char* key : {"A", "LeftArrow"}) {
        SCOPED_TRACE(key);
        input.PressKey(key);
        s.Frames(1);
        EXPECT_EQ(Others::InputController::Instance()->Commands()[0].stickX, -1.0f);
        input.ReleaseKey(key);
        s.Frames(1);
    }
    input.PressKey("Space");
    s.Frames(1);
    EXPECT_TRUE(Others::InputController::Instance()->Commands()[0].pass);
    input.ReleaseKey("Space");
}

// The side screen gives each user hands of his own, from the controllers connected by the time
// it opens (a controller plugged in after the game started counts).
TEST(MenuFlow, TheSideScreenGivesEachUserADeviceOfHisOwn) {
    using Others::Enums::ControllingDevice;
    // The controllers to connect and the device each user should then get. The id tells the halves
    // of a keyboard apart, 0 and 1, or gives the slot of a controller.
    struct Case {
        std::vector<std::string> pads;
        bool secondUserCanChoose;
        ControllingDevice one;
        int oneId;
        ControllingDevice two;
        int twoId;
    };
    // With no controller the two share the keyboard. A single controller goes to user two while
    // user one keeps the keys, and with two controllers each user has one, by slot.
    const Case cases[] = {
        {{}, true, ControllingDevice::keyboard, 0, ControllingDevice::keyboard, 1},
        {{"Pad"}, true, ControllingDevice::keyboard, 0, ControllingDevice::joystick, 0},
        {{"Pad", "Other pad"}, true, ControllingDevice::joystick, 0, ControllingDevice::joystick, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.pads));
        GameSession s;
        ASSERT_TRUE(s.ToMainMenu());
        // Connected after the main menu is up but before the side screen opens, so the devices
        // cannot have been settled when the game started.
        for (std::size_t slot = 0; slot < c.pads.size(); ++slot) {
            s.Game().Scene().Input().ConnectController(static_cast<int>(slot), c.pads[slot]);
        }
        s.Frames(1);
        ASSERT_TRUE(s.Press("StartMenu/Play"));
        ASSERT_TRUE(s.In<Menu::SelectSides>());
        const auto row = Managers::GUIManager::Instance()->SelectSidesUI().playerTwoToggleGroup;
        EXPECT_EQ(row.homeSideSelectCustomToggle.button->Interactable(), c.secondUserCanChoose);
        const Managers::UserController& one = s.Manager().UserControllerOne();
        const Managers::UserController& two = s.Manager().UserControllerTwo();
        EXPECT_EQ(one.controllingDevice, c.one);
        EXPECT_EQ(one.deviceID, c.oneId);
        if (c.secondUserCanChoose) {
            EXPECT_EQ(two.controllingDevice, c.two);
            EXPECT_EQ(two.deviceID, c.twoId);
        }
    }
}

// The side toggles: each step is one press, and the result is both users' sides.
TEST(MenuFlow, SideSelectionMovesTheOtherUserOffTheChosenSide) {
    enum class Op { home, away, none };
    struct Step {
        Op op;
        int player;
    };
    // Sides after the listed steps. In the second case user one takes home, then user two takes it
    // as well: user two gets it and user one is moved across to away. Giving up a side, as in the
    // fifth case, does not move the other user.
    const struct {
        const char* name;
        std::vector<Step> steps;
        Side one, two;
    } cases[] = {
        {"user one home", {{Op::home, 1}}, Side::home, Side::none},
        {"user two takes home from user one", {{Op::home, 1}, {Op::home, 2}}, Side::away, Side::home},
        {"user one takes home from user two", {{Op::home, 2}, {Op::home, 1}}, Side::home, Side::away},
        {"user two takes away from user one", {{Op::away, 1}, {Op::away, 2}}, Side::home, Side::away},
        {"no side leaves the other alone", {{Op::home, 1}, {Op::away, 2}, {Op::none, 1}}, Side::none, Side::away},
        {"a third player changes nothing", {{Op::home, 1}, {Op::away, 3}, {Op::none, 0}}, Side::home, Side::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s;
        ASSERT_TRUE(s.ToMainMenu());
        ASSERT_TRUE(s.Press("StartMenu/Play"));
        // The steps call the manager directly instead of pressing toggles, since the last case
        // needs player numbers 0 and 3, which belong to neither user and must be ignored.
        Managers::GameManager& m = s.Manager();
        for (const Step& step : c.steps) {
            if (step.op == Op::home) m.PlayerSelectHomeSide(step.player);
            if (step.op == Op::away) m.PlayerSelectAwaySide(step.player);
            if (step.op == Op::none) m.PlayerSelectNoSide(step.player);
        }
        EXPECT_EQ(m.UserControllerOne().side, c.one);
        EXPECT_EQ(m.UserControllerTwo().side, c.two);
        EXPECT_EQ(m.UserControllerOne().isControllingTeam, c.one != Side::none);
        // The marks follow each user's own side.
        const auto marks = Managers::GUIManager::Instance()->SelectSidesUI();
        for (const auto& [row, side] :
             {std::pair{&marks.playerOneToggleGroup, c.one}, std::pair{&marks.playerTwoToggleGroup, c.two}}) {
            // The three marks are checked against the same side, so exactly one of them may be lit
            // in each row.
            EXPECT_EQ(row->homeSideSelectCustomToggle.cherkmark->GetNode().ActiveSelf(), side == Side::home);
            EXPECT_EQ(row->awaySideSelectCustomToggle.cherkmark->GetNode().ActiveSelf(), side == Side::away);
            EXPECT_EQ(row->noSideSelectCustomToggle.cherkmark->GetNode().ActiveSelf(), side == Side::none);
        }
    }
}

TEST(MenuFlow, TheComputerCompletesTheSidesNobodyTook) {
    // The first two sides are what people choose, the rest is what stands after Next. A side
    // filled by the computer gets the kit of that side, while a person still has the away kit
    // here, even at home; the kits are settled later, when the kits screen opens.
    const struct {
        const char* name;
        Side one, two;  // chosen
        Side oneAfter, twoAfter;
        Kit oneKit, twoKit;
        bool oneUser, twoUser;
    } cases[] = {
        {"both left to the computer", Side::none, Side::none, Side::home, Side::away, Kit::home, Kit::away, false,
         false},
        {"a user at home", Side::home, Side::none, Side::home, Side::away, Kit::away, Kit::away, true, false},
        {"a user away", Side::away, Side::none, Side::away, Side::home, Kit::away, Kit::home, true, false},
        {"two users", Side::home, Side::away, Side::home, Side::away, Kit::away, Kit::away, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s;
        ASSERT_TRUE(s.ToMainMenu());
        ASSERT_TRUE(s.Press("StartMenu/Play"));
        Managers::GameManager& m = s.Manager();
        // Set as the toggles would, two controllers or not.
        for (auto [user, side] : {std::pair{1, c.one}, std::pair{2, c.two}}) {
            if (side == Side::home) m.PlayerSelectHomeSide(user);
            if (side == Side::away) m.PlayerSelectAwaySide(user);
        }
        // With nobody playing, the first Next only brings up the notification and stays on the
        // screen. The press after this block is the second one, which goes on and clears the
        // notification.
        if (c.one == Side::none && c.two == Side::none) {
            // Nobody would play: the screen asks first, and a second Next goes on.
            ASSERT_TRUE(s.Press("SelectSidesMenu/Next"));
            EXPECT_TRUE(s.In<Menu::SelectSides>());
            EXPECT_TRUE(s.Game().Find("SelectSidesMenu/Notification")->ActiveSelf());
        }
        ASSERT_TRUE(s.Press("SelectSidesMenu/Next"));
        ASSERT_TRUE(s.In<Menu::SelectTeams>());
        EXPECT_FALSE(s.Game().Find("SelectSidesMenu/Notification")->ActiveSelf());
        const auto& one = m.UserControllerOne();
        const auto& two = m.UserControllerTwo();
        EXPECT_EQ(one.side, c.oneAfter);
        EXPECT_EQ(two.side, c.twoAfter);
        EXPECT_EQ(one.selectedTeamKit, c.oneKit);
        EXPECT_EQ(two.selectedTeamKit, c.twoKit);
        // Both users have a side by now, so the side no longer tells a person from the computer.
        // This flag does, and it must stay false for a side that the computer filled.
        EXPECT_EQ(one.isControllingTeam, c.oneUser);
        EXPECT_EQ(two.isControllingTeam, c.twoUser);
        // Both start on the first competition of the first country, on teams 0 and 1.
        EXPECT_EQ(one.selectedCountry, 0);
        EXPECT_EQ(two.selectedCompetition, 0);
        // The two start on different teams, which upholds the rule that a team does not play
        // itself before anyone has browsed.
        EXPECT_EQ(one.selectedTeam, 0);
        EXPECT_EQ(two.selectedTeam, 1);
    }
}

TEST(MenuFlow, TheTeamScreenShowsEachSidesChoiceAndTheArrowsWrap) {
    GameSession s;
    ASSERT_TRUE(s.ToMainMenu());
    ASSERT_TRUE(s.Press("StartMenu/Play"));
    ASSERT_TRUE(s.Press("SelectSidesMenu/PlayerOneHome"));
    ASSERT_TRUE(s.Press("SelectSidesMenu/Next"));
    const auto& league = Managers::DataManager::Instance()->Countries();
    const auto& first = league[0].competitions[0].teams;
    // The checks below name teams 0 and 1, and the two sides need different teams, so a smaller
    // competition could not be used.
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(TextAt(s, "SelectTeamsMenu/Home/Team"), first[0].name);
    EXPECT_EQ(TextAt(s, "SelectTeamsMenu/Away/Team"), first[1].name);
    EXPECT_EQ(TextAt(s, "SelectTeamsMenu/Home/Country"), league[0].name);
    EXPECT_EQ(s.Game().Find("SelectTeamsMenu/Away/Emblem")->GetComponent<host::ui::Picture>()->Path(), first[1].logo);

    // The away arrow runs through the competition and back past its first team, which home has:
    // a team never plays itself.
    const auto& away = s.Manager().UserControllerTwo();
    // Away starts on team 1, so size - 2 presses bring it to the last one. With six teams that is
    // four presses, from 1 to 5.
    for (std::size_t presses = 1; presses < first.size() - 1; ++presses)
        ASSERT_TRUE(s.Press("SelectTeamsMenu/Away/NextTeam"));
    EXPECT_EQ(away.selectedTeam, static_cast<int>(first.size()) - 1);
    ASSERT_TRUE(s.Press("SelectTeamsMenu/Away/NextTeam"));
    EXPECT_EQ(away.selectedTeam, 1) << "past the last team comes the first the home side does not have";
    EXPECT_EQ(TextAt(s, "SelectTeamsMenu/Away/Team"), first[1].name);
    // The home arrow passes over the away side's team the same way.
    ASSERT_TRUE(s.Press("SelectTeamsMenu/Home/NextTeam"));
    // From 0 the next team is 1, which away has, so home lands on 2. In a competition of two teams
    // there is nothing else to land on and it comes round to 0 again.
    EXPECT_EQ(s.Manager().UserControllerOne().selectedTeam, first.size() > 2 ? 2 : 0);
    while (s.Manager().UserControllerOne().selectedTeam != 0) ASSERT_TRUE(s.Press("SelectTeamsMenu/Home/NextTeam"));

    ASSERT_TRUE(s.Press("SelectTeamsMenu/Away/NextCountry"));
    EXPECT_EQ(away.selectedCountry, league.size() > 1 ? 1 : 0);
    EXPECT_EQ(away.selectedCompetition, 0);
    EXPECT_EQ(away.selectedTeam, 0) << "a new country starts at its first team";
    // One press has been made already, so size - 1 more complete the circle: with three countries
    // the choice goes 0, 1, 2 and back to 0.
    for (std::size_t presses = 1; presses < league.size(); ++presses)
        ASSERT_TRUE(s.Press("SelectTeamsMenu/Away/NextCountry"));
    EXPECT_EQ(away.selectedCountry, 0) << "past the last country comes the first";

    // A browse for a side nobody holds, or a text that is no side, changes nobody.
    const Managers::UserController before = away;
    // Side names must match exactly, so a capital letter is enough to be ignored. "none" is a real
    // side name, but both users hold a side at this point and so nobody answers to it.
    for (const char* side : {"none", "Away", ""}) {
        s.Manager().SelectTeam(side);
        s.Manager().SelectCountry(side);
    }
    EXPECT_EQ(away.selectedCountry, before.selectedCountry);
    EXPECT_EQ(away.selectedTeam, before.selectedTeam);
    EXPECT_EQ(s.Manager().UserControllerOne().selectedTeam, 0);
}

// Escape (the screen's way back) goes back one screen, not to the main menu, and what was chosen
// there is still chosen.
TEST(MenuFlow, EscapeGoesBackOneScreenKeepingTheChoices) {
    GameSession s;
    host::ui::FocusNavigator focus{s.Game().Scene()};
    // Runs two frames after the key so that the change of screen has taken place before the state
    // is checked.
    const auto escape = [&] {
        EXPECT_NE(focus.Cancel(), nullptr);
        s.Frames(2);
    };
    ASSERT_TRUE(s.ToMainMenu());
    ASSERT_TRUE(s.Press("StartMenu/Play"));
    // The person takes the away side on purpose. The home side is then user two, the computer, and
    // the test can show that its choices are kept on the way back as well.
    ASSERT_TRUE(s.Press("SelectSidesMenu/PlayerOneAway"));
    ASSERT_TRUE(s.Press("SelectSidesMenu/Next"));
    ASSERT_TRUE(s.Press("SelectTeamsMenu/Away/NextTeam"));
    ASSERT_TRUE(s.Press("SelectTeamsMenu/Home/NextCountry"));
    // Copies, not references: they must keep the values of this moment to be compared with the
    // live ones after going forward and back.
    const Managers::UserController one = s.Manager().UserControllerOne();
    const Managers::UserController two = s.Manager().UserControllerTwo();
    ASSERT_TRUE(s.Press("SelectTeamsMenu/Next"));
    ASSERT_TRUE(s.Press("SelectKitsMenu/Home/NextKit"));
    // Read from user two because the computer holds the home side in this test.
    const Kit homeKit = s.Manager().UserControllerTwo().selectedTeamKit;
    ASSERT_TRUE(s.Press("SelectKitsMenu/Next"));
    ASSERT_TRUE(s.In<Menu::MatchInfo>());

    escape();
    ASSERT_TRUE(s.In<Menu::SelectKits>());
    EXPECT_EQ(s.Manager().UserControllerTwo().selectedTeamKit, homeKit) << "the kit stays";
    escape();
    ASSERT_TRUE(s.In<Menu::SelectTeams>());
    for (const auto& [now, before] :
         {std::pair{&s.Manager().UserControllerOne(), &one}, std::pair{&s.Manager().UserControllerTwo(), &two}}) {
        EXPECT_EQ(now->selectedCountry, before->selectedCountry);
        EXPECT_EQ(now->selectedCompetition, before->selectedCompetition);
        EXPECT_EQ(now->selectedTeam, before->selectedTeam);
    }
    escape();
    ASSERT_TRUE(s.In<Menu::SelectSides>());
    EXPECT_EQ(s.Manager().UserControllerOne().side, Side::away) << "the person's side stays";
    // The side that the computer filled in on Next is taken back when the screen is entered again.
    // Had it stayed, user two would look like someone who had chosen home.
    EXPECT_EQ(s.Manager().UserControllerTwo().side, Side::none) << "the computer's goes back to the computer";
    EXPECT_TRUE(s.Game().Find("SelectSidesMenu/PlayerOneAway/Checkmark")->ActiveSelf());
    EXPECT_TRUE(s.Game().Find("SelectSidesMenu/PlayerTwoNone/Checkmark")->ActiveSelf());
    escape();
    EXPECT_TRUE(s.In<Menu::MainMenu>());
}

TEST(MenuFlow, TheKitAndMatchInformationScreensShowTheChoices) {
    GameSession s;
    ASSERT_TRUE(s.ToMainMenu());
    ASSERT_TRUE(s.Press("StartMenu/Play"));
    ASSERT_TRUE(s.Press("SelectSidesMenu/PlayerOneHome"));
    ASSERT_TRUE(s.Press("SelectSidesMenu/Next"));
    ASSERT_TRUE(s.Press("SelectTeamsMenu/Next"));
    ASSERT_TRUE(s.In<Menu::SelectKits>());
    const auto& teams = Managers::DataManager::Instance()->Countries()[0].competitions[0].teams;
    EXPECT_EQ(TextAt(s, "SelectKitsMenu/Home/Kit"), "Home Kit");
    EXPECT_EQ(TextAt(s, "SelectKitsMenu/Away/Kit"), "Away Kit");
    EXPECT_EQ(TextAt(s, "SelectKitsMenu/Away/Team"), teams[1].name);
    ASSERT_TRUE(s.Press("SelectKitsMenu/Home/NextKit"));
    EXPECT_EQ(TextAt(s, "SelectKitsMenu/Home/Kit"), "Away Kit");
    // The picture's path is built from the kit's root, so it must change together with the kit's
    // name when the next kit is chosen.
    EXPECT_EQ(s.Game().Find("SelectKitsMenu/Home/Image")->GetComponent<host::ui::Picture>()->Path(),
              teams[0].kits[1].kitRoot + "/Image");

    ASSERT_TRUE(s.Press("SelectKitsMenu/Next"));
    ASSERT_TRUE(s.In<Menu::MatchInfo>());
    EXPECT_EQ(TextAt(s, "MatchKickOffInfo/HalfLength"), "1 min");
    EXPECT_EQ(TextAt(s, "MatchKickOffInfo/Difficulty"), "Normal");
    EXPECT_EQ(TextAt(s, "MatchKickOffInfo/Home/Name"), teams[0].name);
    const std::string lineUp = TextAt(s, "MatchKickOffInfo/Away/LineUp");
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // text begins with the first player's full name.
    EXPECT_EQ(lineUp.rfind(teams[1].players[0].name + " " + teams[1].players[0].surname + "\n", 0), 0u) << lineUp;
    // Each of the eleven lines ends with a line break, the last one too, so counting the breaks
    // counts the players.
    EXPECT_EQ(std::count(lineUp.begin(), lineUp.end(), '\n'), 11);
    const std::string positions = TextAt(s, "MatchKickOffInfo/Home/Positions");
    EXPECT_EQ(positions.rfind("GK\n", 0), 0u) << positions;
    EXPECT_EQ(std::count(positions.begin(), positions.end(), '\n'), 11);
}

TEST(MenuFlow, AMatchExistsExactlyWhileTheMatchStateIsCurrent) {
    GameSession s;
    ASSERT_TRUE(s.ToMatchInPlay(Side::away));
    ASSERT_TRUE(s.In<Menu::GameOn>());
    // Kept as a plain pointer for the checks during the match. It must not be used once the match
    // has been left, so from there on only Instance is asked.
    Entities::Stadium* stadium = Entities::Stadium::Instance();
    ASSERT_NE(stadium, nullptr);
    EXPECT_FALSE(Managers::SoundManager::Instance()->gameSoundAS->IsPlaying()) << "no menu music during a match";
    EXPECT_EQ(s.Manager().MatchSettings().matchType, Others::Enums::MatchType::normalTimeAndAdditionalTimeOnly);

    // Forfeit asks first; keeping on playing leaves the match as it was.
    ASSERT_TRUE(s.Pause());
    // Pausing stops game time by setting its scale to zero. The pause menu must still answer
    // presses in that state, as the steps below show.
    EXPECT_EQ(s.Game().Scene().GetTime().timeScale, 0.0f);
    ASSERT_TRUE(s.Press("GamePaused/Forfeit"));
    s.Frames();
    ASSERT_TRUE(s.Shown("GamePaused/ForfeitConfirmation"));
    EXPECT_TRUE(s.In<Menu::GameOn>());
    ASSERT_TRUE(s.Press("GamePaused/ForfeitConfirmation/Card/Stay"));
    s.Frames();
    EXPECT_FALSE(s.Shown("GamePaused/ForfeitConfirmation"));
    EXPECT_TRUE(s.Shown("GamePaused"));
    EXPECT_FALSE(stadium->IsOver());

    // Forfeited: the person's side (away) loses, whatever the score, on the full-time screen.
    ASSERT_TRUE(s.Press("GamePaused/Forfeit"));
    s.Frames();
    ASSERT_TRUE(s.Press("GamePaused/ForfeitConfirmation/Card/Forfeit"));
    s.Frames(2);
    EXPECT_TRUE(stadium->IsOver());
    // User one plays away, so the win goes to home without regard to the goals.
    EXPECT_EQ(stadium->Winner(), Side::home);
    EXPECT_TRUE(s.Shown("FullTime"));
    EXPECT_FALSE(s.Shown("GamePaused"));
    EXPECT_EQ(TextAt(s, "FullTime/Result"),
              stadium->AwayTeam()->Name() + " forfeited: " + stadium->HomeTeam()->Name() + " win");

    // Its Main Menu: the match goes, and game time runs again for the menus.
    ASSERT_TRUE(s.Press("FullTime/MainMenu"));
    s.Frames();
    EXPECT_TRUE(s.In<Menu::MainMenu>());
    EXPECT_EQ(Entities::Stadium::Instance(), nullptr);
    EXPECT_FALSE(s.Shown("GamePaused"));
    // Paused matches leave the scale at zero, so leaving one has to set it back or the menus would
    // open with game time stopped.
    EXPECT_EQ(s.Game().Scene().GetTime().timeScale, 1.0f);
    EXPECT_TRUE(Managers::SoundManager::Instance()->gameSoundAS->IsPlaying());

    // And the next match loads and plays. With nobody on either side no side is to blame: the
    // match ends at the score as it stands.
    ASSERT_TRUE(s.ToMatchInPlay(false));
    ASSERT_TRUE(s.Pause());
    ASSERT_TRUE(s.Press("GamePaused/Forfeit"));
    s.Frames();
    ASSERT_TRUE(s.Press("GamePaused/ForfeitConfirmation/Card/Forfeit"));
    s.Frames(2);
    EXPECT_TRUE(s.Shown("FullTime"));
    EXPECT_EQ(TextAt(s, "FullTime/Result"), "Match ended early");
}

TEST(MenuFlow, TheNotificationOverlayShowsUntilSubmitIsPressed) {
    GameSession s;
    ASSERT_TRUE(s.ToMainMenu());
    ASSERT_TRUE(s.Press("StartMenu/Play"));
    host::Animator& animator = *s.Manager().StateMachine();
    host::Node& notification = *s.Game().Find("SelectSidesMenu/Notification");
    EXPECT_FALSE(notification.ActiveSelf());

    // Fires the trigger directly, without the presses that usually lead to it, so the overlay is
    // tested apart from the side rules.
    s.Manager().SetTrigger("showNotification");
    s.Frames(2);
    EXPECT_EQ(animator.GetCurrentStateInfo(0).fullPathHash, s.Manager().ShowNotificationStateHash());
    EXPECT_TRUE(notification.ActiveSelf());
    // A trigger that was still set after entering could open the overlay a second time as soon as
    // it had been closed.
    EXPECT_FALSE(animator.IsTriggerSet("showNotification")) << "cleared on entering";

    // The button is held for a few frames and then released, so it is not left pressed for
    // whatever follows.
    s.Game().Scene().Input().PressButton("Submit");
    s.Frames(3);
    s.Game().Scene().Input().ReleaseButton("Submit");
    EXPECT_NE(animator.GetCurrentStateInfo(0).name, "ShowNotification");
    EXPECT_FALSE(notification.ActiveSelf());
}

TEST(MenuFlow, SettingsOperationsIgnoreWhatTheyCannotRead) {
    GameSession s;
    ASSERT_TRUE(s.ToMainMenu());
    Managers::GameManager& m = s.Manager();
    m.SetGameDifficulty("Hard");  // member names are exact
    EXPECT_EQ(m.Settings().difficulty, Difficulty::normal);
    m.SetGameDifficulty("easy");
    EXPECT_EQ(m.Settings().difficulty, Difficulty::easy);
    // Moves the length away from its default of 1 first. If a bad text below made the game fall
    // back to the default, 2 would no longer be there and the check would fail.
    m.SetHalfLength("2");
    EXPECT_EQ(m.Settings().halfLength, 2);
    // Numbers outside 1 to 3, a fraction, a number with a trailing space, a word and an empty
    // text: each must leave the length as it is, without rounding or trimming.
    for (const char* text : {"0", "4", "-1", "2.5", "2 ", "ninety", ""}) {
        m.SetHalfLength(text);
        EXPECT_EQ(m.Settings().halfLength, 2) << "ignored: " << text;
    }
    // An unknown match type goes in first, to show that it does not get in the way of the valid
    // one after it. The valid one differs from the type a match normally starts with, so the
    // change can be seen.
    m.SelectMatchType("penalties");
    m.SelectMatchType("normalTimeOnly");
    EXPECT_EQ(m.MatchSettings().matchType, Others::Enums::MatchType::normalTimeOnly);
}

}  // namespace

namespace {

// The settings screen's table of controls is the one the screen is played with: keys and a
// controller's buttons where there is no touch screen, the thumbs' stick and buttons on one.
TEST(MenuFlow, TheSettingsScreenShowsTheControlsOfItsScreen) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch screen" : "keys");
        GameSession s;
        // Set before the settings screen is opened, so the screen finds the kind of input already
        // decided.
        s.Game().Scene().Input().SetTouchScreen(touch);
        ASSERT_TRUE(s.ToMainMenu());
        ASSERT_TRUE(s.Press("StartMenu/Settings"));
        host::render::DrawList list;
        // Collects what would really be drawn at 1280 by 720. A check on the draw list also
        // catches a control hidden through one of its parents, which its own flag would not show.
        host::render::Extract(s.Game().Scene(), {}, list, {1280.0f, 720.0f});
        const auto drawn = [&](std::string_view name) {
            return std::any_of(list.widgets.begin(), list.widgets.end(),
                               [&](const host::render::WidgetDraw& w) { return w.name == name; });
        };
        // The two tables exclude each other: with a touch screen the key labels must be gone, and
        // without one the thumb controls must be.
        EXPECT_EQ(drawn("KeyboardLabel"), !touch);
        EXPECT_EQ(drawn("Menus"), !touch);
        for (const char* help : {"StickHelp", "PassHelp", "ShootHelp", "SprintHelp", "PassIcon"})
            EXPECT_EQ(drawn(help), touch) << help;
    }
}

// The main menu's Achievements opens the list of every achievement: how far the person has come
// towards each and the day it was won, as the service keeps them (one won in a file written before
// days were kept shows as won, its day not known); Back and Escape close it.
TEST(MenuFlow, TheAchievementsListShowsEachAchievementsProgressAndTheDayItWasWon) {
    const TestSupport::TempDirectory files;
    // The stream is a temporary that closes at the end of the statement, so the line is on disk
    // before the service opens the file. The line has an identifier and a percentage but no day,
    // as in the older files.
    std::ofstream(files / "achievements.txt") << "touchline.score.1 100\n";
    auto& services = host::services::Services::Current();
    // The service is shared by the whole process, so the one in use is kept here and put back at
    // the end of the test.
    const auto kept = services.achievements;
    services.achievements = std::make_shared<host::services::AchievementsService>(files / "achievements.txt");
    {
        GameSession s;
        ASSERT_TRUE(s.ToMainMenu());
        auto* counters = s.Game().Root().FindChild("Achievements")->GetComponent<Achievements>();
        ASSERT_NE(counters, nullptr);
        const GPGSIds& ids = counters->Ids();
        // The file's one line is the first goal's, under the identifier the game's settings give it.
        ASSERT_EQ(ids.achievement_score_1_goal, "touchline.score.1");
        // The last argument is the day written as year, month and day in one number: 20270102
        // appears in the list as 2 January 2027.
        host::services::Services::Current().Achievements().ReportProgress(ids.achievement_win_1_game, 100.0, {},
                                                                          20270102);
        // The counters feed the progress column. Three goals give 3 / 5 and 3 / 50 but 1 / 1 for
        // the first goal, as progress stops at its target; three days fall one short of the four
        // in the last row.
        counters->goal = 3;
        counters->win = 1;
        counters->day = 3;

        EXPECT_FALSE(s.Shown("AchievementsPage"));
        ASSERT_TRUE(s.Press("StartMenu/Extras/Achievements"));
        s.Frames(2);
        ASSERT_TRUE(s.Shown("AchievementsPage"));
        // The rows cover an achievement won without a known day, one won on a known day and
        // several still open, each with the text expected in all three columns.
        const struct {
            const char* row;
            const char* title;
            const char* progress;
            const char* won;
        } rows[] = {
            {"Row1", "Score a goal", "1 / 1", "Won"},
            {"Row2", "Score 5 goals", "3 / 5", "Not won yet"},
            {"Row5", "Score 50 goals", "3 / 50", "Not won yet"},
            {"Row6", "Win a match", "1 / 1", "Won 2 January 2027"},
            {"Row7", "Win 2 matches", "1 / 2", "Not won yet"},
            {"Row14", "Professional: play on 4 days", "3 / 4", "Not won yet"},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.row);
            const std::string path = std::string("AchievementsPage/Card/") + row.row;
            EXPECT_EQ(TextAt(s, path + "/Title"), row.title);
            EXPECT_EQ(TextAt(s, path + "/Progress"), row.progress);
            EXPECT_EQ(TextAt(s, path + "/Won"), row.won);
            // The mark has to agree with the text: lit for an achievement that is won, whether or
            // not its day is known, and dark for the rest.
            EXPECT_EQ(s.Game().Find(path + "/Mark")->ActiveSelf(), std::string_view(row.won) != "Not won yet");
        }

        // Three days of play are reported as the game runs, dated today.
        const std::string today = ReadableDate(host::services::Services::Current().date.TodayText());
        EXPECT_EQ(TextAt(s, "AchievementsPage/Card/Row13/Won"), "Won " + today);

        ASSERT_TRUE(s.Press("AchievementsPage/Card/Back"));
        s.Frames(2);
        EXPECT_FALSE(s.Shown("AchievementsPage"));
        EXPECT_TRUE(s.Shown("StartMenu"));

        // Opened again it reads the service afresh; Escape closes it as Back does.
        counters->goal = 5;
        ASSERT_TRUE(s.Press("StartMenu/Extras/Achievements"));
        s.Frames(2);
        EXPECT_EQ(TextAt(s, "AchievementsPage/Card/Row2/Progress"), "5 / 5");
        host::ui::FocusNavigator focus{s.Game().Scene()};
        EXPECT_NE(focus.Cancel(), nullptr);
        s.Frames(2);
        EXPECT_FALSE(s.Shown("AchievementsPage"));
        EXPECT_TRUE(s.Shown("StartMenu"));
    }
    // Done after the inner block, when the session that used the temporary service is gone. The
    // temporary directory is declared first in the test and so is removed last.
    host::services::Services::Current().achievements = kept;
}

// Closing the game in a match asks first and pauses it; "Keep playing" stays, a second close
// while the question is up goes, and so does its Quit. Out of a match nothing is asked.
TEST(MenuFlow, ClosingTheGameInAMatchAsksFirst) {
    GameSession s;
    ASSERT_TRUE(s.ToMainMenu());
    EXPECT_TRUE(s.Manager().MayQuit());
    EXPECT_FALSE(s.Shown("QuitConfirmation"));

    ASSERT_TRUE(s.ToMatchInPlay(Side::home));
    // Asking is not free of effects: during a match the call answers no, and also pauses the game
    // and puts up the question.
    EXPECT_FALSE(s.Manager().MayQuit());
    s.Frames(2);
    EXPECT_TRUE(s.Shown("QuitConfirmation"));
    EXPECT_TRUE(s.Shown("GamePaused")) << "the match waits for the answer";
    ASSERT_TRUE(s.Press("QuitConfirmation/Card/Stay"));
    s.Frames();
    EXPECT_FALSE(s.Shown("QuitConfirmation"));
    EXPECT_FALSE(s.Game().QuitRequested());

    // "Keep playing" has closed the question, so the count starts over: this close is refused and
    // asks again, and the one right after it is let through.
    EXPECT_FALSE(s.Manager().MayQuit());
    EXPECT_TRUE(s.Manager().MayQuit()) << "closed again while asked: it goes";
    // The question's own Quit button must be enough to end the game, without another close of the
    // window.
    ASSERT_TRUE(s.Press("QuitConfirmation/Card/Quit"));
    EXPECT_TRUE(s.Game().QuitRequested());
}

}  // namespace
