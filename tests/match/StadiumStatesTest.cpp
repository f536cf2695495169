/*
 * Runs a loaded match world frame by frame and checks how the stadium passes between loading,
 * play, stoppages, pauses, the shoot-out and full time, and what the clock, teams and panels show
 * on the way. The tests jump to the moment they need by setting minutes, scores, half or status by
 * hand, then run a frame or two so that the states can react. A second fixture moves the ball or a
 * player into the out-of-play zones instead and reads the resulting match status and restart side.
 * The tests share one fixture class, which builds a fresh scene for each of them, so nothing set
 * on the stadium carries over from one test to another.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/MatchWorld.h"
#include "game/GameManager.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/physics/RigidBody.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/References.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/GoalKickCornerKickTrigger.h"
#include "match/Stadium.h"
#include "match/ThrowInTrigger.h"
#include "match/states/FullTime.h"
#include "match/states/GameOn.h"
#include "match/states/GamePaused.h"
#include "match/states/GameStopped.h"
#include "match/states/Load.h"
#include "match/states/PenaltyShootOut.h"
#include "player/Player.h"
#include "player/states/SavePenalty.h"
#include "player/states/TakePenalty.h"
#include "presentation/AuthoredUi.h"
#include "presentation/GUIManager.h"
#include "presentation/MatchTexts.h"
#include "team/Team.h"
#include "team/states/Attack.h"
#include "team/states/AttackCornerKick.h"
#include "team/states/AttackGoalKick.h"
#include "team/states/AttackThrowIn.h"
#include "team/states/Celebrate.h"
#include "team/states/Defend.h"
#include "team/states/DefendCornerKick.h"
#include "team/states/DefendThrowIn.h"
#include "team/states/Weep.h"

namespace {

using Entities::Stadium;
using Others::Enums::MatchHalf;
using Others::Enums::MatchStatus;
using Others::Enums::MatchType;
using Others::Enums::TimeInPlay;
namespace SS = States::Stadium;
namespace TS = States::Team;

// Frame counts in the tests translate into game time through this step: 60 frames are one second.
constexpr double kFrame = 1.0 / 60.0;

// A match with the real panels, loaded and with both teams set up, waiting at its start prompt.
class StadiumStatesTest : public ::testing::Test {
protected:
    // The order matters: the random generator is seeded before anything is built, so that what is
    // drawn during loading repeats from run to run, and the match settings are filled in before
    // the stadium is instantiated, so that it loads with them.
    void SetUp() override {
        host::GameRandom().Seed(11);
        gui = &scene.CreateNode("GUIManager").AddComponent<Managers::GUIManager>();
        world = Content::BuildMatchWorld(scene);
        world.manager->PublishWithoutMenus();
        world.manager->UserControllerOne().side = Others::Enums::Side::home;
        world.manager->UserControllerTwo().side = Others::Enums::Side::away;
        world.manager->UserControllerTwo().selectedTeam = 1;
        auto& settings = world.manager->MatchSettings();
        settings.halfLength = 1;
        settings.matchType = MatchType::normalTimeAndAdditionalTimeOnly;
        scene.Instantiate(*world.stadium, {}, host::Quat::Identity());
        // The stadium is reached through its global instance, so the pointer is read after
        // Instantiate has made it. The two frames that follow carry the loading through; the tests
        // start from SS::Load with eleven players on each side.
        stadium = Stadium::Instance();
        Frames(2);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(kFrame);
    }
    // Moves the stadium into `state` with `status` at the next frame.
    template <class S>
    void Enter(MatchStatus status) {
        // The status goes in before the state change so that the state finds it when it is
        // entered. GameStopped depends on it: with ended it brings up the break's panel, with
        // throwIn it sends the teams to a throw-in.
        stadium->SetMatchStatus(status);
        stadium->ChangeState<S>();
        Frames(1);
    }
    // A widget that is absent turns into the text "<missing>", so a test fails with a readable
    // mismatch instead of dereferencing null.
    std::string Text(host::ui::Text* t) const { return t ? t->Value() : "<missing>"; }
    std::string Caption(host::ui::Button* b) const { return b && b->Caption() ? b->Caption()->Value() : "<missing>"; }

    host::Scene scene;
    // Declared after the scene because it is built from it: members are constructed in the order
    // of declaration and destroyed in reverse, so the scene outlives the panels' owner.
    testing_ui::AuthoredUi ui{scene};
    Managers::GUIManager* gui = nullptr;
    Content::MatchWorld world;
    Stadium* stadium = nullptr;
};

TEST_F(StadiumStatesTest, LoadingSetsTheFirstHalfUpAndShowsTheGameOnBar) {
    EXPECT_TRUE(stadium->IsCurrentState<SS::Load>());
    EXPECT_EQ(stadium->NextStopTime(), 45);
    EXPECT_EQ(stadium->MatchStatus(), MatchStatus::prepareforkickoff);
    EXPECT_EQ(stadium->HalfLength(), 1);
    // A half of one minute has to cover 45 minutes of match clock, which gives 1/45, or about
    // 0.022, for each match minute.
    EXPECT_NEAR(stadium->TimeUpdateFreq(), 1.0f / 45.0f, 1e-6f);
    EXPECT_EQ(stadium->HomeTeam()->Players().size(), 11u);
    EXPECT_EQ(stadium->AwayTeam()->Players().size(), 11u);
    // Comparing the two flags for inequality fails both when neither side has the kick-off and
    // when both have it.
    EXPECT_NE(stadium->HomeTeam()->HasKickOff(), stadium->AwayTeam()->HasKickOff()) << "one side won the toss";
    EXPECT_EQ(Text(gui->GameOnGUI().score), "0-0");
    EXPECT_EQ(Text(gui->GameOnGUI().homeTeam), stadium->HomeTeam()->ShortName());
    // Every player avoids the other eleven and keeps apart from his ten team-mates.
    const auto& steering = stadium->HomeTeam()->Players()[3]->SteeringBehavioursController();
    // The controller comes back const from the player; the cast opens access to its two lists,
    // which the test just measures and does not change.
    auto& s = const_cast<SteeringBehavioursController&>(steering);
    EXPECT_EQ(s.CollisionAvoidanceEntities().size(), 11u);
    EXPECT_EQ(s.SeperationEntities().size(), 10u);
}

TEST_F(StadiumStatesTest, TheStartPromptIsAnsweredByAKeyButNotByEscape) {
    // Seventy frames are about 1.17 seconds of game time. Load is still the current state after
    // them and after Escape, so neither waiting that long nor that key answers the prompt.
    Frames(70);
    scene.Input().PressKey("Escape");
    Frames(1);
    EXPECT_TRUE(stadium->IsCurrentState<SS::Load>());
    // Escape is let go before Space goes down, so the answer cannot depend on both keys being
    // held.
    scene.Input().ReleaseKey("Escape");
    scene.Input().PressKey("Space");
    Frames(2);
    // Answering the prompt leads to a stoppage and not straight to play, because loading left the
    // status at prepareforkickoff.
    EXPECT_TRUE(stadium->IsCurrentState<SS::GameStopped>());
}

// Covers possession before either side has had the ball: with 0 steps against 0 the away share
// must come out as 0 and not divide by zero, and the home side is shown the remaining 100%.
TEST_F(StadiumStatesTest, PausingAtTheStartShowsNoPossessionForTheAwaySide) {
    stadium->ChangeStateToGamePause();
    Frames(1);
    ASSERT_TRUE(stadium->IsCurrentState<SS::GamePaused>());
    // The pause stops game time by setting the scale to zero. Frames still run, which is how the
    // state machine can leave the pause again.
    EXPECT_EQ(scene.GetTime().timeScale, 0.0f);
    const auto& stats = *gui->PauseMenuGUI().pauseMenuTeamStats;
    EXPECT_EQ(Text(stats.awayTeamStats.possession), "0%");
    EXPECT_EQ(Text(stats.homeTeamStats.possession), "100%");
    EXPECT_EQ(Text(gui->PauseMenuGUI().pauseMenuBasicGUI.pauseMenuTimeText), "0:0");
    EXPECT_TRUE(gui->GamePausedPanel()->ActiveSelf());
}

TEST_F(StadiumStatesTest, PossessionIsEachSidesShareOfTheClocksPossessionSteps) {
    struct Case {
        int away, home, awayPercent;
    };
    // The first case is the empty total, which gives 0. The third shows the rounding: 1 step of 3
    // is 33.3 percent and is shown as 33.
    for (const Case c : {Case{0, 0, 0}, Case{30, 70, 30}, Case{1, 2, 33}, Case{50, 0, 100}}) {
        EXPECT_EQ(MatchTexts::AwayPossessionPercent(c.away, c.home), c.awayPercent) << c.away << "/" << c.home;
    }
    // 120 of 400 steps are 30 percent for the away side, and the home side's 280 are the other 70.
    stadium->AwayTeam()->SetBallPossession(120);
    stadium->HomeTeam()->SetBallPossession(280);
    stadium->SetMinutes(12);
    stadium->ChangeStateToGamePause();
    Frames(1);
    const auto& stats = *gui->PauseMenuGUI().pauseMenuTeamStats;
    EXPECT_EQ(Text(stats.awayTeamStats.possession), "30%");
    EXPECT_EQ(Text(stats.homeTeamStats.possession), "70%");
}

// The pause does not lead back to the stoppage it interrupted: resuming ends in GameOn even though
// the status was prepareForThrowIn. The time scale has to return to 1 as well, or play would stand
// still.
TEST_F(StadiumStatesTest, PausingInAStoppageAndResumingGoesStraightToPlay) {
    Enter<SS::GameStopped>(MatchStatus::prepareForThrowIn);
    stadium->ChangeStateToGamePause();
    Frames(1);
    ASSERT_TRUE(stadium->IsCurrentState<SS::GamePaused>());
    stadium->ChangeStateToGameOn();
    Frames(1);
    EXPECT_TRUE(stadium->IsCurrentState<SS::GameOn>());
    EXPECT_EQ(scene.GetTime().timeScale, 1.0f);
    EXPECT_FALSE(gui->GamePausedPanel()->ActiveSelf());
}

// Through a stoppage the bar is away, but the score and the clock stay in a small box, and the
// pause button (or Escape) pauses the match; the end of a period has its own panel instead.
TEST_F(StadiumStatesTest, AStoppageKeepsTheScoreAndClockInSightAndCanBePaused) {
    // The box is looked up by name across the whole scene before any stoppage, so the test can see
    // it hidden first and then follow the same node through the state changes.
    host::Node* box = host::ui::References::Collect(scene.Root()).FindNode("StoppageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->ActiveSelf()) << "not before the match";
    stadium->HomeTeam()->SetScores(2);
    stadium->AwayTeam()->SetScores(1);
    stadium->SetMinutes(7);
    stadium->SetSeconds(5);
    Enter<SS::GameStopped>(MatchStatus::prepareForThrowIn);
    EXPECT_TRUE(box->ActiveSelf());
    EXPECT_EQ(Text(box->FindChild("Box")->FindChild("Score")->GetComponent<host::ui::Text>()), "2-1");
    EXPECT_EQ(Text(box->FindChild("Box")->FindChild("Time")->GetComponent<host::ui::Text>()), "7:05");

    // The screens as the game shows them then (every panel of this scene is built shown).
    host::Node* bar = gui->GameOnMenuPanel();
    EXPECT_TRUE(bar->ActiveSelf()) << "the pause button stays";
    // The panel and its "Bar" child are switched separately. The panel has to stay active, since
    // the pause button is its child too and would disappear with it.
    EXPECT_FALSE(bar->FindChild("Bar")->ActiveSelf()) << "without the bar";
    // Hides the other panels directly on the canvas, because the navigator below looks for the
    // button that Escape presses in this scene, and panels left showing could offer one of their
    // own.
    for (std::size_t i = 0; i < ui.canvas.ChildCount(); ++i) {
        host::Node* panel = ui.canvas.Child(i);
        panel->SetActive(panel == box || panel == bar);
    }
    host::ui::FocusNavigator focus{scene};
    EXPECT_EQ(focus.Cancel(), bar->FindChild("Pause")) << "Escape presses the pause button";
    // Cancel is used above just to learn which button it finds, so the test asks the stadium for
    // the pause itself.
    stadium->ChangeStateToGamePause();  // what the button asks of the match
    Frames(1);
    EXPECT_TRUE(stadium->IsCurrentState<SS::GamePaused>());
    EXPECT_TRUE(gui->GamePausedPanel()->ActiveSelf());
    EXPECT_FALSE(box->ActiveSelf());
    stadium->ChangeStateToGameOn();
    Frames(1);
    EXPECT_FALSE(gui->GamePausedPanel()->ActiveSelf());

    // The same state with the status ended must hide the box, which shows that the status and not
    // the state alone decides what a stoppage displays.
    Enter<SS::GameStopped>(MatchStatus::ended);
    EXPECT_FALSE(box->ActiveSelf()) << "the end of a period shows the break's panel";
    Enter<SS::GameOn>(MatchStatus::on);
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_TRUE(gui->GameOnMenuPanel()->ActiveSelf());
}

// Guards the case where neither team is in Attack or Defend and no zone has recorded a restart.
// The stadium then has nothing to choose a side by, and it must leave both teams out of the
// restart states instead of picking one.
TEST_F(StadiumStatesTest, NoRestartStartsWithoutASideInAttackOrDefend) {
    // Both teams are still in their load state: nobody had the ball last.
    for (const MatchStatus status : {MatchStatus::cornerKick, MatchStatus::goalKick, MatchStatus::throwIn}) {
        Enter<SS::GameStopped>(status);
        // Enter has already run the frame that enters GameStopped; this further frame gives the
        // teams time to take up restart states, so that their absence means something.
        Frames(1);
        for (const Entities::Team* t : {stadium->HomeTeam(), stadium->AwayTeam()}) {
            EXPECT_FALSE(t->IsCurrentState<TS::AttackCornerKick>() || t->IsCurrentState<TS::DefendCornerKick>() ||
                         t->IsCurrentState<TS::AttackThrowIn>() || t->IsCurrentState<TS::DefendThrowIn>() ||
                         t->IsCurrentState<TS::AttackGoalKick>())
                << Others::Enums::ToString(status);
        }
    }
}

TEST_F(StadiumStatesTest, TheSideThatHadTheBallLastConcedesTheRestart) {
    struct Case {
        MatchStatus status;
        bool homeAttacking;  // home in Attack, away in Defend
        bool homeAwarded;
    };
    // In each case the award goes to the side that was not attacking: with home in Attack, a
    // throw-in, corner or goal kick belongs to away.
    for (const Case c : {Case{MatchStatus::throwIn, true, false}, Case{MatchStatus::throwIn, false, true},
                         Case{MatchStatus::cornerKick, true, false}, Case{MatchStatus::goalKick, false, true},
                         Case{MatchStatus::goalKick, true, false}}) {
        Entities::Team& home = *stadium->HomeTeam();
        Entities::Team& away = *stadium->AwayTeam();
        Entities::Team& attacking = c.homeAttacking ? home : away;
        Entities::Team& defending = c.homeAttacking ? away : home;
        // Both teams are put into their states and given a frame before the stoppage, since these
        // states are what tells the stadium who had the ball last. Setting them afresh also clears
        // the restart states that the previous case left.
        attacking.ChangeState<TS::Attack>();
        defending.ChangeState<TS::Defend>();
        Frames(1);
        // The zones would have recorded themselves on the team that restarts.
        Entities::Team& awarded = c.homeAwarded ? home : away;
        // The ball does not go through a zone in this test, so the zones that mark the place of
        // the restart are assigned by hand to the side that is to receive it.
        awarded.SetTriggeredThrowInTrigger(scene.FindByName("TouchLineWest")->GetComponent<Others::ThrowInTrigger>());
        awarded.SetTriggeredCornerKickGoalKickTrigger(
            awarded.GetNode().FindChild("GoalLineLeft")->GetComponent<Others::GoalKickCornerKickTrigger>());
        // A goal kick uses the goal line of the side that takes it, but a corner is taken at the
        // opponents' end, so the trigger set above is replaced by the one under the opponents'
        // node.
        if (c.status == MatchStatus::cornerKick) {
            awarded.SetTriggeredCornerKickGoalKickTrigger(awarded.Opponents()
                                                              ->GetNode()
                                                              .FindChild("GoalLineLeft")
                                                              ->GetComponent<Others::GoalKickCornerKickTrigger>());
        }
        // The status is throwIn, cornerKick or goalKick here and not its prepareFor counterpart,
        // so the stoppage goes on to the restart itself and the teams take their attacking and
        // defending states.
        Enter<SS::GameStopped>(c.status);
        Frames(1);
        const bool attackState = c.status == MatchStatus::throwIn      ? awarded.IsCurrentState<TS::AttackThrowIn>()
                                 : c.status == MatchStatus::cornerKick ? awarded.IsCurrentState<TS::AttackCornerKick>()
                                                                       : awarded.IsCurrentState<TS::AttackGoalKick>();
        EXPECT_TRUE(attackState) << Others::Enums::ToString(c.status) << (c.homeAwarded ? " to home" : " to away");
    }
}

// The same time is written in two ways: the bar pads the seconds, so 7 minutes 5 seconds reads
// 7:05, while the pause menu leaves them plain as 7:5.
TEST_F(StadiumStatesTest, ClockTextsOnTheBarAndInThePauseMenu) {
    EXPECT_EQ(MatchTexts::PaddedClock(7, 5), "7:05");
    EXPECT_EQ(MatchTexts::PlainClock(7, 5), "7:5");
    EXPECT_EQ(MatchTexts::PaddedClock(44, 59), "44:59");
    Enter<SS::GameOn>(MatchStatus::on);
    // The clock is set after play has begun, and one more frame is run so that the bar picks up
    // the new values.
    stadium->SetMinutes(7);
    stadium->SetSeconds(5);
    Frames(1);
    EXPECT_EQ(Text(gui->GameOnGUI().time), "7:05");
    stadium->ChangeStateToGamePause();
    Frames(1);
    EXPECT_EQ(Text(gui->PauseMenuGUI().pauseMenuBasicGUI.pauseMenuTimeText), "7:5");
}

TEST_F(StadiumStatesTest, AddedTimeIsDrawnOnceFromItsRangeTwoMinutesBeforeTheStop) {
    std::set<int> drawn;
    // Sixty draws are ample to meet all three possible values, and the seed from SetUp makes them
    // the same on each run, so the exact comparison below does not fail by chance.
    for (int i = 0; i < 60; ++i) {
        // Each pass has to undo the previous one. With the flag still set there would be no new
        // draw, and with the old stop time still in place the two-minute mark would have moved.
        stadium->SetHasAddedAdditionalTime(false);
        stadium->SetNextStopTime(45);
        // Minute 43 is two before the stop at 45, the point at which the added time is drawn. A
        // draw of 3 then moves the stop to 48.
        stadium->SetMinutes(43);
        stadium->SetAdditionalTimeRange({1.0f, 4.0f});
        Enter<SS::GameOn>(MatchStatus::on);
        Frames(1);
        ASSERT_TRUE(stadium->HasAddedAdditionalTime());
        drawn.insert(stadium->AdditionalTime());
        EXPECT_EQ(stadium->NextStopTime(), 45 + stadium->AdditionalTime());
        // The clock still reads 43, so a draw repeated on each frame would show up here as a stop
        // time moved further on.
        Frames(1);
        EXPECT_EQ(stadium->NextStopTime(), 45 + stadium->AdditionalTime()) << "drawn once";
    }
    // The range runs from 1 to 4 with the upper end left out, so the whole minutes drawn are 1, 2
    // and 3. Comparing the sets also demands that each of them has turned up.
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3})) << "the top of the range is never drawn";
    EXPECT_EQ(Text(gui->GameOnGUI().additionalTime), "+" + std::to_string(stadium->AdditionalTime()));
}

// With the score level; a period that ends the match goes to the full-time screen instead.
TEST_F(StadiumStatesTest, TheEndOfEachPeriodOffersWhatComesNext) {
    struct Case {
        MatchHalf half;
        TimeInPlay time;
        const char* resume;
        bool managementEnabled;
        const char* title;
    };
    // Gives "<hidden>" when the break's title is absent or switched off, so a title with the right
    // text that nobody can see does not pass.
    const auto title = [this]() {
        const host::Node* node = gui->GamePausedPanel()->FindChild("Break");
        return node && node->ActiveSelf() ? Text(node->GetComponent<host::ui::Text>()) : std::string("<hidden>");
    };
    for (const Case c : {Case{MatchHalf::firstHalf, TimeInPlay::normalTime, "2nd Half", true, "HALF TIME"},
                         Case{MatchHalf::secondHalf, TimeInPlay::normalTime, "Extra Time", false, "FULL TIME"},
                         Case{MatchHalf::firstHalf, TimeInPlay::extraTime, "2nd Half", true, "HALF TIME"},
                         Case{MatchHalf::secondHalf, TimeInPlay::extraTime, "Penalties", false, "AFTER EXTRA TIME"}}) {
        stadium->SetMatchHalf(c.half);
        stadium->SetTimeInPlay(c.time);
        // With this match type and a level score, the end of normal time still offers extra time,
        // and the end of extra time offers penalties. Team management stays open where a second
        // half follows and is disabled before extra time and penalties.
        stadium->SetMatchType(MatchType::normalTimeAndAdditionalTimeOnly);
        Enter<SS::GameStopped>(MatchStatus::ended);
        const auto buttons = gui->PauseMenuGUI().pauseMenuButton;
        EXPECT_EQ(Caption(buttons.resumeButton), c.resume);
        EXPECT_EQ(buttons.teamManagementButton->Interactable(), c.managementEnabled) << c.resume;
        EXPECT_EQ(Caption(buttons.forfeitButton), "Forfeit");
        EXPECT_TRUE(gui->GamePausedPanel()->ActiveSelf());
        EXPECT_EQ(title(), c.title);
        // The panel is shared with the ordinary pause, so the "Paused" title must be off while the
        // "Break" title shows.
        EXPECT_FALSE(gui->GamePausedPanel()->FindChild("Paused")->ActiveSelf());
        // Leaving through play ends the stoppage, which restores the button's caption and lets the
        // next case enter GameStopped afresh.
        Enter<SS::GameOn>(MatchStatus::on);
        EXPECT_EQ(Caption(buttons.resumeButton), "Resume") << "captions are put back when the stoppage ends";
    }
}

// The end of a period shows this match's figures and squads, never what an earlier pause, period
// or match left on the panel; and the person's own half of team management is open.
TEST_F(StadiumStatesTest, TheEndOfAPeriodShowsThisMatchsFiguresAndSquads) {
    auto& stats = *gui->PauseMenuGUI().pauseMenuTeamStats;
    auto management = gui->PauseMenuTeamManagementGUI();
    // What an earlier match could have left: other figures, an emptied squad, both halves covered.
    for (host::ui::Text* t :
         {stats.homeTeamStats.shots, stats.awayTeamStats.cornerKicks, stats.homeTeamStats.possession,
          management.homeTeamUI.squadTeamManagementInfo->firstEleven[0].name})
        t->SetValue("stale");
    // Both covers are switched on first, so finding the home one off afterwards proves that ending
    // the period removed it.
    management.homeTeamUI.clickBlocker->SetActive(true);
    management.awayTeamUI.clickBlocker->SetActive(true);
    // The person plays home; the computer away.
    stadium->HomeTeam()->SetIsUserControlled(true);
    // The two sides are controlled differently on purpose: one cover must go and the other must
    // stay, which a rule that treated both alike could not satisfy.
    stadium->AwayTeam()->SetIsUserControlled(false);

    stadium->HomeTeam()->SetShots(5);
    stadium->AwayTeam()->SetCornerKicks(2);
    // 300 of 400 possession steps belong to home, so the panel must show 75% against 25%.
    stadium->HomeTeam()->SetBallPossession(300);
    stadium->AwayTeam()->SetBallPossession(100);
    stadium->SetMatchHalf(MatchHalf::firstHalf);
    Enter<SS::GameStopped>(MatchStatus::ended);

    EXPECT_EQ(Text(stats.homeTeamStats.shots), "5");
    EXPECT_EQ(Text(stats.awayTeamStats.cornerKicks), "2");
    EXPECT_EQ(Text(stats.awayTeamStats.possession), "25%");
    EXPECT_EQ(Text(stats.homeTeamStats.possession), "75%");
    // The squad rows follow the order of the team's player list, and a row holds the first name
    // and surname with one space between them.
    const Entities::Player& first = *stadium->HomeTeam()->Players()[0];
    EXPECT_EQ(Text(management.homeTeamUI.squadTeamManagementInfo->firstEleven[0].name),
              first._name + " " + first.surname);
    EXPECT_FALSE(management.homeTeamUI.clickBlocker->ActiveSelf()) << "the person's own side is open";
    EXPECT_TRUE(management.awayTeamUI.clickBlocker->ActiveSelf()) << "the computer's side is covered";
}

// A player sent off in the second half is not in the squad the end of normal time shows, though
// half time had listed him: his row is emptied, not left as half time filled it.
TEST_F(StadiumStatesTest, ASentOffPlayerIsNotListedInTheSquadAtTheEndOfNormalTime) {
    auto management = gui->PauseMenuTeamManagementGUI();
    auto& rows = management.homeTeamUI.squadTeamManagementInfo->firstEleven;
    Entities::Team& home = *stadium->HomeTeam();
    stadium->SetMatchType(MatchType::normalTimeAndAdditionalTimeOnly);
    stadium->SetMatchHalf(MatchHalf::firstHalf);
    Enter<SS::GameStopped>(MatchStatus::ended);
    // The last player is chosen because he fills the last row, index 10. Once he is gone that row
    // has no successor to overwrite it, so it has to be emptied explicitly.
    Entities::Player& off = *home.Players().back();
    // The name is copied before he is sent off, so the later comparisons do not depend on the
    // player himself.
    const std::string name = off._name + " " + off.surname;
    ASSERT_EQ(Text(rows[10].name), name) << "half time lists all eleven";

    // The match goes back to play before the sending-off, so the second stoppage is entered anew
    // and has to fill the rows again.
    Enter<SS::GameOn>(MatchStatus::on);
    home.SendOff(off);
    stadium->SetMatchHalf(MatchHalf::secondHalf);
    stadium->SetTimeInPlay(TimeInPlay::normalTime);
    Enter<SS::GameStopped>(MatchStatus::ended);
    ASSERT_EQ(home.Players().size(), 10u);
    // Looks through all the rows, since a squad that closed up wrongly could have moved him
    // instead of dropping him.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_NE(Text(rows[i].name), name) << "row " << i;
    EXPECT_EQ(Text(rows[10].name), "");
    EXPECT_EQ(Text(rows[10].id), "") << "an empty row names nobody to swap";
    // The list now has ten players, so its last one belongs in row 9, directly above the emptied
    // row.
    const Entities::Player& last = *home.Players().back();
    EXPECT_EQ(Text(rows[9].name), last._name + " " + last.surname);
}

// The clock reaching the end of a second half with a winner: the full-time screen, with the
// result and the statistics, and no pause panel to resume from.
TEST_F(StadiumStatesTest, ADecidedMatchEndsOnTheFullTimeScreen) {
    stadium->HomeTeam()->SetScores(3);
    stadium->AwayTeam()->SetShots(4);
    stadium->SetMatchHalf(MatchHalf::secondHalf);
    stadium->SetTimeInPlay(TimeInPlay::normalTime);
    // Marks the added time as already drawn, so that play at minute 91 does not draw again and
    // move the stop time of 92 set below.
    stadium->SetHasAddedAdditionalTime(true);
    stadium->SetNextStopTime(92);
    stadium->SetMinutes(91);
    Enter<SS::GameOn>(MatchStatus::on);
    // The clock is moved to the stop time while GameOn is running, so the end comes from play
    // noticing it and not from a state forced by the test. The first frame ends the period and the
    // second lets the stadium move on.
    stadium->SetMinutes(92);
    Frames(2);

    ASSERT_TRUE(stadium->IsCurrentState<SS::FullTime>());
    EXPECT_TRUE(stadium->IsOver());
    EXPECT_EQ(stadium->MatchStatus(), MatchStatus::ended);
    EXPECT_FALSE(gui->GamePausedPanel()->ActiveSelf());
    ASSERT_NE(gui->FullTimePanel(), nullptr);
    EXPECT_TRUE(gui->FullTimePanel()->ActiveSelf());
    const Managers::FullTimeUI screen = gui->FullTimeGUI();
    EXPECT_EQ(Text(screen.score), "3-0");
    // The result line stays empty when the score alone settles the match; the shoot-out test
    // further down expects text in it.
    EXPECT_EQ(Text(screen.result), "");
    EXPECT_EQ(Text(screen.homeTeam.name), stadium->HomeTeam()->Name());
    EXPECT_EQ(Text(screen.awayTeamStats.shots), "4");
    EXPECT_TRUE(stadium->HomeTeam()->IsCurrentState<TS::Celebrate>());
    EXPECT_TRUE(stadium->AwayTeam()->IsCurrentState<TS::Weep>());
}

// Every period draws its own added time two minutes before its nominal end and plays it; the
// next period's bar shows none until it has drawn its own.
TEST_F(StadiumStatesTest, EveryPeriodDrawsItsAddedTimeAndEndsWhenItIsPlayed) {
    stadium->SetMatchType(MatchType::normalTimeAndAdditionalTimeOnly);
    struct Period {
        MatchHalf half;
        TimeInPlay time;
        int start, nominalEnd;
    };
    const Period periods[] = {{MatchHalf::firstHalf, TimeInPlay::normalTime, 0, 45},
                              {MatchHalf::secondHalf, TimeInPlay::normalTime, 45, 90},
                              {MatchHalf::firstHalf, TimeInPlay::extraTime, 90, 105},
                              {MatchHalf::secondHalf, TimeInPlay::extraTime, 105, 120}};
    for (std::size_t i = 0; i < std::size(periods); ++i) {
        const Period& p = periods[i];
        SCOPED_TRACE(p.nominalEnd);
        // The first period is the one that loading has set up. Each later one is reached as in a
        // real match, by ending the period before it and resuming, which is also what must clear
        // the added time.
        if (i > 0) {
            Enter<SS::GameStopped>(MatchStatus::ended);
            stadium->ChangeStateToGameOn();
            // Checked without running a frame in between: the request to resume prepares the next
            // period at once, and a flag left set would stop that period from drawing its own
            // added time.
            EXPECT_FALSE(stadium->HasAddedAdditionalTime());
            EXPECT_EQ(stadium->AdditionalTime(), 0);
        }
        ASSERT_EQ(stadium->MatchHalf(), p.half);
        ASSERT_EQ(stadium->TimeInPlay(), p.time);
        ASSERT_EQ(stadium->NextStopTime(), p.nominalEnd);
        // Three minutes before the nominal end is just too early for the draw, so the bar must
        // still be blank; one minute later the draw is due.
        stadium->SetMinutes(p.nominalEnd - 3);
        Enter<SS::GameOn>(MatchStatus::on);
        EXPECT_EQ(Text(gui->GameOnGUI().additionalTime), "") << "nothing drawn yet";
        stadium->SetMinutes(p.nominalEnd - 2);
        Frames(1);
        ASSERT_TRUE(stadium->HasAddedAdditionalTime());
        const int added = stadium->AdditionalTime();
        EXPECT_GE(added, 1);
        EXPECT_LE(added, 3);
        EXPECT_EQ(stadium->NextStopTime(), p.nominalEnd + added);
        EXPECT_EQ(Text(gui->GameOnGUI().additionalTime), "+" + std::to_string(added));
        // Still playing at the nominal end; over once the added minutes are played.
        stadium->SetMinutes(p.nominalEnd + added - 1);
        Frames(1);
        EXPECT_TRUE(stadium->IsCurrentState<SS::GameOn>());
        stadium->SetMinutes(p.nominalEnd + added);
        Frames(1);
        // The end takes two frames to complete: the status changes in the first, and the stadium
        // enters GameStopped in the second.
        EXPECT_EQ(stadium->MatchStatus(), MatchStatus::ended);
        Frames(1);
        EXPECT_TRUE(stadium->IsCurrentState<SS::GameStopped>()) << "a level score plays on";
    }
}

TEST_F(StadiumStatesTest, ResumingAfterAPeriodStartsTheNextOneWithTheTeamsChangingEnds) {
    struct Case {
        MatchHalf half;
        TimeInPlay time;
        int minutes, nextStop;
        MatchHalf nextHalf;
        TimeInPlay nextTime;
    };
    for (const Case c :
         {Case{MatchHalf::firstHalf, TimeInPlay::normalTime, 45, 90, MatchHalf::secondHalf, TimeInPlay::normalTime},
          Case{MatchHalf::secondHalf, TimeInPlay::normalTime, 90, 105, MatchHalf::firstHalf, TimeInPlay::extraTime},
          Case{MatchHalf::firstHalf, TimeInPlay::extraTime, 105, 120, MatchHalf::secondHalf, TimeInPlay::extraTime}}) {
        stadium->SetMatchHalf(c.half);
        stadium->SetTimeInPlay(c.time);
        // An odd value for the seconds, so that the zero expected after resuming proves a reset.
        stadium->SetSeconds(37);
        Enter<SS::GameStopped>(MatchStatus::ended);
        // The side and the goal's position are noted before resuming, because the change of ends
        // happens inside that call.
        const Others::Enums::Side homeSide = stadium->HomeTeam()->Side();
        const float homeGoalZ = stadium->HomeTeam()->Goal()->Position().z;
        // The clock, half, status and ends are checked directly after this call, before any frame
        // runs, so they must be set by the call itself and not by the state entered later.
        stadium->ChangeStateToGameOn();
        EXPECT_EQ(stadium->Minutes(), c.minutes);
        EXPECT_EQ(stadium->Seconds(), 0);
        EXPECT_EQ(stadium->NextStopTime(), c.nextStop);
        EXPECT_EQ(stadium->MatchHalf(), c.nextHalf);
        EXPECT_EQ(stadium->TimeInPlay(), c.nextTime);
        EXPECT_EQ(stadium->MatchStatus(), MatchStatus::prepareforkickoff);
        EXPECT_NE(stadium->HomeTeam()->Side(), homeSide) << "ends change";
        // The two goals lie opposite each other along z, so a change of ends turns the sign of the
        // goal's z and leaves its size alone.
        EXPECT_NEAR(stadium->HomeTeam()->Goal()->Position().z, -homeGoalZ, 1e-3f) << "the team defends the other goal";
        Frames(1);
        // Asking for GameOn brings a stoppage first, since the new period begins with a kick-off
        // to prepare.
        EXPECT_TRUE(stadium->IsCurrentState<SS::GameStopped>());
    }
}

// A level score after extra time: the shoot-out. The sides take turns from the toss's winner,
// each side's kickers in their order, the keeper of the other side on his line; the bar keeps the
// count; a pause takes it up again where it stood; once decided, the full-time screen says who
// won it and how.
// A shoot-out's kick that waits on the person says what to do: to the kicker how to aim and
// shoot, to the keeper how to dive; a kick between the computer's two sides says nothing.
TEST_F(StadiumStatesTest, APenaltyThePersonTakesOrFacesComesWithInstructions) {
    host::Node* help = host::ui::References::Collect(scene.Root()).FindNode("PenaltyHelp");
    ASSERT_NE(help, nullptr);
    stadium->HomeTeam()->SetScores(1);
    stadium->AwayTeam()->SetScores(1);
    stadium->SetMatchHalf(MatchHalf::secondHalf);
    stadium->SetTimeInPlay(TimeInPlay::extraTime);
    stadium->SetMatchType(MatchType::normalTimeAndAdditionalTimeOnly);
    Enter<SS::GameStopped>(MatchStatus::ended);
    stadium->ChangeStateToGameOn();
    Frames(1);
    // Fetches the stadium's own instance of the state, so its phase, kicker and keeper can be read
    // as they change. The cast holds because the object is looked up by that very type.
    auto& state = static_cast<SS::PenaltyShootOut&>(stadium->StateOfType(typeid(SS::PenaltyShootOut)));
    stadium->HomeTeam()->SetIsUserControlled(false);
    stadium->AwayTeam()->SetIsUserControlled(false);
    // The wait is capped at 20 seconds of game time, or 1200 frames, so a line-up that does not
    // finish fails at the assertion below instead of hanging.
    for (int frame = 0; frame < 60 * 20 && state.phase != SS::PenaltyShootOut::Phase::waitForKick; ++frame) {
        EXPECT_FALSE(help->ActiveSelf()) << "nothing to do while the sides line up";
        Frames(1);
    }
    ASSERT_EQ(state.phase, SS::PenaltyShootOut::Phase::waitForKick);
    // The sides are taken from the kicker and keeper and not from home and away, because the toss
    // decides who kicks first.
    Entities::Team& kicking = *state.kicker->Team();
    Entities::Team& saving = *state.keeper->Team();
    struct Case {
        bool personKicks, personSaves;
        bool kicker, keeper;
    };
    // Goes through the four combinations of who is a person. When both sides are, the kicker's
    // instructions win and the keeper's stay hidden.
    for (const Case c : {Case{false, false, false, false}, Case{true, false, true, false},
                         Case{false, true, false, true}, Case{true, true, true, false}}) {
        kicking.SetIsUserControlled(c.personKicks);
        saving.SetIsUserControlled(c.personSaves);
        Frames(1);
        SCOPED_TRACE(std::to_string(c.personKicks) + std::to_string(c.personSaves));
        EXPECT_EQ(help->ActiveSelf(), c.kicker || c.keeper);
        EXPECT_EQ(help->FindChild("Kicker")->ActiveSelf(), c.kicker);
        EXPECT_EQ(help->FindChild("Keeper")->ActiveSelf(), c.keeper);
    }
}

TEST_F(StadiumStatesTest, AShootOutAlternatesTheSidesAndEndsOnTheFullTimeScreen) {
    // The match score has to be level at the end of extra time, as a shoot-out follows nothing
    // else here.
    stadium->HomeTeam()->SetScores(2);
    stadium->AwayTeam()->SetScores(2);
    stadium->SetMatchHalf(MatchHalf::secondHalf);
    stadium->SetTimeInPlay(TimeInPlay::extraTime);
    stadium->SetMatchType(MatchType::normalTimeAndAdditionalTimeOnly);
    Enter<SS::GameStopped>(MatchStatus::ended);
    EXPECT_EQ(Caption(gui->PauseMenuGUI().pauseMenuButton.resumeButton), "Penalties");
    stadium->ChangeStateToGameOn();
    Frames(1);
    ASSERT_TRUE(stadium->IsCurrentState<SS::PenaltyShootOut>());
    EXPECT_TRUE(gui->GameOnMenuPanel()->ActiveSelf());
    EXPECT_EQ(Text(gui->GameOnGUI().shootOutScore), "Penalties 0-0");

    // A reference to the live tally, so each use below sees the kicks recorded so far.
    const Entities::ShootOutTally& tally = stadium->ShootOut();
    auto& state = static_cast<SS::PenaltyShootOut&>(stadium->StateOfType(typeid(SS::PenaltyShootOut)));
    const Entities::Goal& goal = *stadium->ShootOutGoal();
    std::vector<const Entities::Player*> takers;
    // Remembers whose kick has been examined, since the phase lasts many frames and each kick
    // should be noted once.
    const Entities::Player* lastKicker = nullptr;
    bool paused = false;
    // Allows 240 seconds of game time, or 14400 frames; a shoot-out that stalls ends the loop and
    // fails at the IsOver assertion.
    for (int frame = 0; frame < 60 * 240 && !stadium->IsOver(); ++frame) {
        Frames(1);
        if (!stadium->IsCurrentState<SS::PenaltyShootOut>() || state.phase != SS::PenaltyShootOut::Phase::waitForKick ||
            state.kicker == lastKicker) {
            continue;
        }
        // A kick is set up.
        lastKicker = state.kicker;
        takers.push_back(state.kicker);
        const Others::Enums::Side side = tally.NextSide();
        const Entities::Team& kicking = side == Others::Enums::Side::home ? *stadium->HomeTeam() : *stadium->AwayTeam();
        EXPECT_EQ(state.kicker->Team(), &kicking) << "kick " << takers.size();
        // The number of kicks the side has already taken picks the next taker, so its third kick,
        // with two taken, goes to the taker at index 2.
        EXPECT_EQ(state.kicker, &SS::PenaltyTaker(kicking, tally.Taken(side)));
        EXPECT_TRUE(state.keeper->IsGoalkeeper());
        EXPECT_EQ(state.keeper->Team(), kicking.Opponents());
        EXPECT_LT(host::Distance(Entities::Ball::Instance()->Position(), States::Player::PenaltySpot(goal)), 0.01f);
        EXPECT_LT(host::Distance(state.keeper->Position(), goal.Position().Flat()), 0.5f) << "the keeper on his line";
        if (takers.size() == 3 && !paused) {
            // A pause in the middle: the kicks taken stand.
            paused = true;
            const std::size_t taken = tally.Kicks().size();
            stadium->ChangeStateToGamePause();
            Frames(2);
            ASSERT_TRUE(stadium->IsCurrentState<SS::GamePaused>());
            stadium->ChangeStateToGameOn();
            Frames(1);
            ASSERT_TRUE(stadium->IsCurrentState<SS::PenaltyShootOut>());
            EXPECT_EQ(tally.Kicks().size(), taken);
            // The interrupted kick was noted but not taken, and it is set up again after the
            // pause. Removing the note and forgetting the kicker lets it be noted again once;
            // otherwise the list would run one ahead of the tally and the names below would not
            // match.
            takers.pop_back();
            lastKicker = nullptr;
        }
    }
    ASSERT_TRUE(stadium->IsOver()) << tally.Kicks().size() << " kicks taken";
    ASSERT_TRUE(tally.Decided());
    // At 3-0 after five kicks the side behind has taken two and can still score three, so the
    // sixth kick is the earliest that can settle it.
    EXPECT_GE(tally.Kicks().size(), 6u) << "no side can be out of reach before its third kick";
    const Others::Enums::Side second =
        tally.First() == Others::Enums::Side::home ? Others::Enums::Side::away : Others::Enums::Side::home;
    for (std::size_t i = 0; i < tally.Kicks().size(); ++i) {
        EXPECT_EQ(tally.Kicks()[i].side, i % 2 == 0 ? tally.First() : second) << "kick " << i + 1;
        // The checked access of at() turns a taker missing from the list into a thrown exception
        // instead of a read past the end.
        EXPECT_EQ(tally.Kicks()[i].taker, takers.at(i)->_name + " " + takers.at(i)->surname);
    }
    const Others::Enums::Side winner = tally.Winner();
    const Others::Enums::Side loser =
        winner == Others::Enums::Side::home ? Others::Enums::Side::away : Others::Enums::Side::home;
    EXPECT_EQ(stadium->Winner(), winner);
    EXPECT_EQ(Text(gui->GameOnGUI().shootOutScore), MatchTexts::ShootOutScoreText(tally));
    const Entities::Team& winners = winner == Others::Enums::Side::home ? *stadium->HomeTeam() : *stadium->AwayTeam();
    EXPECT_EQ(Text(gui->FullTimeGUI().result), winners.Name() + " won " + std::to_string(tally.Scored(winner)) + "-" +
                                                   std::to_string(tally.Scored(loser)) + " on penalties");
    // Goals from the shoot-out decide the winner but are kept out of the match score, which stays
    // at 2-2.
    EXPECT_EQ(Text(gui->FullTimeGUI().score), "2-2");
    EXPECT_TRUE(winners.IsCurrentState<TS::Celebrate>());
}

// The out-of-play zones, with the real ball and zones.
class ZonesTest : public StadiumStatesTest {
protected:
    // Places the ball at `where`, lets one physics step see it there, and returns the status.
    MatchStatus BallTo(host::Vec3 where, MatchStatus status = MatchStatus::on) {
        // The status is set before the ball moves, because the zones look at it when the ball
        // arrives: the same place gives a goal with on and nothing with prepareForThrowIn.
        stadium->SetMatchStatus(status);
        Entities::Ball& ball = *Entities::Ball::Instance();
        ball.Trap();
        ball.SetPosition(where);
        // This frame lasts 0.02 seconds, longer than the 0.0167 of kFrame, so that it holds the
        // physics step in which the zones notice the ball.
        scene.RunFrame(0.02);
        return stadium->MatchStatus();
    }
};

TEST_F(ZonesTest, AGoalCountsOnlyInPlayForTheScorersAndGivesTheConcedersTheKickOff) {
    Entities::Team& home = *stadium->HomeTeam();
    Entities::Team& away = *stadium->AwayTeam();
    // Home defends -z: a ball wholly behind that goal line, between the posts, is a goal for away.
    EXPECT_EQ(BallTo({0.0f, 0.0f, -53.5f}, MatchStatus::prepareForThrowIn), MatchStatus::prepareForThrowIn);
    EXPECT_EQ(away.Scores(), 0) << "a ball already out is not a goal";
    // Takes the ball back to the middle first, so that it enters the zone behind the line again,
    // this time in play.
    BallTo({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(BallTo({0.0f, 0.0f, -53.5f}), MatchStatus::goal);
    EXPECT_EQ(away.Scores(), 1);
    EXPECT_EQ(home.Scores(), 0);
    EXPECT_TRUE(home.HasKickOff());
    EXPECT_FALSE(away.HasKickOff());
    ASSERT_EQ(stadium->Goals().size(), 1u);
    EXPECT_EQ(stadium->Goals()[0].scoringTeam, &away);
    // The score, status and kick-off are right as soon as the ball is seen in the goal; the teams
    // take up their celebrating and weeping states a frame later.
    Frames(1);
    EXPECT_TRUE(away.IsCurrentState<TS::Celebrate>());
    EXPECT_TRUE(home.IsCurrentState<TS::Weep>());
}

TEST_F(ZonesTest, WithNobodyInControlTheAwaySideThrowsInAndTheDefendersTakeTheGoalKick) {
    Entities::Team& home = *stadium->HomeTeam();
    Entities::Team& away = *stadium->AwayTeam();
    // Clears control on both sides, so the zones have no last touch to go by and must fall back on
    // their fixed choice: away for the throw, the defenders of that line for the goal kick.
    home.SetControllingPlayer(nullptr);
    away.SetControllingPlayer(nullptr);
    EXPECT_EQ(BallTo({35.0f, 0.0f, 10.0f}), MatchStatus::prepareForThrowIn);
    EXPECT_NE(away.TriggeredThrowInTrigger(), nullptr);
    EXPECT_EQ(home.TriggeredThrowInTrigger(), nullptr);
    // The z of 10 at which the ball crossed the touch line must be kept.
    EXPECT_NEAR(Entities::Ball::Instance()->OldPosition().z, 10.0f, 1e-3f)
        << "the throw is taken where the ball went out";
    // Returns the ball to the middle, so the next move is a fresh exit and not a slide from one
    // zone to another.
    BallTo({0.0f, 0.0f, 0.0f});
    // Beside the home goal, beyond its line: a goal kick for home, the defenders of that line.
    EXPECT_EQ(BallTo({20.0f, 0.0f, -53.5f}), MatchStatus::prepareForGoalKick);
    EXPECT_NE(home.TriggeredCornerKickGoalKickTrigger(), nullptr);
    EXPECT_EQ(away.TriggeredCornerKickGoalKickTrigger(), nullptr);
}

TEST_F(ZonesTest, TheDefendersTouchingItLastGivesACornerAndAnAwaySideInControlGivesHomeTheThrow) {
    Entities::Team& home = *stadium->HomeTeam();
    Entities::Team& away = *stadium->AwayTeam();
    // Home defends the -z line, so a home player in control when the ball crosses it beside the
    // goal makes it a corner for away; with no one in control the test above gets a goal kick
    // there.
    home.SetInControl(home.Players()[3]);
    EXPECT_EQ(BallTo({-20.0f, 0.0f, -53.5f}), MatchStatus::prepareForCornerKick);
    EXPECT_NE(away.TriggeredCornerKickGoalKickTrigger(), nullptr) << "the corner goes to the attackers";
    BallTo({0.0f, 0.0f, 0.0f});
    away.SetInControl(away.Players()[3]);
    EXPECT_EQ(BallTo({-35.0f, 0.0f, 0.0f}), MatchStatus::prepareForThrowIn);
    EXPECT_NE(home.TriggeredThrowInTrigger(), nullptr);
}

// The three places lie beyond a touch line, in a goal and beside the other goal. A zone that
// reacted to any body and not just the ball would stop play when a player runs out.
TEST_F(ZonesTest, PlayersInAZoneChangeNothing) {
    Entities::Player& p = *stadium->HomeTeam()->Players()[4];
    stadium->SetMatchStatus(MatchStatus::on);
    for (const host::Vec3 where :
         {host::Vec3{36.0f, 0.0f, 0.0f}, host::Vec3{0.0f, 0.0f, -53.5f}, host::Vec3{20.0f, 0.0f, 53.5f}}) {
        p.SetPosition(where);
        scene.RunFrame(0.02);
        EXPECT_EQ(stadium->MatchStatus(), MatchStatus::on);
    }
}

}  // namespace

namespace {

TEST_F(StadiumStatesTest, WhenTheTeamStatesLagBehindTheBallTheZonesChoiceDecidesTheRestart) {
    Entities::Team& home = *stadium->HomeTeam();
    Entities::Team& away = *stadium->AwayTeam();
    // The states still say home had the ball last, but the ball changed hands just before it went
    // out and the touch-line zone gave the throw to home.
    home.ChangeState<TS::Attack>();
    away.ChangeState<TS::Defend>();
    Frames(1);
    // Control is given to away while the team states name home as the attackers, so the two
    // sources disagree about who touched the ball last.
    home.SetControllingPlayer(nullptr);
    away.SetInControl(away.Players()[6]);
    // The ball is put back in the middle and the status set to on before it goes out, so the zone
    // sees a ball leaving in play.
    Entities::Ball::Instance()->SetPosition({0.0f, 0.0f, 0.0f});
    stadium->SetMatchStatus(MatchStatus::on);
    Entities::Ball::Instance()->SetPosition({-35.0f, 0.0f, 4.0f});
    scene.RunFrame(0.02);
    ASSERT_EQ(stadium->MatchStatus(), MatchStatus::prepareForThrowIn);
    EXPECT_NE(home.TriggeredThrowInTrigger(), nullptr);
    EXPECT_EQ(away.TriggeredThrowInTrigger(), nullptr) << "only the side taking the throw holds a zone";
    home.ChangeState<TS::Attack>();  // the lagging states
    away.ChangeState<TS::Defend>();
    Enter<SS::GameStopped>(MatchStatus::throwIn);
    Frames(1);
    // By the team states alone home would have conceded the throw. It gets it because it is the
    // side holding a throw-in zone, so that record takes precedence over the states.
    EXPECT_TRUE(home.IsCurrentState<TS::AttackThrowIn>());
    EXPECT_TRUE(away.IsCurrentState<TS::DefendThrowIn>());
}

}  // namespace
