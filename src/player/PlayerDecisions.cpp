// The decision queries of a player: whether and where to pass, whether a shot can score, where to
// stand in support, who should support, and who is a threat or threatened.

#include <algorithm>

#include "common/Utilities.h"
#include "host/Node.h"
#include "host/Random.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/MatchSetup.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "player/states/PutBallBackIntoPlay.h"
#include "player/states/Stumble.h"
#include "player/states/SupportChasingPlayer.h"
#include "player/states/SupportControllingPlayer.h"
#include "player/states/Tackle.h"
#include "team/Team.h"

namespace Entities {

using host::Vec3;
using Others::Enums::BallKickType;
using Others::Enums::Difficulty;

namespace {

using Managers::Configuration::Tuning;
Difficulty CurrentDifficulty(const Team* team) { return Checked(Stadium::Instance()).DifficultyFor(team); }
Ball& TheBall() { return Checked(Ball::Instance()); }

// Returns null when the team lists no goalkeeper, and that null then becomes the receiver of the
// shot that CanScore or FindRandomShot stores.
Player* FirstGoalkeeper(const Entities::Team& team) {
    for (Player* p : team.Players()) {
        if (p->IsGoalkeeper()) return p;
    }
    return nullptr;
}

// A shot target: up to 3 m either side of the pitch's long axis on the goal's plane.
Vec3 ShotTarget(Vec3 goal) {
    // Side and size are drawn separately: -1 and 2.0 aim at x = -2. The goal's own x is not used,
    // so the goal has to be centred on x = 0.
    const float side = host::GameRandom().Value() <= 0.5f ? 1.0f : -1.0f;
    const float r = host::GameRandom().Range(0.0f, 3.0f);
    return {side * r, goal.y, goal.z};
}

}  // namespace

// Filters for CanPass alone; the other searches below apply their own exclusions. The player
// himself is in the team list, so he has to be ruled out by address.
bool Player::SkipsPassTo(const Player& mate) const {
    return &mate == this || mate.IsGoalkeeper() || mate.IsCurrentState<States::Player::Tackle>() ||
           mate.IsCurrentState<States::Player::Stumble>();
}

// Scores every eligible team-mate's possible targets by how near they bring the ball to the
// opponents' goal and keeps the lowest score. Each improvement overwrites ballKickData, so on true
// it describes the best pass found, and on false it is left as it was. Up to the short-pass range
// a target needs a clear path; beyond it the long-ball branch looks at the space around the
// receiver instead.
bool Player::CanPass(float minPassDistance, Vec3 direction, bool onlyPassDirectlyInFrontOfMe) {
    const auto& p = Tuning();
    Ball& ball = TheBall();
    const Stadium& stadium = Checked(Stadium::Instance());
    const Difficulty difficulty = stadium.DifficultyFor(team);
    const Vec3 ballPos = ball.Position();
    const Vec3 goal = Checked(Checked(team->Opponents()).Goal()).Position();
    const float maxPower = power * static_cast<float>(p.ballKickForce);
    // The starting score is also a ceiling: a target that scores 150 or more is never chosen, even
    // when it is the only one.
    float best = 150.0f;
    bool found = false;

    // From a team-mate drawn at random, so that of two equally good team-mates (the mirrored
    // places of a formation, at the kick-off) neither side's is always the one chosen.
    const std::vector<Player*>& mates = team->Players();
    const int mateCount = static_cast<int>(mates.size());
    // The index wraps, so each team-mate is still visited once: with eleven and a start of 7 the
    // order is 7 to 10, then 0 to 6. Later comparisons are strict, so the first of two equal
    // scores wins and this draw settles ties.
    const int first = mateCount > 1 ? host::GameRandom().Range(0, mateCount) : 0;
    for (int i = 0; i < mateCount; ++i) {
        Player* m = mates[static_cast<std::size_t>((first + i) % mateCount)];
        if (SkipsPassTo(*m)) continue;
        const Vec3 mate = m->Position();
        const float d = host::Distance(mate, Position());
        if (d < minPassDistance) continue;

        if (d <= static_cast<float>(p.shortPassDistanceRange)) {
            const float kickPower = ball.FindPower(ballPos, mate, static_cast<float>(p.ballArriveVelocity), maxPower);
            const float t = ball.TimeToCoverDistance(ballPos, mate, kickPower);
            // A time that is not positive marks a ball that does not get there; CanScore reads the
            // result the same way. The time also sizes the circle below, so it has to be positive.
            if (t <= 0.0f) continue;
            // Slot 0 is the mate's own place, slots 1 and 2 the tangent points, and the through
            // ball takes the next free slot. That makes four at most, so a further kind of target
            // needs larger arrays.
            Vec3 candidates[4] = {mate, {}, {}, {}};
            float powers[4] = {kickPower, kickPower, kickPower, kickPower};
            int count = 1;
            // The tangent points lie on a circle around the mate whose radius is half of what he
            // runs at normal speed while the ball travels: 2 s at 5 m/s gives 5 m. They offer a
            // ball to either side of him and reuse the power worked out for his own place.
            if (!onlyPassDirectlyInFrontOfMe &&
                Others::Utilities::GetTangentPoints(mate, t * p.playerMoveNormalSpeed * 0.5f, Position(), candidates[1],
                                                    candidates[2])) {
                count = 3;
            }
            // Where offside is played, a forward on the defenders' line is found by the ball played
            // into the space behind them, for him to run on to.
            if (stadium.TheReferee().RulesOn()) {
                const Vec3 through = ThroughBallSpot(*m);
                // ThroughBallSpot hands back the mate's own place when no through ball is on. That
                // is already candidate 0, so only a different spot is added, with a power worked
                // out for its own distance.
                if (host::SqrDistance(through, mate) > 0.0f) {
                    candidates[count] = through;
                    powers[count] =
                        ball.FindPower(ballPos, through, static_cast<float>(p.ballArriveVelocity), maxPower);
                    ++count;
                }
            }
            for (int i = 0; i < count; ++i) {
                const Vec3 c = candidates[i];
                const float cPower = powers[i];
                // With a unit direction, 0.3 admits targets up to about 73 degrees either side of
                // it. The angle is taken from the ball, not from the player.
                if (onlyPassDirectlyInFrontOfMe && host::Dot(direction, (c - ballPos).Normalized()) < 0.3f) continue;
                float score;
                // The easy score counts only depth along z, so a ball to the flank is as good as a
                // central one; the hard score is the full distance. A target 30 m short of the
                // goal and 40 m to the side scores 30 on easy and 50 on hard. Normal tosses
                // between the two for each target, which makes its choices vary.
                switch (difficulty) {
                    case Difficulty::easy:
                        score = std::fabs(c.z - goal.z);
                        break;
                    case Difficulty::normal:
                        score = host::GameRandom().Value() <= 0.5f ? std::fabs(c.z - goal.z) : host::Distance(c, goal);
                        break;
                    case Difficulty::hard:
                    default:
                        score = host::Distance(c, goal);
                        break;
                }
                // The cheap tests first: the safety test runs the whole opposing side.
                if (score < best && stadium.InsideArea(c) &&
                    team->IsPassSafeFromAllOpponents(ballPos, c, this, cPower)) {
                    ballKickData.power = cPower;
                    ballKickData.ballKickType = BallKickType::shortBall;
                    ballKickData.destination = c;
                    ballKickData.receiver = m;
                    found = true;
                    best = score;
                }
            }
        } else {
            if (onlyPassDirectlyInFrontOfMe && host::Dot(direction, (mate - ballPos).Normalized()) < 0.3f) continue;
            if (d > maxPower) continue;
            if (m->IsOpponentWithinRadius(p.minSafetyDistancesSq.normal)) continue;
            // Long balls use the full distance at every difficulty and compete with the short ones
            // for the same best score.
            const float score = host::Distance(mate, goal);
            if (score < best) {
                ballKickData.ballKickType = BallKickType::longBall;
                ballKickData.power = maxPower;
                ballKickData.destination = mate;
                ballKickData.receiver = m;
                // Only the long ball stores a travel time, taken as distance over a scaled arrival
                // speed: 40 m with a factor of 2 and a speed of 10 gives 2 s.
                ballKickData.time = d / (p.longBallVelocityScaleFactor * static_cast<float>(p.ballArriveVelocity));
                found = true;
                best = score;
            }
        }
    }
    return found;
}

Vec3 Player::ThroughBallSpot(const Player& mate) const {
    // A team-mate in the opponents' half, ahead of the ball and within a few strides of their
    // second-last player: the spot a through ball's lead ahead of him, towards their goal.
    const Vec3 goal = Checked(Checked(team->Opponents()).Goal()).Position();
    const Vec3 ownGoal = Checked(team->Goal()).Position();
    const Vec3 forward = (goal - ownGoal).Flat().Normalized();
    const Vec3 at = mate.Position();
    // Depths are projections on the line from the own goal to the opponents' goal, measured from
    // the world origin. Zero therefore stands for the halfway line, which holds only while the
    // pitch is centred on the origin.
    const float depth = host::Dot(at, forward);
    if (depth <= 0.0f || depth <= host::Dot(TheBall().Position(), forward)) return at;
    float last = -1e9f;
    float secondLast = -1e9f;
    // Keeps the two greatest depths in one pass, the goalkeeper included. Depths of 50, 34 and 30
    // leave 34 as the second-last; two opponents level at 34 fill both places, since the second
    // one falls through to the else branch.
    for (const Player* o : Checked(team->Opponents()).Players()) {
        const float d = host::Dot(o->Position(), forward);
        if (d > last) {
            secondLast = last;
            last = d;
        } else if (d > secondLast) {
            secondLast = d;
        }
    }
    const auto& laws = Tuning().referee;
    // With the second-last opponent at 34 and a reach of 3, a mate at 32 gets the through ball and
    // one at 30 does not. A mate already beyond the line gives a negative gap and passes this test
    // too.
    if (secondLast - depth > laws.throughBallReach) return at;
    return at + (goal - at).Flat().Normalized() * laws.throughBallLead;
}

// Tries a few random points in the goal and takes the first that the ball can reach past the
// opponents. The answer can differ between two calls from the same place. It is not a pure query:
// success replaces this player's ballKickData, also when the call comes through IsAThreat or
// FindPlayerWhoCanScore.
bool Player::CanScore() {
    const auto& p = Tuning();
    const Entities::Team& opponents = Checked(team->Opponents());
    const Vec3 goal = Checked(opponents.Goal()).Position();
    if (host::Distance(Position(), goal) >= static_cast<float>(p.maxShootDistance)) return false;
    Ball& ball = TheBall();
    const Vec3 ballPos = ball.Position();
    const int attempts = host::GameRandom().Range(1, 6);
    for (int i = 0; i < attempts; ++i) {
        const Vec3 target = ShotTarget(goal);
        const float shotPower =
            ball.FindPower(ballPos, target, p.shotArriveVelocityMultiplier * static_cast<float>(p.ballArriveVelocity));
        if (ball.TimeToCoverDistance(ballPos, target, shotPower) > 0.0f &&
            team->IsPassSafeFromAllOpponents(ballPos, target, this, shotPower)) {
            // Starting from a fresh KickData keeps fields of an earlier pass from leaking into the
            // shot.
            ballKickData = KickData{};
            ballKickData.destination = target;
            ballKickData.power = shotPower;
            ballKickData.receiver = FirstGoalkeeper(opponents);
            ballKickData.ballKickType = BallKickType::shortBall;
            ballKickData.time = 0.0f;
            return true;
        }
    }
    return false;
}

// Picks one target and accepts it without asking whether an opponent can cut it out, so within
// shooting range it always succeeds. CanScore is the strict counterpart.
bool Player::FindRandomShot() {
    const auto& p = Tuning();
    const Entities::Team& opponents = Checked(team->Opponents());
    const Vec3 goal = Checked(opponents.Goal()).Position();
    if (host::Distance(Position(), goal) >= static_cast<float>(p.maxShootDistance)) return false;
    Ball& ball = TheBall();
    const Vec3 target = ShotTarget(goal);
    ballKickData = KickData{};
    ballKickData.destination = target;
    ballKickData.power = ball.FindPower(ball.Position(), target, static_cast<float>(p.ballArriveVelocity) * 1.5f);
    ballKickData.receiver = FirstGoalkeeper(opponents);
    return true;
}

// Goes by list order, not by the best chance, and may return this player himself. The shot found
// is stored in the returned player's ballKickData, not in the caller's.
Player* Player::FindPlayerWhoCanScore() {
    for (Player* m : team->Players()) {
        if (m->CanScore()) return m;
    }
    return nullptr;
}

Player* Player::FindRandomPlayer(float minRange, float maxRange) {
    const auto& players = team->Players();
    const auto qualifies = [&](const Player* m) {
        if (m == this || m->IsGoalkeeper()) return false;
        const float d = host::Distance(m->Position(), Position());
        // Both ends are exclusive: a team-mate exactly at minRange or maxRange does not qualify.
        return minRange < d && d < maxRange;
    };
    // A bounded number of draws, then the first that qualifies in list order, so that the search
    // ends and finds a team-mate whenever there is one.
    constexpr int kDraws = 16;
    // Only the first eleven of the list are considered. An empty list gives 0, which skips both
    // loops and returns null.
    const int n = static_cast<int>(std::min<std::size_t>(players.size(), 11));
    for (int i = 0; i < kDraws && n > 0; ++i) {
        Player* m = players[host::GameRandom().Range(0, n)];
        if (qualifies(m)) return m;
    }
    for (int i = 0; i < n; ++i) {
        if (qualifies(players[i])) return players[i];
    }
    return nullptr;
}

// Rates each hot spot by a sum of bonuses and returns the highest. When no spot in reach scores
// above zero the player's home position is the answer, so the caller always has somewhere to send
// him.
Vec3 Player::FindSupportSpotForAttackingPlayer() {
    const auto& p = Tuning();
    Ball& ball = TheBall();
    const Entities::Team& opponents = Checked(team->Opponents());
    const Vec3 oppGoal = Checked(opponents.Goal()).Position();
    const Vec3 ownGoal = Checked(team->Goal()).Position();
    const Vec3 ballScene = ball.Centre();
    const Vec3 ballPos = ball.Position();
    const Vec3 own = Position();
    const float maxPower = static_cast<float>(p.ballKickForce) * power;
    const float shotPower = ball.FindPower(
        ballPos, oppGoal, static_cast<float>(p.ballArriveVelocity) * p.shotArriveVelocityMultiplier, maxPower);
    const float goalsApart = host::Distance(ownGoal, oppGoal);
    const float ballToGoal = host::Distance(oppGoal, ballPos);
    const float minPass = static_cast<float>(p.minPassDistance);
    // This term is the same for every spot.
    const float base = host::SqrDistance(ballScene, own) >= minPass ? 1.0f : 0.0f;

    float best = 0.0f;
    Vec3 result = homePosition;
    host::Node& spots = Checked(team->HotSpotsRoot());
    for (std::size_t i = 0; i < spots.ChildCount(); ++i) {
        const Vec3 q = spots.Child(i)->Position();
        // The limit is measured from where the player stands now, not from his home position.
        if (host::Distance(own, q) > static_cast<float>(p.maxDistanceFromHomePosition)) continue;
        float score = base;
        bool free = true;
        for (const Player* m : team->Players()) {
            if (m != this && host::SqrDistance(m->Position(), q) <= minPass) {
                free = false;
                break;
            }
        }
        if (free) score += 2.0f;
        if (team->IsPassSafeFromAllOpponents(ballScene, q, this, maxPower)) score += 1.0f;
        // Spots nearer the goal than the ball earn more as the attack advances: with the goals 100
        // m apart the bonus is 2.5 when the ball is 40 m out and 5 at 20 m, where it outweighs the
        // clear-shot bonus of 3.
        if (host::Distance(q, oppGoal) < ballToGoal && ballToGoal > 0.0f) score += goalsApart / ballToGoal;
        if (team->IsPassSafeFromAllOpponents(q, oppGoal, this, shotPower)) score += 3.0f;
        // The strict comparison keeps the earlier hot spot on a tie, so the order of the child
        // nodes matters.
        if (score > best) {
            best = score;
            result = q;
        }
    }
    return result;
}

void Player::FindSupportingPlayerForAttack() {
    Player* chosen = nullptr;
    float best = 0.0f;
    const Vec3 own = Position();
    for (Player* m : team->Players()) {
        if (m == this || m->IsGoalkeeper() || m->IsCurrentState<States::Player::Stumble>()) continue;
        const float d = host::SqrDistance(m->Position(), own);
        // The null check lets the first eligible team-mate in whatever his distance; best means
        // nothing until then. Distances stay squared because only their order counts.
        if (!chosen || d < best) {
            chosen = m;
            best = d;
        }
    }
    // A team-mate already supporting is left in his state instead of being sent into it again. If
    // nobody is eligible, nothing changes.
    if (chosen && !chosen->IsCurrentState<States::Player::SupportControllingPlayer>()) {
        chosen->ChangeState<States::Player::SupportControllingPlayer>();
    }
}

// Chooses the team-mate nearest the ball, not nearest the chaser, among those on the own goal's
// side of it.
void Player::FindSupportingPlayerForChasingPlayer() {
    const Vec3 ball = TheBall().Position();
    const Vec3 toGoal = (Checked(team->Goal()).Position() - ball).Normalized();
    Player* chosen = nullptr;
    float best = 0.0f;
    for (Player* m : team->Players()) {
        if (m == this || m->IsGoalkeeper()) continue;
        const Vec3 mp = m->Position();
        // A positive dot product means goal side. With the ball at z = 10 and the own goal at z =
        // -50, a mate straight behind it at z = 5 gives 1 and stays in, while one at z = 15 gives
        // -1 and is passed over.
        if (host::Dot(toGoal, (mp - ball).Normalized()) <= 0.0f) continue;
        if (m->IsCurrentState<States::Player::Stumble>() || m->IsCurrentState<States::Player::PutBallBackIntoPlay>())
            continue;
        const float d = host::SqrDistance(mp, ball);
        if (!chosen || d < best) {
            chosen = m;
            best = d;
        }
    }
    if (chosen && !chosen->IsCurrentState<States::Player::SupportChasingPlayer>()) {
        chosen->ChangeState<States::Player::SupportChasingPlayer>();
    }
}

// Ignores a player whose tagged flag is set; IsStillAThreat asks the same question regardless of
// the flag.
bool Player::IsAThreat() {
    if (tagged) return false;
    return IsStillAThreat();
}

// Two things make him a threat: being ahead with an open path from the ball to him, or having a
// shot of his own. The second goes through CanScore, so the result is partly random and may
// rewrite his ballKickData.
bool Player::IsStillAThreat() {
    if (IsCurrentState<States::Player::Stumble>()) return false;
    if (IsAheadOfAttacker() &&
        team->IsPassSafeFromAllOpponents(TheBall().Position(), Position(), team->ControllingPlayer(),
                                         power * static_cast<float>(Tuning().ballKickForce))) {
        return true;
    }
    return CanScore();
}

// One close opponent is enough. Those in front are held to the safety distance for the team's
// difficulty, the others to the tackle distance.
bool Player::IsThreatened() const {
    const auto& p = Tuning();
    const float r2 = p.minSafetyDistancesSq.For(CurrentDifficulty(team));
    const Vec3 own = steeringBehavioursController->Position();
    for (const Player* o : Checked(team->Opponents()).Players()) {
        const Vec3 op = o->SteeringBehavioursController().Position();
        if (PositionInFrontOfPlayer(op)) {
            // The tuned value is already squared: 9 means an opponent in front threatens from 3 m.
            if (host::SqrDistance(op, own) <= r2) return true;
        } else if (host::Distance(op, own) <= p.ballTackleDistance) {
            return true;
        }
    }
    return false;
}

}  // namespace Entities
