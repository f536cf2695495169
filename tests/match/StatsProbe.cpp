/*
 * Prints what simulated matches do, for someone tuning the game by eye. Both tests skip unless
 * their environment variable is set, so an ordinary run passes them by. The first plays a series
 * of seeds and prints one summary each; the second plays the opening of a single match and, from
 * the per-frame callback, prints both teams and a sketch of the pitch.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/MatchRunner.h"

// Prints match summaries for a range of seeds, for tuning: TOUCHLINE_PROBE=N runs N matches.
TEST(MatchProbe, PrintsSummaries) {
    const char* env = std::getenv("TOUCHLINE_PROBE");
    if (!env) GTEST_SKIP() << "set TOUCHLINE_PROBE to run";
    // Text that is not a number reads as 0, and then the loop plays nothing.
    const int n = std::atoi(env);
    for (int i = 0; i < n; ++i) {
        MatchOptions o;
        o.seed = 100 + i;
        o.homeTeam = i % 3;
        // The two indices add up to 3, so a team never meets itself: i = 4 pairs 1 with 2.
        o.awayTeam = 3 - i % 3;
        const MatchSummary s = PlayMatch(o);
        std::printf("seed %d: %s\n", 100 + i, Describe(s).c_str());
        EXPECT_EQ(s.errors, 0);
    }
}

#include "match/Stadium.h"
#include "player/Player.h"
#include "team/Formation.h"
#include "team/Team.h"
#include "support/PitchSketch.h"
#include "host/Node.h"

TEST(MatchProbe, KickOffDebug) {
    const char* env = std::getenv("TOUCHLINE_KO");
    if (!env) GTEST_SKIP() << "set TOUCHLINE_KO to run";
    MatchOptions o;
    o.seed = std::atoi(env);
    o.homeTeam = 2;
    o.awayTeam = 1;
    o.maxFrames = 60 * 12;
    int f = 0;
    o.onFrame = [&f](const Entities::Stadium& s) {
        // Counting before the test gives prints at frames 240, 480 and so on, never at the first.
        if (++f % 240 == 0) {
            for (auto* t : {s.HomeTeam(), s.AwayTeam()}) {
                std::printf("%s kickoff %d formation %s side %s\n", t->GetNode().Name().c_str(), t->HasKickOff(),
                            std::string(Others::Enums::ToString(t->Formation()->name)).c_str(), std::string(Others::Enums::ToString(t->Side())).c_str());
                if (t->ControllingPlayer()) {
                    auto* p = t->ControllingPlayer();
                    std::printf("  taker %s state %s pos %.1f %.1f fwd %.2f %.2f\n", std::string(Others::Enums::ToString(p->matchRole)).c_str(),
                                std::string(p->CurrentStatePointer()->FullTypeName()).c_str(), p->Position().x, p->Position().z,
                                p->GetNode().Forward().x, p->GetNode().Forward().z);
                }
            }
            std::printf("%s\n", SketchPitch(s).c_str());
        }
    };
    PlayMatch(o);
}
