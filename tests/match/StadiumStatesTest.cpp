#include <gtest/gtest.h>

#include <set>

#include "content/MatchWorld.h"
#include "game/GameManager.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "host/physics/RigidBody.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/GoalKickCornerKickTrigger.h"
#include "match/Stadium.h"
#include "match/ThrowInTrigger.h"
#include "match/states/GameOn.h"
#include "match/states/GamePaused.h"
#include "match/states/GameStopped.h"
#include "match/states/Load.h"
#include "host/input/InputSystem.h"
#include "player/Player.h"
#include "presentation/AuthoredUi.h"
#include "presentation/GUIManager.h"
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

constexpr double kFrame = 1.0 / 60.0;

// A match with the real panels, loaded and with both teams set up, waiting at its start prompt.
class StadiumStatesTest : public ::testing::Test {
protected:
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
        stadium = Stadium::Instance();
        Frames(2);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(kFrame);
    }
    // Moves the stadium into `state` with `status` at the next frame.
    template <class S>
    void Enter(MatchStatus status) {
        stadium->SetMatchStatus(status);
        stadium->ChangeState<S>();
        Frames(1);
    }
    std::string Text(host::ui::Text* t) const { return t ? t->Value() : "<missing>"; }
    std::string Caption(host::ui::Button* b) const { return b && b->Caption() ? b->Caption()->Value() : "<missing>"; }

    host::Scene scene;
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
    EXPECT_NEAR(stadium->TimeUpdateFreq(), 1.0f / 45.0f, 1e-6f);
    EXPECT_EQ(stadium->HomeTeam()->Players().size(), 11u);
    EXPECT_EQ(stadium->AwayTeam()->Players().size(), 11u);
    EXPECT_NE(stadium->HomeTeam()->HasKickOff(), stadium->AwayTeam()->HasKickOff()) << "one side won the toss";
    EXPECT_EQ(Text(gui->GameOnGUI().score), "0-0");
    EXPECT_EQ(Text(gui->GameOnGUI().homeTeam), stadium->HomeTeam()->ShortName());
    // Every player avoids the other eleven and keeps apart from his ten team-mates.
    const auto& steering = stadium->HomeTeam()->Players()[3]->SteeringBehavioursController();
    auto& s = const_cast<SteeringBehavioursController&>(steering);
    EXPECT_EQ(s.CollisionAvoidanceEntities().size(), 11u);
    EXPECT_EQ(s.SeperationEntities().size(), 10u);
}

TEST_F(StadiumStatesTest, TheStartPromptIsAnsweredByAKeyButNotByEscape) {
    Frames(70);
    scene.Input().PressKey("Escape");
    Frames(1);
    EXPECT_TRUE(stadium->IsCurrentState<SS::Load>());
    scene.Input().ReleaseKey("Escape");
    scene.Input().PressKey("Space");
    Frames(2);
    EXPECT_TRUE(stadium->IsCurrentState<SS::GameStopped>());
}

TEST_F(StadiumStatesTest, PausingAtTheStartShowsNoPossessionForTheAwaySide) {
    stadium->ChangeStateToGamePause();
    Frames(1);
    ASSERT_TRUE(stadium->IsCurrentState<SS::GamePaused>());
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
    for (const Case c : {Case{0, 0, 0}, Case{30, 70, 30}, Case{1, 2, 33}, Case{50, 0, 100}}) {
        EXPECT_EQ(SS::AwayPossessionPercent(c.away, c.home), c.awayPercent) << c.away << "/" << c.home;
    }
    stadium->AwayTeam()->SetBallPossession(120);
    stadium->HomeTeam()->SetBallPossession(280);
    stadium->SetMinutes(12);
    stadium->ChangeStateToGamePause();
    Frames(1);
    const auto& stats = *gui->PauseMenuGUI().pauseMenuTeamStats;
    EXPECT_EQ(Text(stats.awayTeamStats.possession), "30%");
    EXPECT_EQ(Text(stats.homeTeamStats.possession), "70%");
}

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

TEST_F(StadiumStatesTest, NoRestartStartsWithoutASideInAttackOrDefend) {
    // Both teams are still in their load state: nobody had the ball last.
    for (const MatchStatus status : {MatchStatus::cornerKick, MatchStatus::goalKick, MatchStatus::throwIn}) {
        Enter<SS::GameStopped>(status);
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
    for (const Case c : {Case{MatchStatus::throwIn, true, false}, Case{MatchStatus::throwIn, false, true},
                         Case{MatchStatus::cornerKick, true, false}, Case{MatchStatus::goalKick, false, true},
                         Case{MatchStatus::goalKick, true, false}}) {
        Entities::Team& home = *stadium->HomeTeam();
        Entities::Team& away = *stadium->AwayTeam();
        Entities::Team& attacking = c.homeAttacking ? home : away;
        Entities::Team& defending = c.homeAttacking ? away : home;
        attacking.ChangeState<TS::Attack>();
        defending.ChangeState<TS::Defend>();
        Frames(1);
        // The zones would have recorded themselves on the team that restarts.
        Entities::Team& awarded = c.homeAwarded ? home : away;
        awarded.SetTriggeredThrowInTrigger(scene.FindByName("TouchLineWest")->GetComponent<Others::ThrowInTrigger>());
        awarded.SetTriggeredCornerKickGoalKickTrigger(
            awarded.GetNode().FindChild("GoalLineLeft")->GetComponent<Others::GoalKickCornerKickTrigger>());
        if (c.status == MatchStatus::cornerKick) {
            awarded.SetTriggeredCornerKickGoalKickTrigger(
                awarded.Opponents()->GetNode().FindChild("GoalLineLeft")->GetComponent<Others::GoalKickCornerKickTrigger>());
        }
        Enter<SS::GameStopped>(c.status);
        Frames(1);
        const bool attackState = c.status == MatchStatus::throwIn    ? awarded.IsCurrentState<TS::AttackThrowIn>()
                                 : c.status == MatchStatus::cornerKick ? awarded.IsCurrentState<TS::AttackCornerKick>()
                                                                       : awarded.IsCurrentState<TS::AttackGoalKick>();
        EXPECT_TRUE(attackState) << Others::Enums::ToString(c.status) << (c.homeAwarded ? " to home" : " to away");
    }
}

TEST_F(StadiumStatesTest, ClockTextsOnTheBarAndInThePauseMenu) {
    EXPECT_EQ(SS::PaddedClock(7, 5), "7:05");
    EXPECT_EQ(SS::PlainClock(7, 5), "7:5");
    EXPECT_EQ(SS::PaddedClock(44, 59), "44:59");
    Enter<SS::GameOn>(MatchStatus::on);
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
    for (int i = 0; i < 60; ++i) {
        stadium->SetHasAddedAdditionalTime(false);
        stadium->SetNextStopTime(45);
        stadium->SetMinutes(43);
        stadium->SetAdditionalTimeRange({1.0f, 4.0f});
        Enter<SS::GameOn>(MatchStatus::on);
        Frames(1);
        ASSERT_TRUE(stadium->HasAddedAdditionalTime());
        drawn.insert(stadium->AdditionalTime());
        EXPECT_EQ(stadium->NextStopTime(), 45 + stadium->AdditionalTime());
        Frames(1);
        EXPECT_EQ(stadium->NextStopTime(), 45 + stadium->AdditionalTime()) << "drawn once";
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3})) << "the top of the range is never drawn";
    EXPECT_EQ(Text(gui->GameOnGUI().additionalTime), "+" + std::to_string(stadium->AdditionalTime()));
}

TEST_F(StadiumStatesTest, TheEndOfEachPeriodOffersWhatComesNext) {
    struct Case {
        MatchHalf half;
        TimeInPlay time;
        MatchType type;
        const char* resume;
        bool managementEnabled;
    };
    for (const Case c : {Case{MatchHalf::firstHalf, TimeInPlay::normalTime, MatchType::normalTimeAndAdditionalTimeOnly, "2nd Half", true},
                         Case{MatchHalf::secondHalf, TimeInPlay::normalTime, MatchType::normalTimeAndAdditionalTimeOnly, "Extra Time", false},
                         Case{MatchHalf::secondHalf, TimeInPlay::extraTime, MatchType::normalTimeAndAdditionalTimeOnly, "Penalties", false},
                         Case{MatchHalf::secondHalf, TimeInPlay::normalTime, MatchType::normalTimeOnly, "Restart", false}}) {
        stadium->SetMatchHalf(c.half);
        stadium->SetTimeInPlay(c.time);
        stadium->SetMatchType(c.type);
        Enter<SS::GameStopped>(MatchStatus::ended);
        const auto buttons = gui->PauseMenuGUI().pauseMenuButton;
        EXPECT_EQ(Caption(buttons.resumeButton), c.resume);
        EXPECT_EQ(buttons.teamManagementButton->Interactable(), c.managementEnabled) << c.resume;
        EXPECT_EQ(Caption(buttons.forfeitButton), c.type == MatchType::normalTimeOnly ? "End Match" : "Forfeit");
        EXPECT_TRUE(gui->GamePausedPanel()->ActiveSelf());
        Enter<SS::GameOn>(MatchStatus::on);
        EXPECT_EQ(Caption(buttons.resumeButton), "Resume") << "captions are put back when the stoppage ends";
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
    for (const Case c : {Case{MatchHalf::firstHalf, TimeInPlay::normalTime, 45, 90, MatchHalf::secondHalf, TimeInPlay::normalTime},
                         Case{MatchHalf::secondHalf, TimeInPlay::normalTime, 90, 105, MatchHalf::firstHalf, TimeInPlay::extraTime},
                         Case{MatchHalf::firstHalf, TimeInPlay::extraTime, 105, 120, MatchHalf::secondHalf, TimeInPlay::extraTime}}) {
        stadium->SetMatchHalf(c.half);
        stadium->SetTimeInPlay(c.time);
        stadium->SetSeconds(37);
        Enter<SS::GameStopped>(MatchStatus::ended);
        const Others::Enums::Side homeSide = stadium->HomeTeam()->Side();
        const float homeGoalZ = stadium->HomeTeam()->Goal()->Position().z;
        stadium->ChangeStateToGameOn();
        EXPECT_EQ(stadium->Minutes(), c.minutes);
        EXPECT_EQ(stadium->Seconds(), 0);
        EXPECT_EQ(stadium->NextStopTime(), c.nextStop);
        EXPECT_EQ(stadium->MatchHalf(), c.nextHalf);
        EXPECT_EQ(stadium->TimeInPlay(), c.nextTime);
        EXPECT_EQ(stadium->MatchStatus(), MatchStatus::prepareforkickoff);
        EXPECT_NE(stadium->HomeTeam()->Side(), homeSide) << "ends change";
        EXPECT_NEAR(stadium->HomeTeam()->Goal()->Position().z, -homeGoalZ, 1e-3f) << "the team defends the other goal";
        Frames(1);
        EXPECT_TRUE(stadium->IsCurrentState<SS::GameStopped>());
    }
}

TEST_F(StadiumStatesTest, ResumingAfterExtraTimeOnlyLogsThatThereAreNoPenalties) {
    host::LogCapture log;
    stadium->SetMatchHalf(MatchHalf::secondHalf);
    stadium->SetTimeInPlay(TimeInPlay::extraTime);
    Enter<SS::GameStopped>(MatchStatus::ended);
    stadium->ChangeStateToGameOn();
    Frames(1);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"TODO::Implement penalties here"}));
    EXPECT_EQ(stadium->TimeInPlay(), TimeInPlay::penaltiesTime);
    EXPECT_EQ(stadium->MatchStatus(), MatchStatus::ended);
    EXPECT_TRUE(stadium->IsCurrentState<SS::GameStopped>());
    stadium->ChangeStateToGameOn();
    Frames(1);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(stadium->IsCurrentState<SS::GameStopped>()) << "nothing else happens";
}

// The out-of-play zones, with the real ball and zones.
class ZonesTest : public StadiumStatesTest {
protected:
    // Places the ball at `where`, lets one physics step see it there, and returns the status.
    MatchStatus BallTo(host::Vec3 where, MatchStatus status = MatchStatus::on) {
        stadium->SetMatchStatus(status);
        Entities::Ball& ball = *Entities::Ball::Instance();
        ball.Trap();
        ball.SetPosition(where);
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
    BallTo({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(BallTo({0.0f, 0.0f, -53.5f}), MatchStatus::goal);
    EXPECT_EQ(away.Scores(), 1);
    EXPECT_EQ(home.Scores(), 0);
    EXPECT_TRUE(home.HasKickOff());
    EXPECT_FALSE(away.HasKickOff());
    ASSERT_EQ(stadium->Goals().size(), 1u);
    EXPECT_EQ(stadium->Goals()[0].scoringTeam, &away);
    Frames(1);
    EXPECT_TRUE(away.IsCurrentState<TS::Celebrate>());
    EXPECT_TRUE(home.IsCurrentState<TS::Weep>());
}

TEST_F(ZonesTest, WithNobodyInControlTheAwaySideThrowsInAndTheDefendersTakeTheGoalKick) {
    Entities::Team& home = *stadium->HomeTeam();
    Entities::Team& away = *stadium->AwayTeam();
    home.SetControllingPlayer(nullptr);
    away.SetControllingPlayer(nullptr);
    EXPECT_EQ(BallTo({35.0f, 0.0f, 10.0f}), MatchStatus::prepareForThrowIn);
    EXPECT_NE(away.TriggeredThrowInTrigger(), nullptr);
    EXPECT_EQ(home.TriggeredThrowInTrigger(), nullptr);
    EXPECT_NEAR(Entities::Ball::Instance()->OldPosition().z, 10.0f, 1e-3f) << "the throw is taken where the ball went out";
    BallTo({0.0f, 0.0f, 0.0f});
    // Beside the home goal, beyond its line: a goal kick for home, the defenders of that line.
    EXPECT_EQ(BallTo({20.0f, 0.0f, -53.5f}), MatchStatus::prepareForGoalKick);
    EXPECT_NE(home.TriggeredCornerKickGoalKickTrigger(), nullptr);
    EXPECT_EQ(away.TriggeredCornerKickGoalKickTrigger(), nullptr);
}

TEST_F(ZonesTest, TheDefendersTouchingItLastGivesACornerAndAnAwaySideInControlGivesHomeTheThrow) {
    Entities::Team& home = *stadium->HomeTeam();
    Entities::Team& away = *stadium->AwayTeam();
    home.SetInControl(home.Players()[3]);
    EXPECT_EQ(BallTo({-20.0f, 0.0f, -53.5f}), MatchStatus::prepareForCornerKick);
    EXPECT_NE(away.TriggeredCornerKickGoalKickTrigger(), nullptr) << "the corner goes to the attackers";
    BallTo({0.0f, 0.0f, 0.0f});
    away.SetInControl(away.Players()[3]);
    EXPECT_EQ(BallTo({-35.0f, 0.0f, 0.0f}), MatchStatus::prepareForThrowIn);
    EXPECT_NE(home.TriggeredThrowInTrigger(), nullptr);
}

TEST_F(ZonesTest, PlayersInAZoneChangeNothing) {
    Entities::Player& p = *stadium->HomeTeam()->Players()[4];
    stadium->SetMatchStatus(MatchStatus::on);
    for (const host::Vec3 where : {host::Vec3{36.0f, 0.0f, 0.0f}, host::Vec3{0.0f, 0.0f, -53.5f}, host::Vec3{20.0f, 0.0f, 53.5f}}) {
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
    home.SetControllingPlayer(nullptr);
    away.SetInControl(away.Players()[6]);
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
    EXPECT_TRUE(home.IsCurrentState<TS::AttackThrowIn>());
    EXPECT_TRUE(away.IsCurrentState<TS::DefendThrowIn>());
}

}  // namespace
