// The crowd of a match as the person hears it: from the first kick-off it carries on through
// every stoppage, a pause and half time, never silent and never started again from the top of
// its clip, quieter while play waits and louder with the ball near a goal; gone with the match.

#include <gtest/gtest.h>

#include "host/Scene.h"
#include "host/audio/AudioSource.h"
#include "host/audio/SoundList.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/Stadium.h"
#include "match/states/GamePaused.h"
#include "match/states/GameStopped.h"
#include "presentation/SoundManager.h"
#include "support/GameSession.h"
#include "team/Team.h"

namespace {

using Others::Enums::MatchStatus;

class Crowd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.ToMainMenu());
        Managers::SoundManager::Instance()->Init(true, 1.0f);
        ASSERT_TRUE(s.ToMatchInPlay(/*userHome=*/true));
        stadium = Entities::Stadium::Instance();
        crowd = Managers::SoundManager::Instance()->stadiumAtmosphereAS;
        ASSERT_NE(crowd, nullptr);
        Hear(1);
    }
    // Frames played through a recording back end; false if the crowd fell silent in any.
    bool Hear(int frames) {
        bool heard = true;
        for (int i = 0; i < frames; ++i) {
            s.Frames(1);
            s.Game().Scene().Sounds().PlayThrough(backend);
            heard = heard && crowd->IsPlaying();
        }
        return heard;
    }
    int CrowdEvents(host::audio::SilentBackend::Event::Kind kind) const {
        int n = 0;
        for (const auto& e : backend.events) n += e.source == crowd && e.kind == kind ? 1 : 0;
        return n;
    }

    TestSupport::GameSession s;
    host::audio::SilentBackend backend;
    Entities::Stadium* stadium = nullptr;
    host::audio::AudioSource* crowd = nullptr;
};

TEST_F(Crowd, IsNeverSilentNorStartedAgainThroughAStoppageAPauseAndHalfTime) {
    ASSERT_TRUE(crowd->IsPlaying()) << "heard from the kick-off";
    const int starts = CrowdEvents(host::audio::SilentBackend::Event::Kind::start);
    EXPECT_TRUE(Hear(60));
    const float inPlay = crowd->Volume();

    // A throw-in.
    stadium->SetMatchStatus(MatchStatus::prepareForThrowIn);
    EXPECT_TRUE(Hear(120)) << "the crowd through the throw-in";
    ASSERT_TRUE(stadium->IsCurrentState<States::Stadium::GameStopped>());
    EXPECT_LT(crowd->Volume(), inPlay) << "quieter while play waits";
    // A pause in it.
    ASSERT_TRUE(s.Press("GameOnMenu/Pause"));
    EXPECT_TRUE(Hear(60)) << "and through the pause";
    EXPECT_TRUE(stadium->IsCurrentState<States::Stadium::GamePaused>());
    ASSERT_TRUE(s.Press("GamePaused/Resume"));
    // Play on, then half time.
    EXPECT_TRUE(Hear(5));
    stadium->SetMatchStatus(MatchStatus::on);
    EXPECT_TRUE(Hear(5));
    stadium->SetMinutes(stadium->NextStopTime());
    EXPECT_TRUE(Hear(180)) << "and at half time";
    ASSERT_EQ(stadium->MatchStatus(), MatchStatus::ended);
    EXPECT_EQ(CrowdEvents(host::audio::SilentBackend::Event::Kind::stop), 0);
    EXPECT_EQ(CrowdEvents(host::audio::SilentBackend::Event::Kind::start), starts) << "never from the top again";
}

TEST_F(Crowd, RisesWithTheBallNearAGoal) {
    stadium->SetMatchStatus(MatchStatus::on);
    const auto levelWithBallAt = [&](host::Vec3 where) {
        for (int i = 0; i < 120; ++i) {
            Entities::Ball::Instance()->SetPosition(where);
            Hear(1);
        }
        return crowd->Volume();
    };
    const host::Vec3 goal = stadium->AwayTeam()->Goal()->Position().Flat();
    const float middle = levelWithBallAt({0.0f, 0.0f, 0.0f});
    const float nearGoal = levelWithBallAt(goal * 0.9f);
    EXPECT_GT(nearGoal, middle + 0.05f * crowd->Volume());
}

}  // namespace
