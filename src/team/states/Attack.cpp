#include "team/states/Attack.h"

#include "team/states/Defend.h"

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
        const Vec3 ball = TheBall().Position();
        team.CalculateFormationZValues(r->midfieldersPlayersRoot.min, r->midfieldersPlayersRoot.max, min, max, g,
                                       forward, team.Side());
        f.midfieldersRootRegionsRoot->SetPosition(
            team.CalculatePositionZValue(c->ballAndAttackersDistance, min, max, ball, forward));
        const Vec3 mid = f.midfieldersRootRegionsRoot->Position();
        team.CalculateFormationZValues(r->attackingPlayersRoot.min, r->attackingPlayersRoot.max, min, max, g, forward,
                                       team.Side());
        f.attackersRoot->SetPosition(
            team.CalculatePositionZValue(c->attackersAndMidfieldersDistance, min, max, mid, forward));
        team.CalculateFormationZValues(r->defendingPlayersRoot.min, r->defendingPlayersRoot.max, min, max, g, forward,
                                       team.Side());
        f.defendersRootRegionsRoot->SetPosition(
            team.CalculatePositionZValue(c->midfieldersAndDefendersDistance, min, max, mid, back));
    }
    HomesFollowOpenPlayNodes();
    team.UpdateTargetsOfWaitingPlayers();
    team.CalculateClosestPlayerToBall();
}

void Attack::Exit() {
    RestoreLines(attackersRootStartPosition, defendersRootStartPosition, midfieldersRootStartPosition);
}

}  // namespace States::Team
