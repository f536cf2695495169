/*
 * Runs a team's open play while it has the ball. Enter records where the three formation lines
 * stand and Exit puts them back; in between, each tick either hands over to Defend or moves the
 * lines, then refreshes the players' homes and targets from them. Lines stand at fixed distances
 * while a keeper holds the ball, and in open play follow the ball within bands chosen by the
 * team's attacking tactic.
 */
#include "team/states/Attack.h"

#include "team/states/Defend.h"
#include "team/states/OpenPlayLines.h"

namespace States::Team {

using AttackTactic = Others::Enums::Attack;

void Attack::Enter() {
    RecordLines(attackersRootStartPosition, defendersRootStartPosition, midfieldersRootStartPosition);
}

void Attack::PlayOnTheShoulder(host::Node* line, Vec3 forward) const {
    // Where there is an offside line to play, the forwards play on it: their line stands level
    // with the opponents' second-last player, beyond the halfway line, ready to run in behind.
    if (!line) return;
    const Vec3 f = forward.Flat().Normalized();
    // Depth is measured along the attack from the world origin. Opponents at 22, 48 and 30 end
    // with last 48 and secondLast 30. With fewer than two opponents secondLast stays at -1e9, and
    // the check below leaves the line alone.
    float last = -1e9f;
    float secondLast = -1e9f;
    for (const Entities::Player* p : Opponents().Players()) {
        const float depth = host::Dot(p->Position(), f);
        if (depth > last) {
            secondLast = last;
            last = depth;
        } else if (depth > secondLast) {
            secondLast = depth;
        }
    }
    if (secondLast <= 0.0f) return;
    // With secondLast 30 and a shoulder distance of 1, a line at 29.5 stays put, while one at 25
    // or 31 is moved to 29.
    const float shoulder = secondLast - Tuning().referee.shoulderDistance;
    const float now = host::Dot(line->Position(), f);
    // Short of it they push up; past it they come back.
    if (shoulder > now || now > secondLast) PlaceLine(line, (line->Position() + f * (shoulder - now)).z);
}

void Attack::CustomExecute() {
    Entities::Team& team = Owner();
    if (!team.InControl()) {
        // Return at once, or the rest of this tick would still place attacking lines after the
        // handover.
        team.ChangeState<Defend>();
        return;
    }
    Entities::Formation& f = Lines();
    const Entities::Goal& goal = Checked(team.Goal());
    const Vec3 g = goal.Position();
    const Vec3 forward = goal.Forward();
    if (Match().KeeperHasBall()) {
        // Each distance counts from the line before, so the lines stand 30, 40 and 55 out from the
        // own goal.
        PlaceFixedLines(g, forward, f.defendersRootRegionsRoot, 30.0f, f.midfieldersRootRegionsRoot, 10.0f,
                        f.attackersRoot, 15.0f);
    } else if (InPlay()) {
        const auto& tactics = Tuning().formationTacticsParameters;
        const auto& gaps = tactics.formationTacticsComponentDistances;
        const auto& bands = tactics.attackingParameters;
        // Normal is preset, so both pointers are valid whatever value the switch meets.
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
        // This must follow the placing above, which would overwrite it. The defence is measured
        // from the midfield, so moving the forwards shifts no other line.
        if (Match().TheReferee().RulesOn()) PlayOnTheShoulder(f.attackersRoot, forward);
    }
    HomesFollowOpenPlayNodes();
    team.UpdateTargetsOfWaitingPlayers();
    team.CalculateClosestPlayerToBall();
}

void Attack::Exit() {
    // Without this, a later Enter would record the shifted lines as the starting ones.
    RestoreLines(attackersRootStartPosition, defendersRootStartPosition, midfieldersRootStartPosition);
}

}  // namespace States::Team
