// Every picture shows motion at any display rate: the ball and the footballers move only in
// physics steps (0.02 s), which do not line up with the game's frames (1/60 s), so the pictures
// are drawn on the physics clock. Played here as the window plays it, picture by picture, at 60
// and at 144 pictures a second, through five seconds of open play from a kick-off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/render/Skin.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "play/GameLoop.h"
#include "play/MatchDriver.h"
#include "player/Player.h"
#include "support/TestFiles.h"
#include "team/Team.h"

namespace {

using host::Vec3;

constexpr double kSeconds = 5.0;

// One picture: where the ball and each footballer's body were drawn.
struct Shot {
    double time = 0.0;  // seconds since the kick-off got under way
    Vec3 ball;
    std::vector<Vec3> bodies;  // footballer by footballer, home side first
};

// Where a footballer stood after each physics step, as the game has it, and whether his body
// stood still on his place (no stride, turn or kick moving it off) in the frames since the step
// before.
struct Track {
    std::vector<double> times;  // game seconds since the start, of the frame that ran the step
    std::vector<Vec3> at;
    std::vector<bool> bodySteady;
};

struct Played {
    std::vector<Shot> shots;
    std::vector<Track> tracks;
    bool openPlay = true;  // the ball stayed in play throughout
};

std::vector<const Entities::Player*> Footballers() {
    const Entities::Stadium& stadium = *Entities::Stadium::Instance();
    std::vector<const Entities::Player*> out;
    for (const Entities::Team* team : {stadium.HomeTeam(), stadium.AwayTeam()}) {
        for (const Entities::Player* p : team->Players()) out.push_back(p);
    }
    return out;
}

// A footballer's body meshes share his skeleton's matrices: his drawn "Skin" mesh is the one
// that points at them.
const host::render::MeshDraw* BodyOf(const host::render::DrawList& list, const Entities::Player& player) {
    const host::Node* body = player.GetNode().FindChild("Body");
    const auto* skin = body ? body->GetComponent<host::render::Skin>() : nullptr;
    if (!skin) return nullptr;
    for (const host::render::MeshDraw& m : list.meshes) {
        if (m.joints == skin->Joints().data() && m.mesh == "Skin") return &m;
    }
    return nullptr;
}

Played PlayAt(double picturesPerSecond) {
    TestSupport::TempDirectory dir;
    TestSupport::WorkingDirectory inside(dir.Path());
    Touchline::MatchOptions options;
    options.seed = 1;
    Touchline::MatchDriver driver(options);
    Touchline::GameLoop& loop = driver.Loop();
    loop.Draw();  // drawn from the start, as in the window
    driver.StartMatch();
    host::Scene& scene = driver.Game().Scene();
    const double start = scene.GetTime().time;
    const std::vector<const Entities::Player*> players = Footballers();

    Played played;
    played.tracks.resize(players.size());
    std::vector<Vec3> bodyAt(players.size());
    std::vector<bool> steady(players.size(), true);
    std::uint64_t steps = scene.GetTime().physicsStepCount;
    loop.OnFrameEnd([&](std::uint64_t) {
        if (Entities::Stadium::Instance()->MatchStatus() != Others::Enums::MatchStatus::on) played.openPlay = false;
        for (std::size_t i = 0; i < players.size(); ++i) {
            const host::Node& body = *players[i]->GetNode().FindChild("Body");
            const Vec3 local = body.LocalPosition();
            if (host::Distance(local, bodyAt[i]) > 1e-3f) steady[i] = false;
            bodyAt[i] = local;
        }
        if (scene.GetTime().physicsStepCount == steps) return;
        steps = scene.GetTime().physicsStepCount;
        for (std::size_t i = 0; i < players.size(); ++i) {
            played.tracks[i].times.push_back(scene.GetTime().time - start);
            played.tracks[i].at.push_back(players[i]->Position());
            played.tracks[i].bodySteady.push_back(steady[i]);
            steady[i] = true;
        }
    });

    const int pictures = static_cast<int>(std::lround(kSeconds * picturesPerSecond));
    for (int n = 1; n <= pictures; ++n) {
        loop.Advance(1.0 / picturesPerSecond);
        const host::render::DrawList& list = loop.Draw().draws;
        Shot shot;
        shot.time = n / picturesPerSecond;
        for (const host::render::MeshDraw& m : list.meshes) {
            if (m.mesh == "Ball") shot.ball = m.world.Translation();
        }
        for (const Entities::Player* p : players) {
            const host::render::MeshDraw* body = BodyOf(list, *p);
            shot.bodies.push_back(body ? body->world.Translation() : Vec3{NAN, NAN, NAN});
        }
        played.shots.push_back(std::move(shot));
    }
    return played;
}

float Flat(Vec3 v) { return std::hypot(v.x, v.z); }

class SmoothPictures : public testing::TestWithParam<double> {};

TEST_P(SmoothPictures, EveryPictureShowsMotionAndARunAtConstantSpeedCoversTheSameGroundEachPicture) {
    const double rate = GetParam();
    const Played played = PlayAt(rate);
    ASSERT_TRUE(played.openPlay) << "the five seconds are meant to be open play";

    // Moved at least as far as a walker would in the time between two pictures.
    const float walk = static_cast<float>(1.5 / rate);
    for (std::size_t n = 1; n < played.shots.size(); ++n) {
        const Shot& a = played.shots[n - 1];
        const Shot& b = played.shots[n];
        float most = host::Distance(a.ball, b.ball);
        for (std::size_t i = 0; i < a.bodies.size(); ++i)
            most = std::max(most, host::Distance(a.bodies[i], b.bodies[i]));
        EXPECT_GE(most, walk) << "nothing moved between the pictures at " << a.time << " s and " << b.time << " s";
    }

    // Footballers who ran straight on at a steady pace, their bodies on their places: between
    // the pictures that show such a stretch, each body is drawn as far on each time.
    int runs = 0;
    for (std::size_t i = 0; i < played.tracks.size(); ++i) {
        const Track& track = played.tracks[i];
        const auto steadyStep = [&](std::size_t k, Vec3 step) {
            return track.bodySteady[k] && host::Distance(track.at[k] - track.at[k - 1], step) < 1e-4f;
        };
        for (std::size_t from = 1; from < track.at.size();) {
            const Vec3 step = track.at[from] - track.at[from - 1];
            std::size_t to = from;
            while (to + 1 < track.at.size() && steadyStep(to + 1, step)) ++to;
            const double speed = Flat(step) / 0.02;
            if (to - from >= 10 && speed > 4.0 && track.bodySteady[from]) {
                ++runs;
                // A picture is drawn from the last two steps run by its time, as the frames since
                // left them: from the frame of step `from` to that of step `to`.
                const double first = track.times[from] - 1e-6;
                const double last = track.times[to] + 1e-6;
                const double expected = speed / rate;
                for (std::size_t n = 1; n < played.shots.size(); ++n) {
                    const Shot& a = played.shots[n - 1];
                    const Shot& b = played.shots[n];
                    if (a.time < first || b.time > last) continue;
                    EXPECT_NEAR(Flat(b.bodies[i] - a.bodies[i]), expected, expected * 0.1)
                        << "footballer " << i << " running at " << speed << " m/s, between the pictures at " << a.time
                        << " s and " << b.time << " s";
                }
            }
            from = to + 1;
        }
    }
    EXPECT_GT(runs, 2) << "footballers ran straight on at a steady pace";
}

INSTANTIATE_TEST_SUITE_P(DisplayRates, SmoothPictures, testing::Values(60.0, 144.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return std::to_string(static_cast<int>(info.param)) + "Hz";
                         });

}  // namespace
