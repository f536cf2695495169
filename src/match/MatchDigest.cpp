/*
 * Folds the state of a match into one 64-bit value for comparing runs. MatchDigest feeds in the
 * stadium and clock first, then the referee, shoot-out, ball, teams and random generator. The
 * helpers break vectors, rotations and machine states down into plain values for the digest they
 * share.
 */
#include "match/MatchDigest.h"

#include "host/Digest.h"
#include "host/Node.h"
#include "host/Random.h"
#include "host/physics/RigidBody.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "team/Team.h"

namespace Entities {
namespace {

void Add(host::Digest64& digest, host::Vec3 v) {
    digest.Add(v.x);
    digest.Add(v.y);
    digest.Add(v.z);
}

void Add(host::Digest64& digest, const host::Quat& q) {
    digest.Add(q.x);
    digest.Add(q.y);
    digest.Add(q.z);
    digest.Add(q.w);
}

void AddState(host::Digest64& digest, const MachineBehaviour& machine) {
    const State* state = machine.CurrentStatePointer();
    // The type name is used because a state's address can differ between runs of the same match;
    // no state adds an empty view.
    digest.Add(state ? state->FullTypeName() : std::string_view());
}

void AddTeam(host::Digest64& digest, const Team& team) {
    AddState(digest, team);
    digest.Add(team.Scores());
    digest.Add(static_cast<int>(team.Side()));
    // Players are added in the order of the team's list, so that order is part of what is
    // compared.
    for (const Player* p : team.Players()) {
        Add(digest, p->Position());
        Add(digest, p->SteeringBehavioursController().Velocity());
        Add(digest, p->GetNode().Rotation());
        AddState(digest, *p);
    }
}

}  // namespace

std::uint64_t MatchDigest(const Stadium& stadium, const host::Random& random) {
    host::Digest64 digest;
    AddState(digest, stadium);
    digest.Add(static_cast<int>(stadium.MatchStatus()));
    digest.Add(static_cast<int>(stadium.MatchHalf()));
    digest.Add(static_cast<int>(stadium.TimeInPlay()));
    digest.Add(stadium.Minutes());
    digest.Add(stadium.Seconds());
    digest.Add(stadium.NextStopTime());
    digest.Add(stadium.AdditionalTime());
    digest.Add(stadium.KeeperHasBall());
    // A match with the rules off digests as it did before it had a referee.
    if (stadium.TheReferee().RulesOn()) digest.Add(stadium.TheReferee().Digest());
    for (const PenaltyKick& kick : stadium.ShootOut().Kicks()) {
        digest.Add(static_cast<int>(kick.side));
        digest.Add(static_cast<int>(kick.outcome));
    }
    // Without a ball nothing is added. With one, its rigid body must already be found, since
    // RigidbodyComponent dereferences the pointer.
    if (const Ball* ball = Ball::Instance()) {
        Add(digest, ball->Centre());
        Add(digest, ball->RigidbodyComponent().Velocity());
        Add(digest, ball->RigidbodyComponent().AngularVelocity());
    }
    // Home goes before away, and an absent team is skipped.
    for (const Team* team : {stadium.HomeTeam(), stadium.AwayTeam()}) {
        if (team) AddTeam(digest, *team);
    }
    // Including the generator's state exposes an extra or missing draw even before it has changed
    // anything on the pitch.
    for (const std::uint64_t word : random.State()) digest.Add(word);
    return digest.Value();
}

}  // namespace Entities
