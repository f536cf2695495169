/*
 * Places three formation lines in sequence, working out each one's band before its position within
 * it.
 */
#include "team/states/OpenPlayLines.h"

#include "host/Node.h"
#include "team/Team.h"

namespace States::Team {

void PlaceOpenPlayLines(const Entities::Team& team, host::Vec3 ownGoal, host::Vec3 ownForward, host::Vec3 ball,
                        const std::array<LineStep, 3>& steps, float& min, float& max) {
    for (const LineStep& step : steps) {
        team.CalculateFormationZValues(step.band.min, step.band.max, min, max, ownGoal, ownForward, team.Side());
        // Reads the earlier line's position after it was moved, so `from` must name a lower index
        // than the step's own.
        const host::Vec3 from = step.from < 0 ? ball : steps[static_cast<std::size_t>(step.from)].line->Position();
        step.line->SetPosition(team.CalculatePositionZValue(step.distance, min, max, from, step.direction));
    }
}

}  // namespace States::Team
