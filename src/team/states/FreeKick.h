#pragma once
// The two sides of the referee's restarts. A free kick: the fouled side's nearest player takes it
// from the spot, the defending side builds a wall on the line from the ball to its goal's centre
// (the nearer and more central the kick, the more players in it; none from far out) and keeps
// everyone else the wall's distance from the ball. A penalty: the kicker and the keeper in the
// shoot-out's states, everyone else outside the area and the arc; play goes on after the kick.

#include "team/states/TeamState.h"

namespace States::Team {

// How many players a wall has for a kick this far from goal and this far off its centre line;
// 0 for none.
int WallSize(float distanceToGoal, float offCentre, float maxDistance);
// Where the wall's players stand: `count` places side by side, `distance` from the ball on its
// line to `goal`.
std::vector<host::Vec3> WallPlaces(host::Vec3 ball, host::Vec3 goal, int count, float distance);

class AttackFreeKick : public TeamState<AttackFreeKick> {
public:
    static constexpr std::string_view kTypeName = "States.Team.AttackFreeKick";

    void CustomExecute() override;
    void Execute() override;
    void Enter() override;

    bool hasSendMesssage = false;
    float waitTime = 1.5f;
};

class DefendFreeKick : public TeamState<DefendFreeKick> {
public:
    static constexpr std::string_view kTypeName = "States.Team.DefendFreeKick";

    void CustomExecute() override;
    void Execute() override;
    void Enter() override;
};

class AttackPenaltyKick : public TeamState<AttackPenaltyKick> {
public:
    static constexpr std::string_view kTypeName = "States.Team.AttackPenaltyKick";

    void CustomExecute() override;
    void Execute() override;
    void Enter() override;

    Entities::Player* kicker = nullptr;
};

class DefendPenaltyKick : public TeamState<DefendPenaltyKick> {
public:
    static constexpr std::string_view kTypeName = "States.Team.DefendPenaltyKick";

    void CustomExecute() override;
    void Enter() override;
};

}  // namespace States::Team
