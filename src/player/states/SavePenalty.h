#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

// The keeper on his line for a kick in a shoot-out. As the kick is struck he goes one way or
// stays: a user chooses with the stick, the computer reads the kick as often as its skill lets
// it and otherwise guesses wrong. He saves what comes within his reach.
class SavePenalty : public PlayerState<SavePenalty> {
public:
    static constexpr std::string_view kTypeName = "States.Player.SavePenalty";

    void Execute() override;
    void OnContactEnter(const host::Contact& contact) override;
    void Enter() override;
    void Exit() override;

    bool hasChosen = false;
    float dive = 0.0f;  // -1, 0 or 1 along the goal line, as AcrossGoal runs

    // Where the chosen way takes him on his line (where he stands, when he stays).
    host::Vec3 DiveTarget() const;

private:
    void Choose();
    void Save();
};

}  // namespace States::Player
