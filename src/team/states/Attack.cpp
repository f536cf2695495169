#include "team/states/Attack.h"

#include "team/states/Defend.h"
#include "team/states/OpenPlayLines.h"

namespace States::Team {

using AttackTactic = Others::Enums::Attack;

void Attack::Enter() {
    RecordLines(attackersRootStartPosition, defendersRootStartPosition, midfieldersRootStartPosition);
}

void Attack::CustomExecute() {
    Entities::Team& team = Owner();
    if (!team.InControl()) {
        team.ChangeState<Defend>();
        return;
    }
    Entities::Formation& f = Lines();
    const Entities::Goal& goal = Checked(team.Goal());
    const Vec3 g = goal.Position();
    const Vec3 forward = goal.Forward();
    if (Match().KeeperHasBall()) {
        PlaceFixedLines(g, forward, f.defendersRootRegionsRoot, 30.0f, f.midfieldersRootRegionsRoot, 10.0f,
                        f.attackersRoot, 15.0f);
    } else if (InPlay()) {
        const auto& tactics = Tuning().formationTacticsParameters;
        const auto& gaps = tactics.formationTacticsComponentDistances;
        const auto& bands = tactics.attackingParameters;
        const Managers::FormationComponentsDistanceParameters* c = &gaps.normalAttackingComponentParameters;
        const Managers::FormationParameters* r = &bands.normalParameters;
        switch (team.Attack()) {
            case AttackTactic::fast:
                c = &gaps.fastAttackingComponentParameters, r = &bands.fastParameters;
                break;
            case AttackTactic::slow:
                c = &gaps.slowAttackingComponentParameters, r = &bands.slowParameters;
                break;
            case AttackTactic::normal:
                break;
        }
        const Vec3 back = Checked(Opponents().Goal()).Forward();
        // The midfield from the ball, then the attack and the defence from the midfield.
        PlaceOpenPlayLines(
            team, g, forward, TheBall().Position(),
            {{{f.midfieldersRootRegionsRoot, r->midfieldersPlayersRoot, c->ballAndAttackersDistance, -1, forward},
              {f.attackersRoot, r->attackingPlayersRoot, c->attackersAndMidfieldersDistance, 0, forward},
              {f.defendersRootRegionsRoot, r->defendingPlayersRoot, c->midfieldersAndDefendersDistance, 0, back}}},
            min, max);
    }
    HomesFollowOpenPlayNodes();
    team.UpdateTargetsOfWaitingPlayers();
    team.CalculateClosestPlayerToBall();
}

void Attack::Exit() {
    RestoreLines(attackersRootStartPosition, defendersRootStartPosition, midfieldersRootStartPosition);
}

}  // namespace States::Team
