// The game plays the same whatever the display's rate: the window runs the game's fixed frames as
// the frame clock says and draws between them, so a match steered by the same timed inputs is the
// same frame for frame at 30, 60 and 144 pictures a second.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "host/Scene.h"
#include "host/input/InputScript.h"
#include "host/input/InputSystem.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "play/GameLoop.h"
#include "play/MatchDriver.h"
#include "player/Player.h"
#include "support/TestFiles.h"
#include "team/Team.h"

namespace {

// Everything that moves, to the last bit.
std::string Fingerprint() {
    const Entities::Stadium& stadium = *Entities::Stadium::Instance();
    const host::Vec3 b = Entities::Ball::Instance()->Centre();
    std::string out = fmt::format("{}:{} {}-{} ball {:a} {:a} {:a}", stadium.Minutes(), stadium.Seconds(),
                                  stadium.HomeTeam()->Scores(), stadium.AwayTeam()->Scores(), b.x, b.y, b.z);
    for (const Entities::Team* team : {stadium.HomeTeam(), stadium.AwayTeam()}) {
        for (const Entities::Player* p : team->Players())
            out += fmt::format(" {:a},{:a}", p->Position().x, p->Position().z);
    }
    return out;
}

std::string PlayAt(double picturesPerSecond) {
    TestSupport::TempDirectory dir;
    TestSupport::WorkingDirectory inside(dir.Path());
    Touchline::MatchOptions options;
    options.seed = 5;
    options.userOne = Others::Enums::Side::home;
    Touchline::MatchDriver driver(options);
    driver.StartMatch();
    host::Scene& scene = driver.Game().Scene();
    // The person on the keyboard: runs right, passes, runs up and shoots.
    const double t = scene.GetTime().unscaledTime;
    host::input::InputScript keys;
    keys.TapKey(t + 0.5, "RightArrow", 2.0)
        .TapKey(t + 2.6, "Space", 0.1)
        .TapKey(t + 3.0, "UpArrow", 1.5)
        .TapKey(t + 4.0, "X", 0.1);
    scene.Input().Play(keys);

    Touchline::GameLoop& loop = driver.Loop();
    const std::uint64_t end = loop.Frames() + 60 * 12;
    while (loop.Frames() < end) {
        loop.Advance(1.0 / picturesPerSecond, end);
        loop.Draw();  // a picture, as the window draws one
    }
    return Fingerprint();
}

TEST(DisplayRate, AMatchIsTheSameFrameForFrameAtThirtySixtyAndAHundredAndFortyFourPicturesASecond) {
    const std::string at60 = PlayAt(60.0);
    EXPECT_EQ(PlayAt(30.0), at60);
    EXPECT_EQ(PlayAt(144.0), at60);
}

}  // namespace
