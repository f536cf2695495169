/*
 * Plays whole matches through the match driver and condenses them into a MatchSummary. PlayMatch
 * sets up a scratch directory, a log capture and the driver, then listens to each frame.
 * Statistics turns those frames into counts and longest spells, while the ending, such as extra
 * time, penalties and winner, comes from the driver's report. A frame limit or a driver failure
 * ends play through the same exception, so a summary is returned in both cases. MatchInPlay
 * performs the same setup but leaves the match running for its owner to drive.
 */
#include "support/SeededMatch.h"

#include <cmath>
#include <sstream>

#include "host/Log.h"
#include "host/Scene.h"
#include "host/physics/RigidBody.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "match/states/Load.h"
#include "play/MatchDriver.h"
#include "player/Player.h"
#include "support/TestFiles.h"
#include "team/Team.h"

using Others::Enums::MatchStatus;

namespace {

// False for infinities as well as for NaN.
bool Finite(const host::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Follows a match frame by frame and keeps what the summary reports.
class Statistics {
public:
    explicit Statistics(MatchSummary& s) : s_(s) {}

    void Frame(const Entities::Stadium& stadium, double now) {
        // Frames spent loading are not counted. Once the match has started this test no longer
        // applies, and the clocks below begin at the first counted frame rather than at zero.
        if (stadium.IsCurrentState<States::Stadium::Load>() && !started_) return;
        if (!started_) {
            started_ = true;
            statusSince_ = now;
            stillSince_ = now;
        }
        ++s_.frames;
        const Entities::Ball& ball = Checked(Entities::Ball::Instance());
        const MatchStatus status = stadium.MatchStatus();
        // Restarts are counted here, on the change of status, so a throw-in that lasts 200 frames
        // still counts once.
        if (status != last_) {
            // Closes the old status with the time up to this frame. Each status is timed by
            // itself: passing from one stoppage status straight to another starts a new stretch.
            if (last_ != MatchStatus::on && last_ != MatchStatus::ended) {
                s_.longestStoppage = std::max(s_.longestStoppage, now - statusSince_);
            }
            if (status == MatchStatus::waitForGameOn) ++s_.kickOffs;
            if (status == MatchStatus::throwIn) ++s_.throwIns;
            if (status == MatchStatus::cornerKick) ++s_.cornerKicks;
            if (status == MatchStatus::goalKick) ++s_.goalKicks;
            // Open play starts with a fresh still point, so that time the ball lay waiting during
            // the stoppage is not counted as still.
            if (status == MatchStatus::on) {
                stillPoint_ = ball.Centre();
                stillSince_ = now;
            }
            statusSince_ = now;
            last_ = status;
        }
        // Also updated while the stoppage lasts, so one that is still going when the match is cut
        // short is included.
        if (status != MatchStatus::on && status != MatchStatus::ended) {
            s_.longestStoppage = std::max(s_.longestStoppage, now - statusSince_);
        }
        const host::Vec3 b = ball.Centre();
        if (status == MatchStatus::on) {
            // The reference point moves only once the ball is more than a metre from it. A ball
            // that drifts 0.9 m in eight seconds has been still for eight seconds; at 1.1 m the
            // clock restarts.
            if (host::Distance(b, stillPoint_) > 1.0f) {
                stillPoint_ = b;
                stillSince_ = now;
            }
            s_.longestStillBall = std::max(s_.longestStillBall, now - stillSince_);
        }
        if (!Finite(b) || !Finite(ball.RigidbodyComponent().Velocity())) s_.finite = false;
        // Lost below the ground means its centre has gone under it; a contact may press it a little
        // into the turf for a step, as a real ball is.
        if (s_.ballKept && (b.y < 0.0f || std::fabs(b.x) > 50.0f || std::fabs(b.z) > 70.0f)) {
            // Clearing the flag also keeps the message from being added again on later frames.
            s_.ballKept = false;
            s_.firstError += "ball lost at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " +
                             std::to_string(b.z) + ") status " + std::string(Others::Enums::ToString(status)) + "; ";
        }
        for (const auto* team : {stadium.HomeTeam(), stadium.AwayTeam()}) {
            for (const auto* p : team->Players()) {
                if (!Finite(p->Position()) || !Finite(p->SteeringBehavioursController().Velocity())) s_.finite = false;
            }
        }
        // These are totals kept by the match, so they are overwritten, not added up. The summary
        // ends with the values of the last frame seen, even if the match was stopped early.
        s_.homeGoals = stadium.HomeTeam()->Scores();
        s_.awayGoals = stadium.AwayTeam()->Scores();
        s_.goalsRecorded = static_cast<int>(stadium.Goals().size());
        s_.homeShots = stadium.HomeTeam()->Shots();
        s_.awayShots = stadium.AwayTeam()->Shots();
        s_.homePossession = stadium.HomeTeam()->BallPossession();
        s_.awayPossession = stadium.AwayTeam()->BallPossession();
    }

private:
    MatchSummary& s_;
    bool started_ = false;
    MatchStatus last_ = MatchStatus::prepareforkickoff;
    double statusSince_ = 0.0;
    host::Vec3 stillPoint_;
    double stillSince_ = 0.0;
};

}  // namespace

MatchSummary PlayMatch(const SeededMatch& match) {
    // Locals are destroyed in reverse order, so the driver goes first, then the log capture, then
    // the working directory, and last the scratch directory it points into.
    TestSupport::TempDirectory directory;
    TestSupport::WorkingDirectory inside(directory.Path());
    host::LogCapture log;
    MatchSummary s;
    Touchline::MatchOptions options;
    options.seed = match.seed;
    options.rules = match.rules;
    options.difficulty = std::string(Others::Enums::ToString(match.difficulty));
    // The path gives country, competition and team by index: team 3 becomes "0/0/3".
    options.home = "0/0/" + std::to_string(match.homeTeam);
    options.away = "0/0/" + std::to_string(match.awayTeam);
    Touchline::MatchDriver driver(options);
    // If the choice is refused, no match is played: the reason goes into firstError and the rest
    // of the summary keeps its defaults.
    if (auto refused = driver.ChooseTeams()) {
        s.firstError = *refused;
        return s;
    }
    Statistics statistics(s);
    driver.Listen({}, [&](Content::Game& game) {
        const Entities::Stadium* stadium = Entities::Stadium::Instance();
        // The driver also reports frames in which there is no stadium, or one already destroyed;
        // these are neither counted nor shown to the test.
        if (!stadium || stadium->GetNode().IsDestroyed()) return;
        statistics.Frame(*stadium, game.Scene().GetTime().time);
        if (match.onFrame) match.onFrame(*stadium);
        // Throwing is how the listener breaks out of the driver's loop. The check comes after
        // onFrame, so the test still sees the last frame, and it uses the counted frames, so
        // loading does not use up the limit.
        if (match.maxFrames > 0 && s.frames >= match.maxFrames) {
            throw Touchline::DriveError("stopped after " + std::to_string(s.frames) + " frames, as asked");
        }
    });
    try {
        driver.StartMatch();
        const Touchline::MatchReport report = driver.PlayToEnd();
        // Reached only if PlayToEnd returns; a match stopped by the limit stays unfinished and its
        // report fields keep their defaults.
        s.finished = true;
        s.levelAtNinety = report.levelAtNinety;
        s.extraTime = report.afterExtraTime;
        s.penalties = report.penalties;
        s.homePenalties = report.homePenalties;
        s.awayPenalties = report.awayPenalties;
        s.winner = report.winner;
        for (const Touchline::TickerEvent& e : report.events) {
            if (e.kind == Touchline::TickerEvent::Kind::goal && e.scorer.empty()) ++s.goalsWithoutScorer;
        }
    } catch (const Touchline::DriveError& e) {
        // Appended, because a lost ball may already have left its message here. Exceptions of
        // other types pass through to the caller.
        s.firstError += e.what();
    }
    // Read after the try block, so errors are collected however the match ended.
    s.errors = driver.Game().Scene().ErrorCount();
    if (!log.Errors().empty()) s.firstError += "; " + log.Errors().front();
    return s;
}

// The scratch directory must exist before it can be entered, and the driver is made only once
// inside it. Teams and difficulty stay at the driver's own defaults.
MatchInPlay::MatchInPlay(std::uint64_t seed, bool rules)
    : directory_(std::make_unique<TestSupport::TempDirectory>()),
      inside_(std::make_unique<TestSupport::WorkingDirectory>(directory_->Path())) {
    Touchline::MatchOptions options;
    options.seed = seed;
    options.rules = rules;
    driver_ = std::make_unique<Touchline::MatchDriver>(options);
    driver_->StartMatch();
}

// Defined here because the header only forward-declares the types its unique_ptr members hold, and
// deleting them needs the full definitions.
MatchInPlay::~MatchInPlay() = default;

// Extra time, penalties and the first error appear only when there is something to tell, so a
// plain finished match gives a short line.
std::string Describe(const MatchSummary& s) {
    std::ostringstream out;
    out << s.homeGoals << "-" << s.awayGoals << " shots " << s.homeShots << "-" << s.awayShots << " kick-offs "
        << s.kickOffs << " throw-ins " << s.throwIns << " corners " << s.cornerKicks << " goal kicks " << s.goalKicks
        << " possession " << s.homePossession << "/" << s.awayPossession << " longest stoppage " << s.longestStoppage
        << "s still ball " << s.longestStillBall << "s errors " << s.errors << " frames " << s.frames
        << (s.finished ? "" : " UNFINISHED") << (s.extraTime ? " extra time" : "")
        << (s.penalties ? " penalties " + std::to_string(s.homePenalties) + "-" + std::to_string(s.awayPenalties) : "")
        << " winner " << (s.winner.empty() ? "none" : s.winner)
        << (s.firstError.empty() ? "" : " first error: " + s.firstError);
    return out.str();
}
