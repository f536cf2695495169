#pragma once

#include "player/states/PlayerState.h"

namespace States::Player {

class PickOutMan : public PlayerState<PickOutMan> {
public:
    static constexpr std::string_view kTypeName = "States.Player.PickOutMan";

    void CustomExecute() override;
    void Enter() override;
    void Exit() override;

private:
    // The point r in front of the marked man, on his line towards the own goal.
    Vec3 MarkingPoint(float r) const;
};

}  // namespace States::Player
