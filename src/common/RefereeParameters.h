#pragma once
// The referee's tuning (data/tuning.json, "referee"): what makes a challenge a foul and a foul a
// card, how long advantage is played, and how often the computer's players mistime a tackle.
// Distances in metres, speeds in metres per second, times in seconds, angles in degrees.

#include "common/SomeParameters.h"

namespace Managers {

struct RefereeParameters {
    // A challenge whose approach lies within this angle of the victim's back comes from behind.
    float fromBehindAngle = 60.0f;
    // A sliding tackle faster than this that misses the ball is a foul.
    float fastTackleSpeed = 6.0f;
    // A foul from behind faster than this is reckless (a yellow card); faster than the second,
    // and sliding, it is dangerous (a red card).
    float recklessSpeed = 6.5f;
    float dangerousSpeed = 8.5f;
    // The last defender who fouls a forward running at goal within this distance of it denies an
    // obvious chance to score.
    float obviousChanceDistance = 30.0f;
    // Two players' bodies touch when their centres are this near; a player who runs into the man
    // on the ball at more than the second speed (along his line to him) charges him: a foul.
    float contactDistance = 0.7f;
    float chargeSpeed = 5.0f;
    // Where offside is called, the attacking side's forwards' line stands this far short of the
    // opponents' second-last player (below zero, past him: the forwards trail their line as they
    // run, and so play on his shoulder).
    float shoulderDistance = 0.5f;
    // A through ball: for a forward within the first distance of that line, played the second
    // distance ahead of him towards goal.
    float throughBallReach = 4.0f;
    float throughBallLead = 8.0f;
    // Advantage is played only this near the opponents' goal, and called back when the fouled side
    // loses the ball within this time.
    float advantageDistance = 45.0f;
    float advantageSeconds = 3.0f;
    // The chance that a computer player's tackle reaches the man before the ball, by difficulty,
    // for a player of average tackling (0.75); a perfect tackler mistimes none, a poor one twice as
    // many; chasing back (goal-side of nobody, his own goal behind the carrier) adds this share.
    SomeParameters mistimedTackleChances;
    float chasingBackFactor = 1.5f;
    // The free kick: the wall stands this far from the ball; none beyond the second distance.
    float wallDistance = 9.15f;
    float wallMaxDistance = 35.0f;
    // The computer's taker shoots from within this distance of goal.
    float freeKickShootDistance = 30.0f;
};

}  // namespace Managers
