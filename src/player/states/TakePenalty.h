#pragma once

#include "player/states/PlayerState.h"

namespace Entities {
class Goal;
}

namespace States::Player {

// A kick from the penalty spot in a shoot-out. A user aims with the stick and shoots with
// "Shoot/Tackle" (or the on-screen shoot button); the computer steps up after a moment and places
// the kick as near the post as its skill lets it dare.
class TakePenalty : public PlayerState<TakePenalty> {
public:
    static constexpr std::string_view kTypeName = "States.Player.TakePenalty";

    void Execute() override;
    void Enter() override;
    void Exit() override;

    float waitTime = 0.0f;  // the computer's kicker shoots once this has run out
    bool hasKicked = false;
    float userWait = 0.0f;  // a person's, over a penalty in play

private:
    // `aim` is where across the goal, from -1 to 1 of its half width.
    void Kick(const Entities::Goal& goal, float aim);
    float ComputerAim() const;
};

// The spot 11 m out from a goal.
host::Vec3 PenaltySpot(const Entities::Goal& goal);
// The unit direction along a goal's line, from one post towards the other.
host::Vec3 AcrossGoal(const Entities::Goal& goal);
// The stick of a team's user along a goal's line, -1 to 1; the stick is read as it steers
// players, (-Vertical, 0, Horizontal) in the world.
float StickAcrossGoal(const Entities::Team& team, const Entities::Goal& goal);

}  // namespace States::Player
