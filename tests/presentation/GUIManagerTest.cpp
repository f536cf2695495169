/*
 * Checks that the GUI manager gathers its panels and widget records from the authored UI, and that
 * pressing the authored controls reaches the right operation. Panels are built into a scene first
 * and the manager is created after them, because it can only find panels that are active at that
 * moment. The tests then read widgets through the manager's records, press them through the UI
 * helper, and compare the calls the helper recorded as text. A last test leaves the manager out
 * and looks up the touch overlay's references by key.
 */
#include <gtest/gtest.h>

#include "AuthoredUi.h"
#include "host/ui/Press.h"
#include "host/ui/References.h"
#include "presentation/GUIManager.h"

namespace {

using host::Node;
using host::Scene;
using Managers::GUIManager;
namespace ui = host::ui;
using host::ui::Text;
using host::ui::Toggle;

// GoogleTest builds a new fixture for each test, so hidden panels, flipped toggles and recorded
// calls do not carry over from one test to the next.
class GUIManagerTest : public ::testing::Test {
protected:
    // The order of these three members matters, as C++ initialises them in the order declared: the
    // scene must exist before the panels are built into it, and the panels before the manager that
    // looks for them. With the manager declared ahead of the panels, its lookups would find
    // nothing.
    Scene scene;
    testing_ui::AuthoredUi authored{scene};
    GUIManager& gui = scene.CreateNode("GUIManager").AddComponent<GUIManager>();
};

// The manager has to hold on to its panels from creation. The loop hides all but two of them, so a
// getter that searched the scene by tag at the time of the call would come back empty.
TEST_F(GUIManagerTest, FindsEveryPanelEvenWhenTheLoadingScreenHidesThemAtOnce) {
    EXPECT_EQ(GUIManager::Instance(), &gui);
    // What the loading state does on entry.
    for (std::string_view tag : GUIManager::kPanelTags) {
        // By the second tag the earlier panels may already be hidden, so this lookup is also tried
        // while the hiding is under way.
        Node* panel = gui.PanelByTag(tag);
        ASSERT_NE(panel, nullptr) << tag;
        EXPECT_EQ(panel->Tag(), tag);
        panel->SetActive(tag == "LoadPanel" || tag == "MenuBackground");
    }
    // Proves the hiding took effect. Without it, the getters below could pass by searching the
    // scene afresh, and the test would show nothing about kept pointers.
    EXPECT_EQ(scene.FindWithTag("StartMenu"), nullptr) << "hidden panels are no longer found by tag";
    EXPECT_EQ(gui.StartMenuPanel()->Tag(), "StartMenu");
    EXPECT_EQ(gui.SettingsMenuPanel()->Tag(), "SettingsMenu");
    EXPECT_EQ(gui.SelectSidesMenuPanel()->Tag(), "SelectSidesMenu");
    EXPECT_EQ(gui.SelectTeamsMenuPanel()->Tag(), "SelectTeamsMenu");
    EXPECT_EQ(gui.SelectKitsMenuPanel()->Tag(), "SelectKitsMenu");
    EXPECT_EQ(gui.MatchInfoPanel()->Tag(), "MatchKickOffInfo");
    EXPECT_EQ(gui.LoadGamePanel()->Tag(), "LoadPanel");
    EXPECT_EQ(gui.LoadMatchPanel()->Tag(), "LoadMatch");
    EXPECT_EQ(gui.GameOnMenuPanel()->Tag(), "GameOnMenu");
    EXPECT_EQ(gui.GamePausedPanel()->Tag(), "GamePaused");
    EXPECT_EQ(gui.TeamManagementPanel()->Tag(), "TeamManagementMenu");
    EXPECT_EQ(gui.MenuBackground()->Tag(), "MenuBackground");
    // A panel's inner nodes are reached by name from the kept panel, even though two of these
    // panels are hidden by now.
    EXPECT_NE(gui.SelectSidesMenuPanel()->FindChild("Notification"), nullptr);
    EXPECT_NE(gui.LoadMatchPanel()->FindChild("LoadingText"), nullptr);
    EXPECT_NE(gui.LoadMatchPanel()->FindChild("StartText"), nullptr);
}

// The other side of the test above: being active counts at the manager's creation. A second scene
// is needed because the fixture's manager already found its panels. Only the start menu is hidden,
// so the settings menu shows that one missing panel does not stop the others from being found.
TEST_F(GUIManagerTest, APanelHiddenBeforeCreationIsNotFound) {
    Scene other;
    testing_ui::AuthoredUi ui2(other);
    other.FindWithTag("StartMenu")->SetActive(false);
    auto& second = other.CreateNode("GUIManager").AddComponent<GUIManager>();
    EXPECT_EQ(second.StartMenuPanel(), nullptr);
    EXPECT_NE(second.SettingsMenuPanel(), nullptr);
}

// Every reference of a record is set from the authored panels.
TEST_F(GUIManagerTest, EveryWidgetRecordIsFilledFromTheAuthoredPanels) {
    const auto gameOn = gui.GameOnGUI();
    // The widgets are of different types, so each pointer is cast to a plain const void* to let
    // one list and one loop check them all.
    for (const void* p : {(const void*)gameOn.awayTeamLogo, (const void*)gameOn.homeTeamLogo,
                          (const void*)gameOn.additionalTime, (const void*)gameOn.awayTeam,
                          (const void*)gameOn.homeTeam, (const void*)gameOn.score, (const void*)gameOn.time}) {
        EXPECT_NE(p, nullptr);
    }

    const auto pause = gui.PauseMenuGUI();
    const auto& basic = pause.pauseMenuBasicGUI;
    for (const void* p :
         {(const void*)basic.pauseMenuScoreText, (const void*)basic.pauseMenuTimeText,
          (const void*)basic.awayTeamPauseMenuUI.logo, (const void*)basic.awayTeamPauseMenuUI.name,
          (const void*)basic.homeTeamPauseMenuUI.logo, (const void*)basic.homeTeamPauseMenuUI.name,
          (const void*)pause.pauseMenuButton.resumeButton, (const void*)pause.pauseMenuButton.teamManagementButton,
          (const void*)pause.pauseMenuButton.forfeitButton}) {
        EXPECT_NE(p, nullptr);
    }
    // A non-null check would pass with two buttons exchanged; reading the captions shows that each
    // field holds its own button.
    EXPECT_EQ(pause.pauseMenuButton.resumeButton->Caption()->Value(), "Resume");
    EXPECT_EQ(pause.pauseMenuButton.forfeitButton->Caption()->Value(), "Forfeit");
    for (const auto* stats : {&pause.pauseMenuTeamStats->awayTeamStats, &pause.pauseMenuTeamStats->homeTeamStats}) {
        EXPECT_NE(stats->cornerKicks, nullptr);
        EXPECT_NE(stats->possession, nullptr);
        EXPECT_NE(stats->shots, nullptr);
        EXPECT_NE(stats->throwIns, nullptr);
    }

    const auto management = gui.PauseMenuTeamManagementGUI();
    for (const auto* half : {&management.awayTeamUI, &management.homeTeamUI}) {
        ASSERT_NE(half->clickBlocker, nullptr);
        // The blocker starts hidden, which leaves a half open to clicks until something activates
        // it.
        EXPECT_FALSE(half->clickBlocker->ActiveSelf());
        for (const auto* t :
             {&half->tacticsManagementInfo.attackingToggles, &half->tacticsManagementInfo.defendingToggles}) {
            EXPECT_NE(t->aboveNormalToggle, nullptr);
            EXPECT_NE(t->belowNormalToggle, nullptr);
            EXPECT_NE(t->normalToggle, nullptr);
        }
        const auto& formation = *half->formationTeamManagementInfo;
        EXPECT_NE(formation.formation, nullptr);
        EXPECT_NE(formation.formationName, nullptr);
        // The size is asserted because the order compared below, and the presses by index in later
        // tests, depend on these four entries.
        ASSERT_EQ(formation.formations.size(), 4u);
        std::vector<std::string> ids;
        for (const auto& f : formation.formations) {
            ASSERT_NE(f.formationToggle, nullptr);
            ASSERT_NE(f.id, nullptr);
            // Compares addresses, not text: the id must be the very Text under this toggle's own
            // node, so an id taken from a neighbouring row fails.
            EXPECT_EQ(f.formationToggle->GetNode().FindChild("ID")->GetComponent<Text>(), f.id);
            ids.push_back(f.id->Value());
        }
        // The order is part of the check. Index 2 is FourFourTwo, and the test that presses
        // formations[2] expects that name in the recorded call.
        EXPECT_EQ(ids,
                  (std::vector<std::string>{"FourOneTwoOneTwo", "FourTwoThreeOne", "FourFourTwo", "FourThreeThree"}));

        const auto& squad = *half->squadTeamManagementInfo;
        ASSERT_NE(squad.swapButton, nullptr);
        // Hidden at the start because no players are chosen yet; the toggle test below shows it
        // appearing once two are.
        EXPECT_FALSE(squad.swapButton->GetNode().ActiveSelf());
        EXPECT_EQ(squad.firstEleven.size(), 11u);
        EXPECT_EQ(squad.substitutes.size(), 5u);
        EXPECT_EQ(squad.reserves.size(), 5u);
        for (const auto* list : {&squad.firstEleven, &squad.substitutes, &squad.reserves}) {
            for (const auto& row : *list) {
                for (const void* p :
                     {(const void*)row.card, (const void*)row.position, (const void*)row.energy, (const void*)row.id,
                      (const void*)row.number, (const void*)row.name, (const void*)row.rating}) {
                    EXPECT_NE(p, nullptr);
                }
                Node& node = row.card->GetNode();
                EXPECT_EQ(node.FindChild("ID")->GetComponent<Text>(), row.id);
                EXPECT_NE(node.FindChild("Checkmark"), nullptr);
                ASSERT_NE(node.FindChild("Source"), nullptr);
            }
        }
        // The Source text tells which list a row belongs to. The row's name cannot, since
        // numbering starts again in each list: substitutes[1] is recorded as Row1 in the press
        // test below.
        EXPECT_EQ(squad.firstEleven[4].card->GetNode().FindChild("Source")->GetComponent<Text>()->Value(),
                  "FirstEleven");
        EXPECT_EQ(squad.substitutes[0].card->GetNode().FindChild("Source")->GetComponent<Text>()->Value(),
                  "Substitutes");
    }
    // Both halves have the same structure, so this catches home and away being filled from the
    // same nodes.
    EXPECT_NE(management.homeTeamUI.squadTeamManagementInfo->swapButton,
              management.awayTeamUI.squadTeamManagementInfo->swapButton);

    const auto prematch = gui.PrematchGUI();
    EXPECT_NE(prematch.difficultyText, nullptr);
    EXPECT_NE(prematch.halfLengthText, nullptr);
    for (const auto* info : {&prematch.homeTeamInfoUI, &prematch.awayTeamInfoUI}) {
        EXPECT_NE(info->logo, nullptr);
        EXPECT_NE(info->name, nullptr);
        EXPECT_NE(info->teamLineUp, nullptr);
        EXPECT_NE(info->positions, nullptr);
    }
    for (const auto& team : {gui.HomeTeamSelectTeamUI(), gui.AwaySelectTeamTeamUI()}) {
        EXPECT_NE(team.emblem, nullptr);
        EXPECT_NE(team.country, nullptr);
        EXPECT_NE(team.competition, nullptr);
        EXPECT_NE(team.team, nullptr);
    }
    const auto sides = gui.SelectSidesUI();
    for (const auto* row : {&sides.playerOneToggleGroup, &sides.playerTwoToggleGroup}) {
        for (const auto* t :
             {&row->awaySideSelectCustomToggle, &row->homeSideSelectCustomToggle, &row->noSideSelectCustomToggle}) {
            ASSERT_NE(t->button, nullptr);
            ASSERT_NE(t->cherkmark, nullptr);
            // The checkmark must sit directly under its own button; one picked up from a
            // neighbouring toggle would be non-null and still wrong.
            EXPECT_EQ(t->cherkmark->GetNode().Parent(), &t->button->GetNode());
        }
    }
    const auto settings = gui.SettingUI();
    for (const auto* group : {&settings.difficultyToggles, &settings.halfLengthToggles}) {
        for (const auto* t : {&group->belowNormal, &group->normal, &group->aboveNormal}) {
            EXPECT_NE(t->button, nullptr);
            EXPECT_NE(t->cherkmark, nullptr);
        }
    }
    EXPECT_NE(settings.soundToggle, nullptr);
    for (const auto& kit : {gui.HomeTeamKitUI(), gui.AwayTeamKitUI()}) {
        EXPECT_NE(kit.image, nullptr);
        EXPECT_NE(kit.team, nullptr);
        EXPECT_NE(kit.kit, nullptr);
    }
    EXPECT_NE(gui.TeamsDebugInfo().awayTeamDebugInfoText, nullptr);
    EXPECT_NE(gui.TeamsDebugInfo().homeTeamDebugInfoText, nullptr);
}

// Records are returned by value, but what they point to is shared. Text set through a copy shows
// in the manager's own record, and clearing a list through a copy empties the manager's list too,
// so callers must not treat a copy as private.
TEST_F(GUIManagerTest, ARecordCopyWritesIntoTheSameWidgetsAndSharesItsLists) {
    auto copy = gui.GameOnGUI();
    copy.score->SetValue("2-1");
    EXPECT_EQ(gui.GameOnGUI().score->Value(), "2-1");

    auto management = gui.PauseMenuTeamManagementGUI();
    management.homeTeamUI.formationTeamManagementInfo->formations.clear();
    EXPECT_TRUE(gui.PauseMenuTeamManagementGUI().homeTeamUI.formationTeamManagementInfo->formations.empty());
}

// The manager keeps two slots. Row0 fills the first, Row1 the second, and Row2 then takes the
// second slot from Row1, which is switched off. The swap button shows only while both slots are
// filled.
TEST_F(GUIManagerTest, PressingThreeDifferentTogglesKeepsTheFirstAndTheThirdAndSwitchesTheSecondOff) {
    Node& list = scene.CreateNode("HomeSquad");
    std::vector<Toggle*> toggles;
    for (const char* name : {"Row0", "Row1", "Row2"}) {
        auto& t = scene.CreateNode(name, &list).AddComponent<Toggle>();
        // Starting on also gives the later check on Row1 its meaning: it can be off only because
        // the manager switched it off.
        t.SetIsOn(true);  // a pressed toggle is on when its call arrives
        toggles.push_back(&t);
    }
    Node& swap = gui.PauseMenuTeamManagementGUI().homeTeamUI.squadTeamManagementInfo->swapButton->GetNode();

    gui.ProcessHomeTeamSubstitutionToggles(toggles[0]);
    EXPECT_FALSE(swap.ActiveSelf());
    gui.ProcessHomeTeamSubstitutionToggles(toggles[1]);
    EXPECT_TRUE(swap.ActiveSelf());
    gui.ProcessHomeTeamSubstitutionToggles(toggles[2]);
    EXPECT_EQ(gui.HomeTeamFirstSelectedToggle(), toggles[0]);
    EXPECT_EQ(gui.HomeTeamSecondSelectedToggle(), toggles[2]);
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(swap.ActiveSelf());

    // Pressing a chosen toggle again empties just its own slot. With Row2 gone the pair is
    // incomplete, so the swap button hides while Row0 stays chosen.
    gui.ProcessHomeTeamSubstitutionToggles(toggles[2]);  // the second again: cleared
    EXPECT_EQ(gui.HomeTeamSecondSelectedToggle(), nullptr);
    EXPECT_FALSE(swap.ActiveSelf());
    gui.ProcessHomeTeamSubstitutionToggles(toggles[0]);  // the first again: cleared
    EXPECT_EQ(gui.HomeTeamFirstSelectedToggle(), nullptr);
}

TEST_F(GUIManagerTest, AuthoredControlsCallTheGameManagersOperations) {
    authored.Press(*gui.StartMenuPanel()->FindChild("Play"));
    // Compares the whole list, so it also shows that one press makes exactly two calls, in this
    // order, and that building the panels and creating the manager made none.
    EXPECT_EQ(authored.calls, (std::vector<std::string>{"PlayButtonClickAC", "ChangeStateToSelectSides"}));

    authored.Press(*gui.SelectTeamsMenuPanel()->FindChild("Away")->FindChild("NextTeam"));
    EXPECT_EQ(authored.LastCall(), "SelectTeam away");
    // The number is the player: a toggle in player two's group passes 2.
    authored.Press(gui.SelectSidesUI().playerTwoToggleGroup.homeSideSelectCustomToggle.button->GetNode());
    EXPECT_EQ(authored.LastCall(), "PlayerSelectHomeSide 2");
    authored.Press(gui.SettingUI().difficultyToggles.aboveNormal.button->GetNode());
    EXPECT_EQ(authored.LastCall(), "SetGameDifficulty hard");
    // This operation receives the control itself, and the recorder writes down its node's name,
    // here Sound. The press also turns the toggle off, so it was on as authored.
    authored.Press(gui.SettingUI().soundToggle->GetNode());
    EXPECT_EQ(authored.LastCall(), "SetGameSound Sound");
    EXPECT_FALSE(gui.SettingUI().soundToggle->IsOn());

    const auto home = gui.PauseMenuTeamManagementGUI().homeTeamUI;
    authored.Press(home.formationTeamManagementInfo->formations[2].formationToggle->GetNode());
    EXPECT_EQ(authored.LastCall(), "ChangeHomeTeamFormation FourFourTwo");
    authored.Press(home.tacticsManagementInfo.defendingToggles.aboveNormalToggle->GetNode());
    EXPECT_EQ(authored.LastCall(), "ChangeHomeTeamDefenceTactics High");
    authored.Press(home.squadTeamManagementInfo->substitutes[1].card->GetNode());
    EXPECT_EQ(authored.LastCall(), "ProcessHomeTeamManagementPlayerSelectonCustomToggles Row1");

    const auto away = gui.PauseMenuTeamManagementGUI().awayTeamUI;
    authored.Press(away.squadTeamManagementInfo->firstEleven[10].card->GetNode());
    EXPECT_EQ(authored.LastCall(), "ProcessAwayTeamManagementPlayerSelectonCustomToggles Row10");

    // Counting the calls notices any extra one, whatever its name, where comparing the last call
    // would miss a repeat of the same text.
    const auto calls = authored.calls.size();
    authored.Press(away.squadTeamManagementInfo->reserves[0].card->GetNode());
    EXPECT_EQ(authored.calls.size(), calls) << "reserves are not offered";
}

// The blocker covers one half only: two presses on the home side record nothing, while the same
// kind of press on the away side still gets through.
TEST_F(GUIManagerTest, TheClickBlockerClosesAComputerTeamsHalf) {
    const auto home = gui.PauseMenuTeamManagementGUI().homeTeamUI;
    home.clickBlocker->SetActive(true);
    const auto calls = authored.calls.size();
    authored.Press(home.squadTeamManagementInfo->firstEleven[0].card->GetNode());
    authored.Press(home.formationTeamManagementInfo->formations[0].formationToggle->GetNode());
    EXPECT_EQ(authored.calls.size(), calls);
    authored.Press(gui.PauseMenuTeamManagementGUI().awayTeamUI.squadTeamManagementInfo->firstEleven[0].card->GetNode());
    EXPECT_EQ(authored.LastCall(), "ProcessAwayTeamManagementPlayerSelectonCustomToggles Row0");
}

TEST_F(GUIManagerTest, ThePauseMenuOpensAndClosesTeamManagement) {
    // Panels are built active, so without this the first check would pass even if the button did
    // nothing.
    gui.TeamManagementPanel()->SetActive(false);
    // Press hides the other panels for the click and then restores them. Team management was
    // hidden before and is hidden for the click; the button makes it active, Press sees that it
    // differs from what it had set, and leaves it open. Close works the same way in reverse.
    authored.Press(gui.PauseMenuGUI().pauseMenuButton.teamManagementButton->GetNode());
    EXPECT_TRUE(gui.TeamManagementPanel()->ActiveSelf());
    authored.Press(*gui.TeamManagementPanel()->FindChild("Close"));
    EXPECT_FALSE(gui.TeamManagementPanel()->ActiveSelf());
}

TEST_F(GUIManagerTest, TheOnScreenPassAndShootButtonsCarryTouchDetection) {
    // They are the overlay's in-match controls, shown from the kick-off on.
    Node* overlay = scene.FindByName("TouchOverlay");
    ASSERT_NE(overlay, nullptr);
    Node* control = overlay->FindChild("Control");
    ASSERT_NE(control, nullptr);
    control->SetActive(true);
    for (const char* name : {"Pass", "Shoot"}) {
        Node* button = scene.FindByName(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_NE(button->GetComponent<TouchDetection>(), nullptr) << name;
    }
}

}  // namespace

namespace {

// Needs no manager: the overlay's parts are looked up by keys made of "TouchOverlay." and a field
// name, so renaming one in the authored panels fails here with that name in the message.
TEST(AuthoredOverlay, EveryOverlayNodeAndTouchButtonIsAuthored) {
    host::Scene scene;
    testing_ui::AuthoredUi authored(scene);
    // Collected after the panels are built, since it gathers from the scene's tree as it stands.
    const auto refs = host::ui::References::Collect(scene.Root());
    for (const char* node : {"overlayNode1",
                             "overlayNode2",
                             "overlayNode3",
                             "overlayNode4",
                             "overlayNode5",
                             "control",
                             "kickBallObject",
                             "textObject",
                             "joystick",
                             "resume",
                             "restart",
                             "pause",
                             "N1",
                             "N2",
                             "N3",
                             "N4",
                             "infoPage",
                             "pauseNode",
                             "playButton",
                             "pauseButton",
                             "restartConfirmation"}) {
        EXPECT_TRUE(refs.Has(std::string("TouchOverlay.") + node)) << node;
    }
    for (const char* button : {"selectSide", "matchStart", "away", "home", "kickBallButton", "restartTouch",
                               "resumeTouch", "achievements", "aboutUs", "rateUs", "aboutUsBack", "achievements2",
                               "playTouch", "pauseTouch", "exit", "restart2", "restartNo", "restartYes"}) {
        // Asks for more than the loop above: the key must lead to a TouchDetection, not merely
        // exist.
        EXPECT_NE(refs.Find<TouchDetection>(std::string("TouchOverlay.") + button), nullptr) << button;
    }
    EXPECT_NE(refs.Find<host::ui::Text>("TouchOverlay.text"), nullptr);
    // The joystick key was already checked as a plain reference; here it must also give a Picture.
    EXPECT_NE(refs.Find<host::ui::Picture>("TouchOverlay.joystick"), nullptr);
}

}  // namespace
