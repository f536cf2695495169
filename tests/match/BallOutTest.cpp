// Whose restart a ball out of play is: the other side than the one that touched it last, the same
// rule for both sides and at both ends.

#include <gtest/gtest.h>

#include <vector>

#include "match/Ball.h"
#include "match/Restarts.h"
#include "support/MatchFixture.h"
#include "team/Team.h"

namespace {

using host::Vec3;

// Runs a table of touch histories through one shared fixture: each row resets control, ball
// position and touches, then checks which team is awarded the restart.
TEST(BallOut, GoesAgainstTheSideThatTouchedItLast) {
    MatchFixture m;
    Entities::Player& homePlayer = m.Home(6);
    Entities::Player& awayPlayer = m.Away(6);
    const Vec3 nearHomeGoal = MatchFixture::GoalOf(m.home) + MatchFixture::GoalForward(m.home) * 10.0f;
    const Vec3 nearAwayGoal = MatchFixture::GoalOf(m.away) + MatchFixture::GoalForward(m.away) * 10.0f;
    struct Case {
        const char* what;
        Entities::Player* played;
        Entities::Player* bounced;
        Entities::Team* inControl;
        Vec3 ball;
        Entities::Team* awarded;
    };
    // The rows pin an order of precedence. A deflection outranks the kick and control: home plays
    // the ball and is in control, it comes off an away player, and home is awarded. With no touch,
    // control decides; with neither, the goal the ball is near.
    const std::vector<Case> cases = {
        {"played last by home", &homePlayer, nullptr, nullptr, {}, &m.away},
        {"played last by away", &awayPlayer, nullptr, nullptr, {}, &m.home},
        {"played by home, off an away player", &homePlayer, &awayPlayer, &m.home, {}, &m.home},
        {"played by away, off a home player", &awayPlayer, &homePlayer, &m.away, {}, &m.away},
        {"untouched, home in control", nullptr, nullptr, &m.home, {}, &m.away},
        {"untouched, away in control", nullptr, nullptr, &m.away, {}, &m.home},
        {"untouched and nobody's, by the home goal", nullptr, nullptr, nullptr, nearHomeGoal, &m.home},
        {"untouched and nobody's, by the away goal", nullptr, nullptr, nullptr, nearAwayGoal, &m.away},
    };
    for (const Case& c : cases) {
        // Control set for an earlier row would otherwise carry over and decide the rows that
        // expect nobody in control.
        m.home.SetControllingPlayer(nullptr);
        m.away.SetControllingPlayer(nullptr);
        if (c.inControl) c.inControl->SetInControl(c.inControl == &m.home ? &homePlayer : &awayPlayer);
        m.PlaceBall(c.ball);
        // Null is passed on too, so an untouched row does not keep the previous row's player.
        m.ball.SetLastTouch(c.played);
        if (c.bounced) m.ball.SetDeflectedBy(c.bounced);
        EXPECT_EQ(&Entities::AgainstLastToTouch(m.ball, m.home, m.away), c.awarded) << c.what;
        // Swapping the arguments must give the same team, so an answer that merely favours the
        // first one fails here.
        EXPECT_EQ(&Entities::AgainstLastToTouch(m.ball, m.away, m.home), c.awarded)
            << c.what << ", sides named the other way";
    }
}

}  // namespace
