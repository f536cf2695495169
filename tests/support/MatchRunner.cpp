/*
 * Plays a whole match by running frames of a scene built here: it seeds the shared random
 * generator, builds the world, sets the teams and settings, and only then instantiates the
 * stadium. After each frame the loop compares the match status with the one before, which is how
 * restarts are counted and stoppages timed. It also watches the ball for stillness, for loss and
 * for values that are not finite. Scores, shots and possession are read once, after the loop, from
 * the teams and the stadium.
 */
#include "support/MatchRunner.h"

#include <cmath>
#include <sstream>

#include "content/MatchWorld.h"
#include "game/GameManager.h"
#include "host/Log.h"
#include "host/Random.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/physics/RigidBody.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "match/states/GameStopped.h"
#include "player/Player.h"
#include "support/MatchSetup.h"
#include "team/Team.h"

using Others::Enums::MatchStatus;
using Others::Enums::TimeInPlay;

namespace {

bool Finite(const host::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Sets only the sides, the teams and the half length; difficulty and match type stay as they were,
// so PlayMatch sets those itself afterwards.
void ChooseMatch(Managers::GameManager& manager, int homeTeam, int awayTeam) {
    manager.PublishWithoutMenus();
    auto& one = manager.UserControllerOne();
    one.side = Others::Enums::Side::home;
    one.selectedTeam = homeTeam;
    auto& two = manager.UserControllerTwo();
    two.side = Others::Enums::Side::away;
    two.selectedTeam = awayTeam;
    manager.MatchSettings().halfLength = 1;
}

MatchSummary PlayMatch(const MatchOptions& options) {
    // Seeded before the world is built, so that random draws made while building come from the
    // seeded sequence too.
    host::GameRandom().Seed(options.seed);
    host::LogCapture log;
    host::Scene scene;
    Content::MatchWorld world = Content::BuildMatchWorld(scene);
    ChooseMatch(*world.manager, options.homeTeam, options.awayTeam);
    auto& settings = world.manager->MatchSettings();
    settings.difficulty = options.difficulty;
    settings.matchType = Others::Enums::MatchType::normalTimeAndAdditionalTimeOnly;
    // Both instances are dereferenced straight after this call, so the stadium and the ball must
    // exist by the time it returns.
    scene.Instantiate(*world.stadium, {}, host::Quat::Identity());
    Entities::Stadium& stadium = *Entities::Stadium::Instance();
    Entities::Ball& ball = *Entities::Ball::Instance();
    constexpr double kFrame = 1.0 / 60.0;

    MatchSummary s;
    // Matches the status expected at the start, so a first frame in that status is not taken for a
    // change.
    MatchStatus last = MatchStatus::prepareforkickoff;
    double statusSince = 0.0;
    host::Vec3 stillPoint = ball.Centre();
    double stillSince = 0.0;
    bool started = false;
    int resumes = 0;
    for (; s.frames < options.maxFrames; ++s.frames) {
        // The key goes down before frame 90, after 1.5 seconds of play time, and up before frame
        // 91, so exactly one frame sees it held. Stoppages are recorded only from then on, but one
        // still running at that point counts from its own beginning, since statusSince is kept up
        // to date all along.
        if (!started && s.frames == 90) {
            scene.Input().PressKey("Space");
        } else if (!started && s.frames == 91) {
            scene.Input().ReleaseKey("Space");
            started = true;
        }
        scene.RunFrame(kFrame);
        const double now = scene.GetTime().time;
        const MatchStatus status = stadium.MatchStatus();
        // Each status is timed by itself: a throw-in of 4 s followed by 3 s of another stopped
        // status gives 4 s, not 7 s.
        if (status != last) {
            if (last != MatchStatus::on && last != MatchStatus::ended && started) {
                s.longestStoppage = std::max(s.longestStoppage, now - statusSince);
            }
            if (status == MatchStatus::waitForGameOn) ++s.kickOffs;
            if (status == MatchStatus::throwIn) ++s.throwIns;
            if (status == MatchStatus::cornerKick) ++s.cornerKicks;
            if (status == MatchStatus::goalKick) ++s.goalKicks;
            if (status == MatchStatus::on) {
                // Open play starts a new spell, so time the ball lay still during the stoppage
                // does not count.
                stillPoint = ball.Centre();
                stillSince = now;
            }
            statusSince = now;
            last = status;
        }
        // The running stoppage is measured every frame as well, so one that never ends still shows
        // when the frame limit is reached.
        if (status != MatchStatus::on && status != MatchStatus::ended && started) {
            s.longestStoppage = std::max(s.longestStoppage, now - statusSince);
        }
        const host::Vec3 b = ball.Centre();
        if (status == MatchStatus::on) {
            // Stillness is judged by distance from a fixed point, not by speed. A ball rolling
            // 0.02 m a frame needs about 50 frames to get more than 1 m away, and those count as
            // one still spell of roughly 0.8 s.
            if (host::Distance(b, stillPoint) > 1.0f) {
                stillPoint = b;
                stillSince = now;
            }
            s.longestStillBall = std::max(s.longestStillBall, now - stillSince);
        }
        if (!Finite(b) || !Finite(ball.RigidbodyComponent().Velocity())) s.finite = false;
        // Lost below the ground means its centre has gone under it; a contact may press it a little
        // into the turf for a step, as a real ball is.
        if (s.ballKept && (b.y < 0.0f || std::fabs(b.x) > 50.0f || std::fabs(b.z) > 70.0f)) {
            // Cleared at the first loss, so the text is added once and not on every later frame.
            s.ballKept = false;
            s.firstError += "ball lost at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.z) +
                            ") status " + std::string(Others::Enums::ToString(status)) + " kinematic " +
                            std::to_string(ball.RigidbodyComponent().IsKinematic()) + "; ";
        }
        for (const auto* team : {stadium.HomeTeam(), stadium.AwayTeam()}) {
            for (const auto* p : team->Players()) {
                if (!Finite(p->Position()) || !Finite(p->SteeringBehavioursController().Velocity())) s.finite = false;
            }
        }
        if (options.onFrame) options.onFrame(stadium);
        if (status == MatchStatus::ended && stadium.IsCurrentState<States::Stadium::GameStopped>()) {
            // Only a stop in the second half of extra time ends the run; every other stop is
            // resumed below. The break skips the loop's increment, so the frame that finishes the
            // match is not in the count, while a run that hits the limit returns maxFrames with
            // finished still false.
            if (stadium.TimeInPlay() == TimeInPlay::extraTime && stadium.MatchHalf() == Others::Enums::MatchHalf::secondHalf) {
                s.finished = true;
                break;
            }
            // The user resumes after a moment, as a person would.
            if (now - statusSince > 1.0) {
                // Asked again on each frame until the stadium leaves this state, because
                // statusSince moves only when the status changes.
                stadium.ChangeStateToGameOn();
                ++resumes;
            }
        }
    }
    s.homeGoals = stadium.HomeTeam()->Scores();
    s.awayGoals = stadium.AwayTeam()->Scores();
    s.goalsRecorded = static_cast<int>(stadium.Goals().size());
    s.homeShots = stadium.HomeTeam()->Shots();
    s.awayShots = stadium.AwayTeam()->Shots();
    s.homePossession = stadium.HomeTeam()->BallPossession();
    s.awayPossession = stadium.AwayTeam()->BallPossession();
    s.errors = scene.ErrorCount();
    // A logged error takes the place of the lost-ball text gathered in the loop.
    if (!log.Errors().empty()) s.firstError = log.Errors().front();
    (void)resumes;
    return s;
}

// The finite and ballKept flags are not printed; a lost ball shows only through the first error.
std::string Describe(const MatchSummary& s) {
    std::ostringstream out;
    out << s.homeGoals << "-" << s.awayGoals << " shots " << s.homeShots << "-" << s.awayShots << " kick-offs " << s.kickOffs
        << " throw-ins " << s.throwIns << " corners " << s.cornerKicks << " goal kicks " << s.goalKicks << " possession "
        << s.homePossession << "/" << s.awayPossession << " longest stoppage " << s.longestStoppage << "s still ball "
        << s.longestStillBall << "s errors " << s.errors << " frames " << s.frames << (s.finished ? "" : " UNFINISHED")
        << (s.firstError.empty() ? "" : " first error: " + s.firstError);
    return out.str();
}
