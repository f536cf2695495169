// Once a match runs, its physics steps and its states' Enter allocate nothing: a match makes
// thousands of both.

#include <gtest/gtest.h>

#include "content/MatchWorld.h"
#include "game/GameManager.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "match/Ball.h"
#include "match/GoalKickCornerKickTrigger.h"
#include "match/Stadium.h"
#include "match/ThrowInTrigger.h"
#include "player/Player.h"
#include "presentation/AuthoredUi.h"
#include "presentation/GUIManager.h"
#include "support/AllocationCounter.h"
#include "support/GeneratedLeague.h"
#include "support/MatchSetup.h"
#include "team/Team.h"

namespace {

using Others::Enums::MatchStatus;

// Marks the physics steps of each frame: counting starts at the first physics tick and stops at
// the first frame tick. Made before the match, so it is first in both orders.
struct StepWindow : host::Component {
    void PhysicsTick() override {
        if (watching && !testing_alloc::Counting()) testing_alloc::Start();
    }
    void Tick() override {
        if (testing_alloc::Counting()) total += testing_alloc::Stop();
    }
    bool watching = false;
    long total = 0;
};

// Played on the generated league: the states' entries are set up for the squads and the open play
// its seed gives.
class MatchAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::GameRandom().Seed(5);
        window = &scene.CreateNode("StepWindow").AddComponent<StepWindow>();
        scene.CreateNode("GUIManager").AddComponent<Managers::GUIManager>();
        world = Content::BuildMatchWorld(scene);
        ChooseMatch(*world.manager, 0, 1);
        scene.Instantiate(*world.stadium, {}, host::Quat::Identity());
        stadium = Entities::Stadium::Instance();
        Frames(90);
        scene.Input().PressKey("Space");
        Frames(1);
        scene.Input().ReleaseKey("Space");
        Frames(60 * 12);  // past the kick-off, into open play
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame(1.0 / 60.0);
    }

    host::Scene scene;
    TestSupport::GeneratedLeague generated;
    testing_ui::AuthoredUi ui{scene};
    StepWindow* window = nullptr;
    Content::MatchWorld world;
    Entities::Stadium* stadium = nullptr;
};

TEST_F(MatchAllocationTest, PhysicsStepsOfARunningMatchAllocateNothing) {
    window->watching = true;
    Frames(60 * 30);
    window->watching = false;
    EXPECT_EQ(window->total, 0);
    EXPECT_GT(scene.GetTime().physicsStepCount, 1500u);
}

// Enters every state of a player, of a team and of the stadium once to warm up, then again
// under the counter.
TEST_F(MatchAllocationTest, EnteringAStateAllocatesNothing) {
    Entities::Team& home = *stadium->HomeTeam();
    Entities::Team& away = *stadium->AwayTeam();
    Entities::Player& player = *home.Players()[5];
    // What some states expect to find when they are entered.
    player.SetManToMark(away.Players()[7]);
    away.SetControllingPlayer(away.Players()[7]);
    home.SetControllingPlayer(home.Players()[4]);
    home.SetTriggeredThrowInTrigger(scene.FindByName("TouchLineWest")->GetComponent<Others::ThrowInTrigger>());
    home.SetTriggeredCornerKickGoalKickTrigger(
        home.GetNode().FindChild("GoalLineLeft")->GetComponent<Others::GoalKickCornerKickTrigger>());
    Entities::Ball::Instance()->SetOldPosition({-34.0f, 0.0f, 10.0f});
    stadium->SetShootOutGoal(home.Goal());

    std::vector<std::pair<std::string, long>> allocating;
    auto enterAll = [&](MachineCore& machine, bool count) {
        for (State* state : machine.States()) {
            // A tackle is only tried on an opposing carrier.
            away.SetControllingPlayer(away.Players()[7]);
            if (count) testing_alloc::Start();
            try {
                state->Enter();
            } catch (const std::exception& e) {
                testing_alloc::Stop();
                ADD_FAILURE() << state->FullTypeName() << ": " << e.what();
                continue;
            }
            if (count) {
                const long n = testing_alloc::Stop();
                if (n != 0) allocating.emplace_back(state->FullTypeName(), n);
            }
        }
    };
    for (const bool count : {false, true}) {
        enterAll(player, count);
        enterAll(home, count);
        stadium->SetMatchStatus(MatchStatus::on);
        enterAll(*stadium, count);
        stadium->SetMatchStatus(MatchStatus::on);
    }
    for (const auto& [name, n] : allocating) ADD_FAILURE() << name << " allocated " << n << " times on entry";
}

}  // namespace
