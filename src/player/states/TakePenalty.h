#pragma once

#include "player/states/PlayerState.h"

namespace Entities {
class Goal;
}

namespace States::Player {

// A kick from the penalty spot, in a shoot-out or in play. The kicker waits a few steps back and to
// one side of the ball, runs at it and strikes it as he reaches it. A user starts the run with
// "Shoot/Tackle" (or the on-screen shoot button) and aims with the stick until the ball is struck;
// the computer gives the keeper a couple of seconds on his line before it runs, and places the
// kick as near the post as its skill lets it dare.
class TakePenalty : public PlayerState<TakePenalty> {
public:
    static constexpr std::string_view kTypeName = "States.Player.TakePenalty";

    void Execute() override;
    void Enter() override;
    void Exit() override;

    float waitTime = 0.0f;  // the computer's kicker starts his run once this has run out
    bool hasKicked = false;
    bool running = false;   // on his run at the ball
    bool userAims = false;  // the run was started by a person's press: his stick aims the kick
    float userWait = 0.0f;  // a person's, over a penalty in play

    // In his last strides: the swing of the kicking leg has begun.
    bool Striding() const;

private:
    void StartRun(bool byUser);
    host::Vec3 StrikePoint() const;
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
