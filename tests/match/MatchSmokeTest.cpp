/*
 * Plays the first half of a match without menus or a window of its own checks: it builds the match
 * world, sets both sides and the settings, answers the start prompt and runs frames until the
 * status becomes ended or the frame budget is spent. Along the way it prints each change of
 * status, with time and ball position, and a summary at the end. The printed lines are there to be
 * read; what the test asserts is that a stadium exists and that the scene counted no errors.
 */
#include <gtest/gtest.h>

#include <map>

#include "content/MatchWorld.h"
#include "game/GameManager.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "match/states/GameStopped.h"
#include "player/Player.h"
#include "team/Team.h"
#include "support/PitchSketch.h"
#include <cstdlib>

namespace {

TEST(MatchSmoke, RunsAHalf) {
    host::GameRandom().Seed(3);
    // Made before the scene, so it is destroyed after it and can still take what the scene logs
    // while it is torn down.
    host::LogCapture log;
    host::Scene scene;
    Content::MatchWorld world = Content::BuildMatchWorld(scene);
    world.manager->PublishWithoutMenus();
    // Both sides go to user controllers, but after the Space below no key is pressed, so the half
    // runs without any player input.
    auto& one = world.manager->UserControllerOne();
    one.side = Others::Enums::Side::home;
    one.selectedTeam = 0;
    auto& two = world.manager->UserControllerTwo();
    two.side = Others::Enums::Side::away;
    two.selectedTeam = 1;
    world.manager->MatchSettings().halfLength = 1;
    world.manager->MatchSettings().difficulty = Others::Enums::Difficulty::normal;
    world.manager->MatchSettings().matchType = Others::Enums::MatchType::normalTimeAndAdditionalTimeOnly;
    scene.Instantiate(*world.stadium, {}, host::Quat::Identity());
    auto* stadium = Entities::Stadium::Instance();
    ASSERT_NE(stadium, nullptr);
    // 90 frames are 1.5 simulated seconds, run before the key that answers the start prompt.
    for (int i = 0; i < 90; ++i) scene.RunFrame(1.0 / 60);
    scene.Input().PressKey("Space");
    scene.RunFrame(1.0 / 60);
    scene.Input().ReleaseKey("Space");
    int frames = 0;
    std::map<std::string, int> statusFrames;
    auto last = stadium->MatchStatus();
    double since = 0;
    // The budget of 60 * 150 frames is 150 simulated seconds, so a match that never reaches ended
    // still stops the loop.
    while (stadium->MatchStatus() != Others::Enums::MatchStatus::ended && frames < 60 * 150) {
        scene.RunFrame(1.0 / 60);
        ++frames;
        statusFrames[std::string(Others::Enums::ToString(stadium->MatchStatus()))]++;
        // Set SKETCH to a number of frames to get a picture of the pitch that often: SKETCH=30
        // prints one every 30 frames, twice a simulated second.
        if (std::getenv("SKETCH") && frames % std::atoi(std::getenv("SKETCH")) == 0) {
            std::printf("t=%.1f %d:%02d %s home %s away %s ctrl %s/%s\n%s", scene.GetTime().time, stadium->Minutes(), stadium->Seconds(),
                        std::string(Others::Enums::ToString(stadium->MatchStatus())).c_str(),
                        std::string(stadium->HomeTeam()->CurrentStatePointer()->FullTypeName()).c_str(),
                        std::string(stadium->AwayTeam()->CurrentStatePointer()->FullTypeName()).c_str(),
                        stadium->HomeTeam()->ControllingPlayer() ? std::string(Others::Enums::ToString(stadium->HomeTeam()->ControllingPlayer()->matchRole)).c_str() : "-",
                        stadium->AwayTeam()->ControllingPlayer() ? std::string(Others::Enums::ToString(stadium->AwayTeam()->ControllingPlayer()->matchRole)).c_str() : "-",
                        SketchPitch(*stadium).c_str());
        }
        // While the kick-off is awaited, every 120 frames (two seconds) this lists the players who
        // are still away from their steering target.
        if (stadium->MatchStatus() == Others::Enums::MatchStatus::waitForGameOn && frames % 120 == 0) {
            for (auto* t : {stadium->HomeTeam(), stadium->AwayTeam()}) {
                for (auto* p : t->Players()) {
                    if (!p->AtTarget()) {
                        auto pos = p->Position();
                        auto tg = p->SteeringBehavioursController().SteeringTarget();
                        std::printf("  not at target: %s %s pos %.2f %.2f %.2f target %.2f %.2f %.2f state %s\n", t->GetNode().Name().c_str(),
                                    std::string(Others::Enums::ToString(p->matchRole)).c_str(), pos.x, pos.y, pos.z, tg.x, tg.y, tg.z,
                                    std::string(p->CurrentStatePointer()->FullTypeName()).c_str());
                    }
                }
                std::printf("  %s state %s kickoff %d\n", t->GetNode().Name().c_str(), std::string(t->CurrentStatePointer()->FullTypeName()).c_str(), t->HasKickOff());
            }
        }
        // The status is compared once per frame, so two changes within one frame print as a single
        // line. The first duration is measured from scene time zero, because `since` starts at 0,
        // and so includes the wait before the key.
        if (stadium->MatchStatus() != last) {
            const auto* ball = Entities::Ball::Instance();
            std::printf("%7.2f %2d:%02d %-22s -> %-22s (%.1fs) ball %.1f %.1f %.1f\n", scene.GetTime().time, stadium->Minutes(),
                        stadium->Seconds(), std::string(Others::Enums::ToString(last)).c_str(),
                        std::string(Others::Enums::ToString(stadium->MatchStatus())).c_str(), scene.GetTime().time - since,
                        ball->GetNode().Position().x, ball->GetNode().Position().y, ball->GetNode().Position().z);
            since = scene.GetTime().time;
            last = stadium->MatchStatus();
        }
    }
    for (auto& [k, v] : statusFrames) std::printf("%s %.1fs\n", k.c_str(), v / 60.0);
    std::printf("frames %d minute %d:%d score %d-%d shots %d-%d errors %d\n", frames, stadium->Minutes(), stadium->Seconds(),
                stadium->HomeTeam()->Scores(), stadium->AwayTeam()->Scores(), stadium->HomeTeam()->Shots(),
                stadium->AwayTeam()->Shots(), scene.ErrorCount());
    for (const auto& e : log.Errors()) std::printf("%s\n", e.c_str());
    EXPECT_EQ(scene.ErrorCount(), 0);
}

}  // namespace
