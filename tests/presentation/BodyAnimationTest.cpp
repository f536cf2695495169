// The footballers' bodies in seeded matches: planted feet that hold the grass, boots that meet
// the ball at the frame it leaves, a held ball in the keeper's hands, shirt numbers, and posing
// that changes nothing of the match.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <vector>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/physics/RigidBody.h"
#include "host/render/Renderer.h"
#include "host/render/Skin.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "play/MatchDriver.h"
#include "player/Player.h"
#include "presentation/BodyAnimation.h"
#include "support/GeneratedLeague.h"
#include "support/MotionMeasures.h"
#include "support/SeededMatch.h"
#include "team/Team.h"

namespace {

// Everything of a frame that the match itself goes by: where every player and the ball are and
// how they move, the status, the score and the clock.
std::uint64_t MatchDigest(const Entities::Stadium& stadium) {
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](float v) {
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof v);
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    const auto mixVec = [&mix](host::Vec3 v) { mix(v.x), mix(v.y), mix(v.z); };
    for (const Entities::Team* team : {stadium.HomeTeam(), stadium.AwayTeam()}) {
        for (const Entities::Player* p : team->Players()) {
            mixVec(p->Position());
            mixVec(p->GetNode().Forward());
            mixVec(p->SteeringBehavioursController().Velocity());
        }
        mix(static_cast<float>(team->Scores()));
    }
    const Entities::Ball& ball = *Entities::Ball::Instance();
    mixVec(ball.Centre());
    mixVec(ball.RigidbodyComponent().Velocity());
    mix(static_cast<float>(stadium.MatchStatus()));
    mix(static_cast<float>(stadium.Minutes() * 60 + stadium.Seconds()));
    return h;
}

struct Trace {
    std::vector<std::uint64_t> frames;
    std::string summary;
};

Trace PlayTraced(std::uint64_t seed, bool posed) {
    Trace t;
    SeededMatch match;
    match.seed = seed;
    match.onFrame = [&](const Entities::Stadium& stadium) {
        stadium.GetScene().RequestPoses(posed);
        t.frames.push_back(MatchDigest(stadium));
    };
    t.summary = Describe(PlayMatch(match));
    return t;
}

TEST(BodyAnimation, PosingTheBodiesChangesNothingOfTheMatch) {
    for (std::uint64_t seed : {1u, 2u}) {
        const Trace headless = PlayTraced(seed, false);
        const Trace posed = PlayTraced(seed, true);
        EXPECT_EQ(posed.summary, headless.summary) << "seed " << seed;
        ASSERT_EQ(posed.frames.size(), headless.frames.size()) << "seed " << seed;
        for (std::size_t i = 0; i < posed.frames.size(); ++i) {
            ASSERT_EQ(posed.frames[i], headless.frames[i]) << "seed " << seed << " differs from frame " << i;
        }
    }
}

TEST(BodyAnimation, AMatchNobodyDrawsLeavesTheBodiesAtRestAndAskedForPosesPosesThem) {
    MatchInPlay match(3);
    Touchline::MatchDriver& driver = match.Driver();
    driver.Frames(60 * 5);
    const Entities::Stadium& stadium = *Entities::Stadium::Instance();
    const auto bodies = [&stadium](const auto& check) {
        for (const Entities::Team* team : {stadium.HomeTeam(), stadium.AwayTeam()}) {
            for (const Entities::Player* p : team->Players())
                check(*p, p->GetNode().FindChild("Body")->GetComponent<host::render::Skin>());
        }
    };
    std::vector<host::Mat4> rest;
    bodies([&](const Entities::Player& p, const host::render::Skin* skin) {
        if (rest.empty()) rest = skin->Joints();
        for (std::size_t j = 0; j < rest.size(); ++j) {
            for (int k = 0; k < 16; ++k) ASSERT_EQ(skin->Joints()[j].m[k], rest[j].m[k]) << p.GetNode().Name();
        }
        EXPECT_EQ(p.jeasryTuckedMesh->Label(), 0);
    });

    driver.Game().Scene().RequestPoses(true);
    driver.Frames(30);
    int posed = 0;
    bodies([&](const Entities::Player& p, const host::render::Skin* skin) {
        bool moved = false;
        for (std::size_t j = 0; j < rest.size() && !moved; ++j) {
            for (int k = 0; k < 16; ++k) moved = moved || std::fabs(skin->Joints()[j].m[k] - rest[j].m[k]) > 1e-4f;
        }
        posed += moved ? 1 : 0;
        EXPECT_EQ(p.jeasryTuckedMesh->Label(), p.kitNumber);
        EXPECT_EQ(p.jeasryUnTuckedMesh->Label(), p.kitNumber);
        EXPECT_GT(p.kitNumber, 0);
    });
    EXPECT_EQ(posed, 22);
}

TEST(BodyAnimation, APlantedFootHoldsTheGroundAtJogAndSprint) {
    const TestSupport::GeneratedLeague generated;  // the seed's match is one of the generated league
    const MotionMeasures m = MeasureMotion(11, 60 * 60);
    SCOPED_TRACE(Describe(m));
    // Players run at 7 to 9 m/s: a jog is seen mostly as they slow down.
    EXPECT_GT(m.jog.frames, 30);
    EXPECT_GT(m.sprint.frames, 2000);
    EXPECT_LT(m.jog.meanSpeed, 0.3);
    EXPECT_LT(m.sprint.meanSpeed, 0.3);
}

TEST(BodyAnimation, TheKickingBootMeetsTheBallAtTheFrameOfEveryKick) {
    const TestSupport::GeneratedLeague generated;  // the seed's match is one of the generated league
    const MotionMeasures m = MeasureMotion(2, 0);  // a whole match, to its last kick
    SCOPED_TRACE(Describe(m));
    EXPECT_TRUE(m.firstError.empty());
    EXPECT_GT(m.kicks, 45) << "passes, shots, clearances and restarts";
    EXPECT_EQ(m.kicksUnseen, 0);
    EXPECT_LT(m.WorstKick(), 0.3);
}

TEST(BodyAnimation, ABallTheKeeperHoldsIsDrawnInHisHands) {
    const TestSupport::GeneratedLeague generated;  // the seed's match is one of the generated league
    const MotionMeasures m = MeasureMotion(2, 0);  // a match in which a keeper gathers the ball
    SCOPED_TRACE(Describe(m));
    EXPECT_GT(m.heldFrames, 0);
    EXPECT_LT(m.heldBallGap, 0.15);
}

TEST(BodyAnimation, AtTheEndOfAPeriodTheLeadersCelebrateAndTheTrailersShowTheirDismay) {
    // Seed 1 leads 2-0 at half time.
    int endedFrames = 0, checked = 0;
    SeededMatch match;
    match.seed = 1;
    match.onFrame = [&](const Entities::Stadium& stadium) {
        stadium.GetScene().RequestPoses(true);
        if (stadium.MatchStatus() != Others::Enums::MatchStatus::ended) {
            endedFrames = 0;
            return;
        }
        if (++endedFrames != 30) return;  // once every body has turned to it
        const Entities::Team* home = stadium.HomeTeam();
        const Entities::Team* away = stadium.AwayTeam();
        if (home->Scores() == away->Scores()) return;
        const Entities::Team* leaders = home->Scores() > away->Scores() ? home : away;
        for (const Entities::Team* team : {home, away}) {
            const Others::BodyMoment expected =
                team == leaders ? Others::BodyMoment::celebrate : Others::BodyMoment::dismay;
            for (const Entities::Player* p : team->Players()) {
                EXPECT_EQ(p->GetNode().GetComponent<Others::BodyAnimation>()->Moment(), expected)
                    << p->GetNode().Name();
            }
        }
        ++checked;
    };
    PlayMatch(match);
    EXPECT_GT(checked, 0);
}

}  // namespace
