/*
 * Runs a team's open play while the other side has the ball, as the counterpart of Attack. Each
 * tick it either switches to Attack on winning control or places the lines and refreshes homes and
 * targets. The lines are chained from the front: attack from the ball, midfield from the attack,
 * defence from the midfield, all back towards the own goal. Enter and Exit record and restore the
 * lines around this.
 */
#include "team/states/Defend.h"

#include "team/states/Attack.h"
#include "team/states/OpenPlayLines.h"

namespace States::Team {

using DefenceTactic = Others::Enums::Defence;

void Defend::Enter() {
    RecordLines(attackersRootStartPosition, defendersRootStartPosition, midfieldersRootStartPosition);
}

void Defend::CustomExecute() {
    Entities::Team& team = Owner();
    if (team.InControl()) {
        // Nothing below may run after the switch, or defensive lines would be placed for a team
        // now attacking.
        team.ChangeState<Attack>();
        return;
    }
    Entities::Formation& f = Lines();
    const Entities::Goal& goal = Checked(team.Goal());
    const Entities::Goal& theirs = Checked(Opponents().Goal());
    const Vec3 g = goal.Position();
    const Vec3 forward = goal.Forward();
    const Vec3 back = theirs.Forward();
    if (Match().KeeperHasBall()) {
        // Measured from the opponents' goal, unlike in Attack: the forwards stand 30 out from it,
        // the midfield 45 and the defence 60.
        PlaceFixedLines(theirs.Position(), back, f.attackersRoot, 30.0f, f.midfieldersRootRegionsRoot, 15.0f,
                        f.defendersRootRegionsRoot, 15.0f);
    } else if (InPlay()) {
        team.FindThreateningPlayers();
        const auto& tactics = Tuning().formationTacticsParameters;
        const auto& gaps = tactics.formationTacticsComponentDistances;
        const auto& bands = tactics.defendingParameters;
        // The tactic picks a pair, the gaps between lines and the bands they keep to; both must
        // come from the same tactic. Normal stands unless deep or high replaces it.
        const Managers::FormationComponentsDistanceParameters* c = &gaps.normalDefendingComponentParameters;
        const Managers::FormationParameters* r = &bands.normalParameters;
        switch (team.Defence()) {
            case DefenceTactic::deep:
                c = &gaps.deepDefendingComponentParameters, r = &bands.deepParameters;
                break;
            case DefenceTactic::high:
                c = &gaps.highDefendingComponentParameters, r = &bands.highParameters;
                break;
            case DefenceTactic::normal:
                break;
        }
        // The attack from the ball, the midfield from the attack, the defence from the midfield.
        PlaceOpenPlayLines(
            team, g, forward, TheBall().Position(),
            {{{f.attackersRoot, r->attackingPlayersRoot, c->ballAndAttackersDistance, -1, back},
              {f.midfieldersRootRegionsRoot, r->midfieldersPlayersRoot, c->attackersAndMidfieldersDistance, 0, back},
              {f.defendersRootRegionsRoot, r->defendingPlayersRoot, c->midfieldersAndDefendersDistance, 1, back}}},
            min, max);
    }
    // Homes are read once the lines are placed, and before the waiting players' targets are
    // refreshed.
    HomesFollowOpenPlayNodes();
    team.UpdateTargetsOfWaitingPlayers();
    team.CalculateClosestPlayerToBall();
}

void Defend::Exit() {
    RestoreLines(attackersRootStartPosition, defendersRootStartPosition, midfieldersRootStartPosition);
}

}  // namespace States::Team
