/*
 * Decides fouls, cards, offside positions and advantage from plain values, with no state kept
 * between calls. The challenge and charge judgements share FromBehind for the direction of
 * approach and take their thresholds from RefereeParameters. In both, the foul is settled first
 * and the card only afterwards, so there is no card without a foul.
 */
#include "match/RefereeJudgements.h"

#include <algorithm>
#include <cmath>

namespace Entities::Rules {

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

float FlatSpeed(host::Vec3 v) { return v.Flat().Magnitude(); }

}  // namespace

// Compares the direction to the tackler with the victim's back by cosine. With an angle of 60
// degrees the limit is 0.5: a tackler straight behind scores 1 and passes, one at the side scores
// 0 and does not.
bool FromBehind(host::Vec3 tacklerPosition, host::Vec3 victimPosition, host::Vec3 victimFacing, float angle) {
    const host::Vec3 towardsTackler = (tacklerPosition - victimPosition).Flat();
    const host::Vec3 back = (victimFacing * -1.0f).Flat();
    // Two players on the same spot, or a victim without a facing, give no direction to compare, so
    // the answer is no.
    if (towardsTackler.SqrMagnitude() < 1e-8f || back.SqrMagnitude() < 1e-8f) return false;
    return host::Dot(towardsTackler.Normalized(), back.Normalized()) >= std::cos(angle * kDegrees);
}

FoulCall JudgeChallenge(const Challenge& c, const Managers::RefereeParameters& p) {
    const float speed = FlatSpeed(c.tacklerVelocity);
    const bool behind = FromBehind(c.tacklerPosition, c.victimPosition, c.victimFacing, p.fromBehindAngle);
    FoulCall call;
    // The first matching reason names the foul. A tackler who plays the ball first and wins it
    // commits none, even from behind or at speed.
    if (!c.ballFirst)
        call.kind = FoulKind::manBeforeBall;
    else if (behind && !c.won)
        call.kind = FoulKind::fromBehind;
    else if (c.sliding && !c.won && speed > p.fastTackleSpeed)
        call.kind = FoulKind::fastAndMissed;
    if (!call.IsFoul()) return call;

    // Denying a chance raises the card to yellow only; red is left for the fast slide from behind.
    const bool denies = c.lastDefender && c.victimRunningAtGoal && c.victimDistanceToGoal <= p.obviousChanceDistance;
    if (behind && c.sliding && speed > p.dangerousSpeed)
        call.card = Card::red;
    else if ((behind && speed > p.recklessSpeed) || denies)
        call.card = Card::yellow;
    return call;
}

// Only the closing part of the velocity counts. A charger at the origin moving at (3, 0, 4)
// towards a victim at (0, 0, 2) closes at 4, not 5; one who is moving away gives 0.
float ChargeSpeed(const Charge& c) {
    const host::Vec3 line = (c.victimPosition - c.chargerPosition).Flat();
    if (line.SqrMagnitude() < 1e-8f) return 0.0f;
    return std::max(0.0f, host::Dot(c.chargerVelocity.Flat(), line.Normalized()));
}

FoulCall JudgeCharge(const Charge& c, const Managers::RefereeParameters& p) {
    FoulCall call;
    const float speed = ChargeSpeed(c);
    if (!c.victimHasBall || speed <= p.chargeSpeed) return call;
    call.kind = FoulKind::charge;
    if (FromBehind(c.chargerPosition, c.victimPosition, c.victimFacing, p.fromBehindAngle) && speed > p.recklessSpeed)
        call.card = Card::yellow;
    return call;
}

std::vector<int> OffsidePositions(const OffsidePicture& picture) {
    const float dir = picture.attackDirection;
    // The two opponents nearest their own goal line: the second of them is the line to be behind.
    std::vector<float> depths;
    depths.reserve(picture.opponents.size());
    for (const host::Vec3& o : picture.opponents) depths.push_back(Depth(o, dir));
    std::sort(depths.begin(), depths.end(), std::greater<>());
    // With fewer than two opponents on the pitch, the line is the goal line itself.
    const float secondLast = depths.size() >= 2 ? depths[1] : 1e9f;
    const float ball = Depth(picture.ball, dir);
    std::vector<int> offside;
    for (std::size_t i = 0; i < picture.teamMates.size(); ++i) {
        const float d = Depth(picture.teamMates[i], dir);
        // All three tests are strict. With the line at 38 and the ball at 20, a team-mate at 40 is
        // offside and one at 38 is not.
        if (d > 0.0f && d > ball && d > secondLast) offside.push_back(static_cast<int>(i));
    }
    return offside;
}

bool PlaysAdvantage(const AdvantageSituation& s, const Managers::RefereeParameters& p) {
    return s.fouledSideHasBall && !s.penalty && s.card != Card::red && s.distanceToGoal <= p.advantageDistance;
}

AdvantageVerdict ReviewAdvantage(float secondsSince, bool fouledSideHasBall, const Managers::RefereeParameters& p) {
    // The loss is tested first, so it wins at the exact limit. With 2 s allowed, a ball lost at
    // 2.0 is called back, one still kept at 2.0 has had its advantage, and one lost at 2.1 is too
    // late.
    if (!fouledSideHasBall && secondsSince <= p.advantageSeconds) return AdvantageVerdict::callBack;
    if (secondsSince >= p.advantageSeconds) return AdvantageVerdict::hadAdvantage;
    return AdvantageVerdict::waiting;
}

}  // namespace Entities::Rules
