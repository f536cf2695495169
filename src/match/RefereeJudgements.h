#pragma once
// The referee's judgements, each a pure function of a situation as the match recorded it: whether
// a challenge is a foul and what card it earns, which players stand offside when a team-mate
// plays the ball, and whether to play advantage. The referee (match/Referee.h) builds the
// situations from the match's events; the tests build them by hand.

#include <vector>

#include "common/RefereeParameters.h"
#include "host/Math.h"

namespace Entities::Rules {

// A tackle as it happened: both players' places and velocities, which way the victim faced,
// whether the tackler slid in, whether he got to the ball before the man, and whether he won it.
struct Challenge {
    host::Vec3 tacklerPosition;
    host::Vec3 tacklerVelocity;
    host::Vec3 victimPosition;
    host::Vec3 victimVelocity;
    host::Vec3 victimFacing;  // the victim's forward
    bool sliding = false;
    bool ballFirst = true;
    bool won = false;
    // The tackler is his side's last outfield defender and the victim runs at goal, this far from it.
    bool lastDefender = false;
    bool victimRunningAtGoal = false;
    float victimDistanceToGoal = 100.0f;
};

enum class FoulKind { none, manBeforeBall, fromBehind, fastAndMissed, charge };
enum class Card { none, yellow, red };

struct FoulCall {
    FoulKind kind = FoulKind::none;
    Card card = Card::none;
    bool IsFoul() const { return kind != FoulKind::none; }
};

// Whether the approach comes from within `angle` degrees of the victim's back.
bool FromBehind(host::Vec3 tacklerPosition, host::Vec3 victimPosition, host::Vec3 victimFacing, float angle);
// A foul is reckless (a yellow card) when it comes in from behind at speed or denies an obvious
// chance to score (the last defender on a forward running at goal near it); dangerous (a red)
// when the lunge from behind is very fast.
FoulCall JudgeChallenge(const Challenge& c, const Managers::RefereeParameters& p);

// Two opponents' bodies meeting: the one who ran into the other, the other, and whether that one
// had the ball at his feet.
struct Charge {
    host::Vec3 chargerPosition;
    host::Vec3 chargerVelocity;
    host::Vec3 victimPosition;
    host::Vec3 victimFacing;
    bool victimHasBall = false;
};
// How fast the charger ran at the other along the line between them (not away from him).
float ChargeSpeed(const Charge& c);
// Running into the man on the ball faster than the charge speed is a foul, whichever way he
// faced; from behind and faster than the reckless speed it is a yellow card.
FoulCall JudgeCharge(const Charge& c, const Managers::RefereeParameters& p);

// The moment a player plays the ball: every team-mate's place, every opponent's (the keeper
// among them), the ball's, and which way along z the team attacks (+1 or -1); the halfway line
// is z = 0.
struct OffsidePicture {
    std::vector<host::Vec3> teamMates;  // the kicker not among them
    std::vector<host::Vec3> opponents;
    host::Vec3 ball;
    float attackDirection = 1.0f;
};

// How far past the halfway line towards the opponents' goal line a point is.
inline float Depth(host::Vec3 p, float attackDirection) { return p.z * attackDirection; }
// The indices of the team-mates in an offside position: in the opponents' half, nearer their
// goal line than the ball and than the second-last opponent. Level is onside.
std::vector<int> OffsidePositions(const OffsidePicture& picture);

// A foul in open play: does the fouled side keep the ball, and how far is it from the goal it
// attacks. No advantage for a penalty, nor for a foul that sends a player off.
struct AdvantageSituation {
    bool fouledSideHasBall = false;
    float distanceToGoal = 100.0f;
    bool penalty = false;
    Card card = Card::none;
};
bool PlaysAdvantage(const AdvantageSituation& s, const Managers::RefereeParameters& p);

// Advantage being played: the free kick is given after all when the fouled side has lost the
// ball within the time; once the time has passed the advantage has been had.
enum class AdvantageVerdict { waiting, hadAdvantage, callBack };
AdvantageVerdict ReviewAdvantage(float secondsSince, bool fouledSideHasBall, const Managers::RefereeParameters& p);

}  // namespace Entities::Rules
