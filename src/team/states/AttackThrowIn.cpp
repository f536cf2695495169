/*
 * Sets up a throw-in for the side taking it: the nearest outfield player becomes the taker and
 * others are moved onto three receiving spots. Execute then counts down to the throw, and
 * CustomExecute passes to Attack when play resumes. The player search and the spot helpers are
 * free functions, so they work for either team.
 */
#include "team/states/AttackThrowIn.h"

#include "match/ThrowInTrigger.h"
#include "player/states/Idle.h"
#include "player/states/TakeThrowIn.h"
#include "team/states/Attack.h"

namespace States::Team {

namespace {

// Checks spots 0 to upTo inclusive, stopping at the array's end. The limit is on squared distance,
// so a player counts as standing there only within 0.00001 of the spot, in practice when he was
// put there.
bool StandsOnAny(const Entities::Player& p, const ThrowInPositions& spots, std::size_t upTo) {
    for (std::size_t k = 0; k <= upTo && k < spots.size(); ++k) {
        if (host::SqrDistance(p.Position(), spots[k]) < 1e-10f) return true;
    }
    return false;
}

}  // namespace

// A null `spots` turns the spot check off and `upTo` is then ignored. Returns null when nobody
// qualifies, so callers must check.
Entities::Player* NearestFreeOutfieldPlayer(Entities::Team& team, host::Vec3 point, const Entities::Player* except,
                                            const ThrowInPositions* spots, std::size_t upTo) {
    Entities::Player* best = nullptr;
    float bestDistance = 0.0f;
    for (Entities::Player* p : team.Players()) {
        if (p->IsGoalkeeper() || p == except || (spots && StandsOnAny(*p, *spots, upTo))) continue;
        const float d = host::SqrDistance(p->Position(), point);
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

// Moves the nearest free outfield players onto the receiving spots around a throw, one spot at
// a time, never one who already stands on a spot.
void FillThrowInSpots(Entities::Team& team, host::Vec3 origin, const ThrowInPositions& spots,
                      const Entities::Player* taker) {
    for (std::size_t k = 0; k < spots.size(); ++k) {
        // Passing k keeps players already placed on earlier spots from being taken again for this
        // one. If nobody is left, the spot stays empty.
        if (Entities::Player* p = NearestFreeOutfieldPlayer(team, origin, taker, &spots, k)) p->SetPosition(spots[k]);
    }
}

// With the centre spot at (0, 0, 0), a throw from (30, 0, 0) and a distance of 15, the middle spot
// is (15, 0, 0).
ThrowInPositions ThrowInSpots(const Entities::Team& team, host::Vec3 origin, float distance) {
    const host::Vec3 centre = Checked(Entities::Stadium::Instance()->PitchPoints().centerSpot).Position();
    const host::Vec3 own = Checked(team.Goal()).Position();
    const host::Vec3 theirs = Checked(Checked(team.Opponents()).Goal()).Position();
    return {origin + (own - origin).Normalized() * distance, origin + (centre - origin).Normalized() * distance,
            origin + (theirs - origin).Normalized() * distance};
}

void AttackThrowIn::Enter() {
    Entities::Team& team = Owner();
    hasSendMesssage = false;
    waitTime = 3.0f;
    team.SetThrowIns(team.ThrowIns() + 1);
    const Vec3 origin = TheBall().OldPosition();
    positions = ThrowInSpots(team, origin, 15.0f);
    // The taker is picked before anyone is moved, then excluded from the filling so that he is not
    // sent to a receiving spot.
    Entities::Player* taker = NearestFreeOutfieldPlayer(team, origin, nullptr, nullptr, 0);
    team.SetInControl(taker);
    FillThrowInSpots(team, origin, positions, taker);
    OrderEveryPlayer<States::Player::Idle>();
    if (!taker) return;
    taker->SetPosition(origin);
    if (auto* zone = team.TriggeredThrowInTrigger()) taker->GetNode().SetRotation(zone->GetNode().Rotation());
    // The ball may still be rolling from going out: it is held still for the throw.
    TheBall().Trap();
    taker->PlaceBallInFrontOfPlayer();
}

void AttackThrowIn::Execute() { CountDownToTheKick<States::Player::TakeThrowIn>(hasSendMesssage, waitTime); }

void AttackThrowIn::CustomExecute() {
    if (InPlay()) Owner().ChangeState<Attack>();
}

}  // namespace States::Team
