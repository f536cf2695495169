/*
 * Plays a seeded match and measures the players' bodies after each frame. MeasureMotion hooks a
 * Watcher into the match's frame callback, and the Watcher writes straight into the MotionMeasures
 * that is returned. For each player it checks the sliding of a planted foot, the gap between boot
 * and ball at a kick, and the gap between a held ball and the palms. The first and last of these
 * need memory from frame to frame, which the Watcher keeps per player.
 */
#include "support/MotionMeasures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "host/Node.h"
#include "host/Scene.h"
#include "host/render/Skin.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "player/states/PutBallBackIntoPlay.h"
#include "presentation/BodyAnimation.h"
#include "support/SeededMatch.h"
#include "team/Team.h"

namespace {

using Others::BodyMoment;

// Where a player's planted foot was one frame ago. It can be compared with the present frame only
// while valid is set and both foot and gait are unchanged.
struct Planted {
    bool valid = false;
    Others::Foot foot = Others::Foot::left;
    Others::Gait gait = Others::Gait::none;
    host::Vec3 at;
};

bool IsKick(BodyMoment m) {
    return m == BodyMoment::kick || m == BodyMoment::pass || m == BodyMoment::loftedPass || m == BodyMoment::shot;
}

class Watcher {
public:
    explicit Watcher(MotionMeasures& m) : m_(m) {}

    void Frame(const Entities::Stadium& stadium) {
        host::Scene& scene = stadium.GetScene();
        // The measurements below read joints of the posed skin, so poses are asked for on each
        // call.
        scene.RequestPoses(true);
        const double now = scene.GetTime().time;
        // On the first call this is the whole clock so far, which does no harm: no foot has been
        // stored yet to measure against.
        const double dt = now - lastTime_;
        lastTime_ = now;
        const Entities::Ball* ball = Entities::Ball::Instance();
        if (!ball) return;
        // The frame just run told of a kick (or a throw).
        bool kicked = false;
        // The frame counter has already moved on by now: when it reads 101, the events of the
        // frame just run are filed under 100.
        for (const Entities::MatchEvent& e : stadium.EventsOf(scene.GetTime().frameCount - 1)) {
            if (e.As<Entities::Event::Kick>()) kicked = true;
        }
        const bool anyKick = kicked;
        bool seen = false;
        for (const Entities::Team* team : {stadium.HomeTeam(), stadium.AwayTeam()}) {
            for (const Entities::Player* player : team->Players()) {
                const auto* body = player->GetNode().GetComponent<Others::BodyAnimation>();
                if (!body) continue;
                Skate(*player, *body, dt);
                // Kick stands on the left of the || on purpose. With seen first, a second body
                // releasing in the same frame would be skipped and not counted.
                if (kicked && body->ReleasedThisFrame()) seen = Kick(*body, *ball) || seen;
                Held(stadium, *player, *body, *ball);
            }
        }
        // Adds one for the frame, however many kick events it held.
        if (anyKick && !seen) ++m_.kicksUnseen;
    }

private:
    void Skate(const Entities::Player& player, const Others::BodyAnimation& body, double dt) {
        Planted& last = planted_[&player];
        const Others::FootDown* down = body.PlantedFoot();
        const Others::Gait gait = body.Striding();
        // Without a planted foot, outside jog and sprint, or when no time has passed, the stored
        // point is dropped, so the next plant starts afresh. The time test also guards the
        // division below.
        if (!down || (gait != Others::Gait::jog && gait != Others::Gait::sprint) || !(dt > 0.0)) {
            last.valid = false;
            return;
        }
        const host::Vec3 at = body.BodySkin().WorldPoint(body.Clips().FootJoint(down->foot), {});
        if (last.valid && last.foot == down->foot && last.gait == gait) {
            const host::Vec3 moved = at - last.at;
            // Only movement along the ground counts, not height: a foot that slips 0.01 m in 1/60
            // s gives 0.6 m/s.
            const double speed = std::hypot(moved.x, moved.z) / dt;
            FootSkate& s = gait == Others::Gait::jog ? m_.jog : m_.sprint;
            // A running mean that needs no stored sum: a mean of 0.2 over three frames and a new
            // speed of 0.6 give 0.2 + 0.4 / 4 = 0.3.
            s.meanSpeed += (speed - s.meanSpeed) / ++s.frames;
        }
        last = {true, down->foot, gait, at};
    }

    // Tells whether this body accounts for the kick event. A throw does, but adds no distance.
    bool Kick(const Others::BodyAnimation& body, const Entities::Ball& ball) {
        if (body.Moment() == BodyMoment::throwIn) {
            ++m_.throwIns;
            return true;
        }
        if (!IsKick(body.Moment())) return false;
        ++m_.kicks;
        // Measured to the ball's centre, so even a clean touch reads about one ball radius, not
        // zero.
        m_.kickDistances.push_back(host::Distance(body.KickContactPoint(), ball.Centre()));
        return true;
    }

    // Counts consecutive frames of holding for each player and measures from the twentieth on. Any
    // frame that fails the conditions erases the count, so the next hold waits its twenty frames
    // again.
    void Held(const Entities::Stadium& stadium, const Entities::Player& player, const Others::BodyAnimation& body,
              const Entities::Ball& ball) {
        if (!stadium.KeeperHasBall() || stadium.MatchStatus() == Others::Enums::MatchStatus::goalKick ||
            !player.IsCurrentState<States::Player::PutBallBackIntoPlay>() || body.Moment() != BodyMoment::none) {
            holding_.erase(&player);
            return;
        }
        // Once the arms have come up to it.
        if (++holding_[&player] < 20 || !ball.ballMesh) return;
        // The ball is compared with the point midway between the two palms.
        const Others::BodyClips& clips = body.Clips();
        const host::Vec3 palms =
            (body.BodySkin().WorldPoint(clips.HandJoint(Others::Foot::left), Others::BodyClips::kPalm) +
             body.BodySkin().WorldPoint(clips.HandJoint(Others::Foot::right), Others::BodyClips::kPalm)) *
            0.5f;
        ++m_.heldFrames;
        m_.heldBallGap =
            std::max(m_.heldBallGap, static_cast<double>(host::Distance(ball.ballMesh->Position(), palms)));
    }

    MotionMeasures& m_;
    double lastTime_ = 0.0;
    std::map<const Entities::Player*, Planted> planted_;
    std::map<const Entities::Player*, int> holding_;
};

}  // namespace

// Zero also means that no kick was measured, so read it together with the number of kicks.
double MotionMeasures::WorstKick() const {
    return kickDistances.empty() ? 0.0 : *std::max_element(kickDistances.begin(), kickDistances.end());
}

MotionMeasures MeasureMotion(std::uint64_t seed, int maxFrames) {
    MotionMeasures m;
    Watcher watcher(m);
    SeededMatch match;
    match.seed = seed;
    match.maxFrames = maxFrames;
    match.onFrame = [&watcher](const Entities::Stadium& stadium) { watcher.Frame(stadium); };
    const MatchSummary summary = PlayMatch(match);
    // PlayMatch reports reaching the frame limit as an error text. That stop was asked for, so the
    // text is kept only if the match had no limit or ended short of it.
    if (maxFrames == 0 || summary.frames < maxFrames) m.firstError = summary.firstError;
    return m;
}

std::string Describe(const MotionMeasures& m) {
    std::ostringstream out;
    out << "foot skate: jog " << m.jog.meanSpeed << " m/s over " << m.jog.frames << " frames, sprint "
        << m.sprint.meanSpeed << " m/s over " << m.sprint.frames << " frames; kicks " << m.kicks << " (worst "
        << m.WorstKick() << " m), throw-ins " << m.throwIns << ", unseen " << m.kicksUnseen << "; ball held "
        << m.heldFrames << " frames (worst gap " << m.heldBallGap << " m)"
        << (m.firstError.empty() ? "" : "; " + m.firstError);
    return out.str();
}
